// A line drawn as many two-point polylines, each starting where the last one
// ended (or ending where it started), is recorded as one polyline when the
// pixels cannot tell: a solid one-pixel pen and a mix mode for which a pixel
// drawn twice looks as drawn once. The page shows the same pixels.
#include "platform/emf/emf_reader.h"
#include "platform/emf/player/render.h"
#include "platform/gdi/emf_recorder.h"
#include "platform/gdi/reference_device.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace platform::emf;

namespace {

// A zigzag around a circle, its points a few pixels apart on a 600-dpi page.
std::vector<gdi::POINT> zigzag(int n)
{
    std::vector<gdi::POINT> p;
    for (int i = 0; i < n; ++i) {
        const double a = 6.2831853 * i / n, r = 800 + 25 * (i % 4);
        p.push_back({gdi::LONG(1200 + r * std::cos(a)), gdi::LONG(1200 + r * std::sin(a))});
    }
    return p;
}

struct Recorded {
    EmfDocument doc;
    int polylines = 0;
    std::size_t points = 0;  // of the first polyline
};

Recorded record(const QTemporaryDir& dir, const std::function<void(gdi::EmfRecorder&)>& draw)
{
    const std::string path = dir.filePath("lines.emf").toStdString();
    {
        gdi::EmfRecorder rec(path, {0, 0, 10000, 10000}, {}, gdi::virtualA4(600, 600));
        draw(rec);
        EXPECT_TRUE(rec.close());
    }
    Recorded r;
    std::string error;
    EXPECT_TRUE(ReadEmfFile(path, r.doc, error)) << error;
    for (const EmfRecord& rec : r.doc.records) {
        if (rec.type != EMR_POLYLINE16 && rec.type != EMR_POLYLINE)
            continue;
        if (r.polylines++ == 0)
            r.points = Payload<PolyArg>(rec.data).points.size();
    }
    return r;
}

// The document with every polyline split into its two-point segments, as
// they would be recorded one by one.
EmfDocument split(const EmfDocument& doc)
{
    EmfDocument out = doc;
    out.records.clear();
    for (const EmfRecord& rec : doc.records) {
        if (rec.type != EMR_POLYLINE16) {
            out.records.push_back(rec);
            continue;
        }
        const PolyArg& a = Payload<PolyArg>(rec.data);
        for (std::size_t i = 0; i + 1 < a.points.size(); ++i)
            out.records.push_back({rec.type, rec.offset, 36, PolyArg{a.bounds, {a.points[i], a.points[i + 1]}}});
    }
    return out;
}

void forward(gdi::EmfRecorder& rec, const std::vector<gdi::POINT>& p)
{
    for (std::size_t i = 1; i < p.size(); ++i) {
        const gdi::POINT seg[2] = {p[i - 1], p[i]};
        rec.Polyline(seg, 2);
    }
}

} // namespace

TEST(JoinedLines, AChainedLineIsOnePolylineWithTheSamePixels)
{
    QTemporaryDir dir;
    const std::vector<gdi::POINT> p = zigzag(400);
    for (bool backwards : {false, true}) {
        SCOPED_TRACE(backwards ? "each segment ending where the last began" : "each starting where the last ended");
        const Recorded r = record(dir, [&](gdi::EmfRecorder& rec) {
            rec.SelectObject(gdi::HGDIOBJ(rec.CreatePen(gdi::PS_SOLID, 0, gdi::RGB(0, 0, 128))));
            // As the circle graphic draws its connection line: from point i back to i - 1.
            for (std::size_t i = 1; i < p.size(); ++i) {
                const gdi::POINT seg[2] = {backwards ? p[i] : p[i - 1], backwards ? p[i - 1] : p[i]};
                rec.Polyline(seg, 2);
            }
        });
        EXPECT_EQ(r.polylines, 1);
        EXPECT_EQ(r.points, p.size());
        const EmfDocument separate = split(r.doc);
        for (double dpi : {600.0, 150.0, 96.0})
            EXPECT_EQ(RenderToImage(r.doc, dpi), RenderToImage(separate, dpi)) << dpi << " dpi";
    }
}

TEST(JoinedLines, SegmentsStaySeparateWhereThePixelsCouldTell)
{
    QTemporaryDir dir;
    const std::vector<gdi::POINT> p = zigzag(12);
    const gdi::POINT elsewhere[2] = {{10, 10}, {50, 10}};
    struct Case {
        const char* what;
        std::function<void(gdi::EmfRecorder&)> draw;
        int polylines;
    } cases[] = {
        {"a wide pen joins its segments round", [&](gdi::EmfRecorder& rec) {
             rec.SelectObject(gdi::HGDIOBJ(rec.CreatePen(gdi::PS_SOLID, 3, 0)));
             forward(rec, p);
         }, 11},
        {"a dashed pen starts its pattern on each",
         [&](gdi::EmfRecorder& rec) {
             rec.SelectObject(gdi::HGDIOBJ(rec.CreatePen(gdi::PS_DASH, 1, 0)));
             forward(rec, p);
         }, 11},
        {"XOR takes a pixel drawn twice away",
         [&](gdi::EmfRecorder& rec) {
             rec.SetROP2(gdi::R2_XORPEN);
             forward(rec, p);
         }, 11},
        {"a gap ends the line",
         [&](gdi::EmfRecorder& rec) {
             forward(rec, {p.begin(), p.begin() + 6});
             rec.Polyline(elsewhere, 2);
             forward(rec, {p.begin() + 6, p.end()});
         }, 3},
        {"a record between ends the line",
         [&](gdi::EmfRecorder& rec) {
             forward(rec, {p.begin(), p.begin() + 6});
             rec.SetPixel(5, 5, 0);
             forward(rec, {p.begin() + 5, p.end()});
         }, 2},
        {"a path keeps its figures",
         [&](gdi::EmfRecorder& rec) {
             rec.BeginPath();
             forward(rec, p);
             rec.EndPath();
             rec.StrokePath();
         }, 11},
    };
    for (const Case& k : cases) {
        const Recorded r = record(dir, k.draw);
        EXPECT_EQ(r.polylines, k.polylines) << k.what;
    }
}
