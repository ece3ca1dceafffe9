// The property dialogs clicked through: each dialog on its own with a state
// from its Get transfer, and Edit > Properties on the main window with the
// dialog answered while it is shown modally.
#include "designer_fixture.h"

#include "button_control/ctlKELVA_Btn_09.h"
#include "common/app_context.h"
#include "designer/qt/frmOptionDialogs.h"
#include "designer/qt/property_windows.h"
#include "platform/emf/player/picture.h"
#include "platform/os/program_folder.h"
#include "platform/qt/font_dialog.h"
#include "platform/qt/grid_widget.h"
#include "platform/qt/modal_qt.h"
#include "platform/tests/scratch_folder.h"
#include "platform/testing/test_queue.h"
#include "platform/testing/window_input.h"
#include "platform/units.h"
#include "preview_control/PrintPreviewEmf.h"
#include "sample_value_report.h"
#include "templates/slz_writer.h"

#include <QCheckBox>
#include <QFontComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <QBuffer>
#include <QImage>
#include <QProcess>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>

using namespace designer;
using platform::DialogKind;
using templates::BandId;
using templates::ElementKind;

namespace {

// Check boxes and options take a click on their box or caption only: near the left edge.
void Click(QWidget* w)
{
    const bool box = qobject_cast<QAbstractButton*>(w) != nullptr;
    QTest::mouseClick(w, Qt::LeftButton, {}, box ? QPoint(6, w->height() / 2) : w->rect().center());
}

void Type(QLineEdit* e, const QString& text)
{
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
}

class PropertyDialogTest : public DesignerWindowTest {
protected:
    // Shows a dialog without a modal loop.
    template <class D>
    D& open(std::unique_ptr<D>& d)
    {
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        return *d;
    }

    // A copy of the shipped value template, whose table is a "VAR" table,
    // opened from `path` in Design mode.
    RecordingApplication& openValueTemplate(const std::string& path)
    {
        std::filesystem::copy_file(platform::programFolder() + "/Ovalix-Value-Template.slz", path);
        RecordingApplication& w = load();
        m_script.answerOpenFile(path);
        w.mnuFileItem_Click(1);
        EXPECT_EQ(w.Document().CurrentFileName, path);
        w.designer::frmApplication::mnuModeItem_Click(0);
        return w;
    }

    // Number of message boxes asked so far whose text contains `part`.
    int messages(const std::string& part) const
    {
        int n = 0;
        for (const auto& a : m_script.asked())
            if (a.kind == DialogKind::MessageBox && a.text.find(part) != std::string::npos)
                ++n;
        return n;
    }
};

templates::LabelElement RightLabel()
{
    templates::LabelElement e;
    e.Caption = "Summe";
    e.Alignment = 1;
    e.BorderStyle = 1;
    e.FontSize = 12;
    e.FontBold = true;
    e.ForeColor = 0x800000;
    e.BackColor = 0xFFFFFF;
    e.Left = 567;
    e.Top = 567;
    e.Width = 1701;
    e.Height = 340;
    return e;
}

} // namespace

TEST_F(PropertyDialogTest, LabelDialogShowsAndWritesAlignmentBorderAndColours)
{
    auto d = std::make_unique<frmOptionLabel>();
    templates::LabelElement e = RightLabel();
    GetChangeLabel(e, d->Text());
    d->Sync();
    open(d);
    EXPECT_TRUE(d->optAlignmentRight->isChecked());
    EXPECT_FALSE(d->optAlignmentLeft->isChecked());
    EXPECT_TRUE(d->txtLabel->alignment() & Qt::AlignRight);
    EXPECT_TRUE(d->chkBorderStyle->isChecked());
    EXPECT_TRUE(d->txtLabel->hasFrame());
    EXPECT_EQ(d->txtLeft->text(), "10");
    EXPECT_EQ(d->txtWidth->text(), "30");

    // Border off: the preview loses it at once.
    Click(d->chkBorderStyle);
    EXPECT_FALSE(d->txtLabel->hasFrame());

    // The colour button: background only.
    m_script.answerColor(0x00FF00);
    Click(d->btnColor);
    EXPECT_EQ(d->txtLabel->palette().color(QPalette::Base), QColor(0, 255, 0));
    EXPECT_EQ(d->txtLabel->palette().color(QPalette::Text), QColor(0, 0, 128));

    // The font dialog opens with the preview's whole font and colour.
    m_script.answerFont({"Arial", 8, false, true, false, true, 0x0000FF});
    Click(d->btnFont);
    ASSERT_FALSE(m_script.asked().empty());
    const auto& asked = std::get<platform::FontRequest>(m_script.asked().back().request);
    EXPECT_EQ(asked.font.size, 12);
    EXPECT_TRUE(asked.font.bold);
    EXPECT_EQ(asked.font.color, 0x800000u);
    EXPECT_TRUE(d->txtLabel->font().strikeOut());

    d->setResult(QDialog::Rejected);
    Click(d->btnOk);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_FALSE(d->isVisible());
    ASSERT_TRUE(SetChangeLabel(d->Text(), e));
    EXPECT_EQ(e.Alignment, 1);
    EXPECT_EQ(e.BorderStyle, 0);
    EXPECT_EQ(e.BackColor, 0x00FF00);
    EXPECT_EQ(e.ForeColor, 0x0000FF);
    EXPECT_TRUE(e.FontStrikethru);
    EXPECT_EQ(e.Left, 567);
    EXPECT_EQ(e.Caption, "Summe");
}

// The real font dialog, confirmed without a change, leaves "Arial" in the
// label and in the saved bytes, although the machine shows another font for it;
// picking another face writes that face.
TEST_F(PropertyDialogTest, FontDialogKeepsTheStoredFaceName)
{
    platform::QtModalHandler qt;
    platform::ModalHandler* scripted = platform::installModalHandler(&qt);
    struct Restore {
        platform::ModalHandler* h;
        ~Restore() { platform::installModalHandler(h); }
    } restore{scripted};

    auto d = std::make_unique<frmOptionLabel>();
    templates::LabelElement e = RightLabel();
    ASSERT_EQ(e.FontName, "Arial");
    GetChangeLabel(e, d->Text());
    d->Sync();
    open(d);
    QString shownFace;
    auto answerFontDialog = [&](std::function<void(platform::FontColorDialog&)> act) {
        kelva_test::onNextModal<platform::FontColorDialog>([&shownFace, act](platform::FontColorDialog& dialog) {
            shownFace = dialog.face->currentText();
            act(dialog);
            QTest::mouseClick(dialog.ok, Qt::LeftButton);
        });
    };
    answerFontDialog([](platform::FontColorDialog&) {});
    Click(d->btnFont);
    EXPECT_EQ(shownFace, "Arial");
    ASSERT_TRUE(SetChangeLabel(d->Text(), e));
    EXPECT_EQ(e.FontName, "Arial");
    templates::TemplateDocument doc;
    *doc.picDetail.Label.Add(1) = e;
    doc.Counter(BandId::Detail, ElementKind::Label) = 1;
    EXPECT_NE(templates::SlzText(doc, ',').find("\"Arial\""), std::string::npos);

    answerFontDialog([](platform::FontColorDialog& f) { f.face->setCurrentFont(QFont("DejaVu Serif")); });
    Click(d->btnFont);
    ASSERT_TRUE(SetChangeLabel(d->Text(), e));
    EXPECT_EQ(e.FontName, "DejaVu Serif");
}

TEST_F(PropertyDialogTest, TextBoxOkCheckKeepsTheDialogOpen)
{
    AppContext().DecimalSeparator = ",";
    auto d = std::make_unique<frmOptionTextBox>();
    templates::TextBoxElement e;
    e.Width = 1000;
    GetChangeText(e, d->Text());
    d->Sync();
    open(d);
    EXPECT_TRUE(d->txtTextBox->text().isEmpty());
    for (const char* wrong : {"", "abc", "578", "12.5"}) {
        Type(d->txtTop, wrong);
        m_script.answerMessageBox(platform::vbOK, "Bitte Zahlenwert eingeben...");
        d->setResult(QDialog::Rejected);
        Click(d->btnOk);
        EXPECT_TRUE(d->isVisible()) << wrong;
        EXPECT_EQ(d->result(), QDialog::Rejected) << wrong;
        EXPECT_EQ(d->txtTop->text(), QString(wrong)) << "the input is kept";
    }
    EXPECT_EQ(messages("Bitte Zahlenwert eingeben..."), 4);
    Type(d->txtTop, "12,5");
    Click(d->btnOk);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    ASSERT_TRUE(SetChangeText(d->Text(), e));
    EXPECT_EQ(e.Top, 709);
    EXPECT_EQ(e.Text, "");
    AppContext() = ApplicationContext{};
}

