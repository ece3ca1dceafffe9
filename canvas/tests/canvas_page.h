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

// The page holds what OpenMeta left: stock pen, brush and font, copy-pen mix
// mode, no clip region, no path, no object of the canvas alive but the pens
// and brushes of its pool.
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
