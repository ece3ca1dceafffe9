// FromReport: replays a drawing report line by line onto the canvas.
#include "canvas/clsEnhMetaFile.h"

#include "common/app_context.h"
#include "common/number_text.h"
#include "platform/modal/modal.h"
#include "platform/os/text_encoding.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// The most of a file name from the report that a reason quotes, in
// characters: a whole path of any real folder, not a line of megabytes.
constexpr std::size_t kQuotedNameChars = 260;

// The values of one line after its keyword.
class ReplayArgs {
public:
    // Replays a text report, one drawing call per line, onto this canvas and counts the results in
    // a ReplayOutcome. Each line is split at '_', and its first part picks an entry of
    // kReplayTable by keyword. valuesFor then checks the part count and rejoins a file name that
    // held '_', and ReplayArgs turns the remaining strings into the numbers, floats, booleans and
    // texts the entry's call needs. A value that names a file must resolve inside the given folder
    // and must not be a link, FIFO or device before the call sees it. A page still open at the end
    // is closed, and the outcome is shown in a message box before it is returned.
    explicit ReplayArgs(std::vector<std::string> values) : m_values(std::move(values)) {}
    // at() throws std::out_of_range for an index past the values; FromReport catches that like a
    // bad number and abandons the line.
    const std::string& text(std::size_t i) const { return m_values.at(i); }
    // Print form (" 12", " .5") or the locale's form, rounded halves to even.
    int32_t n(std::size_t i) const
    {
        const std::string& v = m_values.at(i);
        // The print form is tried first, so a report written with '.' still replays under a locale
        // whose decimal character is ','; only then is the locale's character tried.
        std::optional<double> number = numtext::ToNumber(v, '.');
        if (!number)
            number = numtext::ToNumber(v, AppContext().decimalChar());
        // CLng gives nothing for a value outside int32_t, which ends in the same exception as text
        // that is not a number.
        const std::optional<int32_t> whole = number ? numtext::CLng(*number) : std::nullopt;
        if (!whole)
            throw std::invalid_argument("not a whole 32-bit number: " + platform::excerpt(v));
        return *whole;
    }
    // Floats go through n, so they are always whole: "12.5" becomes 12.0f and "13.5" becomes
    // 14.0f.
    float f(std::size_t i) const { return float(n(i)); }
    bool boolean(std::size_t i) const
    {
        std::string v = m_values.at(i);
        // Only leading spaces are dropped, matching the print form. " True" matches; any other
        // text falls through to n, so "1" and " -1" are true and "yes" throws.
        v.erase(0, v.find_first_not_of(' '));
        for (char& ch : v)
            ch = char(std::tolower(static_cast<unsigned char>(ch)));
        if (v == "true")
            return true;
        if (v == "false")
            return false;
        return n(i) != 0;
    }

private:
    std::vector<std::string> m_values;
};

// Describes one keyword: how many '_'-separated parts its line has and how the values map onto a
// clsEnhMetaFile call, whose bool result counts the line as replayed.
struct ReplayEntry {
    const char* keyword;
    std::size_t parts;     // keyword included
    int fileArgument;      // index of the value that names a file, -1 none; it is the line's only text
    // The call receives the values without the keyword, so index 0 is the first value after it.
    bool (*call)(clsEnhMetaFile&, const ReplayArgs&);
};

using C = clsEnhMetaFile;
using A = ReplayArgs;

