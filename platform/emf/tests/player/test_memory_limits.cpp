// The room a clip past the cap may take, read from the system under a real
// address-space or data-segment limit: a page whose clip Qt would reserve
// gigabytes for renders within a limit a little above what it needs, with
// the pixels it has without one, and the room read follows a lowered limit.
// Where a limit set outside (ulimit -v, -d) or the machine leaves too little
// room for a case, the case says so and is skipped.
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

// The room as the test's messages show it.
std::string described(const PainterDC::MemoryRoom& room)
{
    using memory_limits_test::mib;
    const auto bound = [](const std::optional<qint64>& bytes) { return bytes ? mib(*bytes) : std::string("none"); };
    return "memory " + bound(room.physical) + ", address-space limit " + bound(room.addressLimit) + " with " +
           mib(room.mapped) + " mapped, data-segment limit " + bound(room.dataLimit) + " with " + mib(room.data) +
           " held, commit left " + bound(room.commitLeft);
}

// A limit lowered to 1 GiB above what the process uses is read with what
// the process uses, and bounds the reserve a clip may take at half of what
// it leaves. The room is read once, under the limit: what the reserve would
// be if the limit were ignored comes from that same reading, so the size of
// the machine and the limits set outside only decide whether the lowered
// limit is the least bound, and with it whether the case can be made.
void roomFollowsALoweredLimit(const Limit& limit)
{
    constexpr qint64 kLeft = 1024 * kMiB;
    // What the process maps or frees between reading its use and the room.
    constexpr qint64 kDrift = 64 * kMiB;
    constexpr qint64 kSpanBytes = 16;
    rlimit before{};
    std::string why;
    const std::optional<long long> set = memory_limits_test::limitToUsePlus(limit.resource, kLeft, before, why);
    if (!set)
        GTEST_SKIP() << why;
    const PainterDC::MemoryRoom room = PainterDC::systemMemoryRoom();
    ASSERT_EQ(setrlimit(limit.resource, &before), 0) << limit.name;
    EXPECT_EQ(room.*limit.read, *set) << limit.name;
    EXPECT_NEAR(double(room.*limit.used), double(*set - kLeft), double(kDrift)) << limit.name;

    PainterDC::MemoryRoom ignored = room;
    ignored.*limit.read = std::nullopt;
    const qint64 unbound = PainterDC::reserveRoom(ignored);
    if (unbound <= (kLeft + kDrift) / 2 / kSpanBytes)
        GTEST_SKIP() << "without " << limit.name << " the room read leaves a reserve of "
                     << memory_limits_test::mib(unbound * kSpanBytes) << " (" << described(room)
                     << "), not clearly more than the " << memory_limits_test::mib(kLeft / 2)
                     << " the lowered limit leaves it: it cannot show that the limit bounds the reserve";
    const qint64 spans = PainterDC::reserveRoom(room);
    EXPECT_EQ(spans, (*set - room.*limit.used) / 2 / kSpanBytes) << limit.name << ": " << described(room);
    EXPECT_NEAR(double(spans), double(kLeft / 2 / kSpanBytes), double(kDrift / 2 / kSpanBytes)) << limit.name;
}

} // namespace

// Under each limit, set in a process of its own, the page renders and the
// program ends with 0, with the pixels the page has without a limit.
TEST(MemoryLimits, TheCombAt600DpiRendersUnderEachLimitWithItsUnlimitedPixels)
{
    // The page is rendered here too, for its pixels without a limit, with no
    // less room than the renders under a limit are given.
    for (const Limit& limit : kLimits) {
        const std::string shortOf = memory_limits_test::shortOfRoom(limit.resource, kHeadroomMiB * kMiB);
        if (!shortOf.empty())
            GTEST_SKIP() << "cannot render the page for its unlimited pixels: " << shortOf;
    }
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

    std::string cannotSetUp;
    for (size_t i = 0; i < std::size(kLimits); ++i) {
        const Limit& limit = kLimits[i];
        QProcess& render = renders[i];
        // A process out of memory may hang in the sanitizer's report.
        const bool ended = render.waitForFinished(120000);
        if (!ended)
            render.kill();
        const std::string messages = render.readAll().toStdString();
        if (ended && render.exitStatus() == QProcess::NormalExit &&
            render.exitCode() == memory_limits_test::kCannotSetUp) {
            // Its own message, without what Qt says on starting.
            const size_t own = messages.find("emf-render-under-limit:");
            cannotSetUp += std::string("under ") + limit.name + ": " +
                           (own == std::string::npos ? messages : messages.substr(own));
            continue;
        }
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
    if (!cannotSetUp.empty())
        GTEST_SKIP() << cannotSetUp;
}

TEST(MemoryLimits, TheRoomReadFromTheSystemFollowsALoweredAddressSpaceLimit)
{
    roomFollowsALoweredLimit(kLimits[0]);
}

TEST(MemoryLimits, TheRoomReadFromTheSystemFollowsALoweredDataSegmentLimit)
{
    roomFollowsALoweredLimit(kLimits[1]);
}
