// What the windows show when the measurement is replaced or edited: the
// header windows follow the current measurement, a value still being typed is
// a change that is saved on "Ja", the graphic of a discarded measurement is
// never drawn again, and the graphic's caption names the current file only.
// Driven through the main window's menus with QTest; every dialog is scripted,
// so an unexpected message box fails the test.
#include "app/tests/qt/main_window_fixture.h"
#include "button_control/ctlKELVA_Btn_09.h"
#include "common/modMessage.h"
#include "common/modTextLookup.h"
#include "measurement/modGlobalDataFile.h"
#include "measurement/modOvalixFile.h"
#include "measurement/qt/frmPart.h"
#include "measurement/qt/frmValues.h"
#include "platform/qt/grid_widget.h"
#include "report/qt/frmGraphic.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;
using measurement::GlobalData;

std::string sample(const char* name) { return platform::programFolder() + "/samples/" + name; }

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Header data whose every field names `tag`, within each box's length limit.
GlobalData headerOf(const std::string& tag)
{
    auto value = [&](int i, int limit) { return (tag + std::to_string(i)).substr(0, static_cast<std::size_t>(limit)); };
    GlobalData d;
    d.Drawing = {value(1, 50), value(2, 50), value(3, 50), value(4, 50), value(5, 2), tag == "B", tag != "B", value(6, 50)};
    for (int i = 0; i < 16; ++i)
        measurement::PartField(d.Part, i) = value(10 + i, measurement::kPartFields[static_cast<std::size_t>(i)].maxLength);
    d.FileInfoLines[0] = tag + " Titel";
    d.FileInfoLines[1] = tag + " Kommentar";
    d.FileInfoLast = 1; // the second comment line is left empty
    return d;
}

std::string gdaBytes(const GlobalData& d)
{
    std::string bytes, error;
    EXPECT_TRUE(measurement::GlobalDataFileBytes(d, bytes, error)) << error;
    return bytes;
}

// The shipped bearing sample with the header data of `tag`.
GlobalData writeOvx(const std::string& path, const std::string& tag)
{
    measurement::MeasurementContext m;
    std::string error, bytes;
    EXPECT_TRUE(measurement::ReadOvalixBytes(readBytes(sample("bearing_seat_d40.ovx")), m, error)) << error;
    m.Header = headerOf(tag);
    EXPECT_TRUE(measurement::OvalixFileBytes(m, bytes, error)) << error;
    writeBytes(path, bytes);
    return m.Header;
}

measurement::MeasurementContext readOvx(const std::string& path)
{
    measurement::MeasurementContext m;
    std::string error;
    EXPECT_TRUE(measurement::ReadOvalixBytes(readBytes(path), m, error)) << path << ": " << error;
    return m;
}

class MeasurementReplaced : public MainWindowTest {
protected:
    void TearDown() override
    {
        m_modals.reset();
        MainWindowTest::TearDown();
    }

    void trigger(const char* array, int index) { m_window->MenuItem(array, index)->trigger(); }
    std::string question() const { return common::LookupMessage(36, {}).box; }

    QWidget* window(const char* name) const { return m_window->findChild<QWidget*>(name); }
    QString box(const char* form, const QString& name) const
    {
        const QLineEdit* edit = window(form)->findChild<QLineEdit*>(name);
        EXPECT_NE(edit, nullptr) << form << " " << name.toStdString();
        return edit ? edit->text() : QString();
    }

    // The boxes of a loaded header window show `d`.
    void expectShows(const char* form, const GlobalData& d)
    {
        SCOPED_TRACE(form);
        ASSERT_NE(window(form), nullptr);
        const std::string name = form;
        if (name == "frmDrawing" || name == "frmGlobalData") {
            const measurement::DrawingData& g = d.Drawing;
            const std::pair<const char*, std::string> boxes[] = {{"txtMatNr", g.MatNr},   {"txtMatBez", g.MatBez},
                                                                 {"txtZngBen", g.ZngBen}, {"txtZngNr", g.ZngNr},
                                                                 {"txtZngASt", g.ZngASt}, {"txtKnd", g.Knd}};
            for (const auto& [box_, value] : boxes)
                EXPECT_EQ(box(form, box_).toStdString(), value) << box_;
            EXPECT_EQ(window(form)->findChild<QRadioButton*>("optAZ")->isChecked(), g.AZ);
            EXPECT_EQ(window(form)->findChild<QRadioButton*>("optWZ")->isChecked(), g.WZ);
        }
        if (name == "frmPart" || name == "frmGlobalData") {
            measurement::PartData part = d.Part;
            for (int i = 0; i < 16; ++i) {
                const char* field = measurement::kPartFields[static_cast<std::size_t>(i)].name;
                EXPECT_EQ(box(form, QStringLiteral("txt") + field).toStdString(), measurement::PartField(part, i))
                    << field;
            }
        }
        if (name == "frmDateiInfo" || name == "frmGlobalData") {
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(box(form, QStringLiteral("Datei_Info_Txt(%1)").arg(i)).toStdString(),
                          i <= d.FileInfoLast ? d.FileInfoLines[static_cast<std::size_t>(i)] : "")
                    << "line " << i;
        }
    }

