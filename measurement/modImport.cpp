#include "measurement/modImport.h"

#include "common/clsString.h"
#include "common/modMessage.h"
#include "common/number_text.h"
#include "measurement/modGrid.h"
#include "measurement/value_lines.h"
#include "platform/modal/modal.h"
#include "platform/os/text_encoding.h"
#include "platform/widgets/busy_scope.h"
#include "platform/widgets/grid_model.h"

#include <algorithm>
#include <limits>

namespace measurement {

namespace {

constexpr int16_t MessageOpenFailed = 13;
constexpr int16_t MessageNoData = 19;
// VDA-FS: the "/" fields lie within the first 50 columns, data within 1 to 72
// (73 to 80 hold the sequence number).
constexpr std::size_t VdaFieldColumns = 50;
constexpr std::size_t VdaDataColumns = 72;

// The first n characters of a UTF-8 text (the whole text when shorter).
std::string_view LeftChars(std::string_view text, std::size_t n)
{
    std::size_t p = 0;
    for (std::size_t chars = 0; p < text.size() && chars < n; ++chars) {
        ++p;
        while (p < text.size() && (static_cast<unsigned char>(text[p]) & 0xC0) == 0x80)
            ++p;
    }
    return text.substr(0, p);
}

std::vector<std::string_view> SplitFields(std::string_view line, char separator)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(separator, start);
        fields.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return fields;
        start = end + 1;
    }
}

// A field as a message quotes it.
std::string Quoted(std::string_view field)
{
    return "\"" + platform::excerpt(common::TrimBlanks(field)) + "\"";
}

// The text a point cell holds: the field as the file gives it, in the
// system's notation. A number text longer than any needed for its value
// (a double's shortest text has at most 24 characters) is held as that
// shortest text of the same double: "7." and 16 M zeros becomes "7", so a
// field of megabytes is not kept in the table and read again by the
// evaluation.
std::string CellText(std::string_view field)
{
    constexpr std::size_t LongestNumberText = 64;
    const std::string_view text = common::TrimBlanks(field);
    if (text.size() > LongestNumberText)
        if (const auto value = ReadNumber(text))
            return DisplayNumber(numtext::ShortestText(*value));
    return DisplayNumber(text);
}

// The coordinates of a point line, fields first (X), first+1 (Y) and
// first+2 (Z): X and Y must be numbers and Z a number when it is given (a
// line of X and Y alone is a point of the plane XY, as files of a plane
// measurement hold them). A line that fails names itself: a point line
// left out or half read would leave a table that looks whole but is not.
void CheckCoordinates(const LineReader& in, const std::vector<std::string_view>& fields, std::size_t first)
{
    static constexpr const char* Names[] = {"X", "Y", "Z"};
    for (std::size_t k = 0; k < 3; ++k) {
        const std::size_t f = first + k;
        const bool given = f < fields.size() && !common::TrimBlanks(fields[f]).empty();
        if (!given) {
            if (k == 2)
                return;
            in.Fail("der Wert " + std::string(Names[k]) + " des Punktes fehlt");
        }
        if (!ReadNumber(fields[f]))
            in.Fail("der Wert " + std::string(Names[k]) + " des Punktes " + Quoted(fields[f]) + " ist keine Zahl");
    }
}

// Fields first .. first+count-1 of a split line go to columns 1.. of a new
// point row; a missing field is empty.
void AddPoint(platform::GridModel& table, const std::vector<std::string_view>& fields, std::size_t first,
              int count)
{
    const int row = table.Rows();
    if (row == std::numeric_limits<int>::max())
        throw FileFormatError("Die Datei enth\xC3\xA4lt mehr Punkte, als die Tabelle aufnehmen kann.");
    table.AddRow();
    table.SetTextMatrix(row, 0, PointLabelPrefix + std::to_string(row));
    for (int k = 0; k < count; ++k) {
        const std::size_t f = first + static_cast<std::size_t>(k);
        if (f < fields.size())
            table.SetTextMatrix(row, k + 1, CellText(fields[f]));
    }
}

