// Pagination: the queued objects in the order of adding, placed on pages as
// copies in page coordinates (millimetres from the printable area's top-left)
// with pen widths and character sizes in pixels of the device last measured.
// Flowing objects run on from FlowTop like one endless strip cut into pages;
// tables are split by rows with the title repeated on every part. Sums and
// comparisons stay in single precision: a position equal to the page bottom
// still fits.
#include "platform/emf/player/picture.h"
#include "print_engine/clsLumo_Print.h"
#include "print_engine/paginate_status.h"
#include "print_engine/value_range.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace print_engine {

namespace {

constexpr int32_t kWordBreak = 0x10;

// Closes the status window on every way out of pagination.
class StatusShown {
public:
    explicit StatusShown(PaginateStatus* status) : m_status(status)
    {
        if (m_status)
            m_status->Show();
    }
    ~StatusShown()
    {
        if (m_status)
            m_status->Close();
    }
    StatusShown(const StatusShown&) = delete;
    StatusShown& operator=(const StatusShown&) = delete;

private:
    PaginateStatus* m_status;
};

// "kind/position" as the queue writes it.
bool parseEntry(const std::string& entry, int32_t& kind, int32_t& position)
{
    const size_t slash = entry.find('/');
    if (slash == std::string::npos)
        return false;
    const char* begin = entry.data();
    const char* end = begin + entry.size();
    return std::from_chars(begin, begin + slash, kind).ec == std::errc() &&
           std::from_chars(begin + slash + 1, end, position).ec == std::errc();
}

std::string recordName(const char* collection, int32_t position)
{
    return std::string(collection) + " item " + std::to_string(position);
}

} // namespace

class Paginator {
public:
    Paginator(clsLumo_Print& job, PaginateStatus* status) : m_job(job), m_status(status) {}

    Result<> run();

private:
    Result<> startNewPage();
    Result<> forceNewPage();
    Result<> addPage();
    bool overflows(float position) const { return position > m_pageBottom; }
    void place(PageObject object) { m_job.m_pages.back().push_back(std::move(object)); }
    Result<int16_t> pixels(int16_t tenthsOfMillimetre) const;

    Result<> placeEntry(int32_t kind, int32_t position);
    // The two vertical values of a box on the page; moves the flow to a new
    // page first where the box does not fit.
    Result<std::pair<float, float>> placeVertically(float first, float second, bool absolute);
    template <class Box>
    Result<> placeBox(const Box& box, std::shared_ptr<Box> copy);
    Result<> placeLabel(const clsLumo_LabelAttributes& label);
    Result<> placeLabelEx(const clsLumo_LabelExAttributes& label);
    Result<> placeRectangle(const clsLumo_RectangleAttributes& box);
    Result<> placeLine(const clsLumo_LineAttributes& line);
    Result<> placeImage(const clsLumo_ImageAttributes& image, int32_t position);
    Result<> placePoints(const clsLumo_PointAttributes& points, int32_t position);
    Result<> placeTable(const clsLumo_TableAttributes& table, int32_t position);
    // One part of a table: the rows after `lastPlaced` up to `partLast` in
    // `blocks` side-by-side blocks at `top`.
    Result<> placeTablePart(const clsLumo_TableAttributes& table, float top, int64_t blocks, int64_t lastPlaced,
                            int64_t partLast, const std::string& name);

    clsLumo_Print& m_job;
    PaginateStatus* m_status;
    float m_usableHeight = 0;
    float m_pageBottom = 0;
};

Result<> clsLumo_Print::Paginate(PaginateStatus* status)
{
    return Paginator(*this, m_viewPaginateStatus ? status : nullptr).run();
}

Result<> Paginator::run()
{
    const int32_t entries = m_job.m_queue.Count();
    if (entries < 1)
        return NoJob();

    m_job.m_pageNumber = 0;
    m_job.m_flowTop = m_job.m_topMargin + 1;
    m_usableHeight = m_job.m_printableHeight - m_job.m_topMargin - m_job.m_bottomMargin;
    m_pageBottom = m_usableHeight + m_job.m_topMargin;

    const StatusShown shown(m_status);
    if (Result<> page = addPage(); !page)
        return page;
    for (int32_t i = 1; i <= entries; ++i) {
        Result<std::string> entry = m_job.m_queue.Item(i);
        if (!entry)
            return entry.error();
        int32_t kind = 0;
        int32_t position = 0;
        if (!parseEntry(*entry, kind, position))
            continue;
        if (Result<> placed = placeEntry(kind, position); !placed)
            return placed;
    }
    return {};
}

