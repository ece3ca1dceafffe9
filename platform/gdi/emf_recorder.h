#pragma once
// A device context that records into an Enhanced Metafile (MS-EMF) on disk.
// Records are collected in memory and the file is written on close(),
// through a temporary file renamed over the target: a failed write leaves
// no half file under the target name.
#include "platform/gdi/device_context.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

namespace gdi {

class EmfRecorder : public DeviceContext {
public:
    // frame: the picture frame in 0.01 mm; a frame of zero width or height
    // takes the reference device's page. description: see makeDescription.
    EmfRecorder(std::string path, const RECT& frame, std::u16string description,
                const DeviceCaps& reference);
    ~EmfRecorder() override;  // closes (writes) the file if still open

    // "application\0document\0\0" as the header's description.
    struct Impl;  // the record buffer (opaque)

    static std::u16string makeDescription(std::string_view application, std::string_view document);

    const std::string& path() const { return m_path; }
    const RECT& frame() const { return m_frame; }  // 0.01 mm
    bool isOpen() const { return m_open; }
    // Writes the file. False with a message in error() when it cannot.
    bool close();
    const std::string& error() const { return m_error; }

    // Union of everything drawn so far, device units; empty when nothing.
    RECT bounds() const;
    std::uint32_t recordCount() const;
    std::uint32_t byteCount() const;
    std::uint32_t handleCount() const;  // highest object index used + 1 (index 0 reserved)

    // Drawing
    bool LineTo(LONG x, LONG y) override;
    bool Polyline(const POINT* points, int count) override;
    bool Polygon(const POINT* points, int count) override;
    bool PolyPolygon(const POINT* points, const int* counts, int polygons) override;
    bool PolyBezier(const POINT* points, int count) override;
    bool Rectangle(LONG left, LONG top, LONG right, LONG bottom) override;
    bool RoundRect(LONG left, LONG top, LONG right, LONG bottom, LONG cornerWidth, LONG cornerHeight) override;
    bool Ellipse(LONG left, LONG top, LONG right, LONG bottom) override;
    bool Arc(LONG left, LONG top, LONG right, LONG bottom, LONG xStart, LONG yStart, LONG xEnd, LONG yEnd) override;
    bool Chord(LONG left, LONG top, LONG right, LONG bottom, LONG xStart, LONG yStart, LONG xEnd, LONG yEnd) override;
    bool Pie(LONG left, LONG top, LONG right, LONG bottom, LONG xStart, LONG yStart, LONG xEnd, LONG yEnd) override;
    COLORREF SetPixel(LONG x, LONG y, COLORREF color) override;
    bool GradientFill(const TRIVERTEX* vertices, int vertexCount, const GRADIENT_RECT* rects, int rectCount,
                      DWORD mode) override;
    bool StretchDIBits(LONG xDest, LONG yDest, LONG wDest, LONG hDest, LONG xSrc, LONG ySrc, LONG wSrc,
                       LONG hSrc, const DIB& bits, DWORD rop) override;
    bool TransparentDIBits(LONG xDest, LONG yDest, LONG wDest, LONG hDest, LONG xSrc, LONG ySrc, LONG wSrc,
                           LONG hSrc, const DIB& bits, COLORREF transparent) override;
    bool FillRgn(HRGN region, HBRUSH brush) override;
    using DeviceContext::ExtTextOut;
    bool ExtTextOut(LONG x, LONG y, UINT options, const RECT* rect, std::u16string_view text,
                    const int* dx) override;
    bool GdiComment(const std::vector<BYTE>& data) override;
    bool BeginPath() override;
    bool EndPath() override;
    bool AbortPath() override;
    bool CloseFigure() override;
    bool FillPath() override;
    bool StrokePath() override;
    bool StrokeAndFillPath() override;

protected:
    void onSelectObject(HGDIOBJ object, ObjectKind kind) override;
    void onDeleteObject(HGDIOBJ object, ObjectKind kind) override;
    void onSaveDC() override;
    void onRestoreDC(int relativeLevel) override;
    void onStateChanged(StateItem item) override;
    void onSetWorldTransform(const XFORM& xform) override;
    void onModifyWorldTransform(const XFORM& xform, DWORD mode) override;
    void onExtSelectClipRgn(const Region* region, int mode) override;
    void onIntersectClipRect(const RECT& logical) override;
    std::optional<Region> onSelectClipPath(int mode) override;

private:
    bool recordBoxShape(std::uint32_t type, std::initializer_list<std::int32_t> values);

    std::unique_ptr<Impl> m;
    std::string m_path;
    RECT m_frame{};
    bool m_open = true;
    std::string m_error;
};

} // namespace gdi
