/*
 * Loads JPEG bytes from a file (RIJF) or from memory (ParseBytes) into m_buf. ParseFile then walks
 * the segments that follow the start marker, appending a CR LF text report, recording each
 * segment's marker, 1-based start and full length, and taking header fields from APP0 and
 * start-of-frame segments. Comment segments are decoded into m_comments, where AC, Comment and RAC
 * can change them. WOJF refuses to write until a parse has reached the end marker cleanly.
 * WriteNewFile then emits the start marker, one fresh comment segment per stored comment, the
 * recorded segments minus the old comments and any removed APP segments, and the end marker,
 * replacing the target atomically.
 */
#include "common/clsJPEG.h"

#include "common/locations.h"
#include "common/number_text.h"
#include "platform/os/file_read.h"
#include "platform/os/temp_file.h"
#include "platform/os/text_encoding.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char* const kCrLf = "\r\n";
// What the language runtime said when a read ran past the end of the data.
const char* const kOutOfRange = "Subscript out of range";
// A comment segment's length field holds the text, itself and the final 0.
constexpr size_t kMaxComment = 0xFFFF - 3;

// Thrown by byteAt for any index outside the buffer and caught only in ParseFile, so one bad
// length anywhere in the walk ends the parse with the out-of-range error.
struct OutOfRange {};

// Uppercase hex without padding, e.g. 300 gives "12C".
std::string hex(int64_t value)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(value));
    return buf;
}

// Digit-grouped decimal text for the report, by the "#,#" format.
std::string grouped(int64_t value) { return numtext::Format(static_cast<double>(value), "#,#"); }

// Restart markers FFD0 to FFD7 carry no length: they belong inside a scan's
// data, between its intervals.
bool isRestart(int second) { return second >= 0xD0 && second <= 0xD7; }

bool isOneOf(const std::string& marker, std::initializer_list<const char*> list)
{
    for (const char* m : list)
        if (marker == m)
            return true;
    return false;
}

} // namespace

// Indices are 1-based: 1 is the first byte and m_buf.size() is the last. The result is 0 to 255.
int clsJPEG::byteAt(int64_t index) const
{
    if (index < 1 || index > static_cast<int64_t>(m_buf.size()))
        throw OutOfRange{};
    return m_buf[static_cast<size_t>(index - 1)];
}

// Big-endian: the bytes 0x01 0x2C give 300.
int64_t clsJPEG::wordAt(int64_t index) const { return byteAt(index) * 256 + byteAt(index + 1); }

// Two bytes as four uppercase hex digits, e.g. 0xFF 0xD8 gives "FFD8", so markers are compared as
// text throughout.
std::string clsJPEG::hexAt(int64_t index) const
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X", byteAt(index), byteAt(index + 1));
    return buf;
}

std::string clsJPEG::segmentText(int64_t i, int64_t length) const
{
    return " starts at: 0x" + hex(i) + " / " + grouped(i) + "  Seg.length: 0x" + hex(length) + " / " +
           grouped(length) + " bytes";
}

void clsJPEG::addLine(const std::string& line) { m_report += line + kCrLf; }

// Also resets the three removal flags, so they must be set after a read and before WOJF.
void clsJPEG::Clear()
{
    m_buf.clear();
    m_hasPhotoShop = m_hasExif = m_hasPreview = m_parsedOk = false;
    m_source.clear();
    m_destination.clear();
    m_version.clear();
    m_resolution.clear();
    m_report.clear();
    m_depthText.clear();
    m_error.clear();
    m_fileSize = m_xPicture = m_yPicture = m_xPreview = m_yPreview = m_depth = 0;
    m_comments.clear();
    m_segments.clear();
    m_removeAllApp = m_removePhotoShop = m_removeExif = false;
}

bool clsJPEG::RIJF(const std::string& path)
{
    // Clearing first leaves no state from an earlier file when this read fails.
    Clear();
    m_source = path;
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) {
        m_error = "Not a valid file:  '" + path + "' !";
        return false;
    }
    return ReadFileIntoBuffer(path) && ParseFile();
}

