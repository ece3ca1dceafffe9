#include "measurement/value_lines.h"

#include "common/app_context.h"
#include "common/clsString.h"
#include "common/line_ends.h"
#include "common/modGeneral.h"
#include "common/modMessage.h"
#include "common/number_text.h"
#include "common/runtime_errors.h"
#include "platform/os/file_read.h"
#include "platform/os/temp_file.h"
#include "platform/widgets/grid_model.h"
#include "platform/os/text_encoding.h"
#include "platform/os/version_info.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace measurement {

namespace {

constexpr std::array<std::string DrawingData::*, 5> kDrawingTexts{
    &DrawingData::MatNr, &DrawingData::MatBez, &DrawingData::ZngBen, &DrawingData::ZngNr, &DrawingData::ZngASt};

constexpr std::array<std::string PartData::*, 16> kPartTexts{
    &PartData::DokuPflicht, &PartData::Hersteller, &PartData::AuftrNr, &PartData::AuftrGeber,
    &PartData::KndNr,       &PartData::TeilNr,     &PartData::PrfGrund, &PartData::PrfBegin,
    &PartData::PrfEnd,      &PartData::Bem,        &PartData::PrfEinr, &PartData::PrfBez,
    &PartData::WSNr,        &PartData::ProgNr,     &PartData::MesNr,   &PartData::ElemNr};

// Leading blanks skipped; the field ends at one of `ends` or the line end.
std::string_view firstField(std::string_view line, const char* ends)
{
    while (!line.empty() && line.front() == ' ')
        line.remove_prefix(1);
    return line.substr(0, std::min(line.size(), line.find_first_of(ends)));
}

} // namespace

bool ReadFileBytes(const std::string& fileName, std::string& bytes, std::string& error)
{
    const platform::FileReadResult read = platform::readWholeFile(fileName, kMaxMeasurementFileBytes, bytes);
    switch (read.failure) {
    case platform::ReadFailure::None: return true;
    case platform::ReadFailure::Missing: error = common::RuntimeErrorText(common::errFileNotFound); break;
    case platform::ReadFailure::Unreadable:
        error = common::RuntimeErrorText(read.reason == std::strerror(EACCES) ? common::errPermissionDenied
                                                                              : common::errPathFileAccess);
        break;
    case platform::ReadFailure::NotAFile:
        error = common::RuntimeErrorText(common::errPathFileAccess) + ": keine gew\xC3\xB6hnliche Datei";
        break;
    case platform::ReadFailure::TooLarge:
        error = "Die Datei ist zu gro\xC3\x9F (" + std::to_string(read.size) + " Bytes, h\xC3\xB6" "chstens " +
                platform::capText(kMaxMeasurementFileBytes) + ").";
        break;
    }
    return false;
}

bool WriteFileWhole(const std::string& fileName, std::string_view bytes, std::string& error)
{
    platform::SaveRefusal refusal = platform::SaveRefusal::None;
    std::string reason;
    if (platform::writeFileWhole(fileName, bytes, refusal, &reason))
        return true;
    const std::string folder = fileName.substr(0, fileName.find_last_of('/') + 1);
    switch (refusal) {
    case platform::SaveRefusal::ReadOnlyFile: error = "Die Datei ist schreibgesch\xC3\xBCtzt."; break;
    case platform::SaveRefusal::NotRegularFile: error = "An der Stelle der Datei steht keine gew\xC3\xB6hnliche Datei."; break;
    case platform::SaveRefusal::FolderTakesNoNewFile:
        // Rewriting the file in place would leave it cut short or empty if
        // the save were killed; the old file stays as it is instead.
        error = "Der Ordner \"" + folder + "\" nimmt keine neue Datei auf, die Datei wird dort daher nicht "
                "\xC3\xBC" "berschrieben und bleibt, wie sie war. Bitte speichern Sie mit \"Speichern unter\" in "
                "einen anderen Ordner.";
        break;
    case platform::SaveRefusal::CannotCreate: {
        // The system's own words follow the platform's "…: ".
        const std::size_t colon = reason.find(": ");
        error = "Die Datei kann nicht angelegt werden (" +
                (colon == std::string::npos ? reason : reason.substr(colon + 2)) + ").";
        break;
    }
    default: error = "Die Datei kann nicht geschrieben werden (" + reason + ")."; break;
    }
    return false;
}