Result<> Paginator::startNewPage()
{
    if (m_job.m_flowTop <= m_job.m_topMargin)
        return {}; // the current page is still empty
    return addPage();
}

Result<> Paginator::addPage()
{
    if (m_job.m_pageNumber == std::numeric_limits<int16_t>::max())
        return Overflow();
    m_job.m_flowTop = m_job.m_topMargin;
    ++m_job.m_pageNumber;
    if (m_status)
        m_status->SetStatus("Page: " + std::to_string(m_job.m_pageNumber));
    m_job.m_pages.resize(size_t(m_job.m_pageNumber));
    m_job.m_pages.back() = PageCollection();
    return {};
}

// A new page even when the current one is still empty.
Result<> Paginator::forceNewPage()
{
    if (m_job.m_flowTop == m_job.m_topMargin)
        m_job.m_flowTop += 1;
    return startNewPage();
}

Result<int16_t> Paginator::pixels(int16_t tenthsOfMillimetre) const
{
    const float width = std::ceil(float(tenthsOfMillimetre) / 10.0f * m_job.m_pixelsPerMM);
    if (!(width >= std::numeric_limits<int16_t>::min() && width <= std::numeric_limits<int16_t>::max()))
        return Overflow();
    return int16_t(width);
}

Result<> Paginator::placeEntry(int32_t kind, int32_t position)
{
    if (position < std::numeric_limits<int16_t>::min() || position > std::numeric_limits<int16_t>::max())
        return SubscriptOutOfRange("queue entry " + std::to_string(kind) + "/" + std::to_string(position));
    const auto index = int16_t(position);
    // Fields set after Add are checked here, before any of them is placed.
    const auto fetched = [index, position](const auto& collection, const char* name, auto placeRecord) -> Result<> {
        auto record = collection.Item(index);
        if (!record)
            return record.error();
        if (Result<> checked = CheckRecord(**record); !checked)
            return EngineError{checked.error().Number,
                               checked.error().Description + " in " + recordName(name, position)};
        return placeRecord(**record);
    };
    switch (kind) {
    case QueuePageBreak:
        return startNewPage();
    case QueuePoints:
        return fetched(m_job.Points, "clsLumo_Points", [&](const auto& r) { return placePoints(r, position); });
    case QueueLines:
        return fetched(m_job.Lines, "clsLumo_Lines", [&](const auto& r) { return placeLine(r); });
    case QueueRectangles:
        return fetched(m_job.Rectangles, "clsLumo_Rectangles", [&](const auto& r) { return placeRectangle(r); });
    case QueueImages:
        return fetched(m_job.Images, "clsLumo_Images", [&](const auto& r) { return placeImage(r, position); });
    case QueueLabels:
        return fetched(m_job.Labels, "clsLumo_Labels", [&](const auto& r) { return placeLabel(r); });
    case QueueLabelsEx:
        return fetched(m_job.LabelsEx, "clsLumo_LabelsEx", [&](const auto& r) { return placeLabelEx(r); });
    case QueueTables:
        return fetched(m_job.Tables, "clsLumo_Tables", [&](const auto& r) { return placeTable(r, position); });
    default:
        return {}; // not a kind pagination knows
    }
}

Result<std::pair<float, float>> Paginator::placeVertically(float first, float second, bool absolute)
{
    const float topMargin = m_job.m_topMargin;
    if (absolute)
        return std::pair{first + topMargin, second + topMargin};

    // The upper of the two values is tested first: beyond the page bottom the
    // box moves on by the amount it lies beyond; straddling it, it moves whole
    // to the top of the next page.
    const bool firstIsUpper = first < second;
    const float upperIn = firstIsUpper ? first : second;
    const float lowerIn = firstIsUpper ? second : first;
    float upper = upperIn;
    float lower = lowerIn;
    float& flow = m_job.m_flowTop;
    if (overflows(upper + flow)) {
        upper = upper + flow - m_pageBottom;
        lower = (lowerIn - upperIn) + upper;
        if (Result<> page = forceNewPage(); !page)
            return page.error();
    }
    if (overflows(lower + flow)) {
        upper = 0;
        lower = lowerIn - upperIn;
        if (Result<> page = forceNewPage(); !page)
            return page.error();
    }
    upper += flow;
    lower += flow;
    return firstIsUpper ? std::pair{upper, lower} : std::pair{lower, upper};
}