bool clsJPEG::ParseBytes(std::string_view bytes, const std::string& name)
{
    Clear();
    m_source = name;
    // The reported size is capped at INT32_MAX because m_fileSize is 32-bit, while the buffer
    // keeps every byte.
    m_fileSize = static_cast<int32_t>(std::min<size_t>(bytes.size(), INT32_MAX));
    if (bytes.size() < 250) {
        m_error = "To small to be a valid JPEG file:  '" + name + "' !";
        return false;
    }
    m_buf.assign(bytes.begin(), bytes.end());
    return ParseFile();
}

bool clsJPEG::ReadFileIntoBuffer(const std::string& path)
{
    std::string bytes;
    // The INT32_MAX limit matches the 32-bit m_fileSize.
    const platform::FileReadResult read = platform::readWholeFile(path, INT32_MAX, bytes);
    // A missing path or a non-file gets the open-error message; every other failure is reported as
    // a read error.
    if (read.failure == platform::ReadFailure::Missing || read.failure == platform::ReadFailure::NotAFile) {
        m_error = "Error opening file '" + path +
                  "' to READ from in procedure 'ReadFileIntoBuffer()' at class 'clsJPEGasm'";
        return false;
    }
    if (!read.ok()) {
        m_error = "Read error on:  '" + path + "' !";
        return false;
    }
    m_fileSize = static_cast<int32_t>(bytes.size());
    if (bytes.size() < 250) {
        m_error = "To small to be a valid JPEG file:  '" + path + "' !";
        return false;
    }
    m_buf.assign(bytes.begin(), bytes.end());
    return true;
}

