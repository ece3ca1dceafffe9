#pragma once
// A canvas on a chosen reference device, its page in a temporary folder, and
// the records of the closed page read back through the EMF reader.
#include "canvas/clsEnhMetaFile.h"
#include "canvas/printer_orientation.h"
#include "platform/emf/emf_reader.h"
#include "platform/gdi/reference_device.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace canvas_test {

namespace emf = platform::emf;

// Sets the reference device for the lifetime of the object.
class ReferenceDevice {
public:
    ReferenceDevice(int dpiX, int dpiY)
    {
        gdi::setReferenceDevice(gdi::virtualA4(dpiX, dpiY));
        canvas::ResetPrinterOrientation();
    }
    ~ReferenceDevice()
    {
        gdi::resetReferenceDevice();
        canvas::ResetPrinterOrientation();
    }
};

class CanvasPage {
public:
    // A 100 × 100 mm page.
    explicit CanvasPage(int dpiX = 600, int dpiY = 600) : m_device(dpiX, dpiY), m_canvas(std::make_unique<clsEnhMetaFile>())
    {
        m_path = m_dir.filePath("page.emf").toStdString();
    }

    clsEnhMetaFile& canvas() { return *m_canvas; }
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_dir.filePath(QString::fromStdString(name)).toStdString(); }

    gdi::DeviceContext* open() { return m_canvas->OpenMeta(m_path, 0, 0, 10000, 10000); }

    // Closes the page and reads it; records from the first drawing record on
    // (the page set-up of OpenMeta left out).
    const std::vector<emf::EmfRecord>& close()
    {
        EXPECT_TRUE(m_canvas->CloseMeta());
        std::string error;
        EXPECT_TRUE(emf::ReadEmfFile(m_path, m_doc, error)) << error;
        std::vector<emf::EmfRecord>& records = m_records;
        records.clear();
        bool drawing = false;
        for (const emf::EmfRecord& r : m_doc.records) {
            drawing = drawing || (r.type != emf::EMR_SETMAPMODE && r.type != emf::EMR_SETBKMODE);
            if (drawing && r.type != emf::EMR_EOF)
                records.push_back(r);
        }
        return records;
    }
    const emf::EmfDocument& document() const { return m_doc; }

private:
    ReferenceDevice m_device;
    QTemporaryDir m_dir;
    std::unique_ptr<clsEnhMetaFile> m_canvas;
    std::string m_path;
    emf::EmfDocument m_doc;
    std::vector<emf::EmfRecord> m_records;
};

inline std::vector<const emf::EmfRecord*> ofType(const std::vector<emf::EmfRecord>& records, uint32_t type)
{
    std::vector<const emf::EmfRecord*> found;
    for (const emf::EmfRecord& r : records)
        if (r.type == type)
            found.push_back(&r);
    return found;
}

template <typename T>
const T& data(const emf::EmfRecord* r)
{
    return emf::Payload<T>(r->data);
}

// Pens and brushes made minus those deleted: 0 when a call cleaned up.
inline int liveObjects(const std::vector<emf::EmfRecord>& records)
{
    int n = 0;
    for (const emf::EmfRecord& r : records) {
        if (r.type == emf::EMR_CREATEPEN || r.type == emf::EMR_EXTCREATEPEN || r.type == emf::EMR_CREATEBRUSHINDIRECT
            || r.type == emf::EMR_EXTCREATEFONTINDIRECTW)
            ++n;
        if (r.type == emf::EMR_DELETEOBJECT)
            --n;
    }
    return n;
}

// How many records of a type a metafile file holds; -1 when it cannot be read.
inline int countInFile(const std::string& path, uint32_t type)
{
    emf::EmfDocument doc;
    std::string error;
    if (!emf::ReadEmfFile(path, doc, error)) {
        ADD_FAILURE() << error;
        return -1;
    }
    int n = 0;
    for (const emf::EmfRecord& r : doc.records)
        n += r.type == type;
    return n;
}

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace canvas_test

