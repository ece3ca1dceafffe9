/*
 * Turns a template document into the ".slz" write form: a version line, page orientation and paper
 * code, margins, band heights and head width, then each band's text boxes, labels, graphics and
 * lines, with the detail band's tables last. Record joins one line's items with commas, and
 * SlzLines collects lines ending in CRLF and prints bare numbers with the chosen decimal
 * character. SlzUtf8 builds the text in UTF-8, clamping table colours in the document it is given,
 * and SlzText converts the result to Windows-1252. SaveSLZ writes those bytes atomically, and
 * SaveAsSLZ adopts the chosen path only after a successful save.
 */
#include "templates/slz_writer.h"

#include "common/app_context.h"
#include "common/number_text.h"
#include "platform/os/temp_file.h"
#include "platform/os/text_encoding.h"
#include "templates/slz_layout.h"

#include <algorithm>
#include <filesystem>

namespace templates {
namespace {

// The write form has no escape: a quote or a line break would split the
// record, so they become an apostrophe and a blank.
std::string Sanitised(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    // A CRLF pair gives one blank and a lone CR or LF gives one each, so "a\r\nb" becomes "a b"
    // and "a\n\nb" becomes "a  b".
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"')
            out += '\'';
        else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue; // CRLF gives one blank, at its LF
        else if (c == '\r' || c == '\n')
            out += ' ';
        else
            out += c;
    }
    return out;
}

// One write-form line: items joined by commas.
class Record {
public:
    Record& Int(long long v) { return Item(std::to_string(v)); }
    // Single always writes '.' as the decimal point, whatever the caller's decimal character; only
    // the print form uses that character.
    Record& Single(float v) { return Item(numtext::FloatText(v, '.')); }
    Record& Bool(bool v) { return Item(v ? "#TRUE#" : "#FALSE#"); }
    Record& Text(const std::string& v) { return Item('"' + Sanitised(v) + '"'); }
    const std::string& str() const { return m_line; }

private:
    Record& Item(const std::string& item)
    {
        // Commas go only between items, so three items give "1,2,3" with no trailing comma.
        if (m_items > 0)
            m_line += ',';
        m_line += item;
        ++m_items;
        return *this;
    }
    std::string m_line;
    int m_items = 0;
};

class SlzLines {
public:
    explicit SlzLines(char decimal) : m_decimal(decimal) {}

    void Line(const std::string& text) { m_out += text + "\r\n"; }
    void Line(const Record& record) { Line(record.str()); }
    // Print form: blank or minus, the digits, one trailing blank.
    void Print(long long v) { Line(numtext::Str(v) + ' '); }
    // Any '.' in the number's text becomes m_decimal, so 1.5 with ',' is written as "1,5 ".
    void Print(float v)
    {
        std::string s = numtext::Str(v);
        std::replace(s.begin(), s.end(), '.', m_decimal);
        Line(s + ' ');
    }
    std::string& str() { return m_out; }

private:
    char m_decimal;
    std::string m_out;
};

// Font items always come in this order: name, bold, italic, size, underline, colour.
void PutFont(Record& r, const FontStyle& e)
{
    r.Text(e.FontName).Bool(e.FontBold).Bool(e.FontItalic).Single(e.FontSize).Bool(e.FontUnderline).Int(e.ForeColor);
}

template <class E>
void PutPlace(Record& r, const E& e)
{
    r.Int(e.Left).Int(e.Top).Int(e.Width).Int(e.Height);
}

// A text style's record starts with alignment, back colour and border, then the font, then the
// place.
void Put(Record& r, const TextStyle& e)
{
    r.Int(e.Alignment).Int(e.BackColor).Int(e.BorderStyle);
    PutFont(r, e);
    PutPlace(r, e);
}

// A section is its marker line, the element count in print form, the header lines, then one line
// or more per element in the collection's order.
template <class Element, class Write>
void Section(SlzLines& out, const char* marker, std::initializer_list<const char*> headers,
             const ElementCollection<Element>& items, Write write)
{
    out.Line(marker);
    out.Print(static_cast<long long>(items.Count()));
    for (const char* header : headers)
        out.Line(header);
    for (const auto& [index, element] : items)
        write(element);
}

// Tables are written only when a collection is passed, which SlzUtf8 does for the detail band
// alone.
void WriteBand(SlzLines& out, BandId id, const Band& band, const ElementCollection<TableElement>* tables)
{
    out.Line(slz::kDashes);
    out.Line(slz::BandMarker(id));
    out.Line(slz::kDashes);
    out.Line("");
    Section(out, slz::kTextMarker, {slz::kTextHeader}, band.Text, [&](const TextBoxElement& e) {
        Record r;
        Put(r, e);
        out.Line(r.Text(e.Text));
    });
    Section(out, slz::kLabelMarker, {slz::kLabelHeader}, band.Label, [&](const LabelElement& e) {
        Record r;
        Put(r, e);
        out.Line(r.Text(e.Caption));
    });
    Section(out, slz::kGraphicMarker, {slz::GraphicHeader(id)}, band.Graphic, [&](const GraphicElement& e) {
        Record r;
        r.Text(e.Tag);
        PutPlace(r, e);
        out.Line(r.Int(e.BorderStyle));
    });
    Section(out, slz::kLineMarker, {slz::kLineHeader}, band.Line, [&](const LineElement& e) {
        Record r;
        r.Int(e.BackColor).Int(e.BorderStyle);
        PutPlace(r, e);
        out.Line(r);
    });
    if (!tables)
        return;
    // Each table takes three lines: its record, its column count, and its widths each followed by
    // a comma and closed by END, so widths 100 and 200 give "100,200,END".
    Section(out, slz::kTableMarker, {slz::kTableHeader, slz::kTableColsHeader, slz::kTableWidthsHeader}, *tables,
            [&](const TableElement& e) {
                Record r;
                r.Int(e.BorderStyle);
                PutFont(r, e);
                r.Int(e.FixedRows);
                PutPlace(r, e);
                r.Int(e.GridLines).Text(e.Tag);
                out.Line(r);
                out.Print(static_cast<long long>(e.Cols()));
                std::string widths;
                for (std::int32_t w : e.ColWidth)
                    widths += std::to_string(w) + ',';
                out.Line(widths + "END");
            });
}

} // namespace