    // Counts and closes every modal window that opens (the error dialog is one).
    void countModals()
    {
        m_modals = std::make_unique<QTimer>();
        QObject::connect(m_modals.get(), &QTimer::timeout, [this] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible() && top->isModal()) {
                    ++m_modalCount;
                    top->close();
                }
        });
        m_modals->start(10);
    }
    bool errorLogged() const
    {
        for (const auto& entry : fs::directory_iterator(m_folder.path()))
            if (entry.path().filename().string().rfind("ERR_", 0) == 0)
                return true;
        return false;
    }

    std::unique_ptr<QTimer> m_modals;
    int m_modalCount = 0;
};

// Global > Laden, then Open of another file: every header window shows the
// opened file's data, and OK in the part window writes no stale value into
// the header that Save as then saves.
TEST_F(MeasurementReplaced, HeaderWindowsShowTheOpenedFileAfterAGlobalLoad)
{
    const std::string a = m_folder.file("a.ovx"), b = m_folder.file("b.ovx"), g = m_folder.file("g.gda");
    writeOvx(a, "A");
    const GlobalData fileB = writeOvx(b, "B");
    writeBytes(g, gdaBytes(headerOf("G")));
    app::frmApplication& w = load();
    ASSERT_TRUE(w.Files().OpenFileByName(a));
    m_script->answerOpenFile(g);
    trigger("mnuGlobalItem", 0);
    expectShows("frmPart", headerOf("G")); // loaded hidden by the load
    // The loaded header data are a change of the measurement: Open asks first.
    m_script->answerOpenFile(b).answerMessageBox(platform::vbNo, question());
    trigger("mnuFileItem", 1);
    ASSERT_EQ(measurement::Measurement().Document.CurrentFile, b);

    const std::pair<int, const char*> views[] = {
        {6, "frmPart"}, {2, "frmGlobalData"}, {8, "frmDateiInfo"}, {5, "frmDrawing"}};
    for (const auto& [item, form] : views) {
        trigger("mnuViewItem", item);
        ASSERT_TRUE(window(form)->isVisible()) << form;
        expectShows(form, fileB);
    }
    auto* part = static_cast<measurement::frmPart*>(window("frmPart"));
    QTest::mouseClick(part->btnOK, Qt::LeftButton);
    EXPECT_FALSE(part->isVisible()) << "OK unloads the window";
    EXPECT_EQ(gdaBytes(measurement::Measurement().Header), gdaBytes(fileB));

    const std::string saved = m_folder.file("saved.ovx");
    m_script->answerSaveFile(saved);
    trigger("mnuFileItem", 5);
    EXPECT_EQ(gdaBytes(readOvx(saved).Header), gdaBytes(fileB)) << "the saved header is the opened file's";
}

