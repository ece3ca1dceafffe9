// The room a clip past the cap may take, read from the system under a real
// address-space or data-segment limit: a page whose clip Qt would reserve
// gigabytes for renders within a limit a little above what it needs, with
// the pixels it has without one, and the room read follows a lowered limit.
#include "platform/emf/emf_reader.h"
#include "platform/emf/player/painter_dc.h"
#include "platform/emf/player/render.h"

#include "../clip_shapes.h"
#include "memory_limits.h"
#include "painter_dc_checks.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

using platform::emf::PainterDC;

namespace {

constexpr qint64 kMiB = qint64(1) << 20;

struct Limit {
    const char* name;
    int resource;
    const char* argument;                             // emf-render-under-limit's
    std::optional<qint64> PainterDC::MemoryRoom::*read;  // where the room holds it
    qint64 PainterDC::MemoryRoom::*used;                 // what the process uses against it
};

const Limit kLimits[] = {
    {"an address-space limit", RLIMIT_AS, "as", &PainterDC::MemoryRoom::addressLimit, &PainterDC::MemoryRoom::mapped},
    {"a data-segment limit", RLIMIT_DATA, "data", &PainterDC::MemoryRoom::dataLimit, &PainterDC::MemoryRoom::data},
};

// One page rectangle at 600 dpi, 6000 pixels square, under a comb of 20
// one-pixel teeth in every other row: handed to Qt whole, its clip would
// reserve 5990 rows x 62 895 rectangles of 16 bytes, 6.0 GB.
std::vector<uint8_t> combPage()
{
    return emf_test::pageRectanglesUnder(emf_test::comb(20, 1, 5990, 6000), 1);
}

// The page needs about 250 MB above what the process maps once it has
// started, in a sanitized build (less in others); the limit leaves twice
// that. Handed to Qt whole, the clip's reserve would pass it and end the
// process.
constexpr int kHeadroomMiB = 512;

// Runs emf-render-under-limit on `file` at 600 dpi under `limit`.
void startUnder(QProcess& render, const Limit& limit, const QString& file, const QString& out)
{
    render.setProcessChannelMode(QProcess::MergedChannels);
    render.start(EMF_RENDER_UNDER_LIMIT, {limit.argument, QString::number(kHeadroomMiB), file, out, "600"});
}

// A PNG of the page, past the size Qt reads by default.
QImage readLarge(const QString& path)
{
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(0);
    QImage image = QImageReader(path).read();
    QImageReader::setAllocationLimit(limit);
    return image;
}

} // namespace

// Under each limit, set in a process of its own, the page renders and the
// program ends with 0, with the pixels the page has without a limit.
TEST(MemoryLimits, TheCombAt600DpiRendersUnderEachLimitWithItsUnlimitedPixels)
{
    const std::vector<uint8_t> bytes = combPage();
    QTemporaryDir dir;
    const QString file = dir.filePath("comb.emf");
    {
        QFile emf(file);
        ASSERT_TRUE(emf.open(QIODevice::WriteOnly));
        ASSERT_EQ(emf.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())), qint64(bytes.size()));
    }
    QProcess renders[std::size(kLimits)];
    for (size_t i = 0; i < std::size(kLimits); ++i)
        startUnder(renders[i], kLimits[i], file, dir.filePath(QString("%1.png").arg(kLimits[i].argument)));

    platform::emf::EmfDocument doc;
    std::string error;
    ASSERT_TRUE(platform::emf::ReadEmf(bytes.data(), bytes.size(), doc, error)) << error;
    const QImage unlimited = platform::emf::RenderToImage(doc, 600);

    for (size_t i = 0; i < std::size(kLimits); ++i) {
        const Limit& limit = kLimits[i];
        QProcess& render = renders[i];
        // A process out of memory may hang in the sanitizer's report.
        const bool ended = render.waitForFinished(120000);
        if (!ended)
            render.kill();
        const std::string messages = render.readAll().toStdString();
        EXPECT_TRUE(ended) << "under " << limit.name << " the render did not end: " << messages;
        EXPECT_EQ(render.exitStatus(), QProcess::NormalExit) << "under " << limit.name << ": " << messages;
        EXPECT_EQ(render.exitCode(), 0) << "under " << limit.name << ": " << messages;
        const QImage limited =
            readLarge(dir.filePath(QString("%1.png").arg(limit.argument))).convertToFormat(unlimited.format());
        if (limited.size() != unlimited.size()) {
            ADD_FAILURE() << "under " << limit.name << " no page was written";
            continue;
        }
        EXPECT_TRUE(limited == unlimited) << limit.name << ": " << painter_dc_test::difference(limited, unlimited);
    }
}

// A limit lowered to 1 GiB above what the process uses is read with what
// the process uses: a clip may take half of what it leaves, far less than
// the machine's memory would leave it.
TEST(MemoryLimits, TheRoomReadFromTheSystemFollowsALoweredLimit)
{
    constexpr qint64 kLeft = 1024 * kMiB;
    // What the process maps or frees between reading its use and the room.
    constexpr qint64 kDrift = 64 * kMiB;
    for (const Limit& limit : kLimits) {
        const qint64 without = PainterDC::reserveRoom(PainterDC::systemMemoryRoom());
        rlimit before{};
        const std::optional<long long> set = memory_limits_test::limitToUsePlus(limit.resource, kLeft, before);
        ASSERT_TRUE(set) << limit.name;
        const PainterDC::MemoryRoom room = PainterDC::systemMemoryRoom();
        ASSERT_EQ(setrlimit(limit.resource, &before), 0) << limit.name;
        EXPECT_EQ(room.*limit.read, *set) << limit.name;
        EXPECT_NEAR(double(room.*limit.used), double(*set - kLeft), double(kDrift)) << limit.name;
        const qint64 spans = PainterDC::reserveRoom(room);
        EXPECT_NEAR(double(spans), double(kLeft / 32), double(kDrift / 32)) << limit.name;
        EXPECT_LT(spans, without / 4) << limit.name;
    }
}