TEST_F(PropertyDialogTest, LineDialogKeepsARedOneMillimetreLine)
{
    auto d = std::make_unique<frmOptionLine>();
    templates::LineElement e;
    e.BackColor = 0x0000FF;
    e.BorderStyle = 1;
    e.Width = 2835;
    e.Height = 57;
    GetChangeLine(e, d->Line());
    d->Sync();
    open(d);
    EXPECT_EQ(d->txtHeight->text(), "1");
    EXPECT_EQ(d->picLine->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(d->picLine->frameShape(), QFrame::Box);
    Type(d->txtHeight, "1");
    Click(d->btnOk);
    ASSERT_TRUE(SetChangeLine(d->Line(), e));
    EXPECT_EQ(e.Height, 57);
    EXPECT_EQ(e.BackColor, 0x0000FF);
    EXPECT_EQ(e.BorderStyle, 1);
}

TEST_F(PropertyDialogTest, TableDialogColumnsOnEnterAndVariableColumns)
{
    auto d = std::make_unique<frmOptionTable>();
    templates::TableElement e;
    e.ColWidth = {1200, 900, 1000};
    e.ForeColor = 0xFF0000; // blue
    e.ForeColorFixed = 0xFF0000;
    e.GridLines = 1;
    GetChangeTable(e, d->Table());
    d->Sync();
    open(d);
    EXPECT_EQ(d->vsfTable->Cols(), 3);
    EXPECT_EQ(d->vsfTable->ColWidth(0), 1200);
    EXPECT_TRUE(d->chkShowGridLines->isChecked());
    EXPECT_EQ(d->vsfTable->ForeColor(), 0xFF0000);

    Type(d->txtCols, "5");
    QTest::keyClick(d->txtCols, Qt::Key_Return);
    ASSERT_EQ(d->vsfTable->Cols(), 5);
    for (int col = 0; col < 5; ++col) {
        EXPECT_EQ(d->vsfTable->TextMatrix(0, col), "Col " + std::to_string(col + 1));
        EXPECT_EQ(d->vsfTable->Model().ColAlignment(col), 7);
    }
    EXPECT_TRUE(d->isVisible()) << "Enter in the count field is no OK";

    for (const char* wrong : {"2", "abc"}) {
        m_script.answerMessageBox(platform::vbOK, "Kleinster Wert ist 3");
        Type(d->txtCols, wrong);
        QTest::keyClick(d->txtCols, Qt::Key_Return);
        EXPECT_EQ(d->vsfTable->Cols(), 5) << wrong;
    }
    EXPECT_EQ(messages("Kleinster Wert ist 3"), 2);

    // Grid lines off: body and header at once.
    Click(d->chkShowGridLines);
    EXPECT_EQ(d->vsfTable->GridLines(), 0);
    EXPECT_EQ(d->vsfTable->GridLinesFixed(), 0);

    Type(d->txtCols, "6"); // no Enter: OK takes what the field shows
    Click(d->btnOk);
    EXPECT_EQ(d->vsfTable->Cols(), 6);
    ASSERT_TRUE(SetChangeTable(d->Table(), e));
    EXPECT_EQ(e.Cols(), 6);
    EXPECT_EQ(e.ForeColor, 0xFF0000);
    EXPECT_EQ(e.ForeColorFixed, 0xFF0000);
    EXPECT_EQ(e.GridLines, 0);

    Click(d->chkAnzColsDefByApp);
    EXPECT_EQ(d->vsfTable->Cols(), 1);
    EXPECT_EQ(d->txtCols->text(), "1");
    EXPECT_FALSE(d->txtCols->isEnabled());
    ASSERT_TRUE(SetChangeTable(d->Table(), e));
    EXPECT_EQ(e.Tag, "VAR");
    EXPECT_EQ(e.Cols(), 1);
}

TEST_F(PropertyDialogTest, GraphicDialogSquareRectangleAndFile)
{
    auto d = std::make_unique<frmOptionGraphic>(nullptr);
    templates::GraphicElement e;
    e.Tag = kAppGraphicSquare;
    e.Width = 3402;
    e.Height = 2268;
    std::string error;
    ASSERT_TRUE(GetChangeGraphic(e, d->Graphic(), templates::RecordPicturePath, error));
    d->Sync();
    open(d);
    EXPECT_TRUE(d->chkAppGraphic->isChecked());
    EXPECT_TRUE(d->optAppGraphicQuadrat->isChecked());
    EXPECT_TRUE(d->optAppGraphicQuadrat->isVisible());
    EXPECT_EQ(d->imgPicture->size(), QSize(83, 83)) << "1250 x 1250 twips";
    EXPECT_FALSE(d->btnOpen->isEnabled());
    EXPECT_EQ(d->txtWidth->text(), "40");
    EXPECT_EQ(d->txtHeight->text(), "40");

    Click(d->optAppGraphicRechteck);
    EXPECT_EQ(d->imgPicture->size(), QSize(167, 83));
    Type(d->txtWidth, "60");
    Type(d->txtHeight, "40");
    Click(d->optAppGraphicQuadrat);
    EXPECT_EQ(d->txtWidth->text(), "40");
    Type(d->txtWidth, "40");
    Type(d->txtHeight, "60");
    Click(d->optAppGraphicRechteck);
    Click(d->optAppGraphicQuadrat);
    EXPECT_EQ(d->txtHeight->text(), "40");

    // Unchecked: options hidden, the file button back.
    Click(d->chkAppGraphic);
    EXPECT_FALSE(d->optAppGraphicQuadrat->isVisible());
    EXPECT_TRUE(d->btnOpen->isEnabled());

    // (A file that is no picture is refused: APictureThatWillNotLoadIsRefusedByName.)
    const std::string file = m_folder.file("bild.emf");
    std::filesystem::copy_file(platform::programFolder() + "/ApplicationGraphic.emf", file);
    m_script.answerOpenFile(file);
    Click(d->btnOpen);
    const auto& request = std::get<platform::FileDialogRequest>(m_script.asked().back().request);
    EXPECT_EQ(request.filter, "Unterstützte Grafik Formate (*.bmp; *.wmf; *.emf) |*.bmp; *.wmf; *.emf");
    EXPECT_EQ(request.flags, platform::OFN_FILEMUSTEXIST | platform::OFN_PATHMUSTEXIST);
    m_script.cancel(DialogKind::OpenFile);
    Click(d->btnOpen);
    EXPECT_EQ(d->Graphic().FileName, file) << "a cancelled file dialog keeps the name";
    Click(d->btnOk);
    ASSERT_TRUE(SetChangeGraphic(d->Graphic(), e, templates::RecordPicturePath));
    EXPECT_EQ(e.Tag, file);

    // Checked again without an option: the message, the dialog stays.
    Click(d->chkAppGraphic);
    d->Graphic().shape = GraphicDialogState::Shape::None;
    d->Sync();
    d->show();
    m_script.answerMessageBox(platform::vbOK, "Bitte wählen Sie zwischen quadratischer od. rechteckiger Darstellung.");
    d->setResult(QDialog::Rejected);
    Click(d->btnOk);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Rejected);
}

TEST_F(PropertyDialogTest, AnEmptyTagOpensAnEmptyPreview)
{
    auto d = std::make_unique<frmOptionGraphic>(nullptr);
    templates::GraphicElement e;
    std::string error;
    ASSERT_TRUE(GetChangeGraphic(e, d->Graphic(), templates::RecordPicturePath, error));
    d->Sync();
    open(d);
    EXPECT_TRUE(d->imgPicture->pixmap().isNull());
    EXPECT_FALSE(d->chkAppGraphic->isChecked());
    EXPECT_FALSE(d->optAppGraphicQuadrat->isVisible());
    Click(d->btnOk);
    ASSERT_TRUE(SetChangeGraphic(d->Graphic(), e, templates::RecordPicturePath));
    EXPECT_EQ(e.Tag, "");
}

// ---- through the main window ------------------------------------------------------------------

