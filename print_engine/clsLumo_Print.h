#pragma once
// The print job: page set-up (orientation, paper, margins) pushed to the
// program's current printer, print options, and the collections a client
// fills. One job exists at a time (modLumo_Print's PrintJob). Lengths are
// millimetres from the top-left corner of the printer's printable area.
#include "print_engine/clsLumo_Queue.h"
#include "print_engine/clsLumo_Repeats.h"
#include "print_engine/engine_error.h"
#include "print_engine/job_collections.h"
#include "print_engine/page_objects.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace print_engine {

class PaginateStatus;
class Paginator;

class clsLumo_Print {
public:
    // Takes orientation, paper and copies from the program's current printer
    // and applies them, so the page sizes are known at once.
    clsLumo_Print();
    ~clsLumo_Print();
    clsLumo_Print(const clsLumo_Print&) = delete;
    clsLumo_Print& operator=(const clsLumo_Print&) = delete;

private:
    // Before the collections, which queue into it.
    clsLumo_Queue m_queue;

public:
    clsLumo_Tables Tables{m_queue};
    clsLumo_Labels Labels{m_queue};
    clsLumo_LabelsEx LabelsEx{m_queue};
    clsLumo_Lines Lines{m_queue};
    clsLumo_Images Images{m_queue};
    clsLumo_Rectangles Rectangles{m_queue};
    clsLumo_Points Points{m_queue};
    clsLumo_PageBreaks PageBreaks{m_queue};
    clsLumo_Repeats Repeats;
    // The job prints the copies itself, one complete set after the other.
    bool Collate = false;

    // ---- print options: a refused value is error 9 and keeps the old one ----
    int16_t Copies() const { return m_copies; }
    Result<> SetCopies(int16_t value); // 1 to 999
    int16_t FromPage() const { return m_fromPage; }
    Result<> SetFromPage(int16_t value); // 0 (not set) to 999
    int16_t ToPage() const { return m_toPage; }
    Result<> SetToPage(int16_t value); // 0 (not set) to 999
    int32_t Range() const { return m_range; }
    Result<> SetRange(int32_t value); // 0 all, 1 odd, 2 even pages

    // ---- page set-up ----------------------------------------------------------
    // 1 portrait, 2 landscape; anything else is error 9. Kept only when the
    // printer takes it together with the current paper.
    int32_t Orientation() const { return m_orientation; }
    Result<> SetOrientation(int32_t value);
    // Windows paper code (9 = A4); kept only when the printer takes it
    // together with the current orientation. A refusal is no error.
    int32_t PageSize() const { return m_pageSize; }
    void SetPageSize(int32_t value);
    // 0 to MaxMargin inclusive, else error 9 "Valid range is from 0 to " and
    // MaxMargin as text.
    float LeftMargin() const { return m_leftMargin; }
    Result<> SetLeftMargin(float value);
    float TopMargin() const { return m_topMargin; }
    Result<> SetTopMargin(float value);
    float RightMargin() const { return m_rightMargin; }
    Result<> SetRightMargin(float value);
    float BottomMargin() const { return m_bottomMargin; }
    Result<> SetBottomMargin(float value);
    // 0.4 × the shorter side of the paper.
    float MaxMargin() const { return m_maxMargin; }
    // The paper and its printable area as the last page set-up found them.
    float Width() const { return m_width; }
    float Height() const { return m_height; }
    float PrintableWidth() const { return m_printableWidth; }
    float PrintableHeight() const { return m_printableHeight; }

    // ---- what the preview and print drivers use --------------------------
    // Sets the printer's orientation, then its paper, and reads back paper
    // and printable size; recomputes MaxMargin and clamps the margins to it.
    // False when the printer refused a setting (the sizes are still read).
    bool ApplyPageSetup(int32_t paperSize, int32_t orientation);
    // PixelsPerPoint and PixelsPerMM of the device drawn on next.
    void SetDeviceMetrics(int dpiX, int dpiY);
    // Of the device last measured: vertical dots per inch ÷ 72 and
    // horizontal dots per inch ÷ 25.4; 0 before the first measuring.
    float PixelsPerPoint() const { return m_pixelsPerPoint; }
    float PixelsPerMM() const { return m_pixelsPerMM; }
    // Lays the queued objects on pages into Pages(), for the device last
    // measured. Error 18 for an empty queue (Pages() unchanged); any other
    // error ends it with the pages made so far. `status` is shown while it
    // runs when ViewPaginateStatus is set, and closed on every exit.
    Result<> Paginate(PaginateStatus* status = nullptr);
    // Pages made by the last pagination; the flow position it reached.
    int16_t PageNumber() const { return m_pageNumber; }
    float FlowTop() const { return m_flowTop; }
    // Page n of the last pagination is Pages()[n - 1].
    const std::vector<PageCollection>& Pages() const { return m_pages; }
    // Pages laid out elsewhere take the place of the last pagination's (a
    // renderer's test draws pages it made by hand).
    void SetPages(std::vector<PageCollection> pages) { m_pages = std::move(pages); }

    // Stops a print run before its next page.
    void KillDoc() { m_cancelPrint = true; }
    bool CancelPrint() const { return m_cancelPrint; }
    void ClearCancelPrint() { m_cancelPrint = false; }
    bool ViewPaginateStatus() const { return m_viewPaginateStatus; }
    void SetViewPaginateStatus(bool show) { m_viewPaginateStatus = show; }
    // The owner window handed to the last preview or print; null before.
    void* Owner_hWnd() const { return m_ownerWindow; }
    void SetOwner_hWnd(void* window) { m_ownerWindow = window; }

    // The drawing queue: one "kind/position" per Add of the collections.
    const clsLumo_Queue& Queue() const { return m_queue; }

private:
    friend class Paginator;

    Result<> setMargin(float& margin, float value);

    int32_t m_orientation = 1;
    int32_t m_pageSize = 9;
    int16_t m_copies = 1;
    int16_t m_fromPage = 0;
    int16_t m_toPage = 0;
    int32_t m_range = 0;
    float m_height = 0;
    float m_width = 0;
    float m_printableWidth = 0;
    float m_printableHeight = 0;
    float m_leftMargin = 0;
    float m_topMargin = 0;
    float m_rightMargin = 0;
    float m_bottomMargin = 0;
    float m_maxMargin = 0;
    bool m_cancelPrint = false;
    bool m_viewPaginateStatus = false;
    void* m_ownerWindow = nullptr;
    int16_t m_pageNumber = 0;
    float m_flowTop = 0;
    float m_pixelsPerPoint = 0;
    float m_pixelsPerMM = 0;
    std::vector<PageCollection> m_pages;
};

} // namespace print_engine