// The copy's place, frame and fill; then it goes on the page and the flow
// moves to its lower edge.
template <class Box>
Result<> Paginator::placeBox(const Box& box, std::shared_ptr<Box> copy)
{
    auto vertical = placeVertically(box.Top, box.Bottom, box.PositionIsAbsolute);
    if (!vertical)
        return vertical.error();
    auto border = pixels(box.BorderWidth);
    if (!border)
        return border.error();
    copy->BorderColor = box.BorderColor;
    copy->BorderWidth = *border;
    copy->FillColor = box.FillColor;
    copy->FillStyle = box.FillStyle;
    copy->Left = box.Left + m_job.m_leftMargin;
    copy->Right = box.Right + m_job.m_leftMargin;
    copy->Top = vertical->first;
    copy->Bottom = vertical->second;
    place(copy);
    m_job.m_flowTop = std::max(copy->Top, copy->Bottom);
    return {};
}

namespace {

// What both label copies take of the text; word wrap travels as its flag.
template <class Label>
std::shared_ptr<Label> labelCopy(const Label& label)
{
    auto copy = std::make_shared<Label>();
    copy->Align = label.WordWrap ? (label.Align | kWordBreak) : label.Align;
    copy->Caption = label.Caption;
    copy->CellSpacing = label.CellSpacing;
    copy->FontItalic = label.FontItalic;
    copy->FontName = label.FontName;
    copy->FontUnderline = label.FontUnderline;
    copy->ForeColor = label.ForeColor;
    return copy;
}

} // namespace

Result<> Paginator::placeLabel(const clsLumo_LabelAttributes& label)
{
    auto copy = labelCopy(label);
    copy->FontBold = label.FontBold;
    copy->FontSize = label.FontSize;
    copy->FontStrikethru = label.FontStrikethru;
    return placeBox(label, copy);
}

Result<> Paginator::placeLabelEx(const clsLumo_LabelExAttributes& label)
{
    auto copy = labelCopy(label);
    copy->Angle = label.Angle;
    copy->CharHeight = label.CharHeight * m_job.m_pixelsPerPoint;
    copy->CharWeight = label.CharWeight;
    copy->CharWidth = label.CharWidth * m_job.m_pixelsPerPoint;
    copy->FontStrikeOut = label.FontStrikeOut;
    return placeBox(label, copy);
}

Result<> Paginator::placeRectangle(const clsLumo_RectangleAttributes& box)
{
    return placeBox(box, std::make_shared<clsLumo_RectangleAttributes>());
}

Result<> Paginator::placeLine(const clsLumo_LineAttributes& line)
{
    auto vertical = placeVertically(line.Y1, line.Y2, line.PositionIsAbsolute);
    if (!vertical)
        return vertical.error();
    auto size = pixels(line.Size);
    if (!size)
        return size.error();
    auto copy = std::make_shared<clsLumo_LineAttributes>();
    copy->Color = line.Color;
    copy->Size = *size;
    copy->X1 = line.X1 + m_job.m_leftMargin;
    copy->X2 = line.X2 + m_job.m_leftMargin;
    copy->Y1 = vertical->first;
    copy->Y2 = vertical->second;
    place(copy);
    m_job.m_flowTop = std::max(copy->Y1, copy->Y2);
    return {};
}