namespace canvas_test {

// The points of every polyline (or polygon, Bezier) record, 16- or 32-bit.
enum class Poly { Line, Gon, Bezier };
inline std::vector<std::vector<emf::PointL>> polys(const std::vector<emf::EmfRecord>& records, Poly kind)
{
    const uint32_t small = kind == Poly::Line ? emf::EMR_POLYLINE16
        : kind == Poly::Gon                  ? emf::EMR_POLYGON16
                                             : emf::EMR_POLYBEZIER16;
    const uint32_t large = kind == Poly::Line ? emf::EMR_POLYLINE
        : kind == Poly::Gon                  ? emf::EMR_POLYGON
                                             : emf::EMR_POLYBEZIER;
    std::vector<std::vector<emf::PointL>> found;
    for (const emf::EmfRecord& r : records)
        if (r.type == small || r.type == large)
            found.push_back(std::get<emf::PolyArg>(r.data).points);
    return found;
}

// The pen and brush selected when each record of a type was drawn: what was
// made for it or, for a stock object, nothing.
struct Selected {
    const emf::EmfRecord* record = nullptr;
    std::optional<emf::PenArg> pen;      // none: a stock pen
    std::optional<emf::BrushArg> brush;  // none: a stock brush
    bool noPen = false;                  // the stock NULL_PEN
};
inline std::vector<Selected> selectedFor(const std::vector<emf::EmfRecord>& records, uint32_t type)
{
    std::map<uint32_t, emf::PenArg> pens;
    std::map<uint32_t, emf::BrushArg> brushes;
    Selected now;
    std::vector<Selected> found;
    for (const emf::EmfRecord& r : records) {
        if (r.type == emf::EMR_CREATEPEN)
            pens[data<emf::PenArg>(&r).index] = data<emf::PenArg>(&r);
        if (r.type == emf::EMR_CREATEBRUSHINDIRECT)
            brushes[data<emf::BrushArg>(&r).index] = data<emf::BrushArg>(&r);
        if (r.type == emf::EMR_SELECTOBJECT) {
            const uint32_t index = data<emf::ValueArg>(&r).value;
            const int stock = (index & emf::kStockObjectFlag) ? int(index & ~emf::kStockObjectFlag) : -1;
            if (pens.count(index)) {
                now.pen = pens[index];
                now.noPen = false;
            } else if (brushes.count(index)) {
                now.brush = brushes[index];
            } else if (stock >= gdi::WHITE_PEN && stock <= gdi::NULL_PEN) {
                now.pen.reset();
                now.noPen = stock == gdi::NULL_PEN;
            } else if (stock >= 0 && stock <= gdi::NULL_BRUSH) {
                now.brush.reset();
            }
        }
        if (r.type == type) {
            now.record = &r;
            found.push_back(now);
        }
    }
    return found;
}

struct GradientLine {
    uint32_t colour;
    emf::PointL from, to;
};

// The one-pixel lines of a gradient, read from its bands: a rectangle
// drawn without pen in a brush's colour covers the columns (vertical lines)
// or rows (horizontal ones) left to right - 2 and top to bottom - 2.
inline std::vector<GradientLine> gradientLines(const std::vector<emf::EmfRecord>& records, bool vertical)
{
    std::vector<GradientLine> lines;
    for (const Selected& s : selectedFor(records, emf::EMR_RECTANGLE)) {
        if (!s.noPen || !s.brush)
            continue;
        const uint32_t colour = s.brush->color;
        const emf::RectL b = data<emf::RectArg>(s.record).rect;
        if (vertical)
            for (int32_t x = b.left; x < b.right - 1; ++x)
                lines.push_back({colour, {x, b.top}, {x, b.bottom - 1}});
        else
            for (int32_t y = b.top; y < b.bottom - 1; ++y)
                lines.push_back({colour, {b.left, y}, {b.right - 1, y}});
    }
    return lines;
}

// The records of a type but the gradient's bands.
inline std::vector<const emf::EmfRecord*> withoutBands(const std::vector<emf::EmfRecord>& records, uint32_t type)
{
    std::vector<const emf::EmfRecord*> found;
    for (const Selected& s : selectedFor(records, type))
        if (!(s.noPen && s.brush && s.brush->style == 0))
            found.push_back(s.record);
    return found;
}

// The two-point segments of every polyline (a line drawn segment by
// segment may be recorded as one polyline).
inline std::vector<std::vector<emf::PointL>> segments(const std::vector<emf::EmfRecord>& records)
{
    std::vector<std::vector<emf::PointL>> found;
    for (const std::vector<emf::PointL>& line : polys(records, Poly::Line))
        for (std::size_t i = 0; i + 1 < line.size(); ++i)
            found.push_back({line[i], line[i + 1]});
    return found;
}

// The page holds what OpenMeta left: stock pen, brush and font, copy-pen mix
// mode, no clip region, no path, no object of the canvas alive but the pens,
// brushes and fonts of its pool.
inline void expectPageAsOpened(clsEnhMetaFile& c)
{
    gdi::DeviceContext* dc = c.dc();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->GetCurrentObject(gdi::ObjectKind::Pen), gdi::GetStockObject(gdi::BLACK_PEN));
    EXPECT_EQ(dc->GetCurrentObject(gdi::ObjectKind::Brush), gdi::GetStockObject(gdi::WHITE_BRUSH));
    EXPECT_EQ(dc->GetCurrentObject(gdi::ObjectKind::Font), gdi::GetStockObject(gdi::SYSTEM_FONT));
    EXPECT_EQ(dc->GetROP2(), gdi::R2_COPYPEN);
    EXPECT_FALSE(dc->clipRegion().has_value());
    EXPECT_FALSE(dc->inPath() || dc->hasPath());
    EXPECT_EQ(dc->liveObjectCount(), c.pooledObjects());
}

} // namespace canvas_test

// Points compare and print in test messages.
namespace platform::emf {
inline bool operator==(const PointL& a, const PointL& b) { return a.x == b.x && a.y == b.y; }
inline std::ostream& operator<<(std::ostream& out, const PointL& p) { return out << "(" << p.x << ", " << p.y << ")"; }
} // namespace platform::emf
