// A page that holds another page: the EMF player replays a recorded page
// into the recorder, which writes it enclosed in save/restore and a transform.
#include "platform/emf/emf_records.h"
#include "platform/emf/player/emf_player.h"
#include "platform/gdi/emf_recorder.h"
#include "platform/gdi/reference_device.h"

#include "platform/gdi/tests/emf_test_file.h"
#include "platform/gdi/tests/every_operation_page.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace gdi;
namespace emf = platform::emf;

namespace {

// Each test gets a fresh temporary folder with inner.emf already recorded from the every-operation
// page on a 100 × 100 mm frame at 600 dpi.
struct NestedPage : ::testing::Test {
    QTemporaryDir dir;
    // dir is declared before these members, so the folder exists when the paths are built from it.
    std::string inner = dir.filePath("inner.emf").toStdString();
    std::string outer = dir.filePath("outer.emf").toStdString();
    void SetUp() override
    {
        // Installed in SetUp so that the player is in place before any test calls PlayEnhMetaFile.
        emf::InstallPlayer();
        EmfRecorder rec(inner, gdi_test::kPageFrame, u"", virtualA4(600, 600));
        gdi_test::drawEveryOperation(rec);
        ASSERT_TRUE(rec.close()) << rec.error();
    }
};

} // namespace

// The outer recorder sets a pen, background mode and text colour first; after playing, each must
// read back as before, with no save level left open, no clip region and no extra live objects.
TEST_F(NestedPage, PlayedPageIsEnclosedAndLeavesTheOuterStateAlone)
{
    const gdi_test::EmfFile innerFile = gdi_test::readEmf(inner);
    ASSERT_TRUE(innerFile.valid);

    EmfRecorder rec(outer, {}, EmfRecorder::makeDescription("KELVA-Software", "outer"), virtualA4(600, 600));
    const HPEN pen = rec.CreatePen(PS_DASH, 1, RGB(0, 128, 0));
    rec.SelectObject(pen);
    rec.SetBkMode(TRANSPARENT);
    rec.SetTextColor(RGB(10, 20, 30));
    // Counted after the outer pen is made and selected, so only objects left behind by the
    // playback would change it.
    const std::size_t objectsBefore = rec.liveObjectCount();
    // Half size: the 100 mm frame (2362 px) into 1181 px at (472, 709).
    const RECT dest{472, 709, 472 + 1181, 709 + 1181};
    std::string error;
    ASSERT_TRUE(rec.PlayEnhMetaFile(inner, dest, &error)) << error;

    EXPECT_EQ(rec.saveLevel(), 0);
    EXPECT_EQ(rec.GetCurrentObject(ObjectKind::Pen), pen);
    EXPECT_EQ(rec.GetCurrentObject(ObjectKind::Brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(rec.GetBkMode(), TRANSPARENT);
    EXPECT_EQ(rec.GetTextColor(), RGB(10, 20, 30));
    EXPECT_EQ(rec.GetGraphicsMode(), GM_COMPATIBLE);
    EXPECT_FALSE(rec.clipRegion().has_value());
    EXPECT_EQ(rec.liveObjectCount(), objectsBefore);
    const RECT played = rec.bounds();
    rec.SelectObject(HPEN{GetStockObject(BLACK_PEN)});
    rec.DeleteObject(pen);
    ASSERT_TRUE(rec.close()) << rec.error();

    // Everything played lies in the destination, at half the inner bounds.
    EXPECT_NEAR(played.left, 472 + innerFile.bounds[0] / 2, 2);
    EXPECT_NEAR(played.top, 709 + innerFile.bounds[1] / 2, 2);
    EXPECT_NEAR(played.right, 472 + innerFile.bounds[2] / 2, 3);
    EXPECT_NEAR(played.bottom, 709 + innerFile.bounds[3] / 2, 3);

    const gdi_test::EmfFile f = gdi_test::readEmf(outer);
    ASSERT_TRUE(f.valid) << f.problem;
    // The header's counts must match the records and bytes actually in the file.
    EXPECT_EQ(f.records, f.list.size());
    EXPECT_EQ(f.bytes, f.fileSize);
    // The enclosure adds one save/restore pair around the inner ones.
    EXPECT_EQ(f.count(emf::EMR_SAVEDC), innerFile.count(emf::EMR_SAVEDC) + 1);
    EXPECT_EQ(f.count(emf::EMR_RESTOREDC), innerFile.count(emf::EMR_RESTOREDC) + 1);
    // Every object made while playing is deleted again; the inner shapes all came through.
    const auto creates = [](const gdi_test::EmfFile& file) {
        return file.count(emf::EMR_CREATEPEN) + file.count(emf::EMR_EXTCREATEPEN)
            + file.count(emf::EMR_CREATEBRUSHINDIRECT) + file.count(emf::EMR_EXTCREATEFONTINDIRECTW);
    };
    EXPECT_EQ(creates(f), f.count(emf::EMR_DELETEOBJECT));
    for (std::uint32_t type : {emf::EMR_RECTANGLE, emf::EMR_ELLIPSE, emf::EMR_PIE, emf::EMR_EXTTEXTOUTW,
                               emf::EMR_STRETCHDIBITS, emf::EMR_POLYBEZIER16, emf::EMR_FILLRGN})
        EXPECT_EQ(f.count(type), innerFile.count(type)) << emf::RecordTypeName(type);

    // A missing converter fails the test instead of skipping it; the SVG must hold the inner
    // page's non-ASCII text, so the played text came through the enclosure.
    const QString tool = QStandardPaths::findExecutable("emf2svg-conv");
    ASSERT_FALSE(tool.isEmpty()) << "emf2svg-conv missing: run scripts/deps.sh";
    const QString svg = dir.filePath("outer.svg");
    QProcess p;
    p.start(tool, {"-i", QString::fromStdString(outer), "-o", svg});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains("Grüße €"));
}

TEST_F(NestedPage, MissingFileIsReportedAndDrawsNothing)
{
    EmfRecorder rec(outer, {}, u"", virtualA4(600, 600));
    std::string error;
    EXPECT_FALSE(rec.PlayEnhMetaFile(dir.filePath("missing.emf").toStdString(), {0, 0, 100, 100}, &error));
    EXPECT_FALSE(error.empty());
    // recordCount already includes the header and end-of-file records (CountsAndBoundsAreExact
    // counts 11 before close), so 2 means the failed play wrote nothing.
    EXPECT_EQ(rec.recordCount(), 2u);
    EXPECT_EQ(rec.saveLevel(), 0);
}