// Keyword, parts, the file value and the call.
const ReplayEntry kReplayTable[] = {
    {"OpenMeta", 6, 0, [](C& c, const A& a) { return c.OpenMeta(a.text(0), a.n(1), a.n(2), a.n(3), a.n(4)) != nullptr; }},
    {"CloseMeta", 1, -1, [](C& c, const A&) { return c.CloseMeta(); }},
    {"Bitmap", 5, 0, [](C& c, const A& a) { return c.BMP(a.text(0), a.n(1), a.n(2), a.f(3)); }},
    {"Emf", 5, 0, [](C& c, const A& a) { return c.EMF(a.text(0), a.n(1), a.n(2), a.f(3)); }},
    {"Wmf", 5, 0, [](C& c, const A& a) { return c.WMF(a.text(0), a.n(1), a.n(2), a.f(3)); }},
    {"FBox", 6, -1, [](C& c, const A& a) { return c.F_Box(a.n(0), a.n(1), a.n(2), a.n(3), a.n(4)); }},
    {"LBox", 8, -1, [](C& c, const A& a) { return c.L_Box(a.n(0), a.n(1), a.n(2), a.n(3), a.n(4), a.n(5), a.n(6)); }},
    {"LFBox", 9, -1, [](C& c, const A& a) { return c.LF_Box(a.n(0), a.n(1), a.n(2), a.n(3), a.n(4), a.n(5), a.n(6), a.n(7)); }},
    {"FCircle", 5, -1, [](C& c, const A& a) { return c.F_Circle(a.n(0), a.n(1), a.n(2), a.n(3)); }},
    {"LCircle", 7, -1, [](C& c, const A& a) { return c.L_Circle(a.n(0), a.n(1), a.n(2), a.n(3), a.n(4), a.n(5)); }},
    {"LFCircle", 8, -1, [](C& c, const A& a) { return c.LF_Circle(a.n(0), a.n(1), a.n(2), a.n(3), a.n(4), a.n(5), a.n(6)); }},
    {"FEllipse", 7, -1, [](C& c, const A& a) { return c.F_Ellipse(a.n(0), a.n(1), a.n(2), a.n(3), a.n(4), a.n(5)); }},
    {"LEllipse", 9, -1, [](C& c, const A& a) { return c.L_Ellipse(a.n(0), a.n(1), a.n(2), a.n(3), a.n(4), a.n(5), a.n(6), a.n(7)); }},
    {"LFEllipse", 10, -1, [](C& c, const A& a) { return c.LF_Ellipse(a.n(0), a.n(1), a.n(2), a.n(3), a.n(4), a.n(5), a.n(6), a.n(7), a.n(8)); }},
    {"LArc", 9, -1, [](C& c, const A& a) { return c.L_Arc(a.n(0), a.n(1), a.n(2), a.f(3), a.f(4), a.n(5), a.n(6), a.n(7)); }},
    {"FChord", 7, -1, [](C& c, const A& a) { return c.F_Chord(a.n(0), a.n(1), a.n(2), a.f(3), a.f(4), a.n(5)); }},
    {"LChord", 9, -1, [](C& c, const A& a) { return c.L_Chord(a.n(0), a.n(1), a.n(2), a.f(3), a.f(4), a.n(5), a.n(6), a.n(7)); }},
    {"LFChord", 10, -1, [](C& c, const A& a) { return c.LF_Chord(a.n(0), a.n(1), a.n(2), a.f(3), a.f(4), a.n(5), a.n(6), a.n(7), a.n(8)); }},
    {"FPie", 7, -1, [](C& c, const A& a) { return c.F_Pie(a.n(0), a.n(1), a.n(2), a.f(3), a.f(4), a.n(5)); }},
    {"LPie", 9, -1, [](C& c, const A& a) { return c.L_Pie(a.n(0), a.n(1), a.n(2), a.f(3), a.f(4), a.n(5), a.n(6), a.n(7)); }},
    {"LFPie", 10, -1, [](C& c, const A& a) { return c.LF_Pie(a.n(0), a.n(1), a.n(2), a.f(3), a.f(4), a.n(5), a.n(6), a.n(7), a.n(8)); }},
    {"FRoundBox", 8, -1, [](C& c, const A& a) { return c.F_RoundBox(a.n(0), a.n(1), a.n(2), a.n(3), a.n(4), a.n(5), a.n(6)); }},
    {"LRoundBox", 10, -1, [](C& c, const A& a) { return c.L_RoundBox(a.n(0), a.n(1), a.n(2), a.n(3), a.n(4), a.n(5), a.n(6), a.n(7), a.n(8)); }},
    {"LFRoundBox", 11, -1, [](C& c, const A& a) { return c.LF_RoundBox(a.n(0), a.n(1), a.n(2), a.n(3), a.n(4), a.n(5), a.n(6), a.n(7), a.n(8), a.n(9)); }},
    {"FRectangle", 7, -1, [](C& c, const A& a) { return c.F_Rectangle(a.n(0), a.n(1), a.n(2), a.n(3), a.f(4), a.n(5)); }},
    {"LRectangle", 9, -1, [](C& c, const A& a) { return c.L_Rectangle(a.n(0), a.n(1), a.n(2), a.n(3), a.f(4), a.n(5), a.n(6), a.n(7)); }},
    {"LFRectangle", 10, -1, [](C& c, const A& a) { return c.LF_Rectangle(a.n(0), a.n(1), a.n(2), a.n(3), a.f(4), a.n(5), a.n(6), a.n(7), a.n(8)); }},
    {"LDecoBox", 9, -1, [](C& c, const A& a) { return c.L_DecoBox(a.n(0), a.n(1), a.n(2), a.n(3), a.text(4), a.text(5), a.n(6), a.n(7)); }},
    {"LFDecoBox", 9, -1, [](C& c, const A& a) { return c.LF_DecoBox(a.n(0), a.n(1), a.n(2), a.n(3), a.text(4), a.text(5), a.n(6), a.n(7)); }},
    {"FDecoBox", 9, -1, [](C& c, const A& a) { return c.F_DecoBox(a.n(0), a.n(1), a.n(2), a.n(3), a.text(4), a.text(5), a.n(6), a.n(7)); }},
    {"FPolygon", 7, -1, [](C& c, const A& a) { return c.F_Polygon(a.n(0), a.n(1), a.n(2), a.n(3), a.f(4), a.n(5)); }},
    {"LPolygon", 9, -1, [](C& c, const A& a) { return c.L_Polygon(a.n(0), a.n(1), a.n(2), a.n(3), a.f(4), a.n(5), a.n(6), a.n(7)); }},
    {"LFPolygon", 10, -1, [](C& c, const A& a) { return c.LF_Polygon(a.n(0), a.n(1), a.n(2), a.n(3), a.f(4), a.n(5), a.n(6), a.n(7), a.n(8)); }},
    {"FStar", 8, -1, [](C& c, const A& a) { return c.F_Star(a.n(0), a.n(1), a.n(2), a.n(3), a.n(4), a.f(5), a.n(6)); }},
    {"LStar", 10, -1, [](C& c, const A& a) { return c.L_Star(a.n(0), a.n(1), a.n(2), a.n(3), a.n(4), a.f(5), a.n(6), a.n(7), a.n(8)); }},
    {"LFStar", 11, -1, [](C& c, const A& a) { return c.LF_Star(a.n(0), a.n(1), a.n(2), a.n(3), a.n(4), a.f(5), a.n(6), a.n(7), a.n(8), a.n(9)); }},
    {"LLine", 8, -1, [](C& c, const A& a) { return c.L_Line(a.n(0), a.n(1), a.n(2), a.n(3), a.n(4), a.n(5), a.n(6)); }},
    {"Vector", 8, -1, [](C& c, const A& a) { return c.Vector(a.n(0), a.n(1), a.n(2), a.f(3), a.n(4), a.n(5), a.n(6)); }},
    {"LGrid", 10, -1, [](C& c, const A& a) { return c.L_Grid(a.n(0), a.n(1), a.n(2), a.n(3), a.n(4), a.n(5), a.n(6), a.n(7), a.n(8)); }},
    {"Table", 11, -1, [](C& c, const A& a) { return c.Table(a.n(0), a.n(1), a.n(2), a.n(3), a.n(4), a.n(5), a.n(6), a.n(7), a.n(8), a.n(9)); }},
    {"SetText", 8, -1, [](C& c, const A& a) {
         // The font name is copied into a local before the call; the last two arguments, 400 and
         // 0, are fixed rather than read from the line.
         std::string font = a.text(5);
         return c.SetText(a.text(0), a.n(1), a.n(2), a.n(3), a.n(4), font, a.n(6), 400, 0);
     }},
    {"TextBox", 12, -1, [](C& c, const A& a) {
         // TextBox reads eleven values and fixes its last two arguments at 0.
         std::string font = a.text(7);
         return c.TextBox(a.text(0), a.n(1), a.n(2), a.n(3), a.n(4), a.n(5), a.n(6), font, a.n(8), a.n(9), a.n(10), 0, 0);
     }},
    {"LineWidth", 2, -1, [](C& c, const A& a) { c.LineWidth(a.n(0)); return true; }},
    {"LineStyle", 2, -1, [](C& c, const A& a) { c.LineStyle(a.n(0)); return true; }},
    {"LineColor", 2, -1, [](C& c, const A& a) { c.LineColor(a.n(0)); return true; }},
    {"FillStyle", 2, -1, [](C& c, const A& a) { c.FillStyle(a.n(0)); return true; }},
    {"FillColor", 2, -1, [](C& c, const A& a) { c.FillColor(a.n(0)); return true; }},
    {"GradientType", 2, -1, [](C& c, const A& a) { c.GradientType(a.n(0)); return true; }},
    {"GradientFill", 2, -1, [](C& c, const A& a) { c.GradientFill(a.boolean(0)); return true; }},
    {"GradientAngle", 2, -1, [](C& c, const A& a) { c.GradientAngle(a.n(0)); return true; }},
    {"BeginColor", 2, -1, [](C& c, const A& a) { c.BeginColor(a.n(0)); return true; }},
    {"EndColor", 2, -1, [](C& c, const A& a) { c.EndColor(a.n(0)); return true; }},
};