// The point count of a "/" field of a VDA-FS line.
int32_t VdaCount(LineReader& in, std::string_view line, const char* what)
{
    const std::string field(common::TrimBlanks(clsString::Between(LeftChars(line, VdaFieldColumns), "/", 1)));
    const auto value = ReadNumber(field);
    const auto count = value ? numtext::CInt(*value) : std::nullopt;
    if (!count)
        in.Fail(std::string(what) + " " + Quoted(field) + " ist keine Zahl");
    in.RequireLines(what, *count);
    return *count;
}

bool IsVdaSetLine(std::string_view line)
{
    const bool slash = line.find('/') != std::string_view::npos;
    return slash && (line.find("PSET") != std::string_view::npos || line.find("MDI") != std::string_view::npos);
}

void ReadVda(LineReader& in, platform::GridModel& table, std::vector<std::string>& headerLines)
{
    // The header count is read the lenient way: the number at the start of the field, 0 when none.
    const std::string first = in.Line("die Kopfzeile");
    const auto h = numtext::CInt(
        numtext::Val(common::TrimBlanks(clsString::Between(LeftChars(first, VdaFieldColumns), "/", 1))));
    if (!h)
        in.Fail("die Anzahl der Kopfzeilen ist zu gro\xC3\x9F");
    in.RequireLines("die Anzahl der Kopfzeilen", *h);
    for (int16_t i = 0; i < *h; ++i)
        headerLines.emplace_back(LeftChars(in.Line("eine Kopfzeile"), VdaDataColumns));
    while (!in.AtEnd()) {
        const std::string line = in.Line("eine Zeile");
        if (!IsVdaSetLine(line))
            continue;
        const int32_t count = VdaCount(in, line, "die Punktanzahl");
        for (int32_t k = 1; k <= count; ++k) {
            const std::string_view data = LeftChars(in.Line("ein Punkt"), VdaDataColumns);
            // Within a set every line is a point: an empty one is a point
            // lost (or a line end doubled), never a row of its own.
            if (common::TrimBlanks(data).empty())
                in.Fail("Punkt " + std::to_string(k) + " von " + std::to_string(count) +
                        " des Satzes ist eine leere Zeile");
            const auto fields = SplitFields(data, ',');
            CheckCoordinates(in, fields, 0);
            AddPoint(table, fields, 0, 6);
        }
    }
}

// What of a protocol line can hold a point: fields 0 (the name) to 3 (Z),
// cut before the separator that would start field 4 (later fields are not
// read) and, where "$$" starts a comment (".asc": a whole line's or one
// after a point), before the comment. Cut on the raw bytes, so a line of
// millions of separators costs a look at it, not a copy.
std::string_view PointPart(std::string_view raw, char separator, bool dollarComments)
{
    constexpr int PointFields = 4;
    std::size_t end = 0;
    for (int k = 0; k < PointFields && end != std::string_view::npos; ++k)
        end = raw.find(separator, k == 0 ? 0 : end + 1);
    std::string_view part = raw.substr(0, end);
    if (dollarComments)
        part = part.substr(0, part.find("$$"));
    return part;
}

// A protocol field without the blanks around it and, where the exporter
// quoted it, without its quotes ("\"4\"" is 4; "\"\"" is an empty field).
std::string_view Unquoted(std::string_view field)
{
    std::string_view text = common::TrimBlanks(field);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = common::TrimBlanks(text.substr(1, text.size() - 2));
    return text;
}

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool EqualsNoCase(std::string_view text, std::string_view lower)
{
    return text.size() == lower.size() && std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) {
               return (IsAsciiLetter(a) ? static_cast<char>(a | 0x20) : a) == b;
           });
}

bool StartsWithNoCase(std::string_view text, std::string_view lower)
{
    return text.size() >= lower.size() && EqualsNoCase(text.substr(0, lower.size()), lower);
}