Result<> Paginator::placeImage(const clsLumo_ImageAttributes& image, int32_t position)
{
    float height = image.Height.Value();
    if (image.Height.IsMissing()) {
        if (!image.Image || image.Image->kind == platform::emf::Picture::Empty)
            return ObjectNotSet(recordName("clsLumo_Images", position) + " has no picture");
        height = float(image.Image->heightHimetric) / 100.0f;
        if (Result<> checked = CheckLength(height, "picture height"); !checked)
            return EngineError{checked.error().Number,
                               checked.error().Description + " in " + recordName("clsLumo_Images", position)};
    }
    float top = image.Top;
    if (image.PositionIsAbsolute) {
        top += m_job.m_topMargin;
    } else {
        float& flow = m_job.m_flowTop;
        if (overflows(top + flow)) {
            top = top + flow - m_pageBottom;
            if (Result<> page = forceNewPage(); !page)
                return page;
        }
        if (overflows(height + top + flow)) {
            top = 0;
            if (Result<> page = forceNewPage(); !page)
                return page;
        }
        top += flow;
    }
    auto copy = std::make_shared<clsLumo_ImageAttributes>();
    copy->Image = image.Image;
    copy->Left = image.Left + m_job.m_leftMargin;
    copy->Top = top;
    copy->Width = image.Width;
    copy->Height = image.Height;
    place(copy);
    m_job.m_flowTop = top + height;
    return {};
}

Result<> Paginator::placePoints(const clsLumo_PointAttributes& points, int32_t position)
{
    const PointArray& source = points.PointArray;
    const float* firstY = source.At(2, 1);
    if (!firstY)
        return SubscriptOutOfRange(recordName("clsLumo_Points", position) + " has no point 1");

    // Only the first point decides whether the set moves to the next page.
    float offset = m_job.m_topMargin;
    if (!points.PositionIsAbsolute) {
        const float flow = m_job.m_flowTop;
        offset = flow;
        if (overflows(*firstY + flow)) {
            offset = flow - m_pageBottom + m_job.m_topMargin;
            if (Result<> page = forceNewPage(); !page)
                return page;
        }
    }
    auto size = pixels(points.Size);
    if (!size)
        return size.error();

    auto copy = std::make_shared<clsLumo_PointAttributes>();
    copy->PointArray = source;
    for (int64_t k = 1; k <= source.UBound(2); ++k) {
        float* x = copy->PointArray.At(1, k);
        float* y = copy->PointArray.At(2, k);
        if (!x || !y)
            return SubscriptOutOfRange(recordName("clsLumo_Points", position) + " has no point " +
                                       std::to_string(k));
        *x += m_job.m_leftMargin;
        *y += offset;
    }
    copy->Color = points.Color;
    copy->Size = *size;
    place(copy);
    m_job.m_flowTop = offset + *firstY;
    return {};
}

namespace {

// Whole rows of `height` in `room`, at most `limit`; 0 when none fit.
int64_t wholeRows(float room, float height, int64_t limit)
{
    const float rows = std::floor(room / height);
    if (!(rows >= 1))
        return 0;
    return rows >= float(limit) ? limit : int64_t(rows);
}

// Checked before any arithmetic: these would divide by zero or, with a
// negative row height, never end.
Result<> checkTable(const clsLumo_TableAttributes& table, const std::string& name)
{
    if (!(table.BodyHeight > 0))
        return SubscriptOutOfRange(name + " has a BodyHeight of 0 or less");
    if (table.TotalColumns < 1)
        return SubscriptOutOfRange(name + " has TotalColumns below 1");
    if (table.Columns.Count() < 1)
        return SubscriptOutOfRange(name + " has no Columns entry");
    if (!table.TextArray.HasDimensions())
        return SubscriptOutOfRange(name + " has a TextArray without dimensions");
    return {};
}

// A part's cells: the title row first (when the table has one), then the
// rows after `lastPlaced` up to `partLast`; every row takes the columns 1 to
// the number of Columns entries.
Result<TextArray> partCells(const clsLumo_TableAttributes& table, int64_t lastPlaced, int64_t partLast,
                            const std::string& name)
{
    const TextArray& source = table.TextArray;
    const bool title = table.FirstRowIsTitle;
    const int16_t columnCount = table.Columns.Count();
    TextArray cells(1, columnCount, 1, int32_t(partLast - lastPlaced + (title ? 1 : 0)));
    int32_t row = 1;
    auto copyRow = [&](int64_t from) -> Result<> {
        for (int32_t c = 1; c <= columnCount; ++c) {
            const std::string* text = source.At(c, from);
            if (!text)
                return SubscriptOutOfRange(name + " has no TextArray element (" + std::to_string(c) + ", " +
                                           std::to_string(from) + ")");
            cells.Set(c, row, *text);
        }
        ++row;
        return {};
    };
    if (title)
        if (Result<> copied = copyRow(source.LBound(2)); !copied)
            return copied.error();
    for (int64_t r = lastPlaced + 1; r <= partLast; ++r)
        if (Result<> copied = copyRow(r); !copied)
            return copied.error();
    return cells;
}

// The part's columns: the table's own but the last, then a closing entry
// that stands for the row-format element.
Result<> copyColumns(const clsLumo_Columns& from, clsLumo_Columns& to)
{
    for (int16_t c = 1; c < from.Count(); ++c) {
        auto column = from.Item(c);
        if (!column)
            return column.error();
        auto added = to.Add((*column)->ColumnWidth, (*column)->TitleAlign, (*column)->BodyAlign);
        if (!added)
            return added.error();
    }
    if (auto closing = to.Add(0, 0, 0); !closing)
        return closing.error();
    return {};
}

} // namespace