// Splits at every separator and keeps empty fields: "A__B_" gives A, empty, B, empty. An empty
// string gives one empty part, so parts[0] always exists.
std::vector<std::string> splitAt(const std::string& line, char separator)
{
    std::vector<std::string> parts(1);
    for (char ch : line) {
        if (ch == separator)
            parts.emplace_back();
        else
            parts.back() += ch;
    }
    return parts;
}

// The values of a line for `entry`, or nothing when the count does not fit.
// A file name that held "_" split into more parts; the one text value takes them back.
std::optional<std::vector<std::string>> valuesFor(const ReplayEntry& entry, std::vector<std::string> parts)
{
    // Only an entry with a file value may take extra parts. The file sits at fileArgument + 1
    // because the keyword is part 0. Example: Bitmap_my_pic.bmp_10_20_0 has 6 parts where 5 are
    // expected, so extra is 1, part 1 becomes my_pic.bmp and part 2 is erased.
    if (parts.size() > entry.parts && entry.fileArgument >= 0) {
        const std::size_t first = std::size_t(entry.fileArgument) + 1, extra = parts.size() - entry.parts;
        for (std::size_t i = 1; i <= extra; ++i)
            parts[first] += "_" + parts[first + i];
        parts.erase(parts.begin() + std::ptrdiff_t(first + 1), parts.begin() + std::ptrdiff_t(first + 1 + extra));
    }
    // Too few parts, or extra parts on an entry with no file value, reject the line; text values
    // such as the DecoBox mask and shape cannot be rejoined this way.
    if (parts.size() != entry.parts)
        return std::nullopt;
    // The keyword is dropped, so value i is part i + 1.
    return std::vector<std::string>(parts.begin() + 1, parts.end());
}

