#pragma once
// The parsed form of an Enhanced Metafile: header and records with every
// field already checked against the record, so the player never sees raw bytes.
#include "platform/emf/dib.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace platform::emf {

struct PointL { int32_t x = 0, y = 0; };
struct SizeL { int32_t cx = 0, cy = 0; };
struct RectL { int32_t left = 0, top = 0, right = 0, bottom = 0; };
struct XForm { float m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0; };

// Record types (MS-EMF numbering).
enum : uint32_t {
    EMR_HEADER = 1, EMR_POLYBEZIER = 2, EMR_POLYGON = 3, EMR_POLYLINE = 4, EMR_POLYBEZIERTO = 5,
    EMR_POLYLINETO = 6, EMR_POLYPOLYLINE = 7, EMR_POLYPOLYGON = 8, EMR_SETWINDOWEXTEX = 9,
    EMR_SETWINDOWORGEX = 10, EMR_SETVIEWPORTEXTEX = 11, EMR_SETVIEWPORTORGEX = 12,
    EMR_SETBRUSHORGEX = 13, EMR_EOF = 14, EMR_SETPIXELV = 15, EMR_SETMAPPERFLAGS = 16,
    EMR_SETMAPMODE = 17, EMR_SETBKMODE = 18, EMR_SETPOLYFILLMODE = 19, EMR_SETROP2 = 20,
    EMR_SETSTRETCHBLTMODE = 21, EMR_SETTEXTALIGN = 22, EMR_SETCOLORADJUSTMENT = 23,
    EMR_SETTEXTCOLOR = 24, EMR_SETBKCOLOR = 25, EMR_OFFSETCLIPRGN = 26, EMR_MOVETOEX = 27,
    EMR_SETMETARGN = 28, EMR_EXCLUDECLIPRECT = 29, EMR_INTERSECTCLIPRECT = 30,
    EMR_SCALEVIEWPORTEXTEX = 31, EMR_SCALEWINDOWEXTEX = 32, EMR_SAVEDC = 33, EMR_RESTOREDC = 34,
    EMR_SETWORLDTRANSFORM = 35, EMR_MODIFYWORLDTRANSFORM = 36, EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38, EMR_CREATEBRUSHINDIRECT = 39, EMR_DELETEOBJECT = 40, EMR_ANGLEARC = 41,
    EMR_ELLIPSE = 42, EMR_RECTANGLE = 43, EMR_ROUNDRECT = 44, EMR_ARC = 45, EMR_CHORD = 46,
    EMR_PIE = 47, EMR_SELECTPALETTE = 48, EMR_CREATEPALETTE = 49, EMR_SETPALETTEENTRIES = 50,
    EMR_RESIZEPALETTE = 51, EMR_REALIZEPALETTE = 52, EMR_EXTFLOODFILL = 53, EMR_LINETO = 54,
    EMR_ARCTO = 55, EMR_POLYDRAW = 56, EMR_SETARCDIRECTION = 57, EMR_SETMITERLIMIT = 58,
    EMR_BEGINPATH = 59, EMR_ENDPATH = 60, EMR_CLOSEFIGURE = 61, EMR_FILLPATH = 62,
    EMR_STROKEANDFILLPATH = 63, EMR_STROKEPATH = 64, EMR_FLATTENPATH = 65, EMR_WIDENPATH = 66,
    EMR_SELECTCLIPPATH = 67, EMR_ABORTPATH = 68, EMR_GDICOMMENT = 70, EMR_FILLRGN = 71,
    EMR_FRAMERGN = 72, EMR_INVERTRGN = 73, EMR_PAINTRGN = 74, EMR_EXTSELECTCLIPRGN = 75,
    EMR_BITBLT = 76, EMR_STRETCHBLT = 77, EMR_MASKBLT = 78, EMR_PLGBLT = 79,
    EMR_SETDIBITSTODEVICE = 80, EMR_STRETCHDIBITS = 81, EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTA = 83, EMR_EXTTEXTOUTW = 84, EMR_POLYBEZIER16 = 85, EMR_POLYGON16 = 86,
    EMR_POLYLINE16 = 87, EMR_POLYBEZIERTO16 = 88, EMR_POLYLINETO16 = 89, EMR_POLYPOLYLINE16 = 90,
    EMR_POLYPOLYGON16 = 91, EMR_POLYDRAW16 = 92, EMR_CREATEMONOBRUSH = 93,
    EMR_CREATEDIBPATTERNBRUSHPT = 94, EMR_EXTCREATEPEN = 95, EMR_POLYTEXTOUTA = 96,
    EMR_POLYTEXTOUTW = 97, EMR_SETICMMODE = 98, EMR_CREATECOLORSPACE = 99,
    EMR_SETCOLORSPACE = 100, EMR_DELETECOLORSPACE = 101, EMR_GLSRECORD = 102,
    EMR_GLSBOUNDEDRECORD = 103, EMR_PIXELFORMAT = 104, EMR_DRAWESCAPE = 105,
    EMR_EXTESCAPE = 106, EMR_SMALLTEXTOUT = 108, EMR_FORCEUFIMAPPING = 109,
    EMR_NAMEDESCAPE = 110, EMR_COLORCORRECTPALETTE = 111, EMR_SETICMPROFILEA = 112,
    EMR_SETICMPROFILEW = 113, EMR_ALPHABLEND = 114, EMR_SETLAYOUT = 115,
    EMR_TRANSPARENTBLT = 116, EMR_GRADIENTFILL = 118, EMR_SETLINKEDUFIS = 119,
    EMR_SETTEXTJUSTIFICATION = 120, EMR_COLORMATCHTOTARGETW = 121,
    EMR_CREATECOLORSPACEW = 122,
};

