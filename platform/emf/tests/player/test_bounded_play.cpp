// Pages made to exhaust the player: a frame of ±2^31 and a polygon of
// 100 000 vertices play in bounded memory and time.
#include "platform/emf/emf_reader.h"
#include "platform/emf/player/picture.h"
#include "platform/gdi/emf_recorder.h"
#include "platform/gdi/reference_device.h"
#include "platform/emf/player/render.h"

#include "../emf_builder.h"

#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform::emf;

namespace {

EmfDocument read(const std::vector<uint8_t>& bytes)
{
    EmfDocument doc;
    std::string error;
    EXPECT_TRUE(ReadEmf(bytes.data(), bytes.size(), doc, error)) << error;
    return doc;
}

} // namespace

TEST(BoundedPlay, AFrameOfTheWholeIntegerRangeRendersWithinThePixelCap)
{
    emf_test::EmfBuilder page;
    // Frame (words 4..7 of the header body) from -2^31 to 2^31 - 1.
    page.set(8 + 16, uint32_t(INT32_MIN));
    page.set(8 + 20, uint32_t(INT32_MIN));
    page.set(8 + 24, uint32_t(INT32_MAX));
    page.set(8 + 28, uint32_t(INT32_MAX));
    const std::vector<uint8_t> bytes = page.finish();

    Picture picture;
    std::string error;
    ASSERT_TRUE(LoadPictureBytes(bytes.data(), bytes.size(), picture, error)) << error;
    EXPECT_EQ(picture.widthHimetric, INT32_MAX);
    EXPECT_EQ(picture.heightHimetric, INT32_MAX);

    const QImage image = RenderToImage(read(bytes), 96);
    ASSERT_FALSE(image.isNull());
    EXPECT_LE(qint64(image.width()) * image.height(), kMaxRenderPixels);
    EXPECT_GT(qint64(image.width()) * image.height(), kMaxRenderPixels / 2) << "as large as the cap allows";
}

TEST(BoundedPlay, AHugePolygonIsFilledAliasedInBoundedTime)
{
    emf_test::EmfBuilder page;
    page.record(37, {0x80000004u}); // EMR_SELECTOBJECT: the stock black brush
    constexpr uint32_t kVertices = 100000;
    std::vector<uint32_t> words = {0, 0, 10000, 10000, kVertices};
    for (uint32_t i = 0; i < kVertices; ++i) {
        // A zigzag across the page, crossing itself everywhere.
        words.push_back((i * 7919u) % 10000u);
        words.push_back(i % 2 ? 9999u - (i % 10000u) : (i * 104729u) % 10000u);
    }
    page.record(3, words); // EMR_POLYGON
    const EmfDocument doc = read(page.finish());

    const auto start = std::chrono::steady_clock::now();
    const QImage image = RenderToImage(doc, 20, true);
    // A guard against the minutes an antialiased fill took, not a benchmark.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    int grey = 0, black = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb px = image.pixel(x, y) & 0xFFFFFF;
            grey += px != 0 && px != 0xFFFFFF;
            black += px == 0;
        }
    EXPECT_EQ(grey, 0) << "drawn without antialiasing, as GDI draws";
    EXPECT_GT(black, 0);
}

// A write that fails (here: a file-size limit, as a full disk would) leaves
// the image that was there whole, and no temporary file behind.
TEST(BoundedPlay, EmfRenderKeepsAnOldImageWholeWhenItsWriteFails)
{
    QTemporaryDir dir;
    const std::string out = dir.filePath("page.png").toStdString();
    {
        std::ofstream old(out, std::ios::binary);
        old << "OLD IMAGE";
    }
    int pipeFd[2];
    ASSERT_EQ(::pipe(pipeFd), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(pipeFd[1], 2);
        ::close(pipeFd[0]);
        struct rlimit limit {1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, SIG_IGN); // the write fails with EFBIG instead of ending the program
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::execl(EMF_RENDER, EMF_RENDER, EMF_FUZZ_SEEDS "/fuzz_wmf/shapes_and_text.wmf", out.c_str(), "150",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeFd[1]);
    std::string message;
    char buffer[256];
    for (ssize_t n; (n = ::read(pipeFd[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, std::size_t(n));
    ::close(pipeFd[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(message.find("emf-render: cannot write " + out + ": "), std::string::npos) << message;
    std::ifstream in(out, std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "OLD IMAGE");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1);
}

// A bitmap of many pixels drawn into a small box goes onto the page at the
// box's device size, not whole; a small one keeps every pixel.
TEST(BoundedPlay, APictureIsRecordedAtTheResolutionItIsDrawnAt)
{
    struct Case {
        int side;
        int recordedSide;
    } cases[] = {{3000, 118}, {50, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        Picture picture;
        picture.kind = Picture::Bitmap;
        picture.bitmap.width = picture.bitmap.height = c.side;
        picture.bitmap.pixels.resize(std::size_t(c.side) * std::size_t(c.side));
        for (int y = 0; y < c.side; ++y)
            for (int x = 0; x < c.side; ++x)
                picture.bitmap.pixels[std::size_t(y) * std::size_t(c.side) + std::size_t(x)] =
                    x < c.side / 2 ? 0xFFFF0000u : 0xFF0000FFu;
        QTemporaryDir dir;
        const std::string path = dir.filePath("picture.emf").toStdString();
        {
            // 600 dpi; a box of 118 device pixels (5 mm).
            gdi::EmfRecorder rec(path, {0, 0, 10000, 10000}, {}, gdi::virtualA4(600, 600));
            ASSERT_TRUE(DrawPicture(rec, picture, {100, 100, 218, 218}));
            ASSERT_TRUE(rec.close());
        }
        EmfDocument doc;
        std::string error;
        ASSERT_TRUE(ReadEmfFile(path, doc, error)) << error;
        const BltArg* blt = nullptr;
        for (const EmfRecord& r : doc.records)
            if (r.type == EMR_STRETCHDIBITS)
                blt = &Payload<BltArg>(r.data);
        ASSERT_NE(blt, nullptr);
        EXPECT_EQ(blt->dib.width, c.recordedSide);
        EXPECT_EQ(blt->dib.height, c.recordedSide);
        EXPECT_EQ(blt->cxDest, 118);
        // The picture still shows red on the left and blue on the right.
        const QImage image = RenderToImage(doc, 600);
        EXPECT_EQ(image.pixelColor(130, 160), QColor(Qt::red));
        EXPECT_EQ(image.pixelColor(205, 160), QColor(Qt::blue));
    }
}
