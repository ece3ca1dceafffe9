#include "templates/slz_writer.h"

#include "common/app_context.h"
#include "common/number_text.h"
#include "platform/text_encoding.h"
#include "templates/slz_layout.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace templates {
namespace {

// The write form has no escape: a quote or a line break would split the
// record, so they become a quote sign and a blank.
std::string Sanitised(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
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
    Record& Single(float v) { return Item(numtext::FloatText(v, '.')); }
    Record& Bool(bool v) { return Item(v ? "#TRUE#" : "#FALSE#"); }
    Record& Text(const std::string& v) { return Item('"' + Sanitised(v) + '"'); }
    const std::string& str() const { return m_line; }

private:
    Record& Item(const std::string& item)
    {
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

void Put(Record& r, const TextStyle& e)
{
    r.Int(e.Alignment).Int(e.BackColor).Int(e.BorderStyle).Text(e.FontName).Bool(e.FontBold);
    r.Bool(e.FontItalic).Single(e.FontSize).Bool(e.FontUnderline).Int(e.ForeColor);
    r.Int(e.Left).Int(e.Top).Int(e.Width).Int(e.Height);
}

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
        out.Line(Record().Text(e.Tag).Int(e.Left).Int(e.Top).Int(e.Width).Int(e.Height).Int(e.BorderStyle));
    });
    Section(out, slz::kLineMarker, {slz::kLineHeader}, band.Line, [&](const LineElement& e) {
        out.Line(Record().Int(e.BackColor).Int(e.BorderStyle).Int(e.Left).Int(e.Top).Int(e.Width).Int(e.Height));
    });
    if (!tables)
        return;
    Section(out, slz::kTableMarker, {slz::kTableHeader, slz::kTableColsHeader, slz::kTableWidthsHeader}, *tables,
            [&](const TableElement& e) {
                Record r;
                r.Int(e.BorderStyle).Text(e.FontName).Bool(e.FontBold).Bool(e.FontItalic).Single(e.FontSize);
                r.Bool(e.FontUnderline).Int(e.ForeColor).Int(e.FixedRows);
                r.Int(e.Left).Int(e.Top).Int(e.Width).Int(e.Height).Int(e.GridLines).Text(e.Tag);
                out.Line(r);
                out.Print(static_cast<long long>(e.Cols()));
                std::string widths;
                for (std::int32_t w : e.ColWidth)
                    widths += std::to_string(w) + ',';
                out.Line(widths + "END");
            });
}

std::string ErrnoText(int err) { return std::strerror(err); }

// The default opener: the temporary file itself.
std::unique_ptr<std::ostream> OpenFile(const std::string& tempPath)
{
    return std::make_unique<std::ofstream>(tempPath, std::ios::binary | std::ios::trunc);
}

// The mode a new file gets, or the old file's mode when it is replaced.
mode_t TargetMode(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool WriteAtomically(const std::string& path, const std::string& bytes, const SlzStreamOpener& open,
                     std::string& error)
{
    namespace fs = std::filesystem;
    const fs::path target(path);
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::string tempPath = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(tempPath.data());
    if (fd < 0) {
        error = "cannot create a file in the folder " + folder.string() + ": " + ErrnoText(errno);
        return false;
    }
    ::close(fd);
    bool written = false;
    {
        std::unique_ptr<std::ostream> out = open ? open(tempPath) : OpenFile(tempPath);
        if (out && *out) {
            out->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            out->flush();
            written = static_cast<bool>(*out);
            if (auto* file = dynamic_cast<std::ofstream*>(out.get())) {
                file->close();
                written = written && !file->fail();
            }
        }
    }
    // The bytes must be on the disk before the rename makes them the template.
    if (written) {
        const int syncFd = ::open(tempPath.c_str(), O_RDONLY);
        written = syncFd >= 0 && ::fsync(syncFd) == 0;
        if (syncFd >= 0)
            ::close(syncFd);
    }
    if (!written) {
        error = "writing " + path + " failed (disk full or not writable); the previous file is unchanged";
        ::unlink(tempPath.c_str());
        return false;
    }
    ::chmod(tempPath.c_str(), TargetMode(path));
    if (::rename(tempPath.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path + ": " + ErrnoText(errno);
        ::unlink(tempPath.c_str());
        return false;
    }
    return true;
}

} // namespace

std::string SlzText(TemplateDocument& doc, char decimal)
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
    out.Print(doc.picHead.Height);
    out.Print(doc.picDetail.Height);
    out.Print(doc.picFoot.Height);
    out.Print(doc.picHead.Width);
    WriteBand(out, BandId::Head, doc.picHead, nullptr);
    WriteBand(out, BandId::Detail, doc.picDetail, &doc.vsfTableDetail);
    WriteBand(out, BandId::Foot, doc.picFoot, nullptr);
    return platform::utf8ToCp1252(out.str());
}

SlzResult SaveSLZ(TemplateDocument& doc, const std::string& path, const SlzStreamOpener& open)
{
    if (path.empty())
        return SlzResult::Failed("no file name to save the template under");
    const std::string bytes = SlzText(doc, AppContext().decimalChar());
    std::string error;
    if (!WriteAtomically(path, bytes, open, error))
        return SlzResult::Failed("The template was not saved: " + error + ".");
    return {};
}

SlzResult SaveAsSLZ(TemplateDocument& doc, const std::optional<std::string>& chosenPath)
{
    if (!chosenPath)
        return SlzResult::Cancelled();
    doc.CurrentFileName = *chosenPath;
    return SaveSLZ(doc, doc.CurrentFileName);
}

} // namespace templates