std::string MessageWithReason(int16_t number, const std::string& reason)
{
    return common::LookupMessage(number, {}).box + " " + reason;
}

std::vector<std::string> SplitTextLines(std::string_view bytes)
{
    const std::string text = platform::decodeText(bytes);
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const common::LineEnd e = common::FindLineEnd(text, at);
        lines.emplace_back(text, at, e.end - at);
        at = e.next;
    }
    return lines;
}

std::string FileTitleOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string LowerCase(std::string_view text)
{
    return platform::foldCase(text);
}

std::optional<double> ReadNumber(std::string_view text)
{
    // Either mark, at most one of them, read without a copy of the text.
    return numtext::ToTypedNumber(text);
}

std::optional<int64_t> ReadWholeNumber(std::string_view text)
{
    std::string_view s = common::TrimBlanks(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty())
        return std::nullopt;
    constexpr int64_t Saturated = 1'000'000'000'000'000'000;
    int64_t value = 0;
    for (const char c : s) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value <= Saturated / 10 ? std::min(Saturated, value * 10 + (c - '0')) : Saturated;
    }
    return negative ? -value : value;
}

std::string DisplayNumber(std::string_view text)
{
    if (ReadNumber(text))
        return ToSystemDecimal(text, false);
    return ToDisplayNumber(text, false, "");
}

std::optional<FileVersion> ParseVersionLine(std::string_view line)
{
    std::string_view s = firstField(line, ",");
    const std::size_t digit = s.find_first_of("0123456789");
    if (digit == std::string_view::npos)
        return std::nullopt;
    s.remove_prefix(digit);
    std::array<int, 3> parts{};
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (k > 0) {
            if (s.empty() || s.front() != '.')
                return std::nullopt;
            s.remove_prefix(1);
        }
        constexpr std::size_t MaxDigits = 4;
        std::size_t n = 0;
        for (; n < s.size() && std::isdigit(static_cast<unsigned char>(s[n])); ++n) {
            if (n == MaxDigits)
                return std::nullopt;
            parts[k] = parts[k] * 10 + (s[n] - '0');
        }
        if (n == 0)
            return std::nullopt;
        s.remove_prefix(n);
    }
    return FileVersion{parts[0], parts[1], parts[2]};
}

std::string VersionLine()
{
    const std::string& version = AppContext().AppVersion;
    return "Version: " + (version.empty() ? platform::programVersion().versionText() : version);
}

