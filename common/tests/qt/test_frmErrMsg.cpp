#include "common/qt/frmErrMsg.h"

#include "common/tests/error_log_fixture.h"
#include "platform/testing/screenshots.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace common;

using ErrMsgTest = ErrorLogFixture;

TEST_F(ErrMsgTest, HiddenFailureIsLoggedAndFillsTheDialog)
{
    frmErrMsg dialog;
    EXPECT_EQ(dialog.ErrorMsg(false, "frmApplication", "SetChangeHead", {11, "Ovalix", "Division durch Null"}), 0);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.lblModul->text(), "frmApplication");
    EXPECT_EQ(dialog.lblProcedure->text(), "SetChangeHead");
    EXPECT_EQ(dialog.lblErrorNo->text(), "11");
    EXPECT_EQ(dialog.lblDescription->text(), "Division durch Null");
    EXPECT_EQ(dialog.lblProgInfo->text(), "Ovalix   Version 2.5.2");
    EXPECT_EQ(dialog.lblErrorSaveFile->text().toStdString(), m_folder.file("ERR_1226.log"));
    // The program folder's German language file names the fixed captions.
    EXPECT_EQ(dialog.windowTitle(), "Der folgende Fehler ist aufgetreten...");
    EXPECT_NE(m_folder.read("ERR_1226.log").find("   Prozedur:\tSetChangeHead\r\n"), std::string::npos);
}

// The program's own checks report without a number: the dialog shows the
// run-time error their description names, or leaves the line out, never "0".
TEST_F(ErrMsgTest, FailureWithoutNumberShowsTheNamedOneOrNoLine)
{
    struct Case {
        std::string description;
        std::string shown; // empty: the line is left out
    };
    const Case cases[] = {
        {"Typen unvertr\xC3\xA4glich: Zeile 2, Spalte 1 enth\xC3\xA4lt \"abc\", das ist keine Zahl.", "13"},
        {"Einlesen hinter Dateiende", "62"},
        {"Zeile 40: die Punktzahl fehlt: die Datei endet vorher.", ""},
        {"Typen unvertr\xC3\xA4glichkeit", ""},
    };
    for (const Case& c : cases) {
        frmErrMsg dialog;
        dialog.ErrorMsg(false, "frmApplication", "OpenOvalixFile", {0, "Ovalix", c.description});
        EXPECT_EQ(dialog.lblErrorNo->text().toStdString(), c.shown) << c.description;
        EXPECT_EQ(dialog.lblErrorNo->isHidden(), c.shown.empty()) << c.description;
        EXPECT_EQ(dialog.findChild<QLabel*>("lblErrorNoFix")->isHidden(), c.shown.empty()) << c.description;
    }
    frmErrMsg dialog;
    dialog.ErrorMsg(false, "frmApplication", "SetChangeHead", {11, "Ovalix", "Division durch Null"});
    EXPECT_FALSE(dialog.lblErrorNo->isHidden());
}

TEST_F(ErrMsgTest, ShownModallyUntilOkAndStillShownWhenTheLogFails)
{
    m_folder.write("blocker", "");
    locations::OverrideDataFolder(m_folder.file("blocker/folder"));
    frmErrMsg dialog;
    bool wasVisible = false;
    Qt::CursorShape shownWith = Qt::WaitCursor;
    // The command that failed is still busy: the dialog shows the arrow over
    // its hourglass and leaves the hourglass to the command.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QTimer::singleShot(0, [&] {
        wasVisible = dialog.isVisible();
        if (const QCursor* cursor = QApplication::overrideCursor())
            shownWith = cursor->shape();
        kelva_test::grabAndKeep(dialog, "frmErrMsg.png");
        QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    });
    dialog.ErrorMsg(true, "frmApplication", "OpenSLZ", {53, "Sheetsmith", "Datei nicht gefunden"});
    EXPECT_TRUE(wasVisible);
    EXPECT_EQ(shownWith, Qt::ArrowCursor);
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(dialog.lblErrorSaveFile->text().startsWith("nicht gespeichert: "));
    EXPECT_EQ(dialog.lblSource->text(), "Sheetsmith");
}

// A description of 16 MB (a whole field of a file, quoted by a reader) is
// shown and logged as an excerpt: the dialog opens and closes like any other,
// its label is short and the log entry stays under 1 KiB.
TEST_F(ErrMsgTest, HugeDescriptionIsShownAndLoggedShort)
{
    const std::string head = "Zeile 2: \"";
    const std::string description = head + std::string(16u << 20, '7') + "\" ist keine Zahl.";
    frmErrMsg dialog;
    QString shown;
    QTimer::singleShot(0, [&] {
        shown = dialog.lblDescription->text();
        QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    });
    dialog.ErrorMsg(true, "frmApplication", "OpenOvalixFile", {0, "Ovalix", description});
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_LT(shown.size(), 1024);
    EXPECT_TRUE(shown.startsWith(QString::fromStdString(head + std::string(100, '7'))));
    EXPECT_TRUE(shown.endsWith(QString::fromUtf8("\xE2\x80\xA6")));
    EXPECT_EQ(dialog.lblModul->text(), "frmApplication");

    const std::string log = m_folder.read("ERR_1226.log");
    EXPECT_LT(log.size(), 1024u);
    EXPECT_NE(log.find("\t" + shown.toStdString() + "\r\n"), std::string::npos);
}