// What measuring programs and C runtimes write for a value they could not
// measure or print: "nan", "inf", "infinity" (any case, with a sign),
// "nan(ind)", and the older Windows forms "1.#INF", "-1.#IND", "1.#QNAN",
// "1.#SNAN" with the zeros of the precision after them ("-1.#IND00") and
// either decimal mark.
bool IsNotANumberWord(std::string_view text)
{
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    if (EqualsNoCase(text, "nan") || EqualsNoCase(text, "inf") || EqualsNoCase(text, "infinity"))
        return true;
    if (StartsWithNoCase(text, "nan(") && text.back() == ')')
        return text.find_first_of("() ", 4) == text.size() - 1;
    if (text.size() < 3 || text[0] != '1' || (text[1] != '.' && text[1] != ',') || text[2] != '#')
        return false;
    text.remove_prefix(3);
    for (const std::string_view word : {"inf", "ind", "qnan", "snan"}) {
        if (StartsWithNoCase(text, word))
            return text.find_first_not_of('0', word.size()) == std::string_view::npos;
    }
    return false;
}

// A protocol field gives a value when it holds a number, quoted or not, or
// the word of a value not measured; a stray quote on one side of either
// still counts, so such a line is refused as the point it is instead of
// being skipped as a heading. Words ("Punkt", "X [mm]") give none.
bool GivesValue(std::string_view field)
{
    std::string_view text = Unquoted(field);
    if (!text.empty() && text.front() == '"')
        text = common::TrimBlanks(text.substr(1));
    if (!text.empty() && text.back() == '"')
        text = common::TrimBlanks(text.substr(0, text.size() - 1));
    return ReadNumber(text).has_value() || IsNotANumberWord(text);
}