// i is the 1-based position of the marker's 0xFF, and length is the segment's length field, which
// counts itself but not the marker, so the segment's last byte is at i + length + 1. For the start
// of scan, length is rewritten to cover the scan data too.
std::string clsJPEG::parseMarker(const std::string& marker, int64_t i, int64_t& length)
{
    const std::string seg = segmentText(i, length);
    // A header's fields are read only where the segment holds them: a short
    // segment would otherwise take them from whatever follows it, which a
    // rewritten file need not have at that place.
    const auto holds = [length](int64_t lastOffset) { return lastOffset <= length + 1; };
    // APP0 fields run to offset 17 (the preview height), so a length below 16 gives only the
    // header line.
    if (marker == "FFE0" && !holds(17))
        return marker + " - Application marker (APP0)" + seg + kCrLf;
    if (marker == "FFE0") {
        // The minor version is padded to two digits: bytes 1 and 2 give "1.02".
        m_version = std::to_string(byteAt(i + 9)) + "." + (byteAt(i + 10) < 10 ? "0" : "") +
                    std::to_string(byteAt(i + 10));
        const int units = byteAt(i + 11);
        const std::string x = std::to_string(wordAt(i + 12));
        const std::string y = std::to_string(wordAt(i + 14));
        // The preview width and height are read as one word, so a nonzero value in either byte
        // marks a preview.
        if (wordAt(i + 16) != 0) {
            m_hasPreview = true;
            m_xPreview = byteAt(i + 16);
            m_yPreview = byteAt(i + 17);
        }
        switch (units) {
        case 0: m_resolution = "Aspect ratio width/height = " + x + " : " + y; break;
        case 1: m_resolution = x + " x " + y + " Dots/inch (DPI)"; break;
        case 2: m_resolution = x + " x " + y + " Dots/cm"; break;
        default: m_resolution = "Error resolving resolution. Opcode is " + std::to_string(units) + "Valide opcodes are 0, 1, 2";
        }
        std::string entry = marker + " - Application marker (APP0)" + seg + kCrLf + "    JPEG version: " + m_version +
                            kCrLf + "    Resolution: " + m_resolution + kCrLf;
        if (m_hasPreview)
            entry += "    Preview width: " + std::to_string(m_xPreview) + " pixels" + kCrLf + "    Preview height: " +
                     std::to_string(m_yPreview) + " pixels" + kCrLf;
        return entry;
    }
    if (isOneOf(marker, {"FFE2", "FFE3", "FFE4", "FFE5", "FFE6", "FFE7", "FFE8", "FFE9", "FFEA", "FFEB", "FFEC", "FFEF"}))
        return marker + " - APP" + std::to_string(std::stoi(marker.substr(3), nullptr, 16)) + " segment" + seg + kCrLf;
    if (marker == "FFED") {
        m_hasPhotoShop = true;
        return marker + " - Adobe PhotoShop (TM) picture informations" + seg + kCrLf;
    }
    if (marker == "FFEE")
        return marker + " - #Unknown app segment - seen in JPEGs written by Adobe PhotoShop (TM)" + seg + kCrLf;
    if (marker == "FFE1") {
        m_hasExif = true;
        return marker + " - Exif header" + seg + kCrLf;
    }
    if (marker == "FFDD")
        return marker + " - Restart interval marker" + seg + " (always 4 bytes)" + kCrLf;
    if (marker == "FFFE") {
        std::string bytes;
        const int64_t dataEnd = i + length + 1; // last byte of the segment's data
        const int64_t last = static_cast<int64_t>(m_buf.size());
        int64_t k = i + 4;
        // The text stops at the first 0, at the segment's last byte, or at the buffer's end,
        // whichever comes first.
        for (; k <= dataEnd && k <= last && m_buf[static_cast<size_t>(k - 1)] != 0; ++k)
            bytes.push_back(static_cast<char>(m_buf[static_cast<size_t>(k - 1)]));
        if (k > last)
            m_error = "String doesn't end at file end!";
        const std::string text = platform::cp1252ToUtf8(bytes);
        // Comments read from the file join m_comments, which WriteNewFile writes back. An empty
        // comment, or one over kMaxComment bytes, is not kept.
        AC(text);
        return marker + " - Comment header" + seg + kCrLf + "    Comment: '" + text + "'" + kCrLf;
    }
    // Frame fields run to offset 9, the component count, so a length below 8 gives only the length
    // line.
    if (isOneOf(marker, {"FFC0", "FFC1", "FFC2", "FFC3", "FFC5", "FFC6", "FFC7"}) && !holds(9))
        return marker + " - Start of frame" + seg + kCrLf + "  Length: " + grouped(length) + " Bytes" + kCrLf;
    if (isOneOf(marker, {"FFC0", "FFC1", "FFC2", "FFC3", "FFC5", "FFC6", "FFC7"})) {
        m_yPicture = static_cast<int32_t>(wordAt(i + 5));
        m_xPicture = static_cast<int32_t>(wordAt(i + 7));
        // Depth is 8 bits per component: one component gives "Grayscale 8 Bit", three give "RGB 24
        // Bit" and four give "CMYK 32 Bit".
        m_depth = byteAt(i + 9) * 8;
        m_depthText = m_depth == 8    ? "Grayscale 8 Bit"
                      : m_depth == 24 ? "RGB 24 Bit"
                      : m_depth == 32 ? "CMYK 32 Bit"
                                      : "Unknown format with " + std::to_string(m_depth) + " Bit";
        return marker + " - Start of frame" + seg + kCrLf + "  Length: " + grouped(length) + " Bytes" + kCrLf +
               "  Pic width: " + std::to_string(m_xPicture) + " pixels" + kCrLf + "  Pic height: " +
               std::to_string(m_yPicture) + " pixels" + kCrLf + "  Color depth: " + m_depthText + kCrLf;
    }
    if (marker == "FFDA") {
        // The scan data belong to the segment: up to the first marker that is
        // neither a stuffed zero nor a restart marker. Any number of fill
        // bytes (0xFF) may come before a marker; they belong to it, so a run
        // of them before a restart marker or a stuffed zero stays in the scan,
        // and a run before any other marker ends the scan at its first byte.
        // A length field below 2 would start the search on the marker itself
        // and the walk would never move on, so the search starts after the
        // marker at least.
        int64_t j = std::max(i + length, i + 2);
        // The search relies on a later marker to stop. If no marker ends the scan, byteAt runs
        // past the buffer and ParseFile reports out of range.
        while (true) {
            const int b = byteAt(j);
            if (b < 255) {
                ++j;
                continue;
            }
            int64_t k = j + 1;
            while (byteAt(k) == 255)
                ++k;
            const int next = byteAt(k);
            if (next == 0 || isRestart(next)) {
                j = k + 1;
                continue;
            }
            break;
        }
        // j is the first byte of the marker that ends the scan, so the recorded length (length +
        // 2) is j - i. For example, i = 100 with j = 5000 gives a length of 4898, a segment of
        // 4900 bytes, and the next segment starting at 5000.
        length = j - (i + 2);
        return marker + " - Start of scan" + segmentText(i, length) + kCrLf;
    }
    if (marker == "FFDB")
        return marker + " - Quantization table" + seg + kCrLf;
    if (marker == "FFC4")
        return marker + " - Huffman table" + seg + kCrLf;
    if (isOneOf(marker, {"FFC8", "FFC9", "FFCA", "FFCB", "FFCC", "FFCD", "FFCE", "FFCF", "FFDC", "FFDE", "FFDF",
                         "FFF0", "FFFD"}))
        return marker + " - #Usually unsupported marker#" + seg + kCrLf;
    return marker + " - #Unknown segment type#" + seg + kCrLf;
}