namespace {

// Runs `answer` on the property dialog of `kind` once it is shown modally.
void WhenShown(RecordingApplication& w, PropertyKind kind, std::function<void(OptionDialog&)> answer)
{
    kelva_test::onNextModal<OptionDialog>([&w, kind, answer](OptionDialog& d) {
        ASSERT_EQ(&d, w.Properties() ? w.Properties()->Window(kind) : nullptr) << "another kind's dialog";
        answer(d);
    });
}

void PressOn(QWidget* band, QPoint at)
{
    QTest::mousePress(band, Qt::LeftButton, {}, at);
    QTest::mouseRelease(band, Qt::LeftButton, {}, at);
}

// Edit > Properties on the sample's table, `act` done in its dialog before OK.
void EditTable(RecordingApplication& w, QWidget* table, const std::function<void(frmOptionTable&)>& act)
{
    WhenShown(w, PropertyKind::Table, [&act](OptionDialog& d) {
        auto& t = static_cast<frmOptionTable&>(d);
        act(t);
        Click(t.btnOk);
    });
    PressOn(table, {3, 3});
    w.designer::frmApplication::mnuEditItem_Click(0);
}

// Saves and finds the column widths in the file, as its table writes them.
void ExpectSavedWidths(RecordingApplication& w, const std::string& path, const std::vector<std::int32_t>& widths)
{
    ASSERT_TRUE(w.Files().Save());
    std::string line;
    for (const std::int32_t width : widths)
        line += std::to_string(width) + ",";
    EXPECT_NE(platform::test::readWholeFile(path).find("\r\n" + line + "END\r\n"), std::string::npos)
        << "the widths in the file";
}

// Pixels not white in column `x` of a table's grab, down its first 150 rows:
// a grid line down the body inks (nearly) all of them.
int Inked(const QImage& page, int x)
{
    int n = 0;
    for (int y = 0; y < 150; ++y)
        n += page.pixel(x, y) != qRgb(255, 255, 255);
    return n;
}

// The designer's page of a table: a grid line down the body at the left
// edge of every column but the first. The last column's left edge (pixels).
int ExpectLinesAtColumnEdges(const QImage& page, const std::vector<std::int32_t>& widths)
{
    int left = 0;
    for (std::size_t col = 0; col + 1 < widths.size(); ++col) {
        left += platform::units::TwipsToPixels(widths[col]);
        EXPECT_GT(Inked(page, left - 1), 140) << "the line left of column " << col + 2;
    }
    return left;
}

} // namespace

TEST_F(PropertyDialogTest, FootBandHeightAndGridThroughEditProperties)
{
    RecordingApplication& w = load();
    w.designer::frmApplication::mnuModeItem_Click(0);
    const float detailBefore = w.Limits().MaxHeightDetail;
    const float footBefore = w.Document().picFoot.Height;
    PressOn(w.picFoot, {40, 5});
    ASSERT_TRUE(w.Layout().Editor().SelectedControl());
    ASSERT_EQ(w.Layout().Editor().SelectedControl()->Name(), "picFoot");

    WhenShown(w, PropertyKind::Foot, [](OptionDialog& d) {
        auto& band = static_cast<frmOptionFoot&>(d);
        EXPECT_FALSE(band.chkShowGrid->isChecked());
        Type(band.txtHeight, "30");
        Click(band.chkShowGrid);
        Click(band.btnOk);
    });
    w.SetModified(false);
    w.designer::frmApplication::mnuEditItem_Click(0);
    EXPECT_EQ(w.Document().picFoot.Height, 1701);
    EXPECT_NEAR(w.Limits().MaxHeightDetail, detailBefore - (1701 - footBefore), 1);
    EXPECT_EQ(BandGridFlag(w.picFoot), "1");
    EXPECT_TRUE(w.IsModified());
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(w.Layout().Editor().Handle(2, i).Visible);
    // The grid shows behind the band: the pattern's dot and white.
    const QImage shot = w.picFoot->grab().toImage();
    kelva_test::keepScreenshot(shot, "band_grid.png");
    int dark = 0;
    for (int x = 8; x < 72; ++x)
        for (int y = 8; y < 24; ++y)
            dark += shot.pixelColor(x, y).lightness() < 128;
    EXPECT_GE(dark, 8) << "one dot per 8 x 8 cell";

    // A new template keeps the grid: it belongs to the page view, not the template.
    w.SetModified(false);
    w.mnuFileItem_Click(0);
    EXPECT_EQ(BandGridFlag(w.picFoot), "1");
    EXPECT_EQ(w.picFoot->palette().brush(QPalette::Window).style(), Qt::TexturePattern);

    // Opened again the box is checked; unchecked and OK removes the grid.
    WhenShown(w, PropertyKind::Foot, [](OptionDialog& d) {
        auto& band = static_cast<frmOptionFoot&>(d);
        EXPECT_TRUE(band.chkShowGrid->isChecked());
        Click(band.chkShowGrid);
        Click(band.btnOk);
    });
    PressOn(w.picFoot, {40, 5});
    w.designer::frmApplication::mnuEditItem_Click(0);
    EXPECT_EQ(BandGridFlag(w.picFoot), "0");
}

TEST_F(PropertyDialogTest, HeadBandRefusesSixHundredMillimetres)
{
    RecordingApplication& w = load();
    w.designer::frmApplication::mnuModeItem_Click(0);
    PressOn(w.picHead, {40, 5});
    ASSERT_EQ(w.Layout().Editor().SelectedControl()->Name(), "picHead");
    m_script.answerMessageBox(platform::vbOK, "Bitte Zahlenwert eingeben...");
    WhenShown(w, PropertyKind::Head, [](OptionDialog& d) {
        EXPECT_EQ(d.txtHeight->text(), "26");
        Type(d.txtHeight, "600");
        Click(d.btnOk);
        EXPECT_TRUE(d.isVisible());
        Click(d.btnCancel);
    });
    w.designer::frmApplication::mnuEditItem_Click(0);
    EXPECT_EQ(w.Document().picHead.Height, 1500);
    EXPECT_EQ(messages("Bitte Zahlenwert eingeben..."), 1);
    EXPECT_FALSE(w.Properties()->Window(PropertyKind::Head)) << "Cancel unloads the window";
}

// 400 mm of head on A4 leaves the detail band no room: the dialog names the
// largest height that fits and stays open; the foot dialog does the same, and
// a height that fits passes.
TEST_F(PropertyDialogTest, BandHeightsThatLeaveNoRoomAreRefused)
{
    RecordingApplication& w = load();
    w.designer::frmApplication::mnuModeItem_Click(0);
    const auto headRoom = w.View().MaxBandHeight(w.Document(), true);
    ASSERT_TRUE(headRoom);
    const std::string largest = "Größter Wert ist " + std::to_string(LargestMillimetres(*headRoom));
    EXPECT_EQ(largest, "Größter Wert ist 288") << "A4 less the 500-twip foot";
    PressOn(w.picHead, {40, 5});
    ASSERT_EQ(w.Layout().Editor().SelectedControl()->Name(), "picHead");
    m_script.answerMessageBox(platform::vbOK, largest);
    bool stayedOpen = false;
    WhenShown(w, PropertyKind::Head, [&](OptionDialog& d) {
        Type(d.txtHeight, "400");
        Click(d.btnOk);
        stayedOpen = d.isVisible();
        Type(d.txtHeight, "288");
        Click(d.btnOk);
    });
    w.SetModified(false);
    w.designer::frmApplication::mnuEditItem_Click(0);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(messages(largest), 1);
    EXPECT_EQ(w.Document().picHead.Height, 16330) << "288 mm";
    EXPECT_GE(w.Limits().MaxHeightDetail, 0);
    EXPECT_NEAR(w.Limits().MaxHeightHead + w.Limits().MaxHeightDetail + w.Limits().MaxHeightFoot,
                w.View().PrintableHeight(w.Document()), 1);

    // Now the head fills the page: the foot may not grow at all.
    PressOn(w.picFoot, {40, 16});
    ASSERT_EQ(w.Layout().Editor().SelectedControl()->Name(), "picFoot");
    const float footBefore = w.Document().picFoot.Height;
    const std::string footLargest =
        "Größter Wert ist " + std::to_string(LargestMillimetres(*w.View().MaxBandHeight(w.Document(), false)));
    m_script.answerMessageBox(platform::vbOK, footLargest);
    WhenShown(w, PropertyKind::Foot, [](OptionDialog& d) {
        Type(d.txtHeight, "50");
        Click(d.btnOk);
        EXPECT_TRUE(d.isVisible());
        Click(d.btnCancel);
    });
    w.designer::frmApplication::mnuEditItem_Click(0);
    EXPECT_EQ(messages(footLargest), 1);
    EXPECT_EQ(w.Document().picFoot.Height, footBefore);
}