namespace {

// The file's lines before they become Windows-1252.
std::string SlzUtf8(TemplateDocument& doc, char decimal)
{
    // Saving always forced a table colour into 0..0xFFFFFF; a system colour
    // becomes black, in the file and in the designer.
    for (auto& [index, table] : doc.vsfTableDetail)
        if (table.ForeColor < 0 || table.ForeColor > 0xFFFFFF)
            table.ForeColor = 0;

    SlzLines out(decimal);
    out.Line("Version: " + doc.VersionString);
    out.Print(static_cast<long long>(doc.Page.Orientation));
    out.Print(static_cast<long long>(doc.Page.PaperSize));
    out.Line(Record().Single(doc.MarginLeft).Single(doc.MarginTop).Single(doc.MarginRight).Single(doc.MarginBottom));
    // Band heights go in head, detail, foot order, followed by the head band's width.
    out.Print(doc.picHead.Height);
    out.Print(doc.picDetail.Height);
    out.Print(doc.picFoot.Height);
    out.Print(doc.picHead.Width);
    WriteBand(out, BandId::Head, doc.picHead, nullptr);
    WriteBand(out, BandId::Detail, doc.picDetail, &doc.vsfTableDetail);
    WriteBand(out, BandId::Foot, doc.picFoot, nullptr);
    return out.str();
}

} // namespace

std::string SlzText(TemplateDocument& doc, char decimal) { return platform::utf8ToCp1252(SlzUtf8(doc, decimal)); }

std::u32string SlzMissingCharacters(const TemplateDocument& doc)
{
    // The copy keeps the colour clamping in SlzUtf8 from changing the caller's document; '.' is
    // enough because only the characters matter here.
    TemplateDocument copy = doc;
    return platform::cp1252Missing(SlzUtf8(copy, '.'));
}

SlzResult SaveSLZ(TemplateDocument& doc, const std::string& path)
{
    if (path.empty())
        return SlzResult::Failed("no file name to save the template under");
    // The application's decimal character affects only numbers in print form.
    const std::string bytes = SlzText(doc, AppContext().decimalChar());
    std::error_code ec;
    // Existence is checked before writing so the message can say whether an older file remains; an
    // error from the check counts as no file.
    const bool existed = std::filesystem::exists(path, ec);
    std::string error;
    if (!platform::writeFileAtomically(path, bytes, &error))
        // Only a file that was there before is kept as it was.
        return SlzResult::Failed("The template was not saved to " + path + " (" + error + ")" +
                                 (existed ? "; the previous file is unchanged." : "."));
    // A default SlzResult is Ok with no message.
    return {};
}

SlzResult SaveAsSLZ(TemplateDocument& doc, const std::optional<std::string>& chosenPath)
{
    if (!chosenPath)
        return SlzResult::Cancelled();
    // Named after the file only once it is written: a failed save keeps the old name.
    SlzResult result = SaveSLZ(doc, *chosenPath);
    if (result.ok())
        doc.CurrentFileName = *chosenPath;
    return result;
}

} // namespace templates
