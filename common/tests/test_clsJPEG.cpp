#include "common/app_context.h"
#include "common/clsJPEG.h"

#include "jpeg_builder.h"
#include "temp_folder.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace jpeg_builder;

namespace {
std::string basicJpeg()
{
    return soi() + app0(1, 72, 72) + segment(0xE1, "Exif\0\0data") + comment("first") + filler(200) +
           segment(0xDB, std::string(200, 'q')) + sof0(480, 640, 3) + scan() + eoi();
}

std::vector<std::string> markers(const clsJPEG& j)
{
    std::vector<std::string> out;
    for (const auto& s : j.Segments())
        out.push_back(s.marker);
    return out;
}
} // namespace

TEST(clsJPEG, ReadsTheHeaders)
{
    clsJPEG j;
    ASSERT_TRUE(j.ParseBytes(basicJpeg(), "basic.jpg")) << j.ErrorMsg();
    EXPECT_TRUE(j.ParsedWithoutProblems());
    EXPECT_EQ(j.JPEGVersion(), "1.02");
    EXPECT_EQ(j.Resolution(), "72 x 72 Dots/inch (DPI)");
    EXPECT_FALSE(j.HasPreview());
    EXPECT_TRUE(j.HasEXIFHeader());
    EXPECT_FALSE(j.HasPhotoShopComments());
    EXPECT_EQ(j.XsizePicture(), 640);
    EXPECT_EQ(j.YsizePicture(), 480);
    EXPECT_EQ(j.ColorDepthInBit(), 24);
    EXPECT_EQ(j.ColorDepthAsText(), "RGB 24 Bit");
    EXPECT_EQ(j.HMC(), 1);
    EXPECT_EQ(j.Comment(1), "first");
    EXPECT_EQ(j.Comment(2), "");
    EXPECT_EQ(markers(j), (std::vector<std::string>{"FFE0", "FFE1", "FFFE", "FFE2", "FFDB", "FFC0", "FFDA"}));
    // The scan segment runs over its data up to the end of image.
    EXPECT_EQ(j.Segments().back().start + j.Segments().back().length, static_cast<int64_t>(basicJpeg().size()) - 1);
}

TEST(clsJPEG, ReportTexts)
{
    const std::string bytes = soi() + app0(0, 4, 3, 1, 1, 1, 1) + segment(0xED, "ps") + segment(0xEE, "x") +
                              segment(0xEB, "x") + segment(0xDD, "ab") + segment(0xDB, "q") + segment(0xC4, "h") +
                              segment(0xCC, "u") + segment(0xF5, "?") + filler(200) + sof0(2, 3, 1) + scan() + eoi();
    clsJPEG j;
    ASSERT_TRUE(j.ParseBytes(bytes, "r.jpg"));
    const std::string expected =
        "Filename: r.jpg\r\n"
        "Filesize: " + std::to_string(bytes.size()) + " bytes\r\n\r\n"
        "Start-Of-Image and End-Of-Image markers are ok\r\n\r\n"
        "FFE0 - Application marker (APP0) starts at: 0x3 / 3  Seg.length: 0x13 / 19 bytes\r\n"
        "    JPEG version: 1.01\r\n"
        "    Resolution: Aspect ratio width/height = 4 : 3\r\n"
        "    Preview width: 1 pixels\r\n"
        "    Preview height: 1 pixels\r\n\r\n"
        "FFED - Adobe PhotoShop (TM) picture informations starts at: 0x18 / 24  Seg.length: 0x4 / 4 bytes\r\n\r\n"
        "FFEE - #Unknown app segment - seen in JPEGs written by Adobe PhotoShop (TM) starts at: 0x1E / 30  Seg.length: 0x3 / 3 bytes\r\n\r\n"
        "FFEB - APP11 segment starts at: 0x23 / 35  Seg.length: 0x3 / 3 bytes\r\n\r\n"
        "FFDD - Restart interval marker starts at: 0x28 / 40  Seg.length: 0x4 / 4 bytes (always 4 bytes)\r\n\r\n"
        "FFDB - Quantization table starts at: 0x2E / 46  Seg.length: 0x3 / 3 bytes\r\n\r\n"
        "FFC4 - Huffman table starts at: 0x33 / 51  Seg.length: 0x3 / 3 bytes\r\n\r\n"
        "FFCC - #Usually unsupported marker# starts at: 0x38 / 56  Seg.length: 0x3 / 3 bytes\r\n\r\n"
        "FFF5 - #Unknown segment type# starts at: 0x3D / 61  Seg.length: 0x3 / 3 bytes\r\n\r\n"
        "FFE2 - APP2 segment starts at: 0x42 / 66  Seg.length: 0xCA / 202 bytes\r\n\r\n"
        "FFC0 - Start of frame starts at: 0x10E / 270  Seg.length: 0xB / 11 bytes\r\n"
        "  Length: 11 Bytes\r\n"
        "  Pic width: 3 pixels\r\n"
        "  Pic height: 2 pixels\r\n"
        "  Color depth: Grayscale 8 Bit\r\n\r\n"
        "FFDA - Start of scan starts at: 0x11B / 283  Seg.length: 0x10 / 16 bytes\r\n\r\n"
        "--> File successfully parsed.\r\n\r\n";
    EXPECT_EQ(j.FullReport(), expected);
    EXPECT_TRUE(j.HasPhotoShopComments());
    EXPECT_TRUE(j.HasPreview());
}

