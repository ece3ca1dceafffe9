/*
 * Drives the folder chooser through GetPath, which returns only once the dialog is answered, so
 * each test queues its answer with a zero-delay timer that fires inside the dialog's event loop.
 * Confirming yields the chosen folder ending in exactly one slash and sets the confirmed flag.
 * Cancel or closing clears the flag and leaves the caller's string as it was. The other tests
 * cover the pattern filter, moving into a subfolder and the texts the dialog starts with.
 */
#include "app/qt/frmFilePath.h"

#include "app/tests/qt/dialog_fixture.h"
#include "button_control/ctlKELVA_Btn_09.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>

namespace {

class FolderChooser : public DialogFixture {
protected:
    // Runs `answer` once the chooser is shown, then returns what GetPath gave.
    std::pair<std::string, bool> Choose(const std::string& start, std::string result,
                                        const std::function<void(app::frmFilePath&)>& answer)
    {
        app::frmFilePath chooser;
        QTimer::singleShot(0, &chooser, [&] { answer(chooser); });
        // Starts true, so a false afterwards shows that GetPath cleared it.
        bool confirmed = true;
        chooser.GetPath(start, result, confirmed);
        return {result, confirmed};
    }
    static QStringList Items(const QListWidget* list)
    {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        return items;
    }
};

TEST_F(FolderChooser, ConfirmingGivesTheFolderWithOneTrailingSlash)
{
    const std::string folder = m_folder.path();
    auto [result, confirmed] = Choose(folder, "unchanged", [](app::frmFilePath& c) { emit c.btnOK->Click(); });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(result, folder + "/");

    // A start that already ends in a slash gets no second one, and the root stays a single slash.
    std::tie(result, confirmed) = Choose(folder + "/", "", [](app::frmFilePath& c) { emit c.btnOK->Click(); });
    EXPECT_EQ(result, folder + "/");

    std::tie(result, confirmed) = Choose("/", "", [](app::frmFilePath& c) { emit c.btnOK->Click(); });
    EXPECT_EQ(result, "/");
}

TEST_F(FolderChooser, CancelAndClosingLeaveTheCallersValue)
{
    auto [result, confirmed] =
        Choose(m_folder.path(), "/caller/", [](app::frmFilePath& c) { emit c.btnCancel->Click(); });
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(result, "/caller/");
    // Closing the window without a button counts as Cancel.
    std::tie(result, confirmed) = Choose(m_folder.path(), "/caller/", [](app::frmFilePath& c) { c.close(); });
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(result, "/caller/");
}

TEST_F(FolderChooser, PatternsFilterTheFileListAndADoubleClickConfirmsTheFolder)
{
    for (const char* name : {"a.vda", "b.VDA", "c.txt", "d.ovx"})
        std::ofstream(m_folder.file(name)) << "x";
    auto [result, confirmed] = Choose(m_folder.path(), "", [](app::frmFilePath& c) {
        EXPECT_EQ(c.cmbSearchCriteria->currentText(), "*.*");
        EXPECT_GE(c.FileList->count(), 4);
        // The third pattern keeps both .vda files whatever the case of their extension, and drops
        // the others.
        c.cmbSearchCriteria->setCurrentIndex(2);
        EXPECT_EQ(Items(c.FileList), (QStringList{"a.vda", "b.VDA"}));
        // Text typed into the box filters too: *.t* leaves only c.txt.
        c.cmbSearchCriteria->setEditText("*.t*");
        EXPECT_EQ(Items(c.FileList), QStringList{"c.txt"});
        // A double-click on a file confirms, and the result is still the folder, not the file.
        emit c.FileList->itemDoubleClicked(c.FileList->item(0));
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(result, m_folder.path() + "/");
}

TEST_F(FolderChooser, TheFolderListMovesIntoSubFolders)
{
    std::filesystem::create_directory(m_folder.file("Messungen"));
    auto [result, confirmed] = Choose(m_folder.path(), "", [this](app::frmFilePath& c) {
        // The drive list starts on the drive that DriveOf gives for the start folder.
        EXPECT_EQ(c.DriveList->currentText(), app::frmFilePath::DriveOf(QString::fromStdString(m_folder.path())));
        const auto found = c.DirList->findItems("Messungen", Qt::MatchEndsWith);
        ASSERT_EQ(found.size(), 1);
        // Activating a folder entry moves into it, so OK then returns the subfolder.
        emit c.DirList->itemActivated(found.front());
        emit c.btnOK->Click();
    });
    EXPECT_EQ(result, m_folder.file("Messungen") + "/");
}

TEST_F(FolderChooser, TextsComeFromTheLanguageFile)
{
    app::frmFilePath chooser;
    EXPECT_EQ(chooser.windowTitle(), QString::fromUtf8("Ordner w\xC3\xA4hlen"));
    EXPECT_EQ(chooser.lblSuchmuster->text(), "Dateimuster:");
    EXPECT_EQ(chooser.cmbSearchCriteria->count(), 5);
    EXPECT_TRUE(chooser.DriveList->findText("/") >= 0);
}

} // namespace