// `name` inside `folder` (a bare name, a relative path below it, or an
// absolute path that lies in it); nothing when it leads outside.
std::optional<std::string> insideFolder(const fs::path& folder, const std::string& name)
{
    // An empty name is refused rather than resolved to the folder itself.
    if (name.empty())
        return std::nullopt;
    std::error_code ec;
    // weakly_canonical resolves '.', '..' and links in the part of the path that exists, so a name
    // like sub/../../x is judged by where it really leads.
    const fs::path base = fs::weakly_canonical(folder, ec);
    if (ec)
        return std::nullopt;
    const fs::path given(name);
    // A relative name is taken from the folder, not from the working directory.
    const fs::path resolved = fs::weakly_canonical(given.is_absolute() ? given : base / given, ec);
    if (ec)
        return std::nullopt;
    const fs::path relative = resolved.lexically_relative(base);
    // An empty relative path means another root, "." means the folder itself, and a leading ".."
    // means a place above it. With folder /data, the name ../x resolves to /x and is refused,
    // while sub/x is kept.
    if (relative.empty() || relative == "." || *relative.begin() == "..")
        return std::nullopt;
    // The resolved absolute path is returned, so the call receives the checked path rather than
    // the report's text.
    return resolved.string();
}

// Why `path` (inside the folder) cannot be a page or picture of the replay:
// a symbolic link could lead anywhere and a FIFO or device would hang the
// replay. Empty when it is a regular file or does not exist yet.
std::string refusedEntry(const std::string& path)
{
    struct stat st {};
    // lstat does not follow a link, so the link itself is examined. A failing lstat, as for a page
    // file not written yet, lets the path through.
    if (::lstat(path.c_str(), &st) != 0)
        return {};
    if (S_ISLNK(st.st_mode))
        return path + " is a symbolic link";
    if (!S_ISREG(st.st_mode))
        return path + " is not a regular file";
    return {};
}

} // namespace