// The shipped value template on A4 leaves the head band a room of 3527
// twips (62.2 mm, where its handle stops: the detail band below it still
// holds its table, down to 10646 twips) and the foot band 1316 (23.2 mm).
// Each dialog names the value its field shows for a band filling the room,
// takes that value (`height` twips), and refuses anything more, a tenth
// too; opened again it shows it.
class ValueTemplateBandTest : public PropertyDialogTest {
protected:
    void CheckLargestValue(BandId id, PropertyKind kind, QPoint spot, std::int32_t room, const std::string& largest,
                           const std::string& above, float height)
    {
        RecordingApplication& w = openValueTemplate(m_folder.file("werte.slz"));
        ASSERT_EQ(w.View().MaxBandHeight(w.Document(), id == BandId::Head), room);
        QWidget* bandWidget = id == BandId::Head ? w.picHead : w.picFoot;
        const templates::Band& band = w.Document().BandOf(id);

        const std::string message = "Größter Wert ist " + largest;
        // A tenth more still fits the room's twips, but is beyond the value named.
        const std::string fraction = largest + ".1";
        for (int refusal = 0; refusal < 3; ++refusal)
            m_script.answerMessageBox(platform::vbOK, message);
        std::vector<bool> stayedOpen;
        WhenShown(w, kind, [&](OptionDialog& d) {
            for (const std::string& typed : {std::string("300"), above, fraction, largest}) {
                Type(d.txtHeight, QString::fromStdString(typed));
                Click(d.btnOk);
                stayedOpen.push_back(d.isVisible());
            }
            if (d.isVisible())
                Click(d.btnCancel);
        });
        PressOn(bandWidget, spot);
        ASSERT_EQ(w.Layout().Editor().SelectedControl()->Name(), bandWidget->objectName().toStdString());
        w.designer::frmApplication::mnuEditItem_Click(0);
        EXPECT_EQ(stayedOpen, (std::vector<bool>{true, true, true, false}))
            << "300, " << above << ", " << fraction << ", " << largest;
        EXPECT_EQ(messages(message), 3);
        EXPECT_EQ(m_script.pending(), 0u);
        EXPECT_EQ(band.Height, height) << "the band fills its room in whole millimetres";
        EXPECT_LE(band.Height, static_cast<float>(room));
        EXPECT_GE(w.Limits().MaxHeightDetail, designer::DetailElementsBottom(w.Document()));

        QString shown;
        bool closed = false;
        WhenShown(w, kind, [&](OptionDialog& d) {
            shown = d.txtHeight->text();
            Click(d.btnOk);
            closed = !d.isVisible();
        });
        PressOn(bandWidget, spot);
        w.designer::frmApplication::mnuEditItem_Click(0);
        EXPECT_EQ(shown.toStdString(), largest);
        EXPECT_TRUE(closed);
        EXPECT_EQ(band.Height, height);
        EXPECT_EQ(messages("Größter Wert ist"), 3);
    }
};

TEST_F(ValueTemplateBandTest, HeadBandTakesTheLargestValueItNames)
{
    CheckLargestValue(BandId::Head, PropertyKind::Head, {400, 193}, 3527, "62", "63", 3515);
}

TEST_F(ValueTemplateBandTest, FootBandTakesTheLargestValueItNames)
{
    CheckLargestValue(BandId::Foot, PropertyKind::Foot, {100, 28}, 1316, "23", "24", 1304);
}

// The value template with "{COMPANY}" stored half outside the head band
// (Left -300, Top 3000 of 3175 twips) and "{STREET}" wholly below it (Top
// 5670). Both open and save as they are; the label dialog of "{COMPANY}"
// closes with OK while its position stays as shown. A position typed anew
// outside the band (9921.5 × 3175 twips) is refused with the largest or
// smallest value, the focus back on its field, until one inside is typed.
TEST_F(PropertyDialogTest, APositionOutsideTheBandIsRefusedAStoredOneKept)
{
    std::ifstream in(platform::programFolder() + "/Ovalix-Value-Template.slz", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const auto& [from, to] : {std::pair{",0,0,5600,351,\"{COMPANY}\"", ",-300,3000,5600,351,\"{COMPANY}\""},
                                   std::pair{",0,380,5600,216,\"{STREET}\"", ",0,5670,5600,216,\"{STREET}\""}}) {
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, std::string(from).size(), to);
    }
    const std::string path = m_folder.file("aussen.slz");
    std::ofstream(path, std::ios::binary) << text;
    RecordingApplication& w = load();
    m_script.answerOpenFile(path);
    w.mnuFileItem_Click(1);
    ASSERT_EQ(w.Document().CurrentFileName, path);
    w.designer::frmApplication::mnuModeItem_Click(0);
    const templates::LabelElement& company = *w.Document().picHead.Label.Find(1);
    ASSERT_EQ(company.Caption, "{COMPANY}");
    QWidget* widget = w.Layout().ElementWidget({BandId::Head, ElementKind::Label, 1});
    ASSERT_TRUE(widget);
    auto select = [&] {
        PressOn(widget, {40, 3});
        ASSERT_EQ(w.Layout().Editor().SelectedControl()->Name(), "lblLabelHead");
    };

    // OK as shown: no message, the stored place stays.
    select();
    bool closed = false;
    WhenShown(w, PropertyKind::Label, [&](OptionDialog& d) {
        EXPECT_EQ(d.txtLeft->text(), "-5");
        EXPECT_EQ(d.txtTop->text(), "53");
        Click(d.btnOk);
        closed = !d.isVisible();
    });
    w.designer::frmApplication::mnuEditItem_Click(0);
    EXPECT_TRUE(closed);
    EXPECT_EQ(company.Left, -300);
    EXPECT_EQ(company.Top, 3000);
    EXPECT_EQ(messages("Wert ist"), 0);

    struct Attempt {
        const char *left, *top;
        std::string message; // empty: OK closes
        bool leftField;      // the field the focus returns to
    };
    const Attempt attempts[] = {
        {"-5", "100", "Größter Wert ist 55", false}, // 5670 twips
        {"-5", "56", "Größter Wert ist 55", false},  // 3175: on the bottom edge
        {"-5", "55.9", "Größter Wert ist 55", false}, // 3170: no fraction beyond the value named
        {"-3", "30", "Kleinster Wert ist 0", true},
        {"-0.001", "30", "Kleinster Wert ist 0", true},
        {"175", "30", "Größter Wert ist 174", true}, // 9923 twips
        {"174.9", "30", "Größter Wert ist 174", true}, // 9917 twips
        {"5", "30", "", false},
    };
    for (const Attempt& a : attempts)
        if (!a.message.empty())
            m_script.answerMessageBox(platform::vbOK, a.message);
    std::vector<bool> stayedOpen, focused;
    select();
    WhenShown(w, PropertyKind::Label, [&](OptionDialog& d) {
        for (const Attempt& a : attempts) {
            Type(d.txtLeft, a.left);
            Type(d.txtTop, a.top);
            Click(d.btnOk);
            stayedOpen.push_back(d.isVisible());
            if (d.isVisible())
                focused.push_back(d.focusWidget() == (a.leftField ? d.txtLeft : d.txtTop));
        }
        if (d.isVisible())
            Click(d.btnCancel);
    });
    w.designer::frmApplication::mnuEditItem_Click(0);
    EXPECT_EQ(stayedOpen, (std::vector<bool>{true, true, true, true, true, true, true, false}));
    EXPECT_EQ(focused, (std::vector<bool>(7, true)));
    EXPECT_EQ(messages("Größter Wert ist 55"), 3);
    EXPECT_EQ(messages("Kleinster Wert ist 0"), 2);
    EXPECT_EQ(messages("Größter Wert ist 174"), 2);
    EXPECT_EQ(m_script.pending(), 0u);
    EXPECT_EQ(company.Left, 284);
    EXPECT_EQ(company.Top, 1701);

    ASSERT_TRUE(w.Files().Save());
    std::ifstream saved(path, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_NE(file.find(",284,1701,5600,351,\"{COMPANY}\""), std::string::npos);
    EXPECT_NE(file.find(",0,5670,5600,216,\"{STREET}\""), std::string::npos) << "saved as it stood";
}

