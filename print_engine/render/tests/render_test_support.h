#pragma once
// A job on the test printer, pages rendered into a metafile and read back.
#include "platform/emf/emf_reader.h"
#include "platform/emf/player/render.h"
#include "platform/gdi/emf_recorder.h"
#include "platform/gdi/fake/fake_printer.h"
#include "platform/gdi/reference_device.h"
#include "print_engine/modLumo_Print.h"
#include "print_engine/render/RenderPage.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace render_test {

using platform::emf::EmfDocument;
using platform::emf::EmfRecord;

// A rendered page: what RenderPage returned and the metafile it drew.
struct Rendered {
    print_engine::Result<> result;
    EmfDocument doc;
    std::string path;
    size_t liveObjectsAfterRender = 0; // with the target still alive
    size_t liveObjectsAtEnd = 0;       // after the target went

    std::vector<const EmfRecord*> records(uint32_t type) const
    {
        std::vector<const EmfRecord*> found;
        for (const EmfRecord& r : doc.records)
            if (r.type == type)
                found.push_back(&r);
        return found;
    }
    // Widths of the visible pens created, in order.
    std::vector<int> penWidths() const
    {
        std::vector<int> widths;
        for (const EmfRecord& r : doc.records)
            if (r.type == platform::emf::EMR_CREATEPEN || r.type == platform::emf::EMR_EXTCREATEPEN) {
                const auto& pen = platform::emf::Payload<platform::emf::PenArg>(r.data);
                if ((pen.style & 0xF) != 5)
                    widths.push_back(int(pen.width));
            }
        return widths;
    }
    std::vector<platform::emf::RectL> rectangles() const
    {
        std::vector<platform::emf::RectL> rects;
        for (const EmfRecord* r : records(platform::emf::EMR_RECTANGLE))
            rects.push_back(platform::emf::Payload<platform::emf::RectArg>(r->data).rect);
        return rects;
    }
    std::vector<std::u16string> texts() const
    {
        std::vector<std::u16string> lines;
        for (const EmfRecord* r : records(platform::emf::EMR_EXTTEXTOUTW))
            lines.push_back(platform::emf::Payload<platform::emf::TextArg>(r->data).text);
        return lines;
    }
    std::vector<platform::emf::LogFontW> fonts() const
    {
        std::vector<platform::emf::LogFontW> created;
        for (const EmfRecord* r : records(platform::emf::EMR_EXTCREATEFONTINDIRECTW))
            created.push_back(platform::emf::Payload<platform::emf::FontArg>(r->data).font);
        return created;
    }
};

inline bool sameRect(const platform::emf::RectL& a, const platform::emf::RectL& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The fake printer at `dpi` is the current printer; a fresh job measured for it.
class RenderTest : public ::testing::Test {
protected:
    RenderTest() { useDevice(600); }
    ~RenderTest() override { print_engine::PrintJob.reset(); }

    // A new job whose page copies and metrics belong to a `dpi` device.
    void useDevice(int dpi)
    {
        m_dpi = dpi;
        printer.setResolution(dpi, dpi);
        print_engine::NewJob();
        job().SetDeviceMetrics(dpi, dpi);
    }
    print_engine::clsLumo_Print& job() { return *print_engine::PrintJob; }
    void paginate() { ASSERT_TRUE(job().Paginate()); }
    // Pages holding exactly `pages` objects, as pagination would leave them.
    void setPages(std::vector<print_engine::PageCollection> pages) { job().SetPages(std::move(pages)); }

    Rendered render(int16_t page = 1, float zoom = 1, int32_t xOffset = 0, int32_t yOffset = 0)
    {
        Rendered out;
        out.path = m_dir.filePath(QString("page%1.emf").arg(m_files++)).toStdString();
        {
            gdi::EmfRecorder recorder(out.path, {}, u"", gdi::virtualA4(m_dpi, m_dpi));
            {
                print_engine::DrawTarget target(recorder);
                out.result = print_engine::RenderPage(target, page, zoom, xOffset, yOffset);
                out.liveObjectsAfterRender = recorder.liveObjectCount();
            }
            out.liveObjectsAtEnd = recorder.liveObjectCount();
            EXPECT_TRUE(recorder.close()) << recorder.error();
        }
        std::string error;
        EXPECT_TRUE(platform::emf::ReadEmfFile(out.path, out.doc, error)) << error;
        return out;
    }
    // The page played into an image at `dpi` (white paper).
    QImage image(const Rendered& page, double dpi) { return platform::emf::RenderToImage(page.doc, dpi); }
    // Pixel of the image at (x, y) millimetres from its top-left.
    static QRgb at(const QImage& image, double dpi, double xMm, double yMm)
    {
        return image.pixel(int(xMm * dpi / 25.4), int(yMm * dpi / 25.4)) & 0xFFFFFF;
    }

    platform::FakePrinter printer;
    int m_dpi = 600;
    QTemporaryDir m_dir;
    int m_files = 0;
};

} // namespace render_test