TEST(clsJPEG, ResolutionUnitsAndDepthTexts)
{
    struct Case { int units; int components; const char* resolution; const char* depth; };
    const Case cases[] = {
        {2, 4, "72 x 72 Dots/cm", "CMYK 32 Bit"},
        {7, 2, "Error resolving resolution. Opcode is 7Valide opcodes are 0, 1, 2", "Unknown format with 16 Bit"},
    };
    for (const Case& c : cases) {
        clsJPEG j;
        ASSERT_TRUE(j.ParseBytes(soi() + app0(c.units, 72, 72) + filler(240) + sof0(1, 1, c.components) + scan() + eoi(), "u"));
        EXPECT_EQ(j.Resolution(), c.resolution);
        EXPECT_EQ(j.ColorDepthAsText(), c.depth);
    }
}

TEST(clsJPEG, RefusedFiles)
{
    clsJPEG j;
    EXPECT_FALSE(j.ParseBytes(soi() + std::string(245, '\0') + eoi(), "small.jpg"));
    EXPECT_EQ(j.ErrorMsg(), "To small to be a valid JPEG file:  'small.jpg' !");

    EXPECT_FALSE(j.ParseBytes(soi() + std::string(248, '\0'), "noend.jpg"));
    EXPECT_EQ(j.ErrorMsg(), "JPEG start (SOI-FFD8) or end markers (EOI-FFD9) not valid !");

    EXPECT_FALSE(j.ParseBytes(basicJpeg() + "x", "trailing.jpg"));
    EXPECT_EQ(j.ErrorMsg(), "JPEG start (SOI-FFD8) or end markers (EOI-FFD9) not valid !");

    EXPECT_FALSE(j.RIJF("/nonexistent/x.jpg"));
    EXPECT_EQ(j.ErrorMsg(), "Not a valid file:  '/nonexistent/x.jpg' !");
    TempFolder tmp;
    EXPECT_FALSE(j.RIJF(tmp.path()));
    EXPECT_EQ(j.ErrorMsg(), "Not a valid file:  '" + tmp.path() + "' !");
}

TEST(clsJPEG, TruncatedSegmentEndsTheParse)
{
    // A segment whose length runs past the end of the file.
    const std::string bytes = soi() + filler(240) + std::string("\xFF\xE3\x7F\xFF", 4) + std::string(10, 'x') + eoi();
    clsJPEG j;
    EXPECT_FALSE(j.ParseBytes(bytes, "cut.jpg"));
    EXPECT_EQ(j.ErrorMsg(), "[Subscript out of range] in procedure 'ParseFile()' at class 'clsJPEGasm'");
    EXPECT_FALSE(j.ParsedWithoutProblems());

    // Scan data that run into the end without a marker.
    const std::string scanCut = soi() + filler(240) + segment(0xDA, "abc") + std::string(5, 'x');
    EXPECT_FALSE(j.ParseBytes(scanCut + std::string("\xFF\x00\xFF", 3), "scan.jpg"));
}