bool clsJPEG::ParseFile()
{
    try {
        const int64_t size = static_cast<int64_t>(m_buf.size());
        addLine("Filename: " + m_source);
        addLine("Filesize: " + grouped(size) + " bytes" + kCrLf);
        // The start marker must be the first two bytes and the end marker the last two; anything
        // shorter than four bytes fails here, before any read past the buffer.
        if (size < 4 || hexAt(1) != "FFD8" || hexAt(size - 1) != "FFD9") {
            m_error = "JPEG start (SOI-FFD8) or end markers (EOI-FFD9) not valid !";
            return false;
        }
        addLine(std::string("Start-Of-Image and End-Of-Image markers are ok") + kCrLf);
        // Position 3 is the first byte after the start marker.
        int64_t i = 3;
        bool broken = false;
        while (i < size - 4) {
            std::string marker = hexAt(i);
            int64_t length = wordAt(i + 2);
            // Fill bytes before a marker are skipped: for FF FF FF E1, i moves twice to the last
            // 0xFF, so the marker reads "FFE1". The skipped bytes lie in no recorded segment, so a
            // written file leaves them out.
            if (marker == "FFFF") {
                while (byteAt(i + 1) == 255)
                    ++i;
                marker = hexAt(i);
                length = wordAt(i + 2);
            }
            // A segment starts with a marker and its length counts its own two
            // bytes; anything else is not a JPEG segment, and a file written
            // from such a walk would not walk again.
            // 0xFF 0x00 is a stuffed data byte, never a marker.
            // A restart marker has no length and no place outside a scan (a
            // scan's data take in its own): here it is no segment either.
            const bool isMarker = byteAt(i) == 255 && byteAt(i + 1) != 0;
            const bool restart = isMarker && isRestart(byteAt(i + 1));
            if (!isMarker || restart || length < 2) {
                addLine("--> No valid segment at byte " + grouped(i) +
                        (!isMarker  ? ": no marker."
                         : restart ? ": restart marker outside a scan."
                                   : ": length below 2.") +
                        kCrLf);
                broken = true;
                break;
            }
            addLine(parseMarker(marker, i, length));
            // Segments are recorded with their full size, marker included, which is the step the
            // walk takes to the next marker.
            m_segments.push_back({marker, i, length + 2});
            i += length + 2;
        }
        // The walk stops once i reaches size - 4. It counts as a success only when it lands
        // exactly on the end marker and no invalid segment broke it off. Otherwise the function
        // still returns true and the report says so, but WOJF refuses to write.
        m_parsedOk = !broken && hexAt(i) == "FFD9";
        addLine(m_parsedOk ? std::string("--> File successfully parsed.") + kCrLf
                           : std::string("--> File not successfully parsed! We reached the end, but parts are missing.") + kCrLf);
        return true;
    } catch (const OutOfRange&) {
        m_parsedOk = false;
        m_error = std::string("[") + kOutOfRange + "] in procedure 'ParseFile()' at class 'clsJPEGasm'";
        return false;
    }
}

// The size limit applies to the Windows-1252 bytes that WriteNewFile will store, not to the UTF-8
// text. A rejected comment returns 0.
int32_t clsJPEG::AC(const std::string& comment)
{
    const std::string bytes = platform::utf8ToCp1252(comment);
    if (bytes.empty() || bytes.size() > kMaxComment)
        return 0;
    m_comments.push_back(comment);
    return HMC();
}

void clsJPEG::RAC() { m_comments.clear(); }