TEST_F(PropertyDialogTest, CancelLeavesTheLabelOkWritesIt)
{
    RecordingApplication& w = load();
    auto* e = w.Document().picDetail.Label.Add(1);
    *e = RightLabel();
    e->Visible = true;
    w.Document().Counter(BandId::Detail, ElementKind::Label) = 1;
    w.Layout().Rebuild();
    w.Layout().Refresh();
    w.designer::frmApplication::mnuModeItem_Click(0);
    QWidget* widget = w.Layout().ElementWidget({BandId::Detail, ElementKind::Label, 1});
    ASSERT_TRUE(widget);
    PressOn(widget, {3, 3});
    ASSERT_EQ(w.Layout().Editor().SelectedControl()->Name(), "lblLabelDetail");
    const templates::LabelElement before = *e;

    WhenShown(w, PropertyKind::Label, [](OptionDialog& d) {
        auto& label = static_cast<frmOptionLabel&>(d);
        Type(label.txtLabel, "Anders");
        Click(label.optAlignmentLeft);
        Click(label.btnCancel);
    });
    w.SetModified(false);
    w.designer::frmApplication::mnuEditItem_Click(0);
    EXPECT_EQ(*e, before);
    EXPECT_FALSE(w.IsModified());

    WhenShown(w, PropertyKind::Label, [](OptionDialog& d) {
        auto& label = static_cast<frmOptionLabel&>(d);
        EXPECT_EQ(label.txtLabel->text(), "Summe") << "a fresh window after Cancel";
        Type(label.txtLabel, "Gesamt");
        Type(label.txtLeft, "20");
        Click(label.btnOk);
    });
    PressOn(widget, {3, 3});
    w.designer::frmApplication::mnuEditItem_Click(0);
    EXPECT_EQ(e->Caption, "Gesamt");
    EXPECT_EQ(e->Left, 1134);
    EXPECT_EQ(e->Alignment, 1);
    EXPECT_TRUE(w.IsModified());
    EXPECT_NEAR(widget->x(), 1134 / 15, 1) << "the page shows the new place";
}

// The sample's table through Edit > Properties: "Spalten variabel" cleared
// and a count typed without Enter. OK takes the count the field shows, or
// names the smallest and keeps the dialog open; the saved file says so.
TEST_F(PropertyDialogTest, TableOkTakesTheCountTypedWithoutEnter)
{
    const std::string path = m_folder.file("table.slz");
    RecordingApplication& w = openValueTemplate(path);
    const templates::TableElement& table = *w.Document().vsfTableDetail.Find(1);
    ASSERT_EQ(table.Tag, "VAR");
    QWidget* widget = w.Layout().ElementWidget({BandId::Detail, ElementKind::Table, 1});
    ASSERT_TRUE(widget);

    struct Case {
        const char* typed;
        int cols; // 0: refused
    };
    for (const Case c : {Case{"2", 0}, Case{"abc", 0}, Case{"5", 5}, Case{"4", 4}}) {
        SCOPED_TRACE(c.typed);
        const int before = table.Cols();
        const int refusals = messages("Kleinster Wert ist 3");
        if (!c.cols)
            m_script.answerMessageBox(platform::vbOK, "Kleinster Wert ist 3");
        bool stayedOpen = false;
        WhenShown(w, PropertyKind::Table, [&](OptionDialog& d) {
            auto& t = static_cast<frmOptionTable&>(d);
            if (t.chkAnzColsDefByApp->isChecked())
                Click(t.chkAnzColsDefByApp);
            ASSERT_TRUE(t.txtCols->isEnabled());
            Type(t.txtCols, c.typed);
            Click(t.btnOk);
            stayedOpen = t.isVisible();
            if (stayedOpen)
                Click(t.btnCancel);
        });
        PressOn(widget, {3, 3});
        w.designer::frmApplication::mnuEditItem_Click(0);
        EXPECT_EQ(stayedOpen, c.cols == 0);
        EXPECT_EQ(messages("Kleinster Wert ist 3"), refusals + (c.cols == 0 ? 1 : 0));
        ASSERT_EQ(table.Cols(), c.cols ? c.cols : before);
        if (!c.cols)
            continue;
        EXPECT_EQ(table.Tag, "FIX");
        ASSERT_EQ(table.HeaderCells.size(), static_cast<std::size_t>(table.Cols()));
        for (int col = 0; col < c.cols; ++col)
            EXPECT_EQ(table.HeaderCells[static_cast<std::size_t>(col)], "Col " + std::to_string(col + 1));
        ASSERT_TRUE(w.Files().Save());
        EXPECT_NE(platform::test::readWholeFile(path).find(",\"FIX\"\r\n " + std::to_string(c.cols) + " \r\n"), std::string::npos)
            << "the count in the file";
    }
}

// The sample's "VAR" table stores three columns of 3307 twips. OK on the
// untouched dialog keeps them, in the document, in the saved file and on the
// page; a change the user makes applies, the stored widths kept around it.
TEST_F(PropertyDialogTest, AnUntouchedVarTableKeepsItsStoredWidths)
{
    const std::string path = m_folder.file("table.slz");
    RecordingApplication& w = openValueTemplate(path);
    const templates::TableElement& table = *w.Document().vsfTableDetail.Find(1);
    ASSERT_EQ(table.Tag, "VAR");
    ASSERT_EQ(table.ColWidth, (std::vector<std::int32_t>{3307, 3307, 3307}));
    QWidget* widget = w.Layout().ElementWidget({BandId::Detail, ElementKind::Table, 1});
    ASSERT_TRUE(widget);

    struct Case {
        const char* change;
        std::function<void(frmOptionTable&)> act;
        std::vector<std::int32_t> widths;
        const char* tag;
        std::int16_t border;
    };
    const Case cases[] = {
        {"untouched", [](frmOptionTable&) {}, {3307, 3307, 3307}, "VAR", 1},
        {"border off", [](frmOptionTable& t) { Click(t.chkBorderStyle); }, {3307, 3307, 3307}, "VAR", 0},
        // Two default columns more would leave the table: its width is shared out.
        {"five designed columns",
         [](frmOptionTable& t) {
             Click(t.chkAnzColsDefByApp);
             Type(t.txtCols, "5");
             QTest::keyClick(t.txtCols, Qt::Key_Return);
         },
         {1984, 1984, 1984, 1984, 1985},
         "FIX",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        EditTable(w, widget, [&c](frmOptionTable& t) {
            EXPECT_EQ(t.vsfTable->ColWidth(0), 3307) << "the preview shows the stored width";
            c.act(t);
        });
        EXPECT_EQ(table.ColWidth, c.widths);
        EXPECT_EQ(table.Tag, c.tag);
        EXPECT_EQ(table.BorderStyle, c.border);
        ExpectSavedWidths(w, path, c.widths);

        // The page draws the first column as wide as written: its grid line
        // runs down the body at its width, none at a 1000-twip column's edge.
        const QImage page = widget->grab().toImage();
        EXPECT_GT(Inked(page, platform::units::TwipsToPixels(c.widths.front()) - 1), 140);
        EXPECT_LT(Inked(page, platform::units::TwipsToPixels(1000) - 1), 75);
    }
}

namespace {

// Drags the right border of preview column `col` by `dx` pixels with the
// mouse, then `back` pixels back before letting go.
void DragColumnBorder(platform::GridWidget* grid, int col, int dx, int back = 0)
{
    QHeaderView* header = grid->horizontalHeader();
    ASSERT_TRUE(header->isVisible());
    grid->scrollTo(grid->model()->index(0, col));
    const int y = header->height() / 2;
    const QPoint from(header->sectionViewportPosition(col) + header->sectionSize(col) - 1, y);
    QPoint to = from + QPoint(dx, 0);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(header->viewport(), to);
    if (back) {
        to -= QPoint(back, 0);
        QTest::mouseMove(header->viewport(), to);
    }
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, to);
}

// Designed columns instead of the program's: the count typed, with Enter or not.
std::function<void(frmOptionTable&)> DesignedColumns(const char* count, bool enter)
{
    return [count, enter](frmOptionTable& t) {
        Click(t.chkAnzColsDefByApp);
        Type(t.txtCols, count);
        if (enter)
            QTest::keyClick(t.txtCols, Qt::Key_Return);
    };
}

} // namespace

