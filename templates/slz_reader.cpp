/*
 * Reads ".slz" page-template text into a TemplateDocument. The bytes are converted from CP1252 to
 * UTF-8; Lines hands out one line at a time, and Items splits a record line into typed values.
 * SlzParser reads the header, then the head, detail and foot bands, each with text, label, graphic
 * and line sections, plus a table section in the detail band only. Every failure is a ReadError
 * carrying its line, caught in ReadInto. ReadInto parses into a copy and moves it into the
 * caller's document only after the margin and page-format checks pass.
 */
#include "templates/slz_reader.h"

#include "common/clsString.h"
#include "common/line_ends.h"
#include "common/number_text.h"
#include "platform/os/file_read.h"
#include "platform/os/text_encoding.h"
#include "platform/units.h"
#include "templates/slz_layout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

namespace templates {
namespace {

// Margins, sizes and font sizes beyond this are no page template's; the
// limit also keeps every value the writer prints readable again.
constexpr double kLargestSingle = 1e9;

// Thrown for anything the file gets wrong. The line is 1-based and goes into both the message and
// the result.
struct ReadError {
    int line;
    std::string what;
};

// A number as the write form puts it: "." as decimal point, nothing else
// around it. nullopt for anything else.
std::optional<double> ParseNumber(std::string_view text)
{
    // Blanks and one leading plus sign are stripped first, since from_chars takes neither. "-0.5"
    // and "1e3" pass. "1,5", "12abc", an empty text, "inf" and "nan" all fail.
    text = common::TrimBlanks(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A value of the file as a message quotes it: a short excerpt, marked when
// cut, however long the line (a field of megabytes would freeze the box).
std::string Quote(std::string_view text) { return '"' + platform::excerpt(text) + '"'; }

// The file's lines, their ends as every reader of the system takes them
// (common/line_ends.h). Each line is cut out only when it is read, so a file
// of millions of empty lines costs no more memory than its text.
class Lines {
public:
    // CountLines runs once up front, so Next and Remaining can answer without scanning ahead.
    explicit Lines(std::string_view text) : m_text(text), m_count(common::CountLines(text)) {}

    std::string Next(const std::string& what)
    {
        // Reading past the end reports the line that would have come next, one past those already
        // read.
        if (m_next >= m_count)
            throw ReadError{static_cast<int>(m_next) + 1, "the file ends before " + what};
        const common::LineEnd e = common::FindLineEnd(m_text, m_at);
        // Only this line is copied. m_text stays a view, so the text passed in must outlive the
        // Lines.
        std::string line(m_text.substr(m_at, e.end - m_at));
        m_at = e.next;
        ++m_next;
        return line;
    }
    // Skips a fixed line, checking it when `expected` is given.
    void Expect(const char* expected, const std::string& what)
    {
        const std::string line = Next(what);
        // Blanks around a marker are ignored. A banner line (expected is null) is skipped
        // unchecked, whatever it holds.
        if (expected && common::TrimBlanks(line) != expected)
            throw ReadError{LineNo(), "expected " + std::string(expected) + " (" + what + "), found " + Quote(line)};
    }
    int LineNo() const { return static_cast<int>(m_next); }
    size_t Remaining() const { return m_count - m_next; }

private:
    std::string_view m_text;
    size_t m_count = 0; // lines in the text
    size_t m_at = 0;    // where line m_next + 1 starts
    size_t m_next = 0;  // lines read
};

template <class T>
T Whole(double value, int line, const std::string& name)
{
    // The value is rounded to 32 bits first and then checked against T. So 40000 fails as an int16
    // Integer, but passes as a Long.
    const auto rounded = platform::units::CheckedRound(value);
    if (!rounded || *rounded < std::numeric_limits<T>::min() || *rounded > std::numeric_limits<T>::max())
        throw ReadError{line, name + " " + numtext::GeneralText(value, '.') + " is out of range"};
    return static_cast<T>(*rounded);
}

// The typed items of one write-form line: items end at a comma or at the end
// of the line, leading blanks are skipped, a quoted item runs to the next
// double quote.
class Items {
public:
    // The whole line is split in the constructor, so a malformed line fails before any field is
    // taken. For example, "Arial", 10,#TRUE# gives the quoted item Arial and the unquoted items 10
    // and #TRUE#.
    Items(const std::string& line, int lineNo) : m_lineNo(lineNo)
    {
        size_t pos = 0;
        for (;;) {
            while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
                ++pos;
            Item item;
            if (pos < line.size() && line[pos] == '"') {
                // A quoted item has no escape and ends at the next double quote. It can hold
                // commas, but not a double quote.
                const size_t close = line.find('"', pos + 1);
                if (close == std::string::npos)
                    throw ReadError{lineNo, "a quoted text has no closing quote"};
                item = {line.substr(pos + 1, close - pos - 1), true};
                // After the closing quote, only blanks may come before the comma or the end of the
                // line.
                pos = line.find_first_not_of(" \t", close + 1);
                if (pos != std::string::npos && line[pos] != ',')
                    throw ReadError{lineNo, "unexpected text after a quoted item: " + Quote(line.substr(pos))};
            } else {
                const size_t comma = line.find(',', pos);
                // With no comma left, comma is npos and substr takes the rest of the line. An
                // empty line gives one empty unquoted item.
                item = {std::string(common::TrimBlanks(std::string_view(line).substr(pos, comma - pos))), false};
                pos = comma;
            }
            m_items.push_back(std::move(item));
            // A trailing comma yields one more, empty item: "a," gives "a" and "".
            if (pos == std::string::npos || pos >= line.size())
                break;
            ++pos; // the comma
        }
    }

    std::int16_t Integer(const char* name) { return Whole<std::int16_t>(Number(name), m_lineNo, name); }
    std::int32_t Long(const char* name) { return Whole<std::int32_t>(Number(name), m_lineNo, name); }
    // Widths and heights are Longs that must not be negative.
    std::int32_t Size(const char* name)
    {
        const std::int32_t v = Long(name);
        if (v < 0)
            throw ReadError{m_lineNo, std::string(name) + " must not be negative"};
        return v;
    }
    float Single(const char* name)
    {
        const double v = Number(name);
        // The bound is checked before the narrowing cast, so the float can never become infinite.
        if (std::abs(v) > kLargestSingle)
            throw ReadError{m_lineNo, std::string(name) + " " + numtext::GeneralText(v, '.') + " is out of range"};
        return static_cast<float>(v);
    }
    bool Boolean(const char* name)
    {
        const Item& item = Take(name);
        if (item.text == "#TRUE#")
            return true;
        if (item.text == "#FALSE#")
            return false;
        // Besides the two keywords, an unquoted number counts, with any non-zero value meaning
        // true. A quoted "1" is refused.
        if (auto v = item.quoted ? std::nullopt : ParseNumber(item.text))
            return *v != 0;
        throw ReadError{m_lineNo, std::string(name) + ": " + Quote(item.text) + " is not #TRUE# or #FALSE#"};
    }
    std::string Text(const char* name) { return Take(name).text; }
    void End(const char* record)
    {
        // Called after the last field, so a line with extra values fails and reports how many
        // fields were expected.
        if (m_next != m_items.size())
            throw ReadError{m_lineNo, std::string(record) + " has " + std::to_string(m_items.size())
                                          + " values, expected " + std::to_string(m_next)};
    }

private:
    struct Item {
        std::string text;
        bool quoted = false;
    };

    const Item& Take(const char* name)
    {
        // Values are taken strictly in order, and a missing one is reported by its field name.
        if (m_next >= m_items.size())
            throw ReadError{m_lineNo, std::string("the value ") + name + " is missing"};
        return m_items[m_next++];
    }
    double Number(const char* name)
    {
        const Item& item = Take(name);
        // A quoted item is never a number, even "12".
        auto v = item.quoted ? std::nullopt : ParseNumber(item.text);
        if (!v)
            throw ReadError{m_lineNo, std::string(name) + ": " + Quote(item.text) + " is not a number"};
        return *v;
    }

    std::vector<Item> m_items;
    size_t m_next = 0;
    int m_lineNo;
};

class SlzParser {
public:
    SlzParser(std::string_view text, TemplateDocument& doc, const SlzReadHooks& hooks)
        : m_lines(text), m_doc(doc), m_hooks(hooks) {}

    void Header()
    {
        const std::string& version = m_lines.Next("the version line");
        // The version is read from characters 10, 12 and 14: "Version: 1.0.3" gives 103.
        std::string digits;
        for (size_t pos : {9, 11, 13})
            if (pos < version.size())
                digits += version[pos];
        // Fewer than three characters, or a non-digit at those positions, means the first line is
        // not a version line.
        if (digits.size() != 3 || digits.find_first_not_of("0123456789") != std::string::npos)
            throw ReadError{1, "this is not a page template (no version number in " + Quote(version) + ")"};
        // Versions below 100 are refused, and the message spells the version back: "095" becomes
        // 0.9.5.
        if (std::stoi(digits) < 100)
            throw ReadError{1, "version not supported: the template was written by version " + digits.substr(0, 1)
                                   + '.' + digits.substr(1, 1) + '.' + digits.substr(2)
                                   + "; templates of version 1.0.0 and later can be read"};
        // Orientation and paper size each take a whole line. The paper size is only range-checked
        // here; the paper table is checked in ReadInto.
        m_doc.Page.Orientation = CountLine<std::int16_t>("the orientation");
        if (m_doc.Page.Orientation != 1 && m_doc.Page.Orientation != 2)
            throw ReadError{m_lines.LineNo(), "orientation " + std::to_string(m_doc.Page.Orientation)
                                                  + " is neither 1 (portrait) nor 2 (landscape)"};
        m_doc.Page.PaperSize = CountLine<std::int16_t>("the paper size");
        // All four margins are on one line, in millimetres.
        const std::string& marginLine = m_lines.Next("the margins");
        Items margins(marginLine, m_lines.LineNo());
        m_doc.MarginLeft = margins.Single("MarginLeft");
        m_doc.MarginTop = margins.Single("MarginTop");
        m_doc.MarginRight = margins.Single("MarginRight");
        m_doc.MarginBottom = margins.Single("MarginBottom");
        margins.End("The margin line");
        // The sign is checked after End, so a line with too many values is reported as that first.
        for (const auto& [value, name] : {std::pair{m_doc.MarginLeft, "MarginLeft"}, {m_doc.MarginTop, "MarginTop"},
                                          {m_doc.MarginRight, "MarginRight"}, {m_doc.MarginBottom, "MarginBottom"}})
            if (value < 0)
                throw ReadError{m_lines.LineNo(), std::string(name) + " " + numtext::FloatText(value, '.')
                                                      + " mm is negative"};
        m_doc.picHead.Height = BandSize("the head band's height");
        m_doc.picDetail.Height = BandSize("the detail band's height");
        m_doc.picFoot.Height = BandSize("the foot band's height");
        // The fourth size line is a single width shared by all three bands.
        const float width = BandSize("the band width");
        for (BandId id : {BandId::Head, BandId::Detail, BandId::Foot})
            m_doc.BandOf(id).Width = width;
    }

    void ReadBand(BandId id)
    {
        Band& band = m_doc.BandOf(id);
        // Each band opens with four lines, and only the second, the band marker, is compared.
        m_lines.Expect(nullptr, "the band banner");
        m_lines.Expect(slz::BandMarker(id), "the band marker");
        m_lines.Expect(nullptr, "the band banner");
        m_lines.Expect(nullptr, "the band banner");
        // Sections follow the writer's fixed order, so a file with sections in another order fails
        // at the first marker that does not match.
        Section(id, ElementKind::Text, slz::kTextMarker, band.Text, 1, [&](TextBoxElement& e, Items& items) {
            ReadTextStyle(e, items);
            e.Text = items.Text("Text");
            items.End("A text box record");
        });
        Section(id, ElementKind::Label, slz::kLabelMarker, band.Label, 1, [&](LabelElement& e, Items& items) {
            ReadTextStyle(e, items);
            const std::string caption = items.Text("Caption");
            items.End("A label record");
            // The caption hook runs only after End has accepted the record, so it never runs for a
            // malformed line.
            e.Caption = m_hooks.ResolveCaption ? m_hooks.ResolveCaption(caption) : caption;
        });
        Section(id, ElementKind::Graphic, slz::kGraphicMarker, band.Graphic, 1, [&](GraphicElement& e, Items& items) {
            const std::string tag = items.Text("Filename");
            ReadPlace(e, items);
            e.BorderStyle = Code(items, "BorderStyle", 1);
            items.End("A graphic record");
            std::string error;
            // If the hook answers false, the read ends with its error. If it answers true with a
            // non-empty error, that is a notice: it is collected with its line number and the read
            // goes on.
            if (m_hooks.ResolveGraphic && !m_hooks.ResolveGraphic(e, tag, error))
                throw ReadError{m_lines.LineNo(), error};
            if (!error.empty())
                m_notice += (m_notice.empty() ? "" : "\n") + ("line " + std::to_string(m_lines.LineNo()) + ": " + error);
            // Without a hook the file name is kept as written; with a hook, the hook sets the Tag
            // itself.
            if (!m_hooks.ResolveGraphic)
                e.Tag = tag;
        });
        Section(id, ElementKind::Line, slz::kLineMarker, band.Line, 1, [&](LineElement& e, Items& items) {
            e.BackColor = items.Long("BackColor");
            e.BorderStyle = Code(items, "BorderStyle", 1);
            ReadPlace(e, items);
            items.End("A line record");
        });
        if (id == BandId::Detail)
            Section(id, ElementKind::Table, slz::kTableMarker, m_doc.vsfTableDetail, 3,
                    [&](TableElement& e, Items& items) { ReadTable(e, items); });
    }

    int LineNo() const { return m_lines.LineNo(); }
    const std::string& Notice() const { return m_notice; }

private:
    // A number line in print form: blanks ignored.
    template <class T>
    T CountLine(const std::string& what)
    {
        const std::string& line = m_lines.Next(what);
        auto v = ParseNumber(line);
        if (!v)
            throw ReadError{m_lines.LineNo(), what + ": " + Quote(line) + " is not a number"};
        return Whole<T>(*v, m_lines.LineNo(), what);
    }

    // Band sizes are printed with the writer's decimal separator, so either
    // mark is taken.
    float BandSize(const std::string& what)
    {
        // The line is copied so commas can be replaced. "1440,5" reads as 1440.5, but a line that
        // already holds a dot is left alone, so "1.440,5" fails.
        std::string line = m_lines.Next(what);
        if (line.find('.') == std::string::npos)
            std::replace(line.begin(), line.end(), ',', '.');
        auto v = ParseNumber(line);
        if (!v || *v < 0 || *v > kLargestSingle)
            throw ReadError{m_lines.LineNo(), what + ": " + Quote(line) + " is not a size in twips"};
        return static_cast<float>(*v);
    }

    std::int16_t Code(Items& items, const char* name, int highest)
    {
        // Codes must lie between 0 and highest: Alignment 0 to 2, BorderStyle 0 to 1, GridLines 0
        // to 3.
        const std::int16_t v = items.Integer(name);
        if (v < 0 || v > highest)
            throw ReadError{m_lines.LineNo(), std::string(name) + " " + std::to_string(v) + " is not a valid value"};
        return v;
    }

    template <class E>
    void ReadPlace(E& e, Items& items)
    {
        e.Left = items.Long("Left");
        e.Top = items.Long("Top");
        e.Width = items.Size("Width");
        e.Height = items.Size("Height");
    }

    float FontSize(Items& items)
    {
        const float size = items.Single("FontSize");
        // A size of 0 is refused and 2048 is accepted.
        if (!(size > 0 && size <= 2048))
            throw ReadError{m_lines.LineNo(), "FontSize " + numtext::FloatText(size, '.') + " is not a font size"};
        return size;
    }

    void ReadFont(FontStyle& e, Items& items)
    {
        e.FontName = items.Text("FontName");
        e.FontBold = items.Boolean("FontBold");
        e.FontItalic = items.Boolean("FontItalic");
        e.FontSize = FontSize(items);
        e.FontUnderline = items.Boolean("FontUnderline");
        e.ForeColor = items.Long("ForeColor");
    }

    void ReadTextStyle(TextStyle& e, Items& items)
    {
        e.Alignment = Code(items, "Alignment", 2);
        e.BackColor = items.Long("BackColor");
        e.BorderStyle = Code(items, "BorderStyle", 1);
        ReadFont(e, items);
        ReadPlace(e, items);
    }

    void ReadTable(TableElement& e, Items& items)
    {
        e.BorderStyle = Code(items, "BorderStyle", 1);
        ReadFont(e, items);
        e.FixedRows = items.Integer("FixedRows");
        if (e.FixedRows < 0)
            throw ReadError{m_lines.LineNo(), "FixedRows must not be negative"};
        ReadPlace(e, items);
        e.GridLines = Code(items, "GridLines", 3);
        e.Tag = items.Text("Tag");
        items.End("A table record");

        // After the record come two lines of the table's own: the column count, then the widths.
        const std::string& count = m_lines.Next("the table's column count");
        Items colsLine(count, m_lines.LineNo());
        const std::int32_t cols = colsLine.Size("Cols");
        colsLine.End("The column count line");

        // The widths line is taken whole and split at commas; fields past
        // Cols (the closing END) are not looked at.
        const std::string& widths = m_lines.Next("the table's column widths");
        std::vector<std::string_view> fields;
        // The widths line is split by hand, because it is unquoted and may carry more fields than
        // Cols. With Cols 2, "1440,2000,x,x,END" gives five fields, of which only the first two
        // are read.
        for (size_t start = 0;;) {
            const size_t comma = widths.find(',', start);
            fields.push_back(std::string_view(widths).substr(start, comma - start));
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
        // Fewer fields than columns fails; extra fields are ignored.
        if (static_cast<size_t>(cols) > fields.size())
            throw ReadError{m_lines.LineNo(), "the widths line holds fewer widths than the " + std::to_string(cols)
                                                  + " columns"};
        e.ColWidth.clear();
        e.HeaderCells.clear();
        // Column alignment is not stored in the file, so every column starts at 7.
        e.ColAlignment.assign(static_cast<size_t>(cols), 7); // right, vertically centred
        for (std::int32_t i = 0; i < cols; ++i) {
            auto w = ParseNumber(fields[static_cast<size_t>(i)]);
            const std::string name = "the width of column " + std::to_string(i);
            if (!w || *w < 0)
                throw ReadError{m_lines.LineNo(), name + ": " + Quote(fields[static_cast<size_t>(i)])
                                                      + " is not a width in twips"};
            e.ColWidth.push_back(Whole<std::int32_t>(*w, m_lines.LineNo(), name));
            // Header cells are generated, not read: with the Tag VAR every cell is VAR, otherwise
            // they are Col 1, Col 2 and so on.
            e.HeaderCells.push_back(e.Tag == "VAR" ? "VAR" : "Col " + std::to_string(i + 1));
        }
    }

    template <class E, class ReadRecord>
    void Section(BandId band, ElementKind kind, const char* marker, ElementCollection<E>& items,
                 size_t linesPerRecord, ReadRecord readRecord)
    {
        m_lines.Expect(marker, "the section marker");
        // The count is an int16 line.
        const int count = CountLine<std::int16_t>(std::string("the count of ") + marker);
        if (count < 0)
            throw ReadError{m_lines.LineNo(), "the count " + std::to_string(count) + " is negative"};
        const int countLine = m_lines.LineNo();
        m_lines.Expect(nullptr, "the section header");
        // A table section has three header lines; the other sections have one.
        if (kind == ElementKind::Table) {
            m_lines.Expect(nullptr, "the section header");
            m_lines.Expect(nullptr, "the section header");
        }
        // This is checked before any element is added, so a count of 30000 on a short file fails
        // at the count line. Three table records need at least nine remaining lines, for example.
        if (static_cast<size_t>(count) * linesPerRecord > m_lines.Remaining())
            throw ReadError{countLine, "the count " + std::to_string(count) + " is larger than the records that follow"};
        // The document's counter for this band and kind takes the count read from the file.
        m_doc.Counter(band, kind) = count;
        for (int i = 1; i <= count; ++i) {
            // Elements are numbered from 1. Add gives null when the number is already taken, and
            // this is reported at the line the record would occupy.
            E* e = items.Add(i);
            if (!e)
                throw ReadError{m_lines.LineNo() + 1, "element " + std::to_string(i) + " exists already"};
            const std::string& line = m_lines.Next("a record");
            Items values(line, m_lines.LineNo());
            readRecord(*e, values);
            // Every element read is made visible.
            e->Visible = true;
        }
    }

    Lines m_lines;
    TemplateDocument& m_doc;
    const SlzReadHooks& m_hooks;
    // Collects the notices that do not stop the read, one line each.
    std::string m_notice;
};

// The margins are the fourth line of the file, after the version, orientation and paper size.
constexpr int kMarginLine = 4;
// Template margins are millimetres, the paper twips.
constexpr double kTwipsPerMillimetre = platform::units::kTwipsPerMm;

// Why the margins leave nothing of the paper to print on; nullopt when they
// leave some.
std::optional<std::string> NoPrintableArea(const TemplateDocument& doc, const PageSizeTwips& paper)
{
    // The paper size is turned into millimetres so it compares with the margins. Margins that add
    // up to the full width or more leave nothing, for example 105 + 105 mm on paper 210 mm wide.
    const double width = paper.width / kTwipsPerMillimetre;
    const double height = paper.height / kTwipsPerMillimetre;
    auto mm = [](double v) { return numtext::FloatText(float(v), '.') + " mm"; };
    if (double(doc.MarginLeft) + doc.MarginRight >= width)
        return "the left and right margins (" + mm(doc.MarginLeft) + ", " + mm(doc.MarginRight)
               + ") leave no printable area on paper " + mm(width) + " wide";
    if (double(doc.MarginTop) + doc.MarginBottom >= height)
        return "the top and bottom margins (" + mm(doc.MarginTop) + ", " + mm(doc.MarginBottom)
               + ") leave no printable area on paper " + mm(height) + " high";
    return std::nullopt;
}

void Progress(const SlzReadHooks& hooks, int percent, const std::string& text)
{
    if (hooks.ShowProgress)
        hooks.ShowProgress(percent, text);
}

// Parses into a GenerateNew copy of `doc` and moves it into `doc` on success.
SlzResult ReadInto(TemplateDocument& doc, std::string_view bytes, const SlzReadHooks& hooks)
{
    // The parse goes into a copy, after GenerateNew, so a failure at any line leaves doc as it
    // was.
    TemplateDocument fresh = doc;
    fresh.GenerateNew();
    // Lines keeps a view into this string, which lives until ReadInto returns.
    const std::string text = platform::cp1252ToUtf8(bytes);
    SlzParser parser(text, fresh, hooks);
    try {
        if (bytes.empty())
            throw ReadError{1, "the file is empty"};
        Progress(hooks, 10, "Lese Parameter...");
        parser.Header();
        Progress(hooks, 15, "Lese Kopfbereich...");
        parser.ReadBand(BandId::Head);
        Progress(hooks, 15, "Lese Detailbereich...");
        parser.ReadBand(BandId::Detail);
        Progress(hooks, 70, "Lese Fußbereich...");
        parser.ReadBand(BandId::Foot);
    } catch (const ReadError& e) {
        return SlzResult::Failed("line " + std::to_string(e.line) + ": " + e.what, e.line);
    } catch (const std::exception& e) {
        // A hook (a placeholder's input box, a picture loader) gave up.
        const int line = parser.LineNo();
        // The reported line is the last one read when the hook threw.
        return SlzResult::Failed("line " + std::to_string(line) + ": " + e.what(), line);
    }
    // Checked against the paper-code table, before the printer takes the
    // format: a refused template leaves the printer as it was.
    if (const auto paper = PaperSizeTwips(fresh.Page.PaperSize, fresh.Page.Orientation))
        if (auto refusal = NoPrintableArea(fresh, *paper))
            return SlzResult::Failed("line " + std::to_string(kMarginLine) + ": " + *refusal, kMarginLine);
    // The printer takes the page format only from a template read whole.
    std::string error;
    const auto page = hooks.ApplyPageFormat
                          ? hooks.ApplyPageFormat(fresh.Page.Orientation, fresh.Page.PaperSize, error)
                          : PaperSizeTwips(fresh.Page.PaperSize, fresh.Page.Orientation);
    if (!page) {
        return SlzResult::Failed("line 3: the printer does not take paper size " + std::to_string(fresh.Page.PaperSize)
                                     + (error.empty() ? "" : " (" + error + ")"),
                                 3);
    }
    fresh.Page.PageWidth = page->width;
    fresh.Page.PageHeight = page->height;
    // Bands past the page are opened as they are, but not without a word:
    // the page view would leave the detail band no room.
    std::string notice = parser.Notice();
    // Bands too high for the page do not stop the read; their message goes before any picture
    // notices.
    if (auto past = BandsPastPage(fresh))
        notice = *past + (notice.empty() ? "" : "\n" + notice);
    // This is the only place doc changes.
    doc = std::move(fresh);
    SlzResult read;
    read.notice = std::move(notice);
    return read;
}

SlzResult Finish(SlzResult result, const SlzReadHooks& hooks)
{
    // Both the flag and the hook are needed. OvalixReadHooks turns the flag off, so its reads
    // leave the progress shown.
    if (hooks.ClearProgressAtEnd && hooks.ClearProgress)
        hooks.ClearProgress();
    return result;
}

bool ReadFile(const std::string& path, std::string& bytes, std::string& error)
{
    // A file larger than kMaxTemplateBytes comes back as TooLarge.
    const platform::FileReadResult read = platform::readWholeFile(path, kMaxTemplateBytes, bytes);
    // Each reason completes the message "cannot be opened: ..." built in OpenSLZ.
    switch (read.failure) {
    case platform::ReadFailure::None: return true;
    case platform::ReadFailure::Missing: error = "it does not exist"; break;
    case platform::ReadFailure::NotAFile: error = "it is not a file"; break;
    case platform::ReadFailure::TooLarge: error = "it is too large to be a page template"; break;
    case platform::ReadFailure::Unreadable: error = "it cannot be read"; break;
    }
    return false;
}

bool PictureFromFile(GraphicElement& e, const std::string& path, const PictureLoader& load, std::string& error)
{
    // The picture is cleared first, so every false return and every missing file leave the element
    // with no picture.
    e.picture = {};
    // The file system would stop at the NUL and open another file than the one named.
    if (const size_t nul = path.find('\0'); nul != std::string::npos) {
        // Excerpts on both sides of the NUL: the path is the file's text and may be megabytes long.
        const std::string_view named(path);
        error = "the picture path \"" + platform::excerpt(named.substr(0, nul)) + "\\0"
                + platform::excerpt(named.substr(nul + 1)) + "\" holds a NUL character";
        return false;
    }
    // A missing picture file is not an error: the element keeps its tag with an empty picture, and
    // the read goes on.
    if (!FileExists(path))
        return true;
    e.picture = {Picture::Source::File, path, nullptr};
    // With no loader, the path is recorded as a File picture and nothing is decoded.
    if (load && !load(path, e.picture, error)) {
        error = "the picture " + path + " cannot be loaded: " + error;
        return false;
    }
    // A notice from the loader: the element keeps its path without a picture.
    if (!error.empty())
        e.picture.image = nullptr;
    return true;
}

} // namespace

std::optional<BandHeightsPast> BandHeightsPastPage(const TemplateDocument& doc)
{
    constexpr int kHeadHeightLine = 5; // the band heights are lines 5 to 7
    BandHeightsPast past;
    past.line = kHeadHeightLine;
    past.printable =
        doc.Page.PageHeight - (double(doc.MarginTop) + doc.MarginBottom) * platform::units::kTwipsPerMm;
    past.head = doc.picHead.Height;
    past.detail = doc.picDetail.Height;
    past.foot = doc.picFoot.Height;
    past.total = past.head + past.detail + past.foot;
    if (past.total <= past.printable + kPageRoundingTwips)
        return std::nullopt;
    return past;
}

std::optional<std::string> BandsPastPage(const TemplateDocument& doc)
{
    const std::optional<BandHeightsPast> past = BandHeightsPastPage(doc);
    if (!past)
        return std::nullopt;
    auto twips = [](double v) { return numtext::FloatText(float(v), '.') + " twips"; };
    std::string text = "line " + std::to_string(past->line) + ": the head band (" + twips(past->head) +
                       "), the detail band (" + twips(past->detail) + ") and the foot band (" + twips(past->foot) +
                       ") are " + twips(past->total) + " high together, more than the " + twips(past->printable) +
                       " of the page between its margins";
    if (past->NoRoomForDetail())
        text += "; the head and foot bands leave the detail band no room";
    return text;
}

// Accepts every path and loads nothing, so the element keeps its File entry with no image.
bool RecordPicturePath(const std::string&, Picture&, std::string&) { return true; }

SlzReadHooks DesignerReadHooks(PictureLoader load)
{
    SlzReadHooks hooks;
    // The tag is always kept as written. The two sample names are marked as Sample pictures
    // without touching the file system.
    hooks.ResolveGraphic = [load](GraphicElement& e, const std::string& tag, std::string& error) {
        e.Tag = tag;
        if (tag == "ApplicationGraphicQuadrat" || tag == "ApplicationGraphicRechteck") {
            e.picture = {Picture::Source::Sample, {}, nullptr};
            return true;
        }
        return PictureFromFile(e, tag, load, error);
    };
    return hooks;
}

SlzReadHooks OvalixReadHooks(std::string appGraphicFile, std::function<std::string(const std::string&)> resolveCaption,
                             PictureLoader load)
{
    SlzReadHooks hooks;
    hooks.ClearProgressAtEnd = false;
    hooks.ResolveCaption = std::move(resolveCaption);
    hooks.ResolveGraphic = [load, appGraphicFile](GraphicElement& e, const std::string& tag, std::string& error) {
        // Any tag containing ApplicationGraphic is replaced by the file given here. If that file
        // name is empty, the element gets no picture; if the file is missing, the read fails,
        // unlike an ordinary missing picture.
        if (tag.find("ApplicationGraphic") == std::string::npos) {
            e.Tag = tag;
            return PictureFromFile(e, tag, load, error);
        }
        e.Tag = appGraphicFile;
        if (appGraphicFile.empty()) {
            e.picture = {};
            return true;
        }
        if (!FileExists(appGraphicFile)) {
            error = "the application graphic " + appGraphicFile + " does not exist";
            return false;
        }
        return PictureFromFile(e, appGraphicFile, load, error);
    };
    return hooks;
}

// Reads text already in memory; CurrentFileName is left unchanged.
SlzResult ReadSLZ(TemplateDocument& doc, std::string_view bytes, const SlzReadHooks& hooks)
{
    Progress(hooks, 5, "Beginne mit Import...");
    return Finish(ReadInto(doc, bytes, hooks), hooks);
}

SlzResult OpenSLZ(TemplateDocument& doc, const std::string& path, const SlzReadHooks& hooks)
{
    Progress(hooks, 5, "Beginne mit Import...");
    std::string bytes, error;
    // A file that cannot be read fails without parsing, and Finish still clears the progress.
    if (!ReadFile(path, bytes, error))
        return Finish(SlzResult::Failed("The template " + path + " cannot be opened: " + error + "."), hooks);
    SlzResult result = ReadInto(doc, bytes, hooks);
    // The parser's message is wrapped with the path. Only a successful read records the path as
    // the document's file name.
    if (!result.ok())
        result.message = "The template " + path + " cannot be read: " + result.message + ".";
    else
        doc.CurrentFileName = path;
    return Finish(std::move(result), hooks);
}

} // namespace templates
