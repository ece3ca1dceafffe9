/*
 * Checks the mapping between the table's paper codes and Qt page sizes in both directions, the
 * orientation and duplex code conversions, and the page-format hook that applies an orientation
 * and a paper code to a QPdfWriter and answers the page size in twips. Sizes are compared in
 * millimetres with half a millimetre of slack.
 */
#include "platform/printing/paper_codes.h"
#include "platform/qt/paper_size_qt.h"

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QSizeF>
#include <gtest/gtest.h>

using namespace platform;

TEST(PaperSizeQt, EveryTableCodeGivesAQtPageOfThatSizeAndBack)
{
    for (const PaperCode& paper : PaperCodes()) {
        SCOPED_TRACE(paper.name);
        const QPageSize qt = PageSizeFromPaperCode(paper.code);
        ASSERT_TRUE(qt.isValid());
        const QSizeF mm = qt.size(QPageSize::Millimeter);
        // Table sizes are in inches or millimetres, and f turns inches into millimetres: 8.5
        // inches become 8.5 × 25.4 = 215.9 mm.
        const double f = paper.inches ? 25.4 : 1.0;
        // Short side is compared with short side and long side with long side, so the check holds
        // whichever orientation Qt reports the size in.
        EXPECT_NEAR(std::min(mm.width(), mm.height()), std::min(paper.width, paper.height) * f, 0.5);
        EXPECT_NEAR(std::max(mm.width(), mm.height()), std::max(paper.width, paper.height) * f, 0.5);
        // Papers of equal size (Letter and Note) come back as the first such code
        // or as the code itself.
        const int back = PaperCodeFromPageSize(qt);
        auto backPaper = FindPaperCode(back);
        ASSERT_TRUE(backPaper);
        // Only the widths are compared, because the code that comes back may be another paper of
        // the same size.
        EXPECT_NEAR(backPaper->width * (backPaper->inches ? 25.4 : 1.0), paper.width * f, 0.5);
    }
}

TEST(PaperSizeQt, CommonPapersAreQtsStandardSizes)
{
    const std::pair<int, QPageSize::PageSizeId> cases[] = {
        {1, QPageSize::Letter}, {5, QPageSize::Legal}, {8, QPageSize::A3}, {9, QPageSize::A4},
        {11, QPageSize::A5},    {12, QPageSize::JisB4}, {13, QPageSize::JisB5}, {70, QPageSize::A6},
    };
    for (auto [code, id] : cases) {
        EXPECT_EQ(PageSizeFromPaperCode(code).id(), id) << code;
        EXPECT_EQ(PaperCodeFromPageSize(QPageSize(id)), code) << code;
    }
}

TEST(PaperSizeQt, UnknownSizesAreUserDefined)
{
    EXPECT_FALSE(PageSizeFromPaperCode(PaperCodeUser).isValid());
    EXPECT_FALSE(PageSizeFromPaperCode(9999).isValid());
    EXPECT_EQ(PaperCodeFromPageSize(QPageSize(QSizeF(123, 77), QPageSize::Millimeter)), PaperCodeUser);
    EXPECT_EQ(PaperCodeFromPageSize(QPageSize()), PaperCodeUser);
}

TEST(PaperSizeQt, OrientationCodes)
{
    EXPECT_EQ(OrientationFromCode(1), QPageLayout::Portrait);
    EXPECT_EQ(OrientationFromCode(2), QPageLayout::Landscape);
    EXPECT_EQ(OrientationCode(QPageLayout::Landscape), 2);
    EXPECT_EQ(OrientationCode(QPageLayout::Portrait), 1);
}

TEST(PaperSizeQt, DuplexCodes)
{
    const std::pair<int, QPrinter::DuplexMode> cases[] = {
        {1, QPrinter::DuplexNone}, {2, QPrinter::DuplexLongSide}, {3, QPrinter::DuplexShortSide}};
    for (auto [code, mode] : cases) {
        EXPECT_EQ(DuplexFromCode(code), mode) << code;
        EXPECT_EQ(DuplexCode(mode), code) << code;
    }
    // Code 0 is not among the three cases and falls back to one-sided printing.
    EXPECT_EQ(DuplexFromCode(0), QPrinter::DuplexNone);
    // Qt's automatic duplex has no code of its own and is reported as 2, long side.
    EXPECT_EQ(DuplexCode(QPrinter::DuplexAuto), 2);
}

TEST(PaperSizeQt, PageFormatHookSetsThePrinterAndAnswersItsPage)
{
    QPdfWriter pdf(QDir::temp().filePath("paper_hook_test.pdf"));
    auto hook = PageFormatHook(pdf);
    std::string error;
    auto page = hook(2, 9, error);
    ASSERT_TRUE(page) << error;
    // There are 1440 twips per inch. A4's 297 mm long side is 11.69 in, which is 16838 twips, and
    // it becomes the width in landscape.
    EXPECT_EQ(*page, (PageSizeTwips{16838, 11906})) << "A4 landscape";
    EXPECT_EQ(pdf.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(pdf.pageLayout().pageSize().id(), QPageSize::A4);

    page = hook(1, 1, error);
    ASSERT_TRUE(page);
    // Letter portrait is 8.5 × 1440 = 12240 twips wide and 11 × 1440 = 15840 high.
    EXPECT_EQ(*page, (PageSizeTwips{12240, 15840}));

    // A user-defined paper code has no Qt size, so the hook answers nothing and fills the error
    // text.
    EXPECT_FALSE(hook(1, PaperCodeUser, error));
    EXPECT_FALSE(error.empty());
    QFile::remove(QDir::temp().filePath("paper_hook_test.pdf"));
}