// A length field below 2 or a segment without its marker byte ends the walk
// as incomplete: it is no JPEG segment, and a file written from it would not
// walk again.
TEST(clsJPEG, SegmentsWithoutMarkerOrWithLengthBelowTwoEndTheWalk)
{
    struct Case {
        std::string segment;
        const char* line;
    } cases[] = {
        {std::string("\xFF\xDA\x00\x00", 4), "length below 2"},
        {std::string("\xFF\xDA\x00\x01", 4), "length below 2"},
        {std::string("\xFF\xE4\x00\x00", 4), "length below 2"},
        {std::string("\x12\xE4\x00\x04", 4), "no marker"},
        {std::string("\xFF\x00\x00\x04", 4), "no marker"}, // a stuffed zero, which a scan would swallow
    };
    for (const Case& c : cases) {
        const std::string bytes = soi() + filler(240) + c.segment + std::string("\x11\x22\x33", 3) + eoi();
        clsJPEG j;
        ASSERT_TRUE(j.ParseBytes(bytes, "bad.jpg"));
        EXPECT_FALSE(j.ParsedWithoutProblems()) << c.line;
        EXPECT_NE(j.FullReport().find(std::string("--> No valid segment at byte 247: ") + c.line), std::string::npos)
            << j.FullReport();
        EXPECT_FALSE(j.WOJF("/nonexistent/never.jpg"));
    }
}

TEST(clsJPEG, IncompleteWalkIsReported)
{
    // An unknown one-byte gap before the end of image leaves the walk off the marker.
    const std::string bytes = soi() + filler(240) + std::string("\xFF\xE4\x00\x02", 4) + "z" + eoi();
    clsJPEG j;
    EXPECT_TRUE(j.ParseBytes(bytes, "gap.jpg"));
    EXPECT_FALSE(j.ParsedWithoutProblems());
    EXPECT_NE(j.FullReport().find("--> File not successfully parsed! We reached the end, but parts are missing."),
              std::string::npos);
}

TEST(clsJPEG, FillBytesAndUnterminatedComment)
{
    const std::string bytes = soi() + std::string("\xFF\xFF\xFF", 3) + comment("abc", false).substr(1) + filler(240) + eoi();
    clsJPEG j;
    ASSERT_TRUE(j.ParseBytes(bytes, "c.jpg")) << j.ErrorMsg();
    EXPECT_EQ(j.HMC(), 1);
    EXPECT_EQ(j.Comment(1), "abc");
    EXPECT_EQ(markers(j), (std::vector<std::string>{"FFFE", "FFE2"}));
    EXPECT_EQ(j.Segments()[0].start, 5);
}

TEST(clsJPEG, CommentsList)
{
    clsJPEG j;
    EXPECT_EQ(j.AC(""), 0);
    EXPECT_EQ(j.AC("one"), 1);
    EXPECT_EQ(j.AC("two"), 2);
    EXPECT_EQ(j.AC(std::string(65533, 'x')), 0); // would not fit a comment segment
    EXPECT_EQ(j.AC(std::string(65532, 'x')), 3);
    j.Comment(1, "");
    EXPECT_EQ(j.HMC(), 2);
    EXPECT_EQ(j.Comment(1), "two");
    j.Comment(1, "zwei");
    EXPECT_EQ(j.Comment(1), "zwei");
    j.RAC();
    EXPECT_EQ(j.HMC(), 0);
    j.AC("only");
    j.Comment(1, "");
    EXPECT_EQ(j.HMC(), 0);
}

TEST(clsJPEG, WriteLeavesOutChosenHeadersAndPutsCommentsFirst)
{
    TempFolder tmp;
    tmp.write("in.jpg", basicJpeg());
    clsJPEG j;
    EXPECT_FALSE(j.WOJF(tmp.file("out.jpg")));
    EXPECT_EQ(j.ErrorMsg(), "We have not parsed an input file successfully!");

    ASSERT_TRUE(j.RIJF(tmp.file("in.jpg")));
    EXPECT_EQ(j.FileSizeSourceJPEG(), static_cast<int32_t>(basicJpeg().size()));
    EXPECT_FALSE(j.WOJF(""));
    EXPECT_EQ(j.ErrorMsg(), "We need a valid filename to write to!");

    j.RemoveExifHeader(true);
    j.AC("zweiter Kommentar ä");
    const std::string longComment(65532, 'l');
    j.AC(longComment);
    ASSERT_TRUE(j.WOJF(tmp.file("out.jpg"))) << j.ErrorMsg();
    EXPECT_EQ(j.DestinationFilename(), tmp.file("out.jpg"));

    clsJPEG back;
    ASSERT_TRUE(back.RIJF(tmp.file("out.jpg"))) << back.ErrorMsg();
    EXPECT_TRUE(back.ParsedWithoutProblems());
    EXPECT_EQ(markers(back), (std::vector<std::string>{"FFFE", "FFFE", "FFFE", "FFE0", "FFE2", "FFDB", "FFC0", "FFDA"}));
    EXPECT_EQ(back.Comment(1), "first");
    EXPECT_EQ(back.Comment(2), "zweiter Kommentar ä");
    EXPECT_EQ(back.Comment(3), longComment);
    EXPECT_FALSE(back.HasEXIFHeader());

    clsJPEG all;
    ASSERT_TRUE(all.RIJF(tmp.file("in.jpg")));
    all.RemoveAllAppHeaders(true);
    all.RAC();
    ASSERT_TRUE(all.WOJF(tmp.file("all.jpg")));
    ASSERT_TRUE(back.RIJF(tmp.file("all.jpg")));
    EXPECT_EQ(markers(back), (std::vector<std::string>{"FFE1", "FFDB", "FFC0", "FFDA"}));

    EXPECT_FALSE(all.WOJF(tmp.file("no/folder/x.jpg")));
    EXPECT_EQ(all.ErrorMsg(), "Error opening new file '" + tmp.file("no/folder/x.jpg") +
                                  "' to WRITE in procedure 'WriteNewFile()' at class 'clsJPEGasm'");
}