namespace {

// Bytes at the start of a file that tell UTF-16 without a byte order mark.
constexpr std::size_t FirstBlockBytes = 4096;

// The 16-bit unit k of bytes in one byte order.
char16_t UnitAt(std::string_view bytes, std::size_t k, bool little)
{
    const auto low = static_cast<unsigned char>(bytes[2 * k + (little ? 0 : 1)]);
    const auto high = static_cast<unsigned char>(bytes[2 * k + (little ? 1 : 0)]);
    return static_cast<char16_t>(high << 8 | low);
}

bool IsLineEnd(char16_t unit)
{
    return unit == u'\n' || unit == u'\r';
}

// A character below U+0100 that text holds: tab, form feed, or from the blank up.
bool IsNarrowText(char16_t unit)
{
    return unit == u'\t' || unit == u'\f' || (unit >= 0x20 && unit < 0x100);
}

// The other control characters, U+0000 among them, belong to data, not to text.
bool IsControl(char16_t unit)
{
    return unit < 0x20 && !IsLineEnd(unit) && !IsNarrowText(unit);
}

bool HoldsLineEndByte(char16_t unit)
{
    return IsLineEnd(unit & 0xFF) || IsLineEnd(unit >> 8);
}

// Two printable ASCII bytes: one-byte text, read as one unit.
bool IsAsciiPair(std::string_view bytes, std::size_t k)
{
    const auto printable = [](char c) { return c >= 0x20 && c < 0x7F; };
    return printable(bytes[2 * k]) && printable(bytes[2 * k + 1]);
}

bool OnZeroSide(char16_t unit)
{
    return IsNarrowText(unit) || IsLineEnd(unit);
}

// A unit other than a line end that holds an LF or CR byte.
bool IsStray(char16_t unit)
{
    return !OnZeroSide(unit) && HoldsLineEndByte(unit);
}

// The units of the first block read as UTF-16 in one byte order.
struct Utf16Reading {
    std::size_t narrow = 0;   // text characters below U+0100: their zero byte on this order's side
    std::size_t zeroSide = 0; // those and the line ends
    std::size_t stray = 0;    // other units with an LF or CR byte
    bool control = false;
};

Utf16Reading ReadUnits(std::string_view block, bool little)
{
    Utf16Reading r;
    for (std::size_t k = 0; k < block.size() / 2 && !r.control; ++k) {
        const char16_t unit = UnitAt(block, k, little);
        r.control = IsControl(unit);
        r.zeroSide += OnZeroSide(unit) ? 1 : 0;
        r.narrow += IsNarrowText(unit) ? 1 : 0;
        r.stray += IsStray(unit) ? 1 : 0;
    }
    return r;
}

// Whether text below U+0100 or a line end comes, somewhere in the file,
// after each stray unit of the first `units`. A character such as U+0A00 or
// U+4E0A stands within text that goes on after it; an ANSI line end that
// falls into a unit is followed by lines of one-byte text, or by nothing.
bool TextAfterEveryStray(std::string_view bytes, std::size_t units, bool little)
{
    const std::size_t fileUnits = bytes.size() / 2;
    std::size_t textAfter = 0; // the first unit on the zero side after the last stray unit
    for (std::size_t k = 0; k < units; ++k) {
        if (!IsStray(UnitAt(bytes, k, little)))
            continue;
        for (textAfter = std::max(textAfter, k + 1);
             textAfter < fileUnits && !OnZeroSide(UnitAt(bytes, textAfter, little));)
            ++textAfter;
        if (textAfter == fileUnits)
            return false;
    }
    return true;
}

// The byte order of UTF-16 without a byte order mark, or nothing, told by
// the first block. UTF-16 text ends its lines in units (0D 00 0A 00 in little
// endian) and has the zero byte of most of its characters on its order's
// side. Files of one-byte text, also those whose lines hold UTF-16 text or
// stray zero bytes, end lines in CR LF bytes (every file this program
// writes) or in LF and CR bytes followed by more one-byte text, and have
// units of two ASCII characters. So the block is UTF-16 in one order when
// - no CR byte stands right before an LF byte;
// - no unit is a control character other than tab, LF, FF and CR (UTF-32
//   and binary data have them, U+0000 first of all);
// - text below U+0100 or a line end comes, somewhere in the file, after
//   each other unit that holds an LF or CR byte;
// - its characters below U+0100 outnumber four times the units of two ASCII
//   characters, the characters below U+0100 of the other order and the
//   other units with an LF or CR byte together.
// Fewer than four characters below U+0100 and line ends are too few to tell.
const char* Utf16WithoutMark(std::string_view bytes)
{
    const std::string_view block = bytes.substr(0, FirstBlockBytes);
    const std::size_t units = block.size() / 2;
    constexpr std::size_t FewestUnits = 4;
    if (units < FewestUnits || block.find("\r\n") != std::string_view::npos)
        return nullptr;
    std::size_t asciiPairs = 0;
    for (std::size_t k = 0; k < units; ++k)
        asciiPairs += IsAsciiPair(block, k) ? 1 : 0;
    const Utf16Reading little = ReadUnits(block, true);
    const Utf16Reading big = ReadUnits(block, false);
    const auto textIn = [&](const Utf16Reading& order, const Utf16Reading& other, bool isLittle) {
        return !order.control && order.zeroSide >= FewestUnits &&
               order.narrow > 4 * (asciiPairs + other.narrow + order.stray) &&
               TextAfterEveryStray(bytes, units, isLittle);
    };
    if (textIn(little, big, true))
        return "UTF-16 (Little Endian)";
    if (textIn(big, little, false))
        return "UTF-16 (Big Endian)";
    return nullptr;
}

// The name of the encoding of bytes in UTF-16 or UTF-32, or nothing.
const char* WideEncodingOf(std::string_view bytes)
{
    const auto starts = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
    using namespace std::string_view_literals;
    if (starts("\xFF\xFE\0\0"sv))
        return "UTF-32 (Little Endian)";
    if (starts("\0\0\xFE\xFF"sv))
        return "UTF-32 (Big Endian)";
    if (starts("\xFF\xFE"sv))
        return "UTF-16 (Little Endian)";
    if (starts("\xFE\xFF"sv))
        return "UTF-16 (Big Endian)";
    return Utf16WithoutMark(bytes);
}

} // namespace

