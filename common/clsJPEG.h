#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Reads a JPEG file whole, walks its marker segments, collects what the
// headers say and writes a readable report; writes the picture anew with its
// comments replaced and chosen application headers left out. Touches no
// pixel data. Failures leave their text in ErrorMsg.
class clsJPEG {
public:
    // Reads and walks the file; ParsedWithoutProblems tells whether the walk was complete.
    bool RIJF(const std::string& path);
    // The same for bytes already in memory (`name` stands for the file name).
    bool ParseBytes(std::string_view bytes, const std::string& name);
    void Clear();
    // Adds a comment; 0 when refused (empty, or too long for a comment segment).
    int32_t AC(const std::string& comment);
    void RAC();
    // Writes the picture with the current comments to a new file; an existing
    // file is replaced only once the new one is complete.
    bool WOJF(const std::string& path);

    bool HasPhotoShopComments() const { return m_hasPhotoShop; }
    bool HasEXIFHeader() const { return m_hasExif; }
    bool HasPreview() const { return m_hasPreview; }
    bool ParsedWithoutProblems() const { return m_parsedOk; }
    const std::string& SourceFilename() const { return m_source; }
    int32_t FileSizeSourceJPEG() const { return m_fileSize; }
    const std::string& DestinationFilename() const { return m_destination; }
    const std::string& JPEGVersion() const { return m_version; }
    int32_t HMC() const { return static_cast<int32_t>(m_comments.size()); }
    // Comment 1 to HMC; empty outside.
    std::string Comment(int32_t index) const;
    // Replaces comment `index`; an empty text removes it.
    void Comment(int32_t index, const std::string& text);
    const std::string& Resolution() const { return m_resolution; }
    const std::string& FullReport() const { return m_report; }
    int32_t XsizePicture() const { return m_xPicture; }
    int32_t YsizePicture() const { return m_yPicture; }
    int32_t XsizePreview() const { return m_xPreview; }
    int32_t YsizePreview() const { return m_yPreview; }
    int32_t ColorDepthInBit() const { return m_depth; }
    const std::string& ColorDepthAsText() const { return m_depthText; }
    const std::string& ErrorMsg() const { return m_error; }

    bool RemoveAllAppHeaders() const { return m_removeAllApp; }
    void RemoveAllAppHeaders(bool value) { m_removeAllApp = value; }
    bool RemovePhotoShopHeader() const { return m_removePhotoShop; }
    void RemovePhotoShopHeader(bool value) { m_removePhotoShop = value; }
    bool RemoveExifHeader() const { return m_removeExif; }
    void RemoveExifHeader(bool value) { m_removeExif = value; }

    struct Segment {
        std::string marker; // four upper-case hex digits
        int64_t start = 0;  // 1-based index of the marker's first byte
        int64_t length = 0; // length field + 2
    };
    const std::vector<Segment>& Segments() const { return m_segments; }

private:
    bool ReadFileIntoBuffer(const std::string& path);
    bool ParseFile();
    bool WriteNewFile(const std::string& path);
    bool WriteBlockOfData(const std::vector<unsigned char>& bytes, int64_t start, int64_t count, std::string& out);

    int byteAt(int64_t index) const;
    int64_t wordAt(int64_t index) const;
    std::string hexAt(int64_t index) const;
    std::string segmentText(int64_t i, int64_t length) const;
    void addLine(const std::string& line);
    std::string parseMarker(const std::string& marker, int64_t i, int64_t& length);

    std::vector<unsigned char> m_buf; // byte n of the file at m_buf[n - 1]
    bool m_hasPhotoShop = false, m_hasExif = false, m_hasPreview = false, m_parsedOk = false;
    std::string m_source, m_destination, m_version, m_resolution, m_report, m_depthText, m_error;
    int32_t m_fileSize = 0, m_xPicture = 0, m_yPicture = 0, m_xPreview = 0, m_yPreview = 0, m_depth = 0;
    std::vector<std::string> m_comments;
    std::vector<Segment> m_segments;
    bool m_removeAllApp = false, m_removePhotoShop = false, m_removeExif = false;
};