// "EMR_POLYLINE16"; "EMR_UNKNOWN_<n>" for a type outside the table.
std::string RecordTypeName(uint32_t type);

struct EmfHeader {
    RectL bounds;           // device units
    RectL frame;            // 0.01 mm
    uint32_t signature = 0;
    uint32_t version = 0;
    uint32_t bytes = 0;
    uint32_t records = 0;
    uint16_t handles = 0;
    std::u16string description;
    uint32_t palEntries = 0;
    SizeL device;           // pixels
    SizeL millimeters;
    bool hasMicrometers = false;
    SizeL micrometers;
};

// Payloads: one struct per shape of record.
struct NoArgs {};
struct ValueArg { uint32_t value = 0; };                 // modes, colours, object indices, counts
struct PointArg { PointL pt; };                          // origins, extents, MoveTo, LineTo
struct ScaleArg { int32_t xNum = 1, xDenom = 1, yNum = 1, yDenom = 1; };
struct RectArg { RectL rect; };                          // Ellipse, Rectangle, clip rects, path bounds
struct RoundRectArg { RectL rect; SizeL corner; };
struct ArcArg { RectL box; PointL start, end; };         // Arc, Chord, Pie, ArcTo
struct AngleArcArg { PointL center; uint32_t radius = 0; float start = 0, sweep = 0; };
struct PolyArg { RectL bounds; std::vector<PointL> points; };
struct PolyPolyArg { RectL bounds; std::vector<uint32_t> counts; std::vector<PointL> points; };
struct PolyDrawArg { RectL bounds; std::vector<PointL> points; std::vector<uint8_t> types; };
struct XFormArg { XForm xform; uint32_t mode = 0; };     // mode only for MODIFYWORLDTRANSFORM
struct PixelArg { PointL pt; uint32_t color = 0; };
struct MiterArg { float limit = 10; };

