/*
 * These tests check that a PlayScope encloses a played page inside an EmfRecorder. While the scope
 * lives, the frame maps onto the destination rectangle and the device starts from default state.
 * When it ends, the outer pen, background mode, save level, graphics mode and live objects are as
 * before. The recorded file is then read back to count the saves, restores and objects the scope
 * wrote.
 */
#include "platform/gdi/emf_recorder.h"
#include "platform/emf/emf_records.h"
#include "platform/gdi/play_scope.h"
#include "platform/gdi/reference_device.h"

#include "emf_test_file.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace gdi;
namespace emf = platform::emf;

namespace {

// Members initialise in declaration order, so dir must come before path, and path before the
// recorder that writes to it.
struct PlayScopeTest : ::testing::Test {
    QTemporaryDir dir;
    std::string path = dir.filePath("outer.emf").toStdString();
    EmfRecorder dc{path, {}, u"", virtualA4()};
    // A played page of 100 × 50 mm recorded at 600 dpi.
    const RECT frame{0, 0, 10000, 5000};
    // 100 mm at 600 dpi is 2362.2 px and 50 mm is 1181.1 px, both truncated.
    const SIZE devicePx{2362, 1181};
    const SIZE deviceMm{100, 50};
};

} // namespace

TEST_F(PlayScopeTest, MapsTheFrameOntoTheDestinationAndRestoresEverything)
{
    const HPEN outerPen = dc.CreatePen(PS_SOLID, 3, RGB(0, 128, 0));
    dc.SelectObject(outerPen);
    dc.SetBkMode(TRANSPARENT);
    {
        // Into (472, 709)-(2835, 1890): natural size at (20 mm, 30 mm).
        PlayScope scope(dc, frame, devicePx, deviceMm, {472, 709, 2835, 1890});
        EXPECT_EQ(dc.GetCurrentObject(ObjectKind::Pen), GetStockObject(BLACK_PEN));
        EXPECT_EQ(dc.GetBkMode(), OPAQUE);
        // The far corner of the frame, in device pixels, must land on the far corner of the
        // destination.
        POINT corner{2362, 1181};
        dc.LPtoDP(&corner, 1);
        EXPECT_NEAR(corner.x, 2835, 1);
        EXPECT_NEAR(corner.y, 1890, 1);

        scope.bind(1, dc.CreateSolidBrush(RGB(255, 0, 0)));
        dc.SelectObject(scope.lookup(1));
        // A handle with the high bit set names a stock object rather than one bound in the scope.
        EXPECT_EQ(scope.lookup(0x80000000u | NULL_PEN), GetStockObject(NULL_PEN));
        dc.Rectangle(0, 0, 100, 100);
        // The file's own transforms stay inside the enclosure.
        scope.setWorldTransform({2, 0, 0, 2, 0, 0});
        POINT p{100, 0};
        dc.LPtoDP(&p, 1);
        // The world scale of 2 turns 100 into 200 pixels past the destination's left edge at 472.
        EXPECT_NEAR(p.x, 472 + 200, 1);
        // Level 1 is the scope's own save, so the played file's first save is level 2.
        EXPECT_EQ(scope.saveDC(), 2);
        // Restoring to −2 would reach the scope's own saved state, so it is refused.
        EXPECT_FALSE(scope.restoreDC(-2));  // cannot pop the enclosure
        EXPECT_TRUE(scope.restoreDC(-1));
        scope.selectClipRegion(nullptr, RGN_COPY);
    }
    EXPECT_EQ(dc.saveLevel(), 0);
    EXPECT_EQ(dc.GetCurrentObject(ObjectKind::Pen), outerPen);
    EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
    EXPECT_EQ(dc.GetGraphicsMode(), GM_COMPATIBLE);
    // Only outerPen is left.
    EXPECT_EQ(dc.liveObjectCount(), 1u);  // the played brush is gone
    ASSERT_TRUE(dc.close());
    const gdi_test::EmfFile f = gdi_test::readEmf(path);
    ASSERT_TRUE(f.valid) << f.problem;
    // One save and restore belong to the scope and one to the explicit saveDC inside it.
    EXPECT_EQ(f.count(emf::EMR_SAVEDC), 2u);
    EXPECT_EQ(f.count(emf::EMR_RESTOREDC), 2u);
    EXPECT_EQ(f.count(emf::EMR_CREATEBRUSHINDIRECT), 1u);
    EXPECT_EQ(f.count(emf::EMR_DELETEOBJECT), 1u);
    // The played rectangle lands where the frame was mapped.
    EXPECT_EQ(f.bounds[0], 472);
    EXPECT_EQ(f.bounds[1], 709);
}