namespace {

// Where the value report (Ovalix's) draws the lines down its table of three
// columns, in twips from the table's left edge: the frame at both edges of
// the table and a line between two columns, at the stored widths of a "FIX"
// table and at the table's width shared out for a "VAR" one.
std::vector<std::int32_t> PrintedLines(const templates::TableElement& table)
{
    std::vector<std::int32_t> lines{0};
    for (std::size_t col = 0; col < 2; ++col)
        lines.push_back(table.Tag == "VAR" ? table.Width * static_cast<std::int32_t>(col + 1) / 3
                                           : lines.back() + table.ColWidth.at(col));
    lines.push_back(table.Width);
    return lines;
}

// Prints Ovalix's value report of the shipped sample measurement with the
// template at `path`, as the program prints it directly: its pages through
// the preview control, the printer dialog answered with the test queue and
// page 1. The PDF the queue wrote; empty when none came.
std::string PrintValueReport(platform::ScriptedModal& script, const std::string& path)
{
    struct ThroughTheControl : report::PreviewHandOff {
        void Preview(std::int16_t, const std::vector<std::string>&) override { ADD_FAILURE() << "no preview asked"; }
        void PrintDirect(std::int16_t count, const std::vector<std::string>& files, std::int16_t from, std::int16_t to,
                         bool dialog) override
        {
            printed = control.PrintDirect(count, files, from, to, QVariant(dialog));
        }
        lumo::PrintPreviewEmf control;
        lumo::LumoResult printed;
    } handOff;
    kelva_test::QueueSession queue;
    platform::PrinterSettings printer;
    printer.printerName = kelva_test::kTestQueue;
    printer.fromPage = printer.toPage = 1;
    script.answerPrinter(printer);
    const report::ComposeResult composed = designer_test::SampleValueReport(path, true, handOff);
    EXPECT_TRUE(composed.ok) << composed.message;
    EXPECT_TRUE(handOff.printed.ok()) << handOff.printed.message;
    const std::vector<std::string> pdfs = queue.WaitForPdfs(1);
    return pdfs.empty() ? std::string() : pdfs.front();
}

// Page 1 of a PDF in grey at `dpi` (poppler's pdftoppm).
QImage RenderPdf(const std::string& pdf, const std::string& prefix, int dpi)
{
    QProcess ppm;
    ppm.start("pdftoppm", {"-gray", "-r", QString::number(dpi), "-f", "1", "-l", "1", "-singlefile",
                           QString::fromStdString(pdf), QString::fromStdString(prefix)});
    if (!ppm.waitForFinished(30000) || ppm.exitCode() != 0)
        return {};
    return QImage(QString::fromStdString(prefix) + ".pgm");
}

// The x (pixels, a line's middle) of every line that runs down the page
// through all rows from y0 to y1: the grid lines down a table's body.
std::vector<double> LinesDown(const QImage& page, int y0, int y1)
{
    std::vector<double> lines;
    int first = -1;
    for (int x = 0; x <= page.width(); ++x) {
        bool down = x < page.width();
        for (int y = y0; down && y <= y1; ++y)
            down = qGray(page.pixel(x, y)) < 230; // the grid's lines are light grey
        if (down && first < 0)
            first = x;
        if (!down && first >= 0) {
            lines.push_back((first + x - 1) / 2.0);
            first = -1;
        }
    }
    return lines;
}

// Prints the value report with the template at `path` (its table `table`)
// and finds on the page a line at every column's edge of the table, none
// past it, and the Y column's heading in the third column.
void ExpectPrintedColumns(platform::ScriptedModal& script, const std::string& path,
                          const templates::TableElement& table, const std::string& scratch)
{
    const std::string pdf = PrintValueReport(script, path);
    ASSERT_FALSE(pdf.empty()) << "the queue wrote no PDF";
    constexpr int dpi = 150;
    const QImage printed = RenderPdf(pdf, scratch, dpi);
    ASSERT_FALSE(printed.isNull()) << pdf;
    const auto pixels = [](double points) { return points * dpi / 72.0; };
    // Below the heading's row, down the first body rows.
    const kelva_test::WordBox heading = kelva_test::FindWord(pdf, "Punkt");
    ASSERT_TRUE(heading.found) << pdf;
    const int top = static_cast<int>(pixels(heading.yMax)) + 6;
    const std::vector<double> lines = LinesDown(printed, top, top + static_cast<int>(pixels(36)));
    const std::vector<std::int32_t> edges = PrintedLines(table);
    ASSERT_EQ(lines.size(), edges.size()) << "a line at every column's edge and none beyond";
    const auto at = [&](std::int32_t twips) { return lines.front() + twips / 1440.0 * dpi; };
    for (std::size_t k = 0; k < edges.size(); ++k)
        EXPECT_NEAR(lines[k], at(edges[k]), 2.0) << "the line at " << edges[k] << " twips";
    const kelva_test::WordBox y = kelva_test::FindWord(pdf, "Y");
    ASSERT_TRUE(y.found) << "the Y column is printed";
    EXPECT_GT(pixels(y.xMin), at(edges[2])) << "its heading in the third column";
    EXPECT_LT(pixels(y.xMax), at(edges[3]));
}

} // namespace

// Each case on a fresh copy of the sample, whose 9921-twip "VAR" table
// stores three columns of 3307 twips. A new column count keeps every column
// inside the table; a border dragged in the preview is the width OK writes,
// a border dragged wider takes its twips from the columns on its right, the
// last border stops at the table's edge, and a table made narrower fits its
// columns to it. OK writes columns that all lie inside the table, and so do
// the saved file, the designer's page and the value report printed with the
// template, whose Y column (the third) is there between lines at the edges
// written.
TEST_F(PropertyDialogTest, TableColumnsStayInsideAndADraggedWidthIsWritten)
{
    const auto designed = [](frmOptionTable& t) { Click(t.chkAnzColsDefByApp); };
    struct Case {
        const char* change;
        std::function<void(frmOptionTable&)> act;
        std::vector<std::int32_t> widths;
        const char* tag;
        std::int32_t width = 9921;
    };
    const Case cases[] = {
        {"untouched", [](frmOptionTable&) {}, {3307, 3307, 3307}, "VAR"},
        // 3 x 3307 fill the table: four columns share its width out.
        {"four columns", DesignedColumns("4", true), {2480, 2480, 2480, 2481}, "FIX"},
        {"four columns without Enter", DesignedColumns("4", false), {2480, 2480, 2480, 2481}, "FIX"},
        // 220 pixels less 60: 160 pixels of 15 twips.
        {"first border dragged",
         [](frmOptionTable& t) {
             DragColumnBorder(t.vsfTable, 0, -60);
             EXPECT_EQ(t.vsfTable->columnWidth(0), 160) << "the preview shows the drag";
         },
         {2400, 3307, 3307},
         "VAR"},
        // Room is left beside a column dragged narrower: the new column gets
        // the default width, the dragged one stays.
        {"first border dragged, then four columns",
         [](frmOptionTable& t) {
             DragColumnBorder(t.vsfTable, 0, -120);
             DesignedColumns("4", true)(t);
         },
         {1500, 3307, 3307, templates::kDefaultColWidth},
         "FIX"},
        // 220 pixels and 60 more: 4200 twips, 893 of them from the second column.
        {"first border 60 px wider",
         [](frmOptionTable& t) {
             DragColumnBorder(t.vsfTable, 0, 60);
             EXPECT_EQ(t.vsfTable->columnWidth(0), 280) << "the preview shows the drag";
             EXPECT_EQ(t.vsfTable->columnWidth(1), 161) << "and the second column giving way";
         },
         {4200, 2414, 3307},
         "VAR"},
        {"designed columns, first border 60 px wider",
         [&designed](frmOptionTable& t) {
             designed(t);
             DragColumnBorder(t.vsfTable, 0, 60);
         },
         {4200, 2414, 3307},
         "FIX"},
        // Out by 60 pixels and 30 back: the second column gets back what it gave.
        {"first border 60 px wider and 30 back",
         [&designed](frmOptionTable& t) {
             designed(t);
             DragColumnBorder(t.vsfTable, 0, 60, 30);
         },
         {3750, 2864, 3307},
         "FIX"},
        // Four columns fill the table: 165 pixels and 60 more, 895 twips from
        // the second; the last border has no room to go right.
        {"four columns, first border 60 px wider, last border right",
         [](frmOptionTable& t) {
             DesignedColumns("4", true)(t);
             DragColumnBorder(t.vsfTable, 0, 60);
             DragColumnBorder(t.vsfTable, 3, 80);
             EXPECT_EQ(t.vsfTable->columnWidth(3), 165) << "the last border stays at the table's edge";
         },
         {3375, 1585, 2480, 2481},
         "FIX"},
        // 100 pixels right would be 4800 twips: the edge stops it at 4214.
        {"first border 60 px narrower, last border 100 px right",
         [&designed](frmOptionTable& t) {
             designed(t);
             DragColumnBorder(t.vsfTable, 0, -60);
             DragColumnBorder(t.vsfTable, 2, 100);
             EXPECT_EQ(t.vsfTable->columnWidth(2), 281) << "the last border stops at the table's edge";
         },
         {2400, 3307, 4214},
         "FIX"},
        // Breite 175 to 100 mm: 5670 twips shared out.
        {"a narrower table",
         [&designed](frmOptionTable& t) {
             designed(t);
             Type(t.txtWidth, "100");
         },
         {1890, 1890, 1890},
         "FIX",
         5670},
    };
    const std::string queueMissing = kelva_test::TestQueueUnavailable();
    int copy = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        const std::string path = m_folder.file("table" + std::to_string(++copy) + ".slz");
        RecordingApplication& w = openValueTemplate(path);
        const templates::TableElement& table = *w.Document().vsfTableDetail.Find(1);
        ASSERT_EQ(table.ColWidth, (std::vector<std::int32_t>{3307, 3307, 3307}));
        ASSERT_EQ(table.Width, 9921);
        QWidget* widget = w.Layout().ElementWidget({BandId::Detail, ElementKind::Table, 1});
        ASSERT_TRUE(widget);
        EditTable(w, widget, c.act);
        EXPECT_EQ(table.ColWidth, c.widths);
        EXPECT_EQ(table.Tag, c.tag);
        EXPECT_EQ(table.Width, c.width);
        std::int32_t sum = 0;
        for (const std::int32_t width : table.ColWidth)
            sum += width;
        EXPECT_LE(sum, table.Width) << "every column inside the table";
        ExpectSavedWidths(w, path, c.widths);

        // The designer's page: the last column's right edge on the table.
        const QImage page = widget->grab().toImage();
        EXPECT_LE(ExpectLinesAtColumnEdges(page, c.widths) + platform::units::TwipsToPixels(c.widths.back()),
                  page.width());

        if (!queueMissing.empty())
            continue;
        ExpectPrintedColumns(m_script, path, table, m_folder.file("printed" + std::to_string(copy)));
    }
    if (!queueMissing.empty())
        GTEST_SKIP() << "not printed: " << queueMissing;
}