Result<> Paginator::placeTable(const clsLumo_TableAttributes& table, int32_t position)
{
    const std::string name = recordName("clsLumo_Tables", position);
    if (Result<> checked = checkTable(table, name); !checked)
        return checked;

    const bool title = table.FirstRowIsTitle;
    const float titleHeight = title ? table.TitleHeight : 0.0f;
    const float rowHeight = table.BodyHeight;
    int64_t blocks = table.TotalColumns;
    const int64_t firstRow = table.TextArray.LBound(2);
    const int64_t lastRow = table.TextArray.UBound(2);
    int64_t lastPlaced = title ? firstRow : firstRow - 1;

    float top = table.Top + (table.PositionIsAbsolute ? m_job.m_topMargin : m_job.m_flowTop);
    float room = m_job.m_printableHeight - top - m_job.m_bottomMargin;
    if (title)
        room -= titleHeight;

    // A title row without body rows places nothing and leaves the flow as it was.
    if (lastPlaced >= lastRow)
        return {};

    int64_t rowsPerBlock = 0;
    while (lastPlaced < lastRow) {
        const int64_t rowsLeft = lastRow - lastPlaced;
        rowsPerBlock = wholeRows(room, rowHeight, rowsLeft);
        if (rowsPerBlock < 1) {
            if (Result<> page = forceNewPage(); !page)
                return page;
            room = m_usableHeight;
            if (title)
                room -= titleHeight;
            top = m_job.m_topMargin;
            // At least one row per page, even under a title taller than the page.
            rowsPerBlock = std::max<int64_t>(1, wholeRows(room, rowHeight, rowsLeft));
        }
        if (rowsPerBlock * blocks >= rowsLeft) {
            rowsPerBlock = (rowsLeft + blocks - 1) / blocks;
            while ((blocks - 1) * rowsPerBlock >= rowsLeft)
                --blocks;
        }
        const int64_t partLast = std::min(lastPlaced + rowsPerBlock * blocks, lastRow);
        if (Result<> placed = placeTablePart(table, top, blocks, lastPlaced, partLast, name); !placed)
            return placed;

        lastPlaced = partLast;
        room = 0; // the next part starts on a new page
    }
    m_job.m_flowTop = top + float(rowsPerBlock) * rowHeight;
    if (title)
        m_job.m_flowTop += titleHeight;
    return {};
}

Result<> Paginator::placeTablePart(const clsLumo_TableAttributes& table, float top, int64_t blocks,
                                   int64_t lastPlaced, int64_t partLast, const std::string& name)
{
    Result<TextArray> cells = partCells(table, lastPlaced, partLast, name);
    if (!cells)
        return cells.error();
    auto border = pixels(table.BorderWidth);
    if (!border)
        return border.error();
    auto part = std::make_shared<clsLumo_TableAttributes>();
    static_cast<TableFormat&>(*part) = table;
    part->Left = table.Left + m_job.m_leftMargin;
    part->TotalColumns = int16_t(blocks);
    part->BorderWidth = *border;
    if (Result<> columns = copyColumns(table.Columns, part->Columns); !columns)
        return columns;
    part->Top = top;
    part->TextArray = std::move(*cells);
    place(part);
    return {};
}

} // namespace print_engine