struct PenArg {
    uint32_t index = 0;
    uint32_t style = 0;      // PS_* incl. type and end-cap/join bits
    uint32_t width = 0;
    uint32_t color = 0;
    uint32_t brushStyle = 0; // BS_SOLID for CREATEPEN
    uint32_t hatch = 0;
    std::vector<uint32_t> dashes;  // PS_USERSTYLE
};
struct BrushArg {
    uint32_t index = 0;
    uint32_t style = 0;      // BS_SOLID, BS_NULL, BS_HATCHED, BS_DIBPATTERN...
    uint32_t color = 0;
    uint32_t hatch = 0;
    Dib pattern;             // CREATEDIBPATTERNBRUSHPT / CREATEMONOBRUSH
};
struct LogFontW {
    int32_t height = 0, width = 0, escapement = 0, orientation = 0, weight = 0;
    uint8_t italic = 0, underline = 0, strikeOut = 0, charSet = 0;
    uint8_t outPrecision = 0, clipPrecision = 0, quality = 0, pitchAndFamily = 0;
    std::u16string faceName;
};
struct FontArg { uint32_t index = 0; LogFontW font; };
struct TextArg {
    RectL bounds;
    uint32_t graphicsMode = 0;
    float exScale = 0, eyScale = 0;
    PointL reference;
    std::u16string text;     // EXTTEXTOUTA is widened from Windows-1252
    uint32_t options = 0;    // ETO_*
    RectL clip;
    std::vector<int32_t> dx; // advances; pairs (dx, dy) with ETO_PDY
};
struct TriVertex { int32_t x = 0, y = 0; uint16_t red = 0, green = 0, blue = 0, alpha = 0; };
struct GradientArg {
    RectL bounds;
    uint32_t mode = 0;       // GRADIENT_FILL_RECT_H/V, GRADIENT_FILL_TRIANGLE
    std::vector<TriVertex> vertices;
    std::vector<uint32_t> indices;  // 2 per rectangle, 3 per triangle; all < vertices.size()
};
// BITBLT, STRETCHBLT, STRETCHDIBITS, SETDIBITSTODEVICE, ALPHABLEND, TRANSPARENTBLT:
// all become "draw source rectangle of the DIB into destination rectangle".
// For TRANSPARENTBLT `rop` holds the colour that is left out.
struct BltArg {
    RectL bounds;
    int32_t xDest = 0, yDest = 0, cxDest = 0, cyDest = 0;
    int32_t xSrc = 0, ySrc = 0, cxSrc = 0, cySrc = 0;
    uint32_t rop = 0;        // ternary raster operation (SRCCOPY for SETDIBITSTODEVICE)
    XForm xformSrc;
    uint32_t bkColorSrc = 0;
    Dib dib;                 // empty: a pattern-only operation (PATCOPY, WHITENESS...)
};
struct RegionArg {           // FILLRGN, FRAMERGN, INVERTRGN, PAINTRGN, EXTSELECTCLIPRGN
    RectL bounds;
    uint32_t brushIndex = 0; // FILLRGN, FRAMERGN
    SizeL frame;             // FRAMERGN
    uint32_t mode = 0;       // EXTSELECTCLIPRGN: RGN_AND, RGN_COPY...
    std::vector<RectL> rects;
};
struct CommentArg {
    enum Kind { Private, EmfPlus, EmfSpool, Public } kind = Private;
    uint32_t dataSize = 0;
};
struct UnknownArg {};

// A payload kept on the heap: the large and rarer ones, so that every record
// stays a few words long. Reads as the payload itself.
template <class T>
class Boxed {
public:
    Boxed(T&& value) : m_value(std::make_shared<const T>(std::move(value))) {}
    Boxed(const T& value) : m_value(std::make_shared<const T>(value)) {}
    const T& operator*() const { return *m_value; }
    const T* operator->() const { return m_value.get(); }
    const T* get() const { return m_value.get(); }
    operator const T&() const { return *m_value; }

private:
    std::shared_ptr<const T> m_value;
};

using RecordData = std::variant<NoArgs, ValueArg, PointArg, ScaleArg, RectArg, RoundRectArg, ArcArg,
                                AngleArcArg, PolyArg, Boxed<PolyPolyArg>, Boxed<PolyDrawArg>, XFormArg, PixelArg,
                                MiterArg, PenArg, Boxed<BrushArg>, Boxed<FontArg>, Boxed<TextArg>,
                                Boxed<GradientArg>, Boxed<BltArg>, Boxed<RegionArg>, CommentArg, UnknownArg>;

template <class T, class V>
struct IsAlternative;
template <class T, class... Ts>
struct IsAlternative<T, std::variant<Ts...>> : std::bool_constant<(std::is_same_v<T, Ts> || ...)> {};

// The payload as T, wherever it is kept; nullptr when the record holds another kind.
template <class T>
const T* PayloadIf(const RecordData& data)
{
    if constexpr (IsAlternative<T, RecordData>::value) {
        return std::get_if<T>(&data);
    } else {
        const Boxed<T>* boxed = std::get_if<Boxed<T>>(&data);
        return boxed ? boxed->get() : nullptr;
    }
}
// The payload as T; std::bad_variant_access when it holds another kind.
template <class T>
const T& Payload(const RecordData& data)
{
    if (const T* p = PayloadIf<T>(data))
        return *p;
    throw std::bad_variant_access();
}

struct EmfRecord {
    uint32_t type = 0;
    uint32_t offset = 0;     // in the file
    uint32_t size = 0;
    RecordData data;
};

struct EmfDocument {
    EmfHeader header;
    std::vector<EmfRecord> records;    // without the header, up to and including EOF
    std::vector<std::string> warnings; // records skipped or parts not supported
};

// Stock objects are selected as 0x80000000 | index.
constexpr uint32_t kStockObjectFlag = 0x80000000u;

} // namespace platform::emf