canvas::ReplayOutcome clsEnhMetaFile::FromReport(const std::string& fileName, const std::string& folder)
{
    canvas::ReplayOutcome outcome;
    // Only a regular file: a FIFO would be waited on for ever.
    std::error_code ec;
    // An empty name, or a path that is not a regular file, returns with readable false and no
    // message box.
    if (fileName.empty() || !fs::is_regular_file(fileName, ec))
        return outcome;
    // Binary mode keeps line endings as written, so the '\r' of CRLF lines is removed by hand
    // below.
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        return outcome;
    outcome.readable = true;
    // Every page file the replay closes counts, also one that the next
    // "OpenMeta" closes for want of a "CloseMeta".
    const int pagesBefore = m_pagesWritten;

    std::string line;
    std::size_t lineNo = 0;
    // skip records a reason with the line number; a line with an unknown keyword or a wrong part
    // count is counted without one.
    auto skip = [&](const std::string& reason) {
        ++outcome.linesSkipped;
        outcome.reasons.push_back("line " + std::to_string(lineNo) + ": " + reason);
    };
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        std::vector<std::string> parts = splitAt(line, '_');
        const ReplayEntry* entry = nullptr;
        // Keywords match exactly and case-sensitively; all keywords in the table are distinct, so
        // at most one entry matches.
        for (const ReplayEntry& e : kReplayTable)
            if (parts[0] == e.keyword)
                entry = &e;
        std::optional<std::vector<std::string>> values;
        if (entry)
            values = valuesFor(*entry, std::move(parts));
        if (!values) {
            ++outcome.linesSkipped;
            continue;
        }
        // The file value is checked before any call. A name outside the folder also counts in
        // outsideFolder, and the quoted name is cut to kQuotedNameChars.
        if (entry->fileArgument >= 0) {
            std::string& file = (*values)[std::size_t(entry->fileArgument)];
            const std::optional<std::string> inside = insideFolder(folder, file);
            if (!inside) {
                ++outcome.outsideFolder;
                skip(platform::excerpt(file, kQuotedNameChars) + " lies outside " + folder);
                continue;
            }
            if (const std::string refused = refusedEntry(*inside); !refused.empty()) {
                skip(refused);
                continue;
            }
            // The value is replaced by the resolved path.
            file = *inside;
        }
        // A CloseMeta with no open page is skipped here with a reason and never reaches CloseMeta.
        if (std::string_view(entry->keyword) == "CloseMeta" && !dc()) {
            skip("CloseMeta without an open page");
            continue;
        }
        bool done = false, threw = false;
        // This is copied before the values are moved into ReplayArgs, for the reason an OpenMeta
        // failure quotes.
        const std::string firstValue = values->empty() ? std::string() : (*values)[0];
        try {
            // An exception from ReplayArgs or from the call counts the line as skipped without a
            // reason.
            done = entry->call(*this, ReplayArgs(std::move(*values)));
        } catch (const std::exception&) {
            threw = true;  // a value that is not a number abandons the line
        }
        // Only OpenMeta failures that did not throw get a reason, and that reason is built from
        // LastError.
        if (!done && !threw && std::string_view(entry->keyword) == "OpenMeta")
            outcome.reasons.push_back("line " + std::to_string(lineNo) + ": the page "
                                      + platform::excerpt(firstValue, kQuotedNameChars)
                                      + " cannot be made (" + (LastError().empty() ? "no reason given" : LastError())
                                      + ")");
        // Every non-empty line ends up in exactly one counter: replayed here, or skipped here or
        // above.
        ++(done ? outcome.linesReplayed : outcome.linesSkipped);
    }
    in.close();
    // A report that ends without "CloseMeta" still leaves a whole page.
    if (dc())
        CloseMeta();
    // Counts only the pages written during this replay, including the one closed just above.
    outcome.pagesWritten = m_pagesWritten - pagesBefore;
    // The message box appears for every readable report, even one where nothing was replayed.
    platform::messageBox(outcome.message(fileName), platform::vbOKOnly);
    return outcome;
}