// Designed columns on the sample's 9921-twip table, the counts typed one
// after another, each with Enter. A count whose columns could not each be
// 10 mm (567 twips) wide in the table is refused with the greatest that can
// (17) and the preview keeps its columns; OK writes columns that each hold a
// value, in the document, the saved file and on the designer's page.
TEST_F(PropertyDialogTest, AColumnCountTooLargeForTheTableIsRefusedWithTheGreatest)
{
    const auto seventeen = [] {
        std::vector<std::int32_t> widths(17, 583);
        std::fill(widths.begin() + 7, widths.end(), 584); // 9921 shared out
        return widths;
    }();
    struct Case {
        const char* name;
        std::vector<const char*> counts;
        int refused; // of "Größter Wert ist 17"
        std::vector<std::int32_t> widths;
    };
    const Case cases[] = {
        {"999, then 4", {"999", "4"}, 1, {2480, 2480, 2480, 2481}},
        {"18, then 17", {"18", "17"}, 1, seventeen},
        {"17, then 4", {"17", "4"}, 0, {583, 583, 583, 583}},
        {"32767, then 3", {"32767", "3"}, 1, {3307, 3307, 3307}},
    };
    int copy = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = m_folder.file("counts" + std::to_string(++copy) + ".slz");
        RecordingApplication& w = openValueTemplate(path);
        const templates::TableElement& table = *w.Document().vsfTableDetail.Find(1);
        ASSERT_EQ(table.Width, 9921);
        QWidget* widget = w.Layout().ElementWidget({BandId::Detail, ElementKind::Table, 1});
        ASSERT_TRUE(widget);
        const int before = messages("Größter Wert ist 17");
        for (int i = 0; i < c.refused; ++i)
            m_script.answerMessageBox(platform::vbOK, "Größter Wert ist 17");
        EditTable(w, widget, [&c](frmOptionTable& t) {
            Click(t.chkAnzColsDefByApp);
            for (const char* count : c.counts) {
                const int shown = t.vsfTable->Cols();
                Type(t.txtCols, count);
                QTest::keyClick(t.txtCols, Qt::Key_Return);
                if (std::atoi(count) > 17) {
                    EXPECT_EQ(t.vsfTable->Cols(), shown) << "the preview keeps its columns";
                }
            }
        });
        EXPECT_EQ(messages("Größter Wert ist 17") - before, c.refused);
        EXPECT_EQ(table.ColWidth, c.widths);
        std::int32_t sum = 0;
        for (const std::int32_t width : table.ColWidth) {
            EXPECT_GE(width, kNarrowestColWidth);
            sum += width;
        }
        EXPECT_LE(sum, table.Width);
        ExpectSavedWidths(w, path, c.widths);

        ExpectLinesAtColumnEdges(widget->grab().toImage(), c.widths);
    }
}

// A picture the program will not load, chosen in the picture dialog, is
// refused with a message naming the file: the earlier file and its picture
// stay, and OK writes them, not the refused one.
TEST_F(PropertyDialogTest, APictureThatWillNotLoadIsRefusedByName)
{
    // A JPEG that announces 8000 x 8000 pixels: past what a picture may hold.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImage small(16, 16, QImage::Format_RGB32);
        small.fill(Qt::red);
        ASSERT_TRUE(small.save(&buffer, "JPG"));
    }
    const qsizetype sof = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(sof, 0);
    for (int at : {5, 7}) { // height, then width, big-endian
        bytes[sof + at] = char(8000 >> 8);
        bytes[sof + at + 1] = char(8000 & 0xFF);
    }
    const std::string big = m_folder.file("gross.jpg");
    std::ofstream(big, std::ios::binary).write(bytes.constData(), bytes.size());
    const std::string broken = m_folder.file("kaputt.bmp");
    std::ofstream(broken) << "not a picture";
    const std::string good = platform::programFolder() + "/ApplicationGraphic.emf";

    auto d = std::make_unique<frmOptionGraphic>(nullptr);
    templates::GraphicElement e;
    e.Tag = good;
    std::string error;
    ASSERT_TRUE(GetChangeGraphic(e, d->Graphic(), templates::RecordPicturePath, error));
    d->Sync();
    open(d);
    m_script.answerOpenFile(good);
    Click(d->btnOpen);
    ASSERT_EQ(d->Graphic().preview, GraphicDialogState::Preview::File);
    const QImage shown = d->imgPicture->pixmap().toImage();
    ASSERT_FALSE(shown.isNull());

    for (const std::string& refused : {big, broken}) {
        SCOPED_TRACE(refused);
        const int named = messages(refused);
        m_script.answerOpenFile(refused);
        m_script.answerMessageBox(platform::vbOK, refused);
        Click(d->btnOpen);
        EXPECT_EQ(messages(refused), named + 1) << "the message names the file";
        EXPECT_EQ(d->Graphic().FileName, good);
        EXPECT_EQ(d->imgPicture->pixmap().toImage(), shown) << "the preview keeps the earlier picture";
    }
    Click(d->btnOk);
    templates::GraphicElement written;
    ASSERT_TRUE(SetChangeGraphic(d->Graphic(), written, templates::RecordPicturePath));
    EXPECT_EQ(written.Tag, good);
}

// ---- every control there, every text readable ----------------------------------------------------

