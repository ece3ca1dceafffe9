/*
 * Tests TranslateForm against a language file in the test data. A dialog built like the program's
 * forms carries "#" design texts, menu items named with an index, a control array sharing one name
 * with an "Index" property, and tab pages. The checks show which texts and Tag properties the file
 * replaces, which keep their design text when a key is empty or missing, and that a folder without
 * a language file changes nothing.
 */
#include "common/qt/TranslateForm.h"

#include "common/modLanguage.h"
#include "platform/os/program_folder.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace common;

namespace {
// A window like the program's forms: design texts start with "#".
struct TestWindow {
    // Owns every control below through Qt parenting, so the raw pointers stay valid as long as the
    // TestWindow lives.
    QDialog window;
    QPushButton* btnOK;
    QLabel* lblEmpty;
    QLabel* lblMissing;
    QMenu* mnuFile;
    QList<QAction*> mnuFileItem;
    // Both buttons share the name "optPlane" and differ only in their "Index" property, like a
    // control array; the file translates index 1 and leaves index 0.
    QRadioButton* optPlane[2];
    QTabWidget* tabOption;
    QGroupBox* fraPath;

    TestWindow()
    {
        window.setObjectName("frmTest");
        window.setWindowTitle("#Optionen");
        auto* layout = new QVBoxLayout(&window);
        auto* bar = new QMenuBar(&window);
        layout->setMenuBar(bar);
        mnuFile = bar->addMenu("#File");
        mnuFile->setObjectName("mnuFile");
        for (int i = 0; i < 4; ++i) {
            QAction* item = mnuFile->addAction(QString("#Item %1").arg(i));
            // Each menu item carries its index in its object name; the tests expect item 2
            // translated and item 1 left as designed.
            item->setObjectName(QString("mnuFileItem(%1)").arg(i));
            mnuFileItem.append(item);
        }
        btnOK = add<QPushButton>(layout, "btnOK", "#OK");
        lblEmpty = add<QLabel>(layout, "lblEmpty", "#leer");
        lblMissing = add<QLabel>(layout, "lblMissing", "#fehlt");
        for (int i = 0; i < 2; ++i) {
            optPlane[i] = add<QRadioButton>(layout, "optPlane", QString("#Ebene %1").arg(i));
            optPlane[i]->setProperty("Index", i);
        }
        tabOption = new QTabWidget(&window);
        tabOption->setObjectName("tabOption");
        // Tab pages have no object names; the test expects tabs 0 and 2 replaced and tab 1, whose
        // key is missing, kept.
        for (const char* tab : {"#A", "#B", "#C"})
            tabOption->addTab(new QWidget, tab);
        layout->addWidget(tabOption);
        fraPath = new QGroupBox("#Path", &window);
        fraPath->setObjectName("fraPath");
        layout->addWidget(fraPath);
    }

    template <typename T>
    T* add(QVBoxLayout* layout, const char* name, const QString& text)
    {
        // Only control types constructible from a text and a parent fit this helper, as the three
        // used here are.
        auto* control = new T(text, &window);
        control->setObjectName(name);
        layout->addWidget(control);
        return control;
    }
};

class TranslateFormTest : public ::testing::Test {
protected:
    void SetUp() override { useProgramFolder(std::string(KELVA_TEST_DATA) + "/translate"); }
    void TearDown() override { useProgramFolder({}); }
    static void useProgramFolder(const std::string& folder)
    {
        platform::overrideProgramFolder(folder);
        // ResetLanguageName follows every folder change, so a test that switches folders, as
        // NoLanguageFileChangesNothing does, translates against the new folder.
        ResetLanguageName();
    }
};
} // namespace

TEST_F(TranslateFormTest, WindowControlsArraysMenusAndTabs)
{
    TestWindow w;
    TranslateForm(&w.window);
    EXPECT_EQ(w.window.windowTitle(), "Optionen");
    EXPECT_EQ(w.window.property("Tag").toString(), "form-tag");
    EXPECT_EQ(w.btnOK->text(), "OK");
    EXPECT_EQ(w.btnOK->toolTip(), "\u00DCbernehmen und schlie\u00DFen");
    EXPECT_EQ(w.btnOK->property("Tag").toString(), "ok-tag");
    // Empty and missing values keep the design text.
    EXPECT_EQ(w.lblEmpty->text(), "#leer");
    EXPECT_EQ(w.lblMissing->text(), "#fehlt");
    EXPECT_FALSE(w.lblMissing->property("Tag").isValid());
    EXPECT_EQ(w.mnuFile->title(), "&Datei");
    EXPECT_EQ(w.mnuFileItem[2]->text(), "Speichern");
    EXPECT_EQ(w.mnuFileItem[2]->toolTip(), "Datei speichern");
    EXPECT_EQ(w.mnuFileItem[1]->text(), "#Item 1");
    EXPECT_EQ(w.optPlane[1]->text(), "YZ-Ebene");
    EXPECT_EQ(w.optPlane[0]->text(), "#Ebene 0");
    EXPECT_EQ(w.tabOption->tabText(0), "Allgemein");
    EXPECT_EQ(w.tabOption->tabText(1), "#B"); // key missing: design text stays
    EXPECT_EQ(w.tabOption->tabText(2), "Drucken");
    EXPECT_EQ(w.fraPath->title(), "Pfade");
}

TEST_F(TranslateFormTest, MissingCaptionKeyAndEmptyDesignCaption)
{
    TestWindow w;
    // The window's object name picks the section, so the same btnOK now reads the other section's
    // text.
    w.window.setObjectName("frmOther"); // a section without caption and tag keys
    w.window.setWindowTitle("#Anderes");
    TranslateForm(&w.window);
    EXPECT_EQ(w.window.windowTitle(), "#Anderes");
    // For the window, a missing tag key still sets the property to an empty string, whereas
    // lblMissing, a control without keys, gets no Tag at all.
    EXPECT_EQ(w.window.property("Tag").toString(), ""); // the tag is set even when empty
    EXPECT_EQ(w.btnOK->text(), "Falscher Abschnitt");

    TestWindow untitled;
    untitled.window.setWindowTitle("");
    TranslateForm(&untitled.window);
    // The frmTest section does have a caption, yet an empty design caption stays empty.
    EXPECT_EQ(untitled.window.windowTitle(), "");
}

TEST_F(TranslateFormTest, NoLanguageFileChangesNothing)
{
    useProgramFolder(std::string(KELVA_TEST_DATA) + "/nowhere");
    TestWindow w;
    TranslateForm(&w.window);
    EXPECT_EQ(w.window.windowTitle(), "#Optionen");
    // Without a language file not even the Tag property is created.
    EXPECT_FALSE(w.window.property("Tag").isValid());
    EXPECT_EQ(w.btnOK->text(), "#OK");
    EXPECT_EQ(w.tabOption->tabText(0), "#A");
}