LineReader::LineReader(std::string_view bytes) : m_bytes(bytes)
{
    // Read as ANSI, such a file is a line of letters and zero bytes that
    // holds no data; the user is told what it is instead.
    if (const char* encoding = WideEncodingOf(bytes))
        throw FileFormatError(std::string("Die Datei ist in ") + encoding +
                              " gespeichert; es k\xC3\xB6nnen nur Dateien in ANSI oder UTF-8 gelesen werden.");
}

std::size_t LineReader::Left() const
{
    if (!m_total)
        m_total = common::CountLines(m_bytes);
    return m_next >= *m_total ? 0 : *m_total - m_next;
}

const std::string& LineReader::Line(const char* what)
{
    m_line = Decoded(RawLine(what));
    return m_line;
}

std::string_view LineReader::RawLine(const char* what)
{
    if (AtEnd()) {
        ++m_next; // the missing line is the one named
        Fail(std::string(what) + " fehlt: die Datei endet vorher");
    }
    const common::LineEnd e = common::FindLineEnd(m_bytes, m_at);
    const std::string_view raw = m_bytes.substr(m_at, e.end - m_at);
    m_at = e.next;
    ++m_next;
    return raw;
}

std::string LineReader::Decoded(std::string_view raw)
{
    const bool ascii = std::all_of(raw.begin(), raw.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii && !m_utf8)
        m_utf8 = platform::textEncodingOf(m_bytes) == platform::TextEncoding::Utf8; // one encoding for the whole file
    return ascii || *m_utf8 ? std::string(raw) : platform::cp1252ToUtf8(raw);
}

std::string LineReader::TextField(const char* what)
{
    return std::string(common::TrimBlanks(firstField(Line(what), ",")));
}

int32_t LineReader::Number(const char* what, int32_t minimum, int32_t maximum)
{
    // The whole line: taking only its first field read "40,5" as 40 and
    // "1.2,3" as 1 without a word.
    const std::string& line = Line(what);
    const auto value = ReadWholeNumber(line);
    if (!value)
        Fail(std::string(what) + " \"" + platform::excerpt(line) + "\" ist keine ganze Zahl");
    if (*value < minimum || *value > maximum)
        Fail(std::string(what) + " " + platform::excerpt(common::TrimBlanks(line)) + " liegt nicht zwischen " +
             std::to_string(minimum) + " und " + std::to_string(maximum));
    return static_cast<int32_t>(*value);
}

int32_t LineReader::Count(const char* what, int32_t minimum, int32_t maximum, int32_t extraLines,
                          int32_t linesBetween)
{
    const int32_t n = Number(what, minimum, maximum);
    RequireLines(what, static_cast<int64_t>(n) + extraLines, linesBetween);
    return n;
}

void LineReader::RequireLines(const char* what, int64_t lines, int32_t linesBetween) const
{
    // Lines that stand between the count and what it counts (the plane line
    // before the points) are not among the counted ones.
    const int64_t follow = std::max<int64_t>(0, static_cast<int64_t>(Left()) - linesBetween);
    if (lines < 0 || lines > follow)
        Fail(std::string(what) + " k\xC3\xBCndigt " + std::to_string(lines) + " Zeilen an, es folgen aber nur " +
             std::to_string(follow));
}

float LineReader::Float(const char* what)
{
    const std::string& line = Line(what);
    const auto value = ReadNumber(line);
    if (!value || !std::isfinite(*value) || std::fabs(*value) > static_cast<double>(FLT_MAX))
        Fail(std::string(what) + " \"" + platform::excerpt(line) + "\" ist keine Zahl");
    return static_cast<float>(*value);
}

bool LineReader::Boolean(const char* what)
{
    const std::string& line = Line(what);
    const std::string word = LowerCase(common::TrimBlanks(line));
    if (word == "true")
        return true;
    if (word == "false")
        return false;
    const auto value = ReadNumber(line);
    if (!value)
        Fail(std::string(what) + " \"" + platform::excerpt(line) + "\" ist weder True noch False");
    return *value != 0;
}