TEST(clsJPEG, FailedWriteLeavesTheOldFileWhole)
{
    TempFolder tmp;
    tmp.write("in.jpg", basicJpeg());
    const std::string old(50, 'o');
    tmp.write("out.jpg", old);
    clsJPEG j;
    ASSERT_TRUE(j.RIJF(tmp.file("in.jpg")));

    // Files may not grow past 100 bytes while the new file is written.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool written = j.WOJF(tmp.file("out.jpg"));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_NE(j.ErrorMsg().find("writing to new JPEG file"), std::string::npos) << j.ErrorMsg();
    EXPECT_EQ(tmp.read("out.jpg"), old);
    size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(tmp.path()))
        ++files;
    EXPECT_EQ(files, 2u); // no temporary file left behind
}

namespace {
// Writes what `j` parsed to a file with the given headers left out and reads
// that file back: the walk of the copy is complete.
void ExpectWrittenFileReadsBack(clsJPEG& j, bool removeExif, bool removeAllApp, const std::string& what)
{
    SCOPED_TRACE(what);
    TempFolder tmp;
    j.AC("fuzz");
    j.RemoveExifHeader(removeExif);
    j.RemoveAllAppHeaders(removeAllApp);
    ASSERT_TRUE(j.WOJF(tmp.file("out.jpg"))) << j.ErrorMsg();
    clsJPEG back;
    ASSERT_TRUE(back.RIJF(tmp.file("out.jpg"))) << back.ErrorMsg() << "\n" << back.FullReport();
    EXPECT_TRUE(back.ParsedWithoutProblems()) << back.FullReport();
}
} // namespace

// A picture whose scan has a restart marker after a run of fill bytes: the
// restart belongs to the scan, which goes on behind it. The writer leaves out
// fill bytes, so a walk that ended the scan at them and took the restart for
// a segment of its own did not read the written file again.
TEST(clsJPEG, FillBytesBeforeARestartMarkerStayInTheScan)
{
    const std::string scanHeader("\x01\x01\x00\x00\x3F\x00", 6);
    const std::string bytes = soi() + filler(240) + segment(0xDA, scanHeader) + "\x12\x34" +
                              std::string(5, '\xFF') + "\xD6\x00\x10" + "data" + std::string(3, '\xFF') +
                              std::string("\x00\x56", 2) + eoi();
    clsJPEG j;
    ASSERT_TRUE(j.ParseBytes(bytes, "restart.jpg")) << j.ErrorMsg();
    ASSERT_TRUE(j.ParsedWithoutProblems()) << j.FullReport();
    EXPECT_EQ(markers(j), (std::vector<std::string>{"FFE2", "FFDA"}));
    EXPECT_EQ(j.Segments().back().start + j.Segments().back().length, static_cast<int64_t>(bytes.size()) - 1)
        << "the scan runs up to the end of image";
    ExpectWrittenFileReadsBack(j, false, false, "restart after fill bytes");

    // Fill bytes before any other marker end the scan at their first byte.
    const std::string beforeApp = soi() + filler(240) + segment(0xDA, scanHeader) + "\x12\x34" +
                                  std::string(3, '\xFF') + segment(0xE3, "app3") + eoi();
    ASSERT_TRUE(j.ParseBytes(beforeApp, "fill.jpg"));
    ASSERT_TRUE(j.ParsedWithoutProblems()) << j.FullReport();
    EXPECT_EQ(markers(j), (std::vector<std::string>{"FFE2", "FFDA", "FFE3"}));
    EXPECT_EQ(j.Segments()[1].length, 2 + 2 + 6 + 2) << "marker, length, header, data";
    ExpectWrittenFileReadsBack(j, false, false, "fill bytes before APP3");
}

