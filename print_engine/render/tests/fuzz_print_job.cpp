// libFuzzer target: a print job built from the bytes (every kind of object,
// repeated furniture, margins, fields set after Add, with any float the bytes
// make: NaN, infinities, 1e38), paginated and its pages rendered into a
// metafile. Any input must end in a result, never in undefined behaviour.
#include "platform/emf/player/picture.h"
#include "platform/gdi/emf_recorder.h"
#include "platform/gdi/fake/fake_printer.h"
#include "platform/gdi/reference_device.h"
#include "print_engine/modLumo_Print.h"
#include "print_engine/render/RenderPage.h"

#include <QGuiApplication>

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

using namespace print_engine;

// Fontconfig keeps caches for the life of the process; they are not our leaks.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

namespace {

// Both are made once in LLVMFuzzerInitialize and shared by every input.
platform::FakePrinter* printer = nullptr;
std::shared_ptr<platform::emf::Picture> picture;

class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool empty() const { return m_at >= m_size; }
    // Reads past the end return 0, so a short input gives zeros, not reads outside the data.
    uint8_t u8() { return m_at < m_size ? m_data[m_at++] : 0; }
    // Multi-byte values are little-endian: bytes 0x34 0x12 give 0x1234.
    int16_t i16() { return int16_t(uint16_t(u8()) | uint16_t(u8()) << 8); }
    int32_t i32() { return int32_t(uint32_t(uint16_t(i16())) | uint32_t(uint16_t(i16())) << 16); }
    bool flag() { return u8() & 1; }
    // Mostly small lengths; a marker byte takes the next four bytes as a raw float.
    float length()
    {
        const uint8_t b = u8();
        // Bytes below 240 give steps of half a millimetre from -20 (byte 0) to 99.5 (byte 239).
        // Byte 50 gives 5.
        if (b < 240)
            return float(int(b) - 40) * 0.5f;
        float raw = 0;
        const uint32_t bits = uint32_t(i32());
        std::memcpy(&raw, &bits, 4);
        return raw;
    }
    std::optional<float> optionalLength()
    {
        // A set low bit makes the length missing, so the image falls back to its own size.
        if (flag())
            return std::nullopt;
        return length();
    }
    std::string text()
    {
        std::string s;
        // A length byte mod 24, cut short where the input ends.
        for (int n = u8() % 24; n > 0 && !empty(); --n)
            s.push_back(char(u8()));
        return s;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

PointArray pointArray(Bytes& in)
{
    // The array holds count + 1 points from `lower` up. drawPoints reads from index 1, so a lower
    // bound of 2 leaves index 1 missing.
    const int32_t count = in.u8() % 8;
    const int32_t lower = in.u8() % 3;
    PointArray points(1, 2, lower, lower + count);
    for (int32_t k = lower; k <= lower + count; ++k) {
        points.Set(1, k, in.length());
        points.Set(2, k, in.length());
    }
    return points;
}

void addTable(clsLumo_Print& job, Bytes& in)
{
    // One column more than the cells, for the row formats that drawTable reads from column n + 1.
    const int32_t columns = in.u8() % 4 + 1;
    const int32_t rows = in.u8() % 40 + 1;
    TextArray cells(1, columns + 1, 1, rows);
    for (int32_t r = 1; r <= rows; ++r) {
        for (int32_t c = 1; c <= columns; ++c)
            cells.Set(c, r, std::to_string(r * c));
        // The row format: sometimes well formed, sometimes bytes.
        if (in.flag())
            cells.Set(columns + 1, r, "1," + std::to_string(in.u8() % 9) + "," + std::to_string(in.i32()) + ",255");
        else if (in.flag())
            cells.Set(columns + 1, r, in.text());
    }
    auto table = job.Tables.Add(cells, in.length(), in.length(), in.i16(), in.length(), in.flag());
    if (!table)
        return;
    clsLumo_TableAttributes& t = **table;
    // Zero to columns + 2 column records are added, so Columns.Count() - 1 can fall short of,
    // match or exceed the cell columns.
    for (int c = in.u8() % (columns + 3); c > 0; --c)
        (void)t.Columns.Add(in.length(), in.i32(), in.i32());
    t.FirstRowIsTitle = in.flag();
    t.TitleHeight = in.length();
    t.BodyHeight = in.length();
    t.TitleFontSize = in.length();
    t.BodyFontSize = in.length();
    // Any 16-bit value, including zero and negatives, which drawTable rejects.
    t.TotalColumns = in.i16();
    t.ColumnSpacing = in.length();
    t.BodyWordWrap = in.flag();
}

void addObject(clsLumo_Print& job, Bytes& in)
{
    // Each object is one of 16 choices picked by one byte; the remaining bytes feed that choice's
    // arguments.
    switch (in.u8() % 16) {
    case 0:
        if (auto label = job.Labels.Add(in.text(), in.length(), in.length(), in.length(), in.length(), in.flag())) {
            (*label)->FontSize = in.length();
            (*label)->BorderWidth = in.i16();
            (*label)->FillStyle = in.u8() % 10;
            (*label)->Align = in.u8();
            (*label)->WordWrap = in.flag();
            (*label)->CellSpacing = in.length();
        }
        break;
    case 1:
        if (auto label = job.LabelsEx.Add(in.text(), in.length(), in.length(), in.length(), in.length(), in.flag())) {
            (*label)->CharHeight = in.length();
            (*label)->CharWidth = in.length();
            (*label)->Angle = in.i32();
            (*label)->CharWeight = in.i16();
            (*label)->BorderWidth = in.i16();
        }
        break;
    case 2:
        if (auto line = job.Lines.Add(in.length(), in.length(), in.length(), in.length(), in.flag()))
            (*line)->Size = in.i16();
        break;
    case 3:
        if (auto box = job.Rectangles.Add(in.length(), in.length(), in.length(), in.length(), in.flag())) {
            (*box)->BorderWidth = in.i16();
            (*box)->FillStyle = in.u8() % 10;
        }
        break;
    case 4:
        if (auto points = job.Points.Add(pointArray(in), in.flag()))
            (*points)->Size = in.i16();
        break;
    case 5:
        (void)job.Images.Add(in.flag() ? picture : nullptr, in.length(), in.length(), in.optionalLength(),
                             in.optionalLength(), in.flag());
        break;
    case 6: addTable(job, in); break;
    case 7: (void)job.PageBreaks.Add(); break;
    case 8:
        (void)job.Repeats.AddLabel(in.text(), in.length(), in.length(), in.length(), in.length(), in.flag(), in.u8(),
                                   0, {}, in.length(), in.flag(), false, false, false, in.i16(), in.length());
        break;
    case 9:
        (void)job.Repeats.AddLabelEx(in.text(), in.length(), in.length(), in.length(), in.length(), in.flag(),
                                     in.u8(), 0, in.i32(), {}, in.i16(), in.i16(), in.i16());
        break;
    case 10:
        (void)job.Repeats.AddLine(in.length(), in.length(), in.length(), in.length(), in.i16());
        break;
    case 11:
        (void)job.Repeats.AddRectangle(0, in.i16(), in.length(), in.length(), in.length(), in.length(), 0,
                                       in.u8() % 10);
        break;
    case 12:
        (void)job.Repeats.AddImage(picture, in.length(), in.length(), in.optionalLength(), in.optionalLength());
        break;
    case 13: (void)job.Repeats.AddPoint(pointArray(in), in.i16()); break;
    case 14:
        (void)job.SetLeftMargin(in.length());
        (void)job.SetTopMargin(in.length());
        (void)job.SetRightMargin(in.length());
        (void)job.SetBottomMargin(in.length());
        break;
    // The orientation is limited to 0, 1 or 2.
    case 15: (void)job.SetOrientation(in.u8() % 3); break;
    }
}

void renderPage(int16_t page, int dpi, float zoom, int32_t x, int32_t y)
{
    // One file per process, rewritten for every page rendered.
    static const std::string path = "/tmp/fuzz_print_job_" + std::to_string(getpid()) + ".emf";
    gdi::EmfRecorder recorder(path, {}, u"", gdi::virtualA4(dpi, dpi));
    {
        // The target's scope ends before close, so it is destroyed before the recording is
        // finished.
        DrawTarget target(recorder);
        (void)RenderPage(target, page, zoom, x, y);
    }
    (void)recorder.close();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The offscreen platform must be set before the application object is built; the application
    // is kept for the whole process for its fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv); // fonts
    printer = new platform::FakePrinter();
    picture = std::make_shared<platform::emf::Picture>();
    picture->kind = platform::emf::Picture::Bitmap;
    picture->bitmap.width = 3;
    picture->bitmap.height = 2;
    // A 3 by 2 bitmap whose size of 3000 by 2000 hundredths of a millimetre gives 30 by 20 mm when
    // a record leaves its size missing.
    picture->bitmap.pixels.assign(6, 0xFF336699);
    picture->widthHimetric = 3000;
    picture->heightHimetric = 2000;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Bytes in(data, size);
    static const int kDpis[] = {96, 254, 600, 1200};
    // The first byte picks the resolution, used for both the printer and the job's device metrics.
    const int dpi = kDpis[in.u8() % 4];
    printer->setResolution(dpi, dpi);
    // Every input starts from a new job and drops it at the end, so no objects carry over between
    // inputs.
    NewJob();
    clsLumo_Print& job = *PrintJob;
    for (int objects = 0; objects < 64 && !in.empty(); ++objects)
        addObject(job, in);
    // Device metrics are set before pagination, which uses them.
    job.SetDeviceMetrics(dpi, dpi);
    if (job.Paginate()) {
        static const float kZooms[] = {1.0f, 0.25f, 2.0f, 7.5f};
        const float zoom = kZooms[in.u8() % 4];
        const int32_t x = in.i16(), y = in.i16();
        const int16_t pages = job.PageNumber();
        // Only pages 1 to 3, and the last page when there are more, are rendered, to bound the
        // work per input.
        for (int16_t page = 1; page <= pages && page <= 3; ++page)
            renderPage(page, dpi, zoom, x, y);
        if (pages > 3)
            renderPage(pages, dpi, zoom, x, y);
    }
    PrintJob.reset();
    // The recorded printer calls are cleared so the shared printer starts empty for the next
    // input.
    printer->clearCalls();
    return 0;
}