void LineReader::RequireEnd()
{
    while (!AtEnd()) {
        const std::string& line = Line("");
        // Blank lines and the end mark that old DOS tools append (Ctrl-Z) add no data.
        if (line.find_first_not_of(" \t\x1A") != std::string::npos)
            Fail("nach dem Ende der Daten folgt noch \"" + platform::excerpt(line) + "\"");
    }
}

void LineReader::Fail(const std::string& problem) const
{
    throw FileFormatError("Zeile " + std::to_string(m_next) + ": " + problem + ".");
}

void LineWriter::Text(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            m_text.push_back(' ');
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            m_text.push_back(text[i]);
        }
    }
    m_text += "\r\n";
}

void LineWriter::Integer(int64_t value)
{
    Raw(numtext::Str(static_cast<long long>(value)) + " ");
}

void LineWriter::Float(float value)
{
    // No reader takes "NaN" or "inf" back; refuse rather than write a file that cannot be opened.
    if (!std::isfinite(value))
        throw FileFormatError("Ein zu speichernder Wert ist keine Zahl.");
    const std::string digits = numtext::FloatText(value, AppContext().decimalChar());
    Raw((digits.front() == '-' ? "" : " ") + digits + " ");
}

void LineWriter::Boolean(bool value)
{
    Raw(value ? "True" : "False");
}

void LineWriter::Raw(std::string_view line)
{
    m_text += line;
    m_text += "\r\n";
}

std::string LineWriter::Bytes() const
{
    return platform::encodeText(m_text, platform::TextEncoding::Windows1252);
}

std::u32string LineWriter::Missing() const
{
    return platform::cp1252Missing(m_text);
}

void WriteHeaderData(LineWriter& out, const GlobalData& data)
{
    for (auto field : kDrawingTexts)
        out.Text(data.Drawing.*field);
    out.Boolean(data.Drawing.AZ);
    out.Boolean(data.Drawing.WZ);
    out.Text(data.Drawing.Knd);
    for (auto field : kPartTexts)
        out.Text(data.Part.*field);
}

void ReadHeaderData(LineReader& in, GlobalData& data)
{
    for (auto field : kDrawingTexts)
        data.Drawing.*field = in.Line("ein Zeichnungstext");
    data.Drawing.AZ = in.Boolean("AZ");
    data.Drawing.WZ = in.Boolean("WZ");
    data.Drawing.Knd = in.Line("der Kunde");
    for (auto field : kPartTexts)
        data.Part.*field = in.Line("ein Teiletext");
}

void WriteFileInfo(LineWriter& out, const GlobalData& data)
{
    const int last = data.FileInfoLast;
    if (last < 0 || last >= static_cast<int>(data.FileInfoLines.size()))
        throw FileFormatError("Der Datei-Info-Index " + std::to_string(data.FileInfoLast) + " liegt nicht zwischen 0 und 10.");
    out.Integer(data.FileInfoLast);
    for (int i = 0; i <= last; ++i)
        out.Text(data.FileInfoLines[static_cast<std::size_t>(i)]);
}

void ReadFileInfo(LineReader& in, GlobalData& data)
{
    const int maxIndex = static_cast<int>(data.FileInfoLines.size()) - 1;
    const int32_t last = in.Count("der Datei-Info-Index", 0, maxIndex, 1);
    data.FileInfoLast = static_cast<int16_t>(last);
    for (int32_t i = 0; i <= last; ++i)
        data.FileInfoLines[static_cast<std::size_t>(i)] = in.Line("eine Datei-Info-Zeile");
}

platform::GridModel EmptyPointTableLike(const platform::GridModel& table)
{
    constexpr int PointTableColumns = 7;
    platform::GridModel empty(1, std::max(table.Cols(), PointTableColumns));
    empty.SetFixedRows(std::min(table.FixedRows(), 1));
    empty.SetFixedCols(std::min(table.FixedCols(), empty.Cols()));
    for (int c = 0; c < table.Cols(); ++c) {
        empty.SetColWidth(c, table.ColWidth(c));
        empty.SetColAlignment(c, table.ColAlignment(c));
        if (table.Rows() > 0) {
            empty.SetTextMatrix(0, c, table.TextMatrix(0, c));
            empty.SetCellColors(0, c, table.CellBackColor(0, c), table.CellForeColor(0, c));
        }
    }
    return empty;
}

} // namespace measurement