// Open header windows follow every command that replaces the measurement;
// the sender window shows the new header lines or closes without any.
TEST_F(MeasurementReplaced, OpenHeaderWindowsFollowEveryReplacingCommand)
{
    const std::string a = m_folder.file("a.ovx"), b = m_folder.file("b.ovx"), g = m_folder.file("g.gda");
    writeOvx(a, "A");
    writeOvx(b, "B");
    writeBytes(g, gdaBytes(headerOf("G")));
    struct Case {
        const char* name;
        std::function<void()> run;
        bool headerLines; // the new measurement has VDA-FS header lines
    };
    const Case cases[] = {
        {"Open", [&] { m_script->answerOpenFile(b); trigger("mnuFileItem", 1); }, false},
        {"recent file", [&] { trigger("mnuLastFileItem", 2); }, false}, // b, opened before a
        {"Import", [&] { m_script->answerOpenFile(sample("flange_d50.vda")); trigger("mnuFileItem", 2); }, true},
        {"New", [&] { m_script->answerInput("3"); trigger("mnuFileItem", 0); }, false},
        {"Global > Laden", [&] { m_script->answerOpenFile(g); trigger("mnuGlobalItem", 0); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::frmApplication& w = load();
        ASSERT_TRUE(w.Files().OpenFileByName(b));
        if (c.name == std::string("Global > Laden")) { // header lines of an import, kept by the load
            m_script->answerOpenFile(sample("flange_d50.vda"));
            trigger("mnuFileItem", 2);
        } else {
            ASSERT_TRUE(w.Files().OpenFileByName(a));
            measurement::Measurement().Document.HeaderLines = {"HEADER  / alte Datei"};
        }
        for (int item : {6, 2, 8, 5, 4})
            trigger("mnuViewItem", item);
        ASSERT_TRUE(window("frmAbsenderdaten")->isVisible());
        c.run();
        ASSERT_EQ(m_script->pending(), 0u);
        const measurement::MeasurementContext& m = measurement::Measurement();
        for (const char* form : {"frmPart", "frmGlobalData", "frmDateiInfo", "frmDrawing"}) {
            ASSERT_NE(window(form), nullptr) << form;
            EXPECT_TRUE(window(form)->isVisible()) << form;
            expectShows(form, m.Header);
        }
        QWidget* sender = window("frmAbsenderdaten");
        if (c.headerLines) {
            ASSERT_NE(sender, nullptr);
            const QString text = sender->findChild<QPlainTextEdit*>("Text1")->toPlainText();
            EXPECT_FALSE(text.contains("alte Datei"));
            EXPECT_TRUE(text.contains(QString::fromStdString(m.Document.HeaderLines.front())));
        } else {
            EXPECT_TRUE(sender == nullptr || !sender->isVisible()) << "no header lines: the window closed";
        }
        m_window.reset();
    }
}

// A value typed into a cell without Enter is a change: every command that
// leaves the measurement asks, and "Ja" saves the typed value.
TEST_F(MeasurementReplaced, ATypedValueIsSavedOnJa)
{
    struct Case {
        const char* name;
        std::function<void(app::frmApplication&)> run;
    };
    const Case cases[] = {
        {"Beenden", [&](app::frmApplication& w) {
             m_script->answerMessageBox(platform::vbYes, question());
             w.mnuFileItemExit_Click();
             EXPECT_FALSE(w.isVisible()) << "the program ended";
         }},
        {"Open", [&](app::frmApplication&) {
             m_script->answerOpenFile(sample("shaft_d25_oval.ovx")).answerMessageBox(platform::vbYes, question());
             trigger("mnuFileItem", 1);
         }},
        {"Import", [&](app::frmApplication&) {
             m_script->answerOpenFile(sample("ring_d30.asc")).answerMessageBox(platform::vbYes, question());
             trigger("mnuFileItem", 2);
         }},
        {"New", [&](app::frmApplication&) {
             m_script->answerMessageBox(platform::vbYes, question()).answerInput("3");
             trigger("mnuFileItem", 0);
         }},
        {"recent file", [&](app::frmApplication&) {
             m_script->answerMessageBox(platform::vbYes, question());
             trigger("mnuLastFileItem", 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = m_folder.file(std::string("typed_") + c.name + ".ovx");
        fs::copy_file(sample("bearing_seat_d40.ovx"), file, fs::copy_options::overwrite_existing);
        app::frmApplication& w = load();
        ASSERT_TRUE(w.Files().OpenFileByName(sample("bore_d62_yz.ovx")));
        ASSERT_TRUE(w.Files().OpenFileByName(file));
        // Typed, not committed: the editor is still open.
        w.mnuViewItem_Click(0);
        platform::GridWidget& grid = *w.Values()->vsfInputTable;
        grid.setFocus();
        grid.Select(1, 1, 1, 1);
        QTest::keyClicks(&grid, "9");
        QTest::keyClicks(w.Values()->txtBox, "9");
        ASSERT_TRUE(w.Values()->txtBox->isVisible());
        EXPECT_TRUE(measurement::Measurement().Document.Modified);

        measurement::MeasurementContext expected = readOvx(file);
        expected.PointTable.SetTextMatrix(1, 1, "99");
        c.run(w);
        ASSERT_EQ(m_script->pending(), 0u);
        std::string bytes, error;
        ASSERT_TRUE(measurement::OvalixFileBytes(expected, bytes, error)) << error;
        EXPECT_EQ(readBytes(file), bytes) << "the file holds the typed value and nothing else new";
        m_window.reset();
    }
}

// With the graphic showing a measurement whose first cell was deleted, the
// commands that replace it show no message about it and leave no graphic of it.
TEST_F(MeasurementReplaced, TheDiscardedMeasurementIsNeverDrawn)
{
    // Another magnification and scale than the shown graphic's: reading them
    // moves the graphic controls, whose handlers redraw.
    const std::string other = m_folder.file("other.ovx");
    {
        measurement::MeasurementContext m = readOvx(sample("shaft_d25_oval.ovx"));
        m.Settings.Magnification = 50;
        m.Settings.Scale = 2.0f;
        std::string bytes, error;
        ASSERT_TRUE(measurement::OvalixFileBytes(m, bytes, error)) << error;
        writeBytes(other, bytes);
    }
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"Open", [&] {
             m_script->answerOpenFile(other).answerMessageBox(platform::vbNo, question());
             trigger("mnuFileItem", 1);
         }},
        {"recent file", [&] {
             m_script->answerMessageBox(platform::vbNo, question());
             trigger("mnuLastFileItem", 2);
         }},
        {"Import", [&] {
             m_script->answerOpenFile(sample("ring_d30.asc")).answerMessageBox(platform::vbNo, question());
             trigger("mnuFileItem", 2);
         }},
        {"New", [&] {
             m_script->answerMessageBox(platform::vbNo, question()).answerInput("3");
             trigger("mnuFileItem", 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::frmApplication& w = load();
        ASSERT_TRUE(w.Files().OpenFileByName(other));
        ASSERT_TRUE(w.Files().OpenFileByName(sample("bearing_seat_d40.ovx")));
        w.mnuViewItem_Click(10);
        ASSERT_NE(child("frmGraphic"), nullptr);
        w.mnuViewItem_Click(0);
        w.Values()->vsfInputTable->Select(1, 1, 1, 1);
        trigger("mnuEditItem", 3); // Bearbeiten > Löschen on point 1 X
        ASSERT_EQ(measurement::Measurement().PointTable.TextMatrix(1, 1), "");
        measurement::Measurement().Document.Modified = true;
        countModals();
        c.run();
        QCoreApplication::processEvents();
        ASSERT_EQ(m_script->pending(), 0u);
        EXPECT_EQ(m_modalCount, 0) << "an error dialog showed";
        EXPECT_FALSE(errorLogged());
        EXPECT_EQ(child("frmGraphic"), nullptr) << "the old graphic stayed";
        m_modals.reset();
        m_window.reset();
    }
}

// The graphic window's caption names the current file: none after New, the
// chosen one after Save as.
TEST_F(MeasurementReplaced, TheGraphicCaptionFollowsNew)
{
    app::frmApplication& w = load();
    const std::string old = sample("bearing_seat_d40.ovx");
    ASSERT_TRUE(w.Files().OpenFileByName(old));
    w.mnuViewItem_Click(10);
    const QString word = QString::fromStdString(common::GetGraphicText(1));
    EXPECT_EQ(child("frmGraphic")->widget()->windowTitle(), word + QString(10, ' ') + QString::fromStdString(old).toLower());

    m_script->answerInput("3");
    trigger("mnuFileItem", 0);
    platform::GridModel& table = measurement::Measurement().PointTable;
    const char* points[3][2] = {{"10", "0"}, {"-5", "8.6603"}, {"-5", "-8.6603"}};
    for (int row = 1; row <= 3; ++row)
        for (int col = 1; col <= 2; ++col)
            table.SetTextMatrix(row, col, points[row - 1][col - 1]);
    measurement::Measurement().Settings.Plane = "XY";
    w.mnuViewItem_Click(10);
    ASSERT_NE(child("frmGraphic"), nullptr);
    const QString caption = child("frmGraphic")->widget()->windowTitle();
    EXPECT_FALSE(caption.contains("bearing")) << caption.toStdString();
    EXPECT_EQ(caption.trimmed(), word);

    const std::string saved = m_folder.file("Neu.ovx");
    m_script->answerSaveFile(saved);
    trigger("mnuFileItem", 5);
    EXPECT_EQ(child("frmGraphic")->widget()->windowTitle(),
              word + QString(10, ' ') + QString::fromStdString(saved).toLower());
}

} // namespace
