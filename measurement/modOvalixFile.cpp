#include "measurement/modOvalixFile.h"

#include "common/clsString.h"
#include "common/modTextLookup.h"
#include "common/number_text.h"
#include "measurement/modGrid.h"
#include "measurement/value_lines.h"
#include "platform/widgets/busy_scope.h"
#include "platform/os/temp_file.h"
#include "platform/os/text_encoding.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

namespace measurement {

namespace {

constexpr const char* Module = "frmApplication";
constexpr int PointColumns = 6;    // X Y Z I J K in columns 1..6
constexpr int32_t MaxCount16 = std::numeric_limits<int16_t>::max();
// Points and header lines are counted in 32 bits, so tables beyond the old
// 16-bit limit can be saved; smaller files are written as they always were.
constexpr int32_t MaxCount32 = std::numeric_limits<int32_t>::max() - 1;
// The range of the magnification scroll bar.
constexpr int32_t MaxMagnification = 10000;

// Versions at which the layout changed.
constexpr FileVersion WithPointCount{1, 2, 0};
constexpr FileVersion CountWithoutHeaderRow{2, 0, 0};
constexpr FileVersion WithGraphicTexts{2, 1, 0};

std::string ValuesCaption(const std::string& path)
{
    return common::GetApplicationText(1) + std::string(10, ' ') + LowerCase(path);
}

// A list-line text: quoted; a double quote inside becomes a single one.
std::string Quoted(std::string_view text)
{
    std::string out = "\"";
    for (char c : text)
        out.push_back(c == '"' ? '\'' : (c == '\r' || c == '\n') ? ' ' : c);
    return out + "\"";
}

// Six fields: a field starting with a double quote runs to the next one,
// others end at the next comma.
std::vector<std::string> ListFields(std::string_view line)
{
    std::vector<std::string> fields;
    std::size_t p = 0;
    while (fields.size() < 6) {
        // Fields missing at the end of the line are empty.
        p = std::min(p, line.size());
        while (p < line.size() && line[p] == ' ')
            ++p;
        std::size_t end;
        if (p < line.size() && line[p] == '"') {
            const std::size_t close = line.find('"', p + 1);
            end = close == std::string_view::npos ? line.size() : close;
            fields.emplace_back(line.substr(p + 1, end - p - 1));
            end = std::min(line.size(), line.find(',', end));
        } else {
            end = std::min(line.size(), line.find(',', p));
            fields.emplace_back(line.substr(p, end - p));
        }
        p = end + 1;
    }
    return fields;
}

void WriteGraphicTexts(LineWriter& out, const GraphicTextList& texts)
{
    std::vector<std::string> lines;
    for (std::size_t i = 1; i < texts.Texts.size(); ++i) {
        const GraphicText& t = texts.Texts[i];
        // A deleted text is not stored; a position that is no number cannot be read back.
        if (t.Text.empty() || !std::isfinite(t.X) || !std::isfinite(t.Y))
            continue;
        lines.push_back(numtext::FloatText(t.X, '.') + "," + numtext::FloatText(t.Y, '.') + "," + Quoted(t.Text) +
                        "," + std::to_string(t.Color) + "," + Quoted(t.FontSize) + "," + Quoted(t.FontName));
    }
    if (lines.size() > static_cast<std::size_t>(MaxCount16))
        throw FileFormatError("Mehr als " + std::to_string(MaxCount16) + " Grafiktexte.");
    out.Integer(static_cast<int64_t>(lines.size()));
    for (const std::string& line : lines)
        out.Raw(line);
}

GraphicTextList ReadGraphicTexts(LineReader& in)
{
    const int32_t n = in.Count("die Anzahl der Grafiktexte", 0, MaxCount16);
    GraphicTextList texts;
    texts.Texts.resize(1); // index 0 is never used
    texts.Texts.reserve(static_cast<std::size_t>(n) + 1);
    for (int32_t i = 1; i <= n; ++i) {
        const std::vector<std::string> f = ListFields(in.Line("ein Grafiktext"));
        const auto x = ReadNumber(f[0]);
        const auto y = ReadNumber(f[1]);
        const auto color = ReadNumber(f[3]);
        const auto colorValue = color ? numtext::CLng(*color) : std::nullopt;
        const auto fits = [](const std::optional<double>& v) {
            return v && std::isfinite(*v) && std::fabs(*v) <= FLT_MAX;
        };
        if (!fits(x) || !fits(y))
            in.Fail("die Lage eines Grafiktextes \"" + platform::excerpt(fits(x) ? f[1] : f[0]) + "\" ist keine Zahl");
        if (!colorValue)
            in.Fail("die Farbe eines Grafiktextes \"" + platform::excerpt(f[3]) + "\" ist keine Zahl");
        // An empty text is a deleted one, which the writer does not store either.
        if (f[2].empty())
            continue;
        GraphicText& t = texts.Texts.emplace_back();
        t.X = static_cast<float>(*x);
        t.Y = static_cast<float>(*y);
        t.Text = f[2];
        t.Color = *colorValue;
        t.FontSize = f[4];
        t.FontName = f[5];
    }
    texts.Count = static_cast<int32_t>(texts.Texts.size() - 1);
    return texts;
}

// The file's lines before they become Windows-1252; a magnification of 0 is written as 1.
LineWriter FileLines(const MeasurementContext& m)
{
    const int16_t magnification = m.Settings.Magnification == 0 ? int16_t{1} : m.Settings.Magnification;
    // The reader holds the magnification to the scroll bar's range; so does the writer.
    if (magnification < 0 || magnification > MaxMagnification)
        throw FileFormatError("Die Vergr\xC3\xB6\xC3\x9F" "erung " + std::to_string(magnification) +
                              " liegt nicht zwischen 1 und " + std::to_string(MaxMagnification) + ".");
    const platform::GridModel& table = m.PointTable;
    const int32_t points = table.Rows() - 1;
    if (points < 0 || table.Cols() <= PointColumns)
        throw FileFormatError("Die Punkttabelle hat keine Kopfzeile oder weniger als sieben Spalten.");

    LineWriter out;
    out.Raw(VersionLine());
    out.Integer(points);
    out.Text(m.Settings.Plane);
    std::string line;
    for (int32_t r = 1; r <= points; ++r) {
        line.clear();
        for (int c = 1; c <= PointColumns; ++c) {
            if (c > 1)
                line += '|';
            // A "|" inside a cell would shift the fields after it.
            line += clsString::Replace(table.TextMatrix(r, c), "|", " ");
        }
        out.Text(line);
    }
    WriteHeaderData(out, m.Header);
    out.Integer(magnification);
    for (float value : {m.Settings.Scale, m.Settings.NomDiam, m.Settings.UpperTol, m.Settings.LowerTol})
        out.Float(value);
    WriteFileInfo(out, m.Header);
    out.Integer(static_cast<int64_t>(m.Document.HeaderLines.size()));
    for (const std::string& header : m.Document.HeaderLines)
        out.Text(header);
    WriteGraphicTexts(out, m.GraphicTexts);
    return out;
}

std::string WriteFile(MeasurementContext& m)
{
    if (m.Settings.Magnification == 0)
        m.Settings.Magnification = 1;
    return FileLines(m).Bytes();
}

// Reads into m, which the caller adopts only when nothing failed.
void ReadFile(LineReader& in, MeasurementContext& m)
{
    const std::string& first = in.Line("die Versionszeile");
    const auto version = ParseVersionLine(first);
    if (!version)
        in.Fail("die Versionszeile \"" + platform::excerpt(first) + "\" enth\xC3\xA4lt keine Versionsnummer wie 2.5.2");

    int32_t points = 0;
    if (*version >= CountWithoutHeaderRow) {
        points = in.Count("die Punktanzahl", 0, MaxCount32, 0, 1);
    } else if (*version >= WithPointCount) {
        // These versions counted the header row too.
        points = in.Count("die Zeilenanzahl", 1, MaxCount32, -1, 1) - 1;
    }
    m.Settings.Plane = in.TextField("die Ebene");

    // Every version writes a point as six cells joined by five "|", so an
    // empty line holds no point: lines were added on the way (a line end
    // converted twice, blank lines). The point lines are checked before the
    // table gets their rows, so a count of millions before as many empty
    // lines costs no more than the file's bytes.
    LineReader ahead = in;
    for (int32_t i = 1; i <= points; ++i)
        if (ahead.Line("ein Punkt").find_first_not_of(" \t") == std::string::npos)
            ahead.Fail("Punkt " + std::to_string(i) + " fehlt, die Zeile ist leer");

    platform::GridModel& table = m.PointTable;
    table.SetRows(points + 1);
    for (int32_t i = 1; i <= points; ++i) {
        const std::string& line = in.Line("ein Punkt");
        table.SetTextMatrix(i, 0, PointLabelPrefix + std::to_string(i));
        for (int k = 0; k < PointColumns; ++k) {
            const std::string field = clsString::Between(line, "|", k);
            table.SetTextMatrix(i, k + 1, DisplayNumber(common::TrimBlanks(field)));
        }
    }

    ReadHeaderData(in, m.Header);
    const int32_t magnification = in.Number("die Vergr\xC3\xB6\xC3\x9F" "erung", 0, MaxMagnification);
    m.Settings.Magnification = static_cast<int16_t>(magnification == 0 ? 1 : magnification);
    m.Settings.Scale = in.Float("der Ma\xC3\x9Fstab");
    m.Settings.NomDiam = in.Float("der Nenndurchmesser");
    m.Settings.UpperTol = in.Float("die obere Toleranz");
    m.Settings.LowerTol = in.Float("die untere Toleranz");
    ReadFileInfo(in, m.Header);
    const int32_t headerLines = in.Count("die Anzahl der Kopfzeilen", 0, MaxCount32);
    for (int32_t i = 0; i < headerLines; ++i)
        m.Document.HeaderLines.push_back(in.Line("eine Kopfzeile"));
    if (*version >= WithGraphicTexts)
        m.GraphicTexts = ReadGraphicTexts(in);
    in.RequireEnd();
}

// The parts of m that a file replaces, with the table reduced to its header row.
MeasurementContext ReadTarget(const MeasurementContext& m)
{
    MeasurementContext next;
    next.Settings = m.Settings;
    next.Header = m.Header;
    next.Document.HeaderLines = m.Document.HeaderLines;
    next.GraphicTexts = m.GraphicTexts;
    next.PointTable = EmptyPointTableLike(m.PointTable);
    return next;
}

void Adopt(MeasurementContext& m, MeasurementContext&& next)
{
    m.Settings = next.Settings;
    m.Header = std::move(next.Header);
    m.Document.HeaderLines = std::move(next.Document.HeaderLines);
    m.GraphicTexts = std::move(next.GraphicTexts);
    m.PointTable = std::move(next.PointTable);
}

} // namespace

bool OvalixFileBytes(MeasurementContext& m, std::string& bytes, std::string& error)
{
    try {
        bytes = WriteFile(m);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

std::u32string OvalixFileMissingCharacters(const MeasurementContext& m)
{
    try {
        return FileLines(m).Missing();
    } catch (const std::exception&) {
        return {}; // nothing to ask: the save itself reports why the file cannot be written
    }
}

bool ReadOvalixBytes(std::string_view bytes, MeasurementContext& m, std::string& error)
{
    try {
        MeasurementContext next = ReadTarget(m);
        LineReader in(bytes);
        ReadFile(in, next);
        Adopt(m, std::move(next));
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

bool SaveOvalixFile(MeasurementContext& m, MeasurementFileView& view, const std::string& FileName)
{
    platform::BusyScope busy(view);
    std::string bytes;
    std::string error;
    if (!OvalixFileBytes(m, bytes, error) || !WriteFileWhole(FileName, bytes, error)) {
        m.Document.CurrentFileTitle.clear();
        m.Document.CurrentFilePath.clear();
        view.ReportError(Module, "SaveOvalixFile", error);
        return false;
    }
    m.Document.CurrentFileTitle = FileTitleOf(FileName);
    m.Document.CurrentFilePath = FileName;
    view.SetText("frmValues", ValuesCaption(FileName));
    view.ActivateSave(true);
    return true;
}

bool OpenOvalixFile(MeasurementContext& m, MeasurementFileView& view, const std::string& FileName)
{
    platform::BusyScope busy(view);
    std::string bytes;
    std::string error;
    if (!ReadFileBytes(FileName, bytes, error) || !ReadOvalixBytes(bytes, m, error)) {
        m.Document.CurrentFileTitle.clear();
        m.Document.CurrentFilePath.clear();
        view.ReportError(Module, "OpenOvalixFile", error);
        return false;
    }
    view.SetText("lblEbene", m.Settings.Plane + common::GetApplicationText(3));
    view.SetMagnification(m.Settings.Magnification);
    m.Document.CurrentFileTitle = FileTitleOf(FileName);
    m.Document.CurrentFilePath = FileName;
    view.SetText("frmValues", ValuesCaption(FileName));
    view.SetText("lblImportFile", "");
    view.ActivateSave(true);
    return true;
}

} // namespace measurement