// Protocol files: fields 1, 2 and 3 of a line are X, Y and Z. A line that
// gives a value in any of them (GivesValue) is a point line and must be a
// whole point of numbers; a line without a separator, a heading (no value in
// X, Y or Z) or a comment gives no point. A point line with a bad X (also
// "nan" or "-1.#IND" for a point not probed) is refused like one with a bad
// Y: skipping it would renumber the points after it.
void ReadProtocol(LineReader& in, platform::GridModel& table, char separator, bool dollarComments)
{
    std::string decoded;
    while (!in.AtEnd()) {
        const std::string_view part = PointPart(in.RawLine("eine Zeile"), separator, dollarComments);
        if (part.find(separator) == std::string_view::npos)
            continue;
        // An ASCII line is read where it lies: a field of megabytes is not copied.
        const bool ascii =
            std::all_of(part.begin(), part.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (!ascii)
            decoded = in.Decoded(part);
        auto fields = SplitFields(ascii ? part : std::string_view(decoded), separator);
        if (std::none_of(fields.begin() + 1, fields.end(), GivesValue))
            continue;
        for (auto f = fields.begin() + 1; f != fields.end(); ++f)
            *f = Unquoted(*f);
        CheckCoordinates(in, fields, 1);
        AddPoint(table, fields, 1, 3);
    }
}

// Runs a reader on a file's bytes; no point at all counts as a failure with an empty reason.
template <typename Reader>
bool ReadBytes(std::string_view bytes, platform::GridModel& table, std::string& error, Reader reader)
{
    try {
        const int before = table.Rows();
        // The table grows as points are read: reserving a row for every line
        // would cost a file of empty lines hundreds of times its size.
        LineReader in(bytes);
        reader(in);
        if (table.Rows() == before) {
            error.clear();
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

// Reads a file with one of the byte readers and shows its failure.
template <typename BytesReader>
bool ImportFile(const std::string& FileName, const char* procedure, BytesReader readBytes)
{
    std::string bytes;
    std::string error;
    if (ReadFileBytes(FileName, bytes, error) && readBytes(bytes, error))
        return true;
    // The reason (which line, what was wrong) follows the message's own text.
    std::string text = error.empty() ? std::string() : MessageWithReason(MessageOpenFailed, error);
    common::ShowMessage(error.empty() ? MessageNoData : MessageOpenFailed, text, platform::vbExclamation, {},
                        procedure);
    return false;
}

} // namespace

std::string LowerExtensionOf(const std::string& fileName)
{
    const std::string title = FileTitleOf(fileName);
    const std::size_t dot = title.find_last_of('.');
    return dot == std::string::npos ? std::string() : LowerCase(std::string_view(title).substr(dot));
}

ImportFormat ImportFormatOf(const std::string& fileName)
{
    const std::string name = LowerCase(FileTitleOf(fileName));
    if (name.find(".vda") != std::string::npos)
        return ImportFormat::VdaFs;
    if (name.find(".asc") != std::string::npos)
        return ImportFormat::ProtoCmDos;
    return ImportFormat::ProtoCmWin;
}

bool IsImportFileName(const std::string& fileName)
{
    if (LowerExtensionOf(fileName) == ".ovx")
        return false;
    const std::string name = LowerCase(FileTitleOf(fileName));
    return name.find(".vda") != std::string::npos || name.find(".asc") != std::string::npos ||
           name.find(".txt") != std::string::npos;
}

bool ReadVdaBytes(std::string_view bytes, platform::GridModel& table, std::vector<std::string>& headerLines,
                  std::string& error)
{
    return ReadBytes(bytes, table, error, [&](LineReader& in) { ReadVda(in, table, headerLines); });
}

bool ReadProtoCmDosBytes(std::string_view bytes, platform::GridModel& table, std::string& error)
{
    return ReadBytes(bytes, table, error, [&](LineReader& in) { ReadProtocol(in, table, ',', true); });
}

bool ReadProtoCmWinBytes(std::string_view bytes, platform::GridModel& table, std::string& error)
{
    return ReadBytes(bytes, table, error, [&](LineReader& in) { ReadProtocol(in, table, '\t', false); });
}

bool ImportFileVDA(const std::string& FileName, platform::GridModel& table, std::vector<std::string>& headerLines)
{
    return ImportFile(FileName, "ImportFileVDA", [&](std::string_view bytes, std::string& error) {
        return ReadVdaBytes(bytes, table, headerLines, error);
    });
}

bool ImportFileProtoCmDos(const std::string& FileName, platform::GridModel& table)
{
    return ImportFile(FileName, "ImportFileProtoCmDos", [&](std::string_view bytes, std::string& error) {
        return ReadProtoCmDosBytes(bytes, table, error);
    });
}

bool ImportFileProtoCmWin(const std::string& FileName, platform::GridModel& table)
{
    return ImportFile(FileName, "ImportFileProtoCmWin", [&](std::string_view bytes, std::string& error) {
        return ReadProtoCmWinBytes(bytes, table, error);
    });
}

bool Import(MeasurementContext& m, MeasurementFileView& view, const std::string& FileName)
{
    platform::BusyScope busy(view);
    try {
        platform::GridModel table = EmptyPointTableLike(m.PointTable);
        std::vector<std::string> headerLines;
        bool imported = false;
        switch (ImportFormatOf(FileName)) {
        case ImportFormat::VdaFs:
            imported = ImportFileVDA(FileName, table, headerLines);
            break;
        case ImportFormat::ProtoCmDos:
            imported = ImportFileProtoCmDos(FileName, table);
            break;
        case ImportFormat::ProtoCmWin:
            imported = ImportFileProtoCmWin(FileName, table);
            break;
        }
        if (imported) {
            m.PointTable = std::move(table);
            m.Document.HeaderLines.insert(m.Document.HeaderLines.end(), headerLines.begin(), headerLines.end());
            m.Document.CurrentFileTitle = FileTitleOf(FileName);
            m.Document.CurrentFilePath = FileName;
            view.SetText("lblImportFile", LowerCase(m.Document.CurrentFileTitle));
            return true;
        }
    } catch (const std::exception& e) {
        view.ReportError("frmApplication", "Import", e.what());
    }
    return false;
}

} // namespace measurement