namespace {

struct DialogSpec {
    std::function<std::unique_ptr<OptionDialog>()> make;
    std::vector<const char*> controls;
    const char* screenshot;
};

const std::vector<const char*> kPosition = {"fraDimension", "lblLeft", "lblTop", "lblWidth", "lblHeight", "lblUnit",
                                            "txtLeft", "txtTop", "txtWidth", "txtHeight"};
const std::vector<const char*> kHeader = {"Picture1", "lblDescriptionHead", "lblDescriptionFoot"};

std::vector<const char*> Join(std::initializer_list<std::vector<const char*>> parts)
{
    std::vector<const char*> all = {"btnOk", "btnCancel"};
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

std::shared_ptr<const platform::emf::Picture> SamplePicture()
{
    auto sample = std::make_shared<platform::emf::Picture>();
    std::string error;
    EXPECT_TRUE(platform::emf::LoadPicture(locations::JoinPath(platform::programFolder(), "ApplicationGraphic.emf"),
                                           *sample, error))
        << error;
    return sample;
}

std::vector<DialogSpec> Specs()
{
    return {
        {[] { return std::make_unique<frmOptionTextBox>(); },
         Join({kPosition, {"txtTextBox", "chkBorderStyle", "optAlignmentLeft", "optAlignmentCentre",
                           "optAlignmentRight", "btnFont", "btnColor"}}),
         "frmOptionTextBox.png"},
        {[] { return std::make_unique<frmOptionLabel>(); },
         Join({kPosition, kHeader, {"imgOptionLabel", "txtLabel", "chkBorderStyle", "optAlignmentLeft",
                                    "optAlignmentCentre", "optAlignmentRight", "btnFont", "btnColor"}}),
         "frmOptionLabel.png"},
        {[] { return std::make_unique<frmOptionLine>(); },
         Join({kPosition, kHeader, {"imgOptionLine", "picLine", "chkBorderStyle", "btnColor"}}), "frmOptionLine.png"},
        {[] { return std::make_unique<frmOptionTable>(); },
         Join({kPosition, kHeader, {"imgOptionTable", "vsfTable", "chkBorderStyle", "chkFixRow", "chkShowGridLines",
                                    "chkAnzColsDefByApp", "txtCols", "lblCols", "btnFont"}}),
         "frmOptionTable.png"},
        {[] { return std::make_unique<frmOptionGraphic>(SamplePicture()); },
         Join({kPosition, kHeader, {"imgOptionGraphic", "imgPicture", "imgSourceApplicationGraphic", "chkBorderStyle",
                                    "chkAppGraphic", "optAppGraphicQuadrat", "optAppGraphicRechteck", "btnOpen"}}),
         "frmOptionGraphic.png"},
        {[] { return std::make_unique<frmOptionHead>(); },
         Join({kHeader, {"imgOptionHead", "chkShowGrid", "fraDimension", "txtHeight", "lblHeight", "lblUnit"}}),
         "frmOptionHead.png"},
        {[] { return std::make_unique<frmOptionFoot>(); },
         Join({kHeader, {"imgOptionFoot", "chkShowGrid", "fraDimension", "txtHeight", "lblHeight", "lblUnit"}}),
         "frmOptionFoot.png"},
        {[] { return std::make_unique<frmOptionDetail>(); }, Join({kHeader, {"imgOptionDetail", "chkShowGrid"}}),
         "frmOptionDetail.png"},
    };
}

// The room a check box or option needs beside its text.
int IndicatorRoom(const QAbstractButton* b)
{
    const bool radio = qobject_cast<const QRadioButton*>(b) != nullptr;
    const QStyle* s = b->style();
    return s->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, b) +
           s->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
}

} // namespace

TEST_F(PropertyDialogTest, EveryControlIsThereAndEveryTextFits)
{
    for (const DialogSpec& spec : Specs()) {
        std::unique_ptr<OptionDialog> d = spec.make();
        // A state with something in it: the application graphic's box and options shown.
        if (auto* g = dynamic_cast<frmOptionGraphic*>(d.get())) {
            SetAppGraphic(g->Graphic(), true);
            SelectSquare(g->Graphic());
        }
        d->Sync();
        d->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        const std::string name = d->objectName().toStdString();
        for (const char* control : spec.controls) {
            QWidget* w = d->findChild<QWidget*>(control);
            EXPECT_TRUE(w) << name << ": " << control;
            if (w && std::string(control) != "imgSourceApplicationGraphic") {
                EXPECT_TRUE(w->isVisible()) << name << ": " << control;
            }
        }
        EXPECT_TRUE(d->findChild<QWidget*>("imgSourceApplicationGraphic") == nullptr || name == "frmOptionGraphic");
        for (QLabel* l : d->findChildren<QLabel*>()) {
            if (l->text().isEmpty() || !l->isVisible())
                continue;
            EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width())
                << name << ": " << l->objectName().toStdString();
        }
        for (QAbstractButton* b : d->findChildren<QAbstractButton*>()) {
            if (!qobject_cast<QCheckBox*>(b) && !qobject_cast<QRadioButton*>(b))
                continue;
            EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + IndicatorRoom(b), b->width())
                << name << ": " << b->objectName().toStdString();
        }
        if (d->lblDescriptionHead) {
            EXPECT_TRUE(d->lblDescriptionHead->font().bold()) << name;
            EXPECT_FALSE(d->lblDescriptionFoot->font().bold()) << name;
        }
        EXPECT_EQ(d->btnOk->Caption(), "OK") << name;
        EXPECT_EQ(d->btnCancel->Caption(), "Abbrechen") << name;

        const QImage shot = d->grab().toImage();
        kelva_test::keepScreenshot(shot, spec.screenshot);
        // The header picture is drawn (white sheet with coloured motif), the
        // header area is white, the buttons are painted.
        if (d->imgHeader) {
            const QImage header = d->imgHeader->grab().toImage();
            int coloured = 0;
            for (int y = 0; y < header.height(); ++y)
                for (int x = 0; x < header.width(); ++x)
                    coloured += header.pixelColor(x, y).saturation() > 100;
            EXPECT_GT(coloured, 20) << name;
            EXPECT_EQ(shot.pixelColor(d->Picture1->mapTo(d.get(), QPoint(2, 2))), QColor(Qt::white)) << name;
        }
        if (auto* g = dynamic_cast<frmOptionGraphic*>(d.get())) {
            // The square preview shows the application graphic's sample.
            const QImage preview = g->imgPicture->grab().toImage();
            int drawn = 0;
            for (int y = 0; y < preview.height(); ++y)
                for (int x = 0; x < preview.width(); ++x)
                    drawn += preview.pixelColor(x, y) != QColor(Qt::white);
            EXPECT_GT(drawn, preview.width() * preview.height() / 20);
            EXPECT_EQ(preview.size(), QSize(83, 83));
        }
        const QImage ok = d->btnOk->grab().toImage();
        std::set<QRgb> colours;
        for (int y = 0; y < ok.height(); ++y)
            for (int x = 0; x < ok.width(); ++x)
                colours.insert(ok.pixel(x, y));
        EXPECT_GT(colours.size(), 4u) << name << ": the button's face and caption";
    }
}

// Höhe typed, Tab to OK, a Space tap on OK, and within the wait for a
// repeat's press whatever comes next: Esc, a click on Abbrechen, Alt and its
// access key, Tab, another key's release; sent one after the other or queued
// together with the tap's release. OK's Click comes first and closes the
// dialog: what followed reaches nothing there, and the height is written.
TEST_F(PropertyDialogTest, ASpaceTapOnOkIsOneClickWhateverFollowsIt)
{
    const std::string path = m_folder.file("tap.slz");
    RecordingApplication& w = openValueTemplate(path);
    const templates::TableElement& table = *w.Document().vsfTableDetail.Find(1);
    QWidget* widget = w.Layout().ElementWidget({BandId::Detail, ElementKind::Table, 1});
    ASSERT_TRUE(widget);
    using kelva_test::AfterTap;
    for (AfterTap then : kelva_test::kEveryAfterTap) {
        for (bool queued : {false, true}) {
            SCOPED_TRACE(testing::Message() << kelva_test::Name(then) << ", queued " << queued);
            QObject scope; // the connections of this case
            QStringList clicks;
            std::optional<std::int16_t> typed;
            WhenShown(w, PropertyKind::Table, [&](OptionDialog& d) {
                QObject::connect(d.btnOk, &ctlKELVA_Btn_09::Click, &scope, [&] { clicks << "OK"; });
                QObject::connect(d.btnCancel, &ctlKELVA_Btn_09::Click, &scope, [&] { clicks << "Abbrechen"; });
                d.btnCancel->setCaption("Abbre&chen"); // the shipped caption has no access key
                QApplication::setActiveWindow(&d);
                ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
                const int shown = d.txtHeight->text().toInt();
                const QString height = QString::number(shown % 2 ? shown + 1 : shown - 1);
                d.txtHeight->setFocus(Qt::TabFocusReason);
                Type(d.txtHeight, height);
                typed = TextTwips(height.toStdString());
                kelva_test::WindowKey(&d, QEvent::KeyPress, Qt::Key_Tab);
                kelva_test::WindowKey(&d, QEvent::KeyRelease, Qt::Key_Tab);
                ASSERT_TRUE(d.btnOk->hasFocus())
                    << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
                kelva_test::TapSpaceThen(&d, d.btnCancel, then, queued);
            });
            PressOn(widget, {3, 3});
            w.designer::frmApplication::mnuEditItem_Click(0);
            EXPECT_EQ(clicks.join(", ").toStdString(), "OK");
            ASSERT_TRUE(typed);
            EXPECT_EQ(table.Height, *typed) << "the height typed is written";
        }
    }
}