// The file the fuzzer found: fill bytes around headers, a scan whose data
// hold a restart marker behind ten fill bytes, more headers. Its copy did not
// read back. With the restart marker in the scan, the scan runs on into the
// headers behind it, and the walk then meets a length past the end of the
// file: it is refused as it is read, and nothing is written from it.
TEST(clsJPEG, TheFoundFileWithARestartBehindFillBytesIsRefused)
{
    const std::string path = std::string(KELVA_TEST_DATA) + "/jpeg/restart_after_fill_bytes.jpg";
    clsJPEG j;
    EXPECT_FALSE(j.RIJF(path));
    EXPECT_EQ(j.ErrorMsg(), "[Subscript out of range] in procedure 'ParseFile()' at class 'clsJPEGasm'");
    EXPECT_FALSE(j.ParsedWithoutProblems());
    // The scan holds the restart marker at byte 273 and ends at the next
    // marker behind it.
    ASSERT_FALSE(j.Segments().empty());
    EXPECT_EQ(j.Segments()[0].marker, "FFDA");
    EXPECT_EQ(j.Segments()[0].start, 10);
    EXPECT_GT(j.Segments()[0].start + j.Segments()[0].length, 273 + 1);
    TempFolder tmp;
    EXPECT_FALSE(j.WOJF(tmp.file("out.jpg")));
    EXPECT_FALSE(std::filesystem::exists(tmp.file("out.jpg")));
}

// A restart marker outside a scan has no length of its own: taken as a
// segment it would, once a comment or header between it and a scan is left
// out, be swallowed by that scan. It ends the walk as incomplete.
TEST(clsJPEG, ARestartMarkerOutsideAScanIsNoSegment)
{
    const std::string bytes = soi() + filler(240) + scan() + comment("between") +
                              std::string("\xFF\xD3\x00\x06", 4) + "abcd" + eoi();
    clsJPEG j;
    ASSERT_TRUE(j.ParseBytes(bytes, "stray.jpg")) << j.ErrorMsg();
    EXPECT_FALSE(j.ParsedWithoutProblems());
    const std::string at = std::to_string(2 + 244 + scan().size() + comment("between").size() + 1);
    EXPECT_NE(j.FullReport().find("--> No valid segment at byte " + at + ": restart marker outside a scan."),
              std::string::npos)
        << j.FullReport();
    EXPECT_FALSE(j.WOJF("/nonexistent/never.jpg"));
}

// Headers too short for their fields: nothing is read from behind them, so
// the report and the walk do not depend on what follows. Written with the
// comment between them and the end of image left out, they read back.
TEST(clsJPEG, ShortHeadersReadNothingFromWhatFollows)
{
    for (const unsigned char marker : {0xE0, 0xC0}) {
        SCOPED_TRACE(int(marker));
        const std::string shortHeader = segment(marker, "ab");
        const std::string bytes = soi() + filler(240) + shortHeader + comment(std::string(30, 'c')) + eoi();
        clsJPEG j;
        ASSERT_TRUE(j.ParseBytes(bytes, "short.jpg")) << j.ErrorMsg();
        ASSERT_TRUE(j.ParsedWithoutProblems()) << j.FullReport();
        EXPECT_EQ(j.JPEGVersion(), "");
        EXPECT_EQ(j.Resolution(), "");
        EXPECT_EQ(j.XsizePicture(), 0);
        EXPECT_EQ(j.ColorDepthInBit(), 0);
        EXPECT_NE(j.FullReport().find(marker == 0xE0 ? "FFE0 - Application marker (APP0)" : "FFC0 - Start of frame"),
                  std::string::npos);
        ExpectWrittenFileReadsBack(j, false, false, "short header last");
    }
    // Long enough, the fields are read as before.
    clsJPEG j;
    ASSERT_TRUE(j.ParseBytes(soi() + filler(240) + app0(2, 40, 50) + sof0(7, 9, 1) + eoi(), "full.jpg"));
    EXPECT_EQ(j.Resolution(), "40 x 50 Dots/cm");
    EXPECT_EQ(j.XsizePicture(), 9);
    EXPECT_EQ(j.ColorDepthAsText(), "Grayscale 8 Bit");
}
