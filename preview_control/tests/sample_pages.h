#pragma once
// Report-like A4 pages recorded with the EMF recorder, for the control's tests.
#include "platform/gdi/emf_recorder.h"
#include "platform/gdi/reference_device.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace lumo_test {

// 600 dpi device pixels of a length in mm.
inline gdi::LONG px(double mm) { return gdi::LONG(std::lround(mm * 600 / 25.4)); }

inline void text(gdi::DeviceContext& dc, double xMm, double yMm, double pt, bool bold, const std::string& s)
{
    const gdi::HFONT font = dc.CreateFont(-gdi::LONG(std::lround(pt * 600 / 72)), 0, 0, 0, bold ? gdi::FW_BOLD : 400,
                                          false, false, false, 0, 0, 0, 0, 0, "Arial");
    const gdi::HGDIOBJ old = dc.SelectObject(gdi::HGDIOBJ(font));
    dc.TextOut(px(xMm), px(yMm), std::string_view(s));
    dc.SelectObject(old);
    dc.DeleteObject(gdi::HGDIOBJ(font));
}

// Page `page` of `pages`: a framed head, a circle graphic, a value table
// and the page number at the foot.
inline bool recordReportPage(const std::string& path, int page, int pages)
{
    gdi::EmfRecorder dc(path, {0, 0, 21000, 29700}, gdi::EmfRecorder::makeDescription("KELVA-Software", "test"),
                        gdi::virtualA4());
    dc.SetBkMode(gdi::TRANSPARENT);
    const gdi::HPEN thin = dc.CreatePen(gdi::PS_SOLID, 4, gdi::RGB(0, 0, 0));
    const gdi::HPEN red = dc.CreatePen(gdi::PS_SOLID, 8, gdi::RGB(200, 0, 0));
    const gdi::HBRUSH head = dc.CreateSolidBrush(gdi::RGB(225, 235, 250));
    dc.SelectObject(gdi::HGDIOBJ(thin));
    dc.SelectObject(gdi::HGDIOBJ(head));
    dc.Rectangle(px(15), px(15), px(195), px(45));
    dc.SelectObject(gdi::GetStockObject(gdi::NULL_BRUSH));
    dc.Rectangle(px(15), px(15), px(195), px(282));
    text(dc, 20, 20, 18, true, "Prüfprotokoll Rundheit");
    text(dc, 20, 32, 10, false, "Zeichnung 4711-03   Teil Lagersitz   Auftrag 2026/118");

    // Circle graphic: nominal circle and a measured outline.
    const double cx = 105, cy = 110, r = 45;
    dc.Ellipse(px(cx - r), px(cy - r), px(cx + r), px(cy + r));
    std::vector<gdi::POINT> outline;
    for (int i = 0; i <= 72; ++i) {
        const double a = i * 3.14159265358979 / 36;
        const double rr = r + 3 * std::sin(3 * a + page) + 1.5 * std::cos(5 * a);
        outline.push_back({px(cx + rr * std::cos(a)), px(cy + rr * std::sin(a))});
    }
    dc.SelectObject(gdi::HGDIOBJ(red));
    dc.Polyline(outline.data(), int(outline.size()));
    dc.SelectObject(gdi::HGDIOBJ(thin));
    dc.MoveToEx(px(cx - r - 8), px(cy), nullptr);
    dc.LineTo(px(cx + r + 8), px(cy));
    dc.MoveToEx(px(cx), px(cy - r - 8), nullptr);
    dc.LineTo(px(cx), px(cy + r + 8));

    // Value table.
    const double top = 175;
    for (int row = 0; row <= 8; ++row) {
        dc.MoveToEx(px(25), px(top + row * 8), nullptr);
        dc.LineTo(px(185), px(top + row * 8));
    }
    for (double x : {25.0, 65.0, 105.0, 145.0, 185.0}) {
        dc.MoveToEx(px(x), px(top), nullptr);
        dc.LineTo(px(x), px(top + 64));
    }
    const char* const heads[] = {"Punkt", "X", "Y", "Abw."};
    for (int c = 0; c < 4; ++c)
        text(dc, 28 + c * 40, top + 2, 9, true, heads[c]);
    for (int row = 1; row < 8; ++row) {
        const int n = (page - 1) * 7 + row;
        text(dc, 28, top + row * 8 + 2, 9, false, "Punkt " + std::to_string(n));
        text(dc, 68, top + row * 8 + 2, 9, false, std::to_string(20 + n) + ".125");
        text(dc, 108, top + row * 8 + 2, 9, false, std::to_string(40 - n) + ".500");
        text(dc, 148, top + row * 8 + 2, 9, false, "0.00" + std::to_string(n % 10));
    }
    text(dc, 150, 272, 10, false, "Seite " + std::to_string(page) + " von " + std::to_string(pages));
    dc.SelectObject(gdi::GetStockObject(gdi::BLACK_PEN));
    dc.SelectObject(gdi::GetStockObject(gdi::WHITE_BRUSH));
    dc.DeleteObject(gdi::HGDIOBJ(thin));
    dc.DeleteObject(gdi::HGDIOBJ(red));
    dc.DeleteObject(gdi::HGDIOBJ(head));
    return dc.close();
}

// The page numbers of the sample pages in a printout's text ("Seite k von
// n" at each foot), in the order they stand.
inline std::vector<int> pageNumbersIn(const std::string& text)
{
    std::vector<int> pages;
    const std::string key = "Seite ";
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + key.size()))
        pages.push_back(std::atoi(text.c_str() + at + key.size()));
    return pages;
}

// Pages 1..pages in folder as page<k>.emf; element 0 and pages + 1 stay
// empty, as Ovalix passes its list.
inline std::vector<std::string> recordReport(const std::string& folder, int pages)
{
    std::vector<std::string> files(std::size_t(pages) + 2);
    for (int k = 1; k <= pages; ++k) {
        files[std::size_t(k)] = folder + "/page" + std::to_string(k) + ".emf";
        if (!recordReportPage(files[std::size_t(k)], k, pages))
            return {};
    }
    return files;
}

} // namespace lumo_test