// Indices are 1-based. An index outside the list gives empty text.
std::string clsJPEG::Comment(int32_t index) const
{
    if (index < 1 || index > HMC())
        return {};
    return m_comments[static_cast<size_t>(index - 1)];
}

void clsJPEG::Comment(int32_t index, const std::string& text)
{
    if (index < 1 || index > HMC())
        return;
    // An empty text removes the entry, and the comments after it move down one index.
    if (text.empty())
        m_comments.erase(m_comments.begin() + (index - 1));
    else
        m_comments[static_cast<size_t>(index - 1)] = text;
}

bool clsJPEG::WOJF(const std::string& path)
{
    m_destination = path;
    if (!m_parsedOk) {
        m_error = "We have not parsed an input file successfully!";
        return false;
    }
    if (path.empty()) {
        m_error = "We need a valid filename to write to!";
        return false;
    }
    return WriteNewFile(path);
}

// start is 1-based, like byteAt. A range that starts before 1, is empty, or runs past the end sets
// m_error and appends nothing.
bool clsJPEG::WriteBlockOfData(const std::vector<unsigned char>& bytes, int64_t start, int64_t count,
                               std::string& out)
{
    if (start < 1 || count < 1 || start + count - 1 > static_cast<int64_t>(bytes.size())) {
        m_error = "Wrong parameters in 'WriteBlockOfData()'! (Start= " + std::to_string(start) +
                  ", Lenght= " + std::to_string(count) + ")";
        return false;
    }
    const unsigned char* data = bytes.data() + (start - 1);
    out.append(reinterpret_cast<const char*>(data), static_cast<size_t>(count));
    return true;
}

bool clsJPEG::WriteNewFile(const std::string& path)
{
    std::string bytes;
    // The first two bytes are the start marker that ParseFile checked.
    bool ok = WriteBlockOfData(m_buf, 1, 2, bytes);
    for (const std::string& comment : m_comments) {
        if (!ok)
            break;
        const std::string text = platform::utf8ToCp1252(comment);
        if (text.empty())
            continue;
        // The length field counts its own two bytes, the text and the closing 0: "Hi" gives length
        // 5 and the bytes FF FE 00 05 'H' 'i' 00.
        const size_t length = text.size() + 3;
        // Marker, length, the text and its closing zero, sized once.
        std::vector<unsigned char> segment(4 + text.size() + 1, 0);
        segment[0] = 0xFF;
        segment[1] = 0xFE;
        segment[2] = static_cast<unsigned char>(length >> 8);
        segment[3] = static_cast<unsigned char>(length & 0xFF);
        std::copy(text.begin(), text.end(), segment.begin() + 4);
        ok = WriteBlockOfData(segment, 1, static_cast<int64_t>(segment.size()), bytes);
    }
    for (const Segment& s : m_segments) {
        if (!ok)
            break;
        const std::string& m = s.marker;
        // Every original comment segment is skipped, because its text was already written back
        // from m_comments. The string range from "FFE2" to "FFEC" holds APP2 to APP12 because the
        // markers are fixed-width uppercase hex.
        const bool skip = m == "FFFE" || (m_removeExif && m == "FFE1") ||
                          (m_removePhotoShop && (m == "FFED" || m == "FFEE")) ||
                          (m_removeAllApp && (m == "FFE0" || (m >= "FFE2" && m <= "FFEC") || m == "FFEF"));
        if (!skip)
            ok = WriteBlockOfData(m_buf, s.start, s.length, bytes);
    }
    if (ok)
        ok = WriteBlockOfData(m_buf, static_cast<int64_t>(m_buf.size()) - 1, 2, bytes);
    if (!ok)
        return false;
    // A failed write leaves the old file whole.
    std::string reason;
    if (!platform::writeFileAtomically(path, bytes, &reason)) {
        std::error_code ec;
        const fs::path folder = fs::path(path).parent_path();
        // An empty parent means the current folder. When that folder exists the platform's reason
        // is reported; otherwise the open-error message is used.
        if (fs::is_directory(folder.empty() ? fs::path(".") : folder, ec))
            m_error = "API error on writing to new JPEG file - " + reason;
        else
            m_error = "Error opening new file '" + path + "' to WRITE in procedure 'WriteNewFile()' at class 'clsJPEGasm'";
        return false;
    }
    return true;
}
