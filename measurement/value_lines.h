#pragma once
// Line primitives shared by the measurement file, the global data file and
// the importers: files read as lines (the whole file Windows-1252 or UTF-8,
// as platform::textEncodingOf chooses), value lines written in the system's
// notation, and checked reads that name the line and what was wrong.
#include "measurement/GlobalData.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class GridModel;
}

namespace measurement {

// A file that cannot be read or does not hold what its layout says.
class FileFormatError : public std::runtime_error {
public:
    explicit FileFormatError(const std::string& what) : std::runtime_error(what) {}
};

// Measurement, global-data and import files: even the largest point table
// (32 766 points) with long lines stays far below this.
inline constexpr std::uint64_t kMaxMeasurementFileBytes = std::uint64_t(64) << 20;

// The whole file, a regular one of at most kMaxMeasurementFileBytes; false
// with the reason in error.
bool ReadFileBytes(const std::string& fileName, std::string& bytes, std::string& error);
// Writes the file whole or not at all: a save never rewrites a file in
// place, so a save killed at any moment leaves the old or the new file. A
// folder that takes no new file refuses the save; false with the reason in
// German (the system's own words added where it gave them).
bool WriteFileWhole(const std::string& fileName, std::string_view bytes, std::string& error);
// The box text of message `number` with the reason of a refused read or
// write after it ("Fehler beim Öffnen der Datei. Zeile 26: …").
std::string MessageWithReason(int16_t number, const std::string& reason);
// Lines of a file's text without their ends (LF, CR LF, CRs before an LF, or a lone CR).
std::vector<std::string> SplitTextLines(std::string_view bytes);

// Name of the file without its folder.
std::string FileTitleOf(const std::string& path);
// Lower case as the captions show paths.
std::string LowerCase(std::string_view text);

// A number written with either "," or "." as the decimal mark (there is no
// grouping in these files), so a file reads the same under either locale.
std::optional<double> ReadNumber(std::string_view text);
// An integer value line: optional blanks or tabs, an optional sign, digits,
// optional blanks or tabs, nothing else (" 5 ", "-5 "). A value beyond the
// range of 64 bits comes back as +-10^18, which no range of these files takes.
std::optional<int64_t> ReadWholeNumber(std::string_view text);
// A number text in the system's notation; any other text as ToDisplayNumber
// leaves it.
std::string DisplayNumber(std::string_view text);

// Major, minor and revision of the program that wrote a file.
struct FileVersion {
    int major = 0;
    int minor = 0;
    int revision = 0;
    auto operator<=>(const FileVersion&) const = default;
};
// The dotted numbers of the version line ("Version: 2.5.2"); nullopt when it
// holds no three dotted numbers.
std::optional<FileVersion> ParseVersionLine(std::string_view line);
// "Version: " and the running program's version.
std::string VersionLine();

// The lines of a file's bytes (LF, CR LF, several CRs before an LF, or a
// lone CR end a line), each cut out and decoded only when it is read, so a
// file of millions of empty lines costs no more memory than its bytes and a
// file refused at its first line is refused at once. The bytes must outlive the reader.
class LineReader {
public:
    // Refuses (FileFormatError naming the encoding) bytes in UTF-16 or
    // UTF-32: a byte order mark, or UTF-16 without one, told by line ends
    // that are 16-bit units of one byte order and text whose zero bytes
    // stand on that order's side.
    explicit LineReader(std::string_view bytes);

    // Lines not yet read; counted on first use (one pass over the bytes).
    std::size_t Left() const;
    bool AtEnd() const { return m_at >= m_bytes.size(); }

    // The next whole line, valid until the next read; `what` names it when it is missing.
    const std::string& Line(const char* what);
    // The next line's bytes as the file holds them, not yet decoded, valid
    // as long as the bytes: a reader that needs only the start of a line
    // cuts it first, so a line of many megabytes is looked at, not copied.
    std::string_view RawLine(const char* what);
    // A raw line, or a part of one cut at an ASCII character, decoded as Line decodes it.
    std::string Decoded(std::string_view raw);
    // First field of the next line: leading blanks skipped, up to a comma.
    std::string TextField(const char* what);
    // The next line as one whole number (ReadWholeNumber) in [minimum, maximum].
    int32_t Number(const char* what, int32_t minimum, int32_t maximum);
    // A Number that announces n + extraLines lines, which must all follow.
    int32_t Count(const char* what, int32_t minimum, int32_t maximum, int32_t extraLines = 0,
                  int32_t linesBetween = 0);
    float Float(const char* what);
    // "True"/"False" or a number (0 false, any other true).
    bool Boolean(const char* what);

    // Fails unless `lines` more lines follow (a negative number never does).
    void RequireLines(const char* what, int64_t lines, int32_t linesBetween = 0) const;
    // Fails unless nothing but blank lines follows: a line added anywhere
    // before shifts every line after it, and the file's last line is left over.
    void RequireEnd();
    // Fails naming the line last read.
    [[noreturn]] void Fail(const std::string& problem) const;

private:
    std::string_view m_bytes;
    std::size_t m_at = 0;   // where the next line starts
    std::size_t m_next = 0; // lines read
    std::string m_line;     // the line last read, decoded
    mutable std::optional<std::size_t> m_total; // lines of the whole text, once counted
    std::optional<bool> m_utf8; // decided at the first line that is not ASCII
};

// Value lines, CR LF after each, encoded as Windows-1252 by Bytes().
class LineWriter {
public:
    // A text that would split the line gets blanks for its line breaks.
    void Text(std::string_view text);
    // A blank (or "-"), the digits and a blank: " 5 ".
    void Integer(int64_t value);
    // As Integer, at most seven significant digits, the system's decimal mark.
    void Float(float value);
    void Boolean(bool value);
    // A line as it stands.
    void Raw(std::string_view line);
    std::string Bytes() const;
    // The characters of the lines that Windows-1252 cannot hold (Bytes()
    // turns them into '?'), each once, in the order they first appear.
    std::u32string Missing() const;

private:
    std::string m_text;
};

// Drawing and part data, the order both files keep.
void WriteHeaderData(LineWriter& out, const GlobalData& data);
void ReadHeaderData(LineReader& in, GlobalData& data);
// FileInfoLast and the file-info lines 0 .. FileInfoLast; lines above keep their text.
void WriteFileInfo(LineWriter& out, const GlobalData& data);
void ReadFileInfo(LineReader& in, GlobalData& data);

// A point table of the same layout and header row, without point rows (and
// with at least the seven columns of the label, X, Y, Z, I, J and K).
platform::GridModel EmptyPointTableLike(const platform::GridModel& table);

} // namespace measurement
