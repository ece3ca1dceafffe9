/*
 * Runs the options dialog: seven tabs of settings, most written to the application settings at
 * once and the rest when OK or Apply passes its checks. Clicks go through Change, which writes
 * both the dialog's shown copy and AppSettings(), so other windows can read the dialog's live
 * choices through Pending while it is registered. Form_Load fills the fields and then takes
 * m_loaded as the state to return to. Confirm checks and takes the typed fields, moves m_loaded
 * forward and saves the profile. Closing without accepting copies m_loaded back through
 * PutBackLoaded and tells the hooks about a toolbar side or back colour that changes with it.
 */
#include "app/qt/frmOption.h"

#include "app/modRegistry.h"
#include "app/modScreenPath.h"
#include "app/qt/dialog_buttons.h"
#include "app/qt/frmFilePath.h"
#include "button_control/ctlKELVA_Btn_09.h"
#include "common/app_context.h"
#include "common/modTextLookup.h"
#include "common/number_text.h"
#include "common/qt/TranslateForm.h"
#include "platform/modal/modal.h"
#include "platform/qt/colors.h"
#include "platform/qt/plain_text.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace app {

namespace {

// Index of the tab that was current when the last dialog closed; it outlives the dialog and is
// restored by the next Form_Load.
int s_rememberedTab = 0;

QString qs(const std::string& text) { return QString::fromStdString(text); }
QString OptionText(int16_t id) { return qs(common::GetOptionText(id)); }

// Tab indexes in the order the Build methods add the pages; Refuse, setTabEnabled and SetTexts'
// ids 2 to 8 all rely on this order.
enum { tabGeneral, tabPrint, tabShow, tabValues, tabPath, tabCoordSys, tabGraphic };

// The path rows: names, caption text id and the setting.
struct PathRow {
    const char* name;
    int16_t textId;
    // Pointer to the Settings member the row shows, so ShowPath, btnPath_Click and Change reach
    // the right string by index alone.
    std::string Settings::*value;
};
// The order sets each row's grid position and its index in lblPath and btnPath; the caption ids 60
// to 65 match the "lbl…Fix" entries in SetTexts.
constexpr std::array<PathRow, 6> kPaths{{
    {"PathOpen", 60, &Settings::PathOpen},
    {"PathSave", 61, &Settings::PathSave},
    {"PathImport", 62, &Settings::PathImport},
    {"PathGlobal", 63, &Settings::PathGlobal},
    {"PathGraphicTemplate", 64, &Settings::PathFileGraphicTemplate},
    {"PathValueTemplate", 65, &Settings::PathFileValueTemplate},
}};
// Rows below this index are folders picked with ChooseFolder; from it on they are template files
// picked with a file dialog.
constexpr int kFirstTemplate = 4;

// The number at the start of a field, rounded to the width of its setting;
// nothing when it does not fit, and then `tooLarge` when it is past the
// largest value of that width, so that a refusal can name that value rather
// than a rule about small numbers.
template <typename T>
struct FieldNumber {
    std::optional<T> value;
    bool tooLarge = false;

    // Two-byte settings go through CInt and wider ones through CLng, so "40000" fits an int32_t
    // margin but gives no value for an int16_t field.
    explicit FieldNumber(const QLineEdit* field)
    {
        const double number = numtext::Val(field->text().toStdString());
        if constexpr (sizeof(T) == 2)
            value = numtext::CInt(number);
        else
            value = numtext::CLng(number);
        // Only a positive number that does not fit counts as too large: "-40000" in an int16_t
        // field gives no value and tooLarge false, so it falls to the field's own range message.
        tooLarge = !value && number > 0;
    }
};

// A narrow line edit for a number; the name is what TranslateForm and findChild look it up by.
QLineEdit* NumberBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaximumWidth(90);
    return box;
}

// Creates a child widget and gives it the object name that SetTexts later uses to find it and set
// its caption.
template <typename W>
W* Named(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(name);
    return w;
}

// The main window with the toolbar docked at a side, drawn for the toolbar tab.
QPixmap ToolbarPicture(int16_t side)
{
    // A 96 by 72 sketch: a white window with a grey frame, an 8-pixel dark title bar on top, and
    // an 8-pixel grey bar on the chosen side.
    QPixmap pixmap(96, 72);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    painter.drawRect(0, 0, 95, 71);
    painter.fillRect(1, 1, 94, 8, QColor(0, 0, 128));
    QRect bar;
    switch (side) {
    // Top bar sits just under the title (y 9); bottom ends at y 70; left and right bars run from y
    // 9 to the frame at 71, the right one at x 87 to 94.
    case 1: bar = QRect(1, 9, 94, 8); break;
    case 2: bar = QRect(1, 63, 94, 8); break;
    case 3: bar = QRect(1, 9, 8, 62); break;
    case 4: bar = QRect(87, 9, 8, 62); break;
    // A side outside 1 to 4 gets the window with no toolbar bar.
    default: return pixmap;
    }
    painter.fillRect(bar, QColor(192, 192, 192));
    return pixmap;
}

// The members the dialog's clicks change at once. "Manual" is not among
// them: the view bars switch it on, and the dialog leaves it to them.
void CopyClickedMembers(const Settings& from, Settings& to)
{
    // The six path strings btnPath_Click changes through Change.
    for (std::string Settings::*m : {&Settings::PathOpen, &Settings::PathSave, &Settings::PathImport,
                                     &Settings::PathGlobal, &Settings::PathFileGraphicTemplate,
                                     &Settings::PathFileValueTemplate})
        to.*m = from.*m;
    // The check boxes and the two output radio buttons, each written by its click handler.
    for (bool Settings::*m : {&Settings::PrintHeaderGraphic, &Settings::PrintHeaderValue, &Settings::CoordAxisMiddle,
                              &Settings::RememberGraphicButton, &Settings::PrintValueCart, &Settings::PrintValuePol,
                              &Settings::TransValue})
        to.*m = from.*m;
    // Toolbar side and back colour, written by SetToolbarSide and the colour button.
    to.PosToolbar = from.PosToolbar;
    to.BackColor = from.BackColor;
}

// Every member the dialog can change, and nothing else: a company or printer
// setting changed in another window meanwhile stays, and so does the view
// the graphic's bars pan (LeftTop, WidthHeight, DiffX, DiffY).
void CopyDialogMembers(const Settings& from, Settings& to)
{
    // The fields ApplyInput takes from the text boxes, added to the clicked ones; the margins also
    // take what btnPrinterTopLeft_Click writes directly.
    CopyClickedMembers(from, to);
    to.Auditor = from.Auditor;
    to.Division = from.Division;
    for (int16_t Settings::*m : {&Settings::PrinterDrawWith, &Settings::NumberAfterDecimal, &Settings::PointDistance})
        to.*m = from.*m;
    for (int32_t Settings::*m : {&Settings::MarginTop, &Settings::MarginBottom, &Settings::MarginLeft})
        to.*m = from.*m;
}

} // namespace

// Default folder chooser; the folder goes in as the starting path and comes back changed only when
// the user confirms. It is a replaceable static so the folder choice can be swapped without
// touching btnPath_Click.
std::function<bool(std::string& folder)> frmOption::ChooseFolder = [](std::string& folder) {
    frmFilePath chooser;
    bool confirmed = false;
    chooser.GetPath(folder, folder, confirmed);
    return confirmed;
};

int frmOption::RememberedTab() { return s_rememberedTab; }
void frmOption::ResetRememberedTab() { s_rememberedTab = 0; }

frmOption::frmOption(OptionHooks hooks, QWidget* parent) : QDialog(parent), m_hooks(std::move(hooks))
{
    setObjectName("frmOption");
    // The dialog object is not deleted on close; its owner keeps it, and the destructor
    // unregisters it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    tabOption = Named<QTabWidget>(this, "tabOption");
    // All seven tabs in sight: the dialog grows to fit them instead of scrolling the tab row.
    tabOption->setUsesScrollButtons(false);
    // The Build order fixes the tab indexes the enum above names.
    BuildGeneral();
    BuildPrint();
    BuildShow();
    BuildValues();
    BuildPath();
    BuildCoordSys();
    BuildGraphic();

    // MakeDialogButtonRow fills btnOK, btnCancel and btnApply, which the connects below use.
    QHBoxLayout* buttons = MakeDialogButtonRow(this, btnOK, btnCancel, &btnApply);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabOption);
    layout->addLayout(buttons);
    connect(btnOK, &ctlKELVA_Btn_09::Click, this, [this] { btnOK_Click(); });
    connect(btnApply, &ctlKELVA_Btn_09::Click, this, [this] { btnApply_Click(); });
    connect(btnCancel, &ctlKELVA_Btn_09::Click, this, [this] { btnCancel_Click(); });

    // Form_Load runs before the dialog is registered, so Pending never reads an empty m_shown.
    Form_Load();
    AddPendingSettings(this);
}

// Unregisters also when the dialog is destroyed without passing through done.
frmOption::~frmOption() { RemovePendingSettings(this); }

// Every close passes here (OK through accept, Cancel, Escape and the close box through reject).
// The exchange makes the tab memory and the put-back happen once per opening, even if done is
// reached twice.
void frmOption::done(int result)
{
    // Cancel, Escape and the window's close all come here through reject().
    if (std::exchange(m_open, false)) {
        s_rememberedTab = tabOption->currentIndex();
        // Not accepted: undo what the dialog wrote since the last OK or Apply.
        if (result != Accepted)
            PutBackLoaded();
    }
    // Closed, however: what it changed is no longer pending.
    RemovePendingSettings(this);
    // Unregistering first means no one reads pending values of a closed dialog.
    QDialog::done(result);
}

void frmOption::PutBackLoaded()
{
    // The side is read before the copy so a change of side can be detected afterwards.
    Settings& s = AppSettings();
    const int16_t side = s.PosToolbar;
    // Only dialog members go back; LeftTop, WidthHeight, DiffX and DiffY keep what was last typed,
    // and Manual keeps its value too.
    CopyDialogMembers(m_loaded, s);
    AppContext().NumberFormat = m_loadedFormat;
    // The toolbar moved live with its radio buttons, so it is moved back only when the restored
    // side differs.
    if (s.PosToolbar != side && m_hooks.ToolbarSide)
        m_hooks.ToolbarSide(s.PosToolbar);
    // m_paintedColor is set only once ApplyInput has passed a colour to the hook; with no such
    // call the screen still shows the loaded colour and needs no repaint.
    if (m_paintedColor && *m_paintedColor != s.BackColor && m_hooks.BackColor)
        m_hooks.BackColor(s.BackColor);
}

// Writes a clicked value twice: into m_shown, which Pending reports, and into the live settings,
// which the rest of the application reads at once.
template <typename T>
void frmOption::Change(T Settings::*member, T value)
{
    m_shown.*member = value;
    AppSettings().*member = value;
}

// Gives the last confirmed state (at load, OK or Apply), not what is shown now.
void frmOption::Confirmed(Settings& s, std::string& numberFormat) const
{
    CopyDialogMembers(m_loaded, s);
    numberFormat = m_loadedFormat;
}

// Copies only the clicked members, not the typed fields, which are not taken before OK or Apply.
void frmOption::Pending(Settings& s) const { CopyClickedMembers(m_shown, s); }

void frmOption::BuildGeneral()
{
    auto* page = Named<QWidget>(tabOption, "fraGeneral");
    auto* form = new QGridLayout(page);
    txtAuditor = Named<QLineEdit>(page, "txtAuditor");
    txtDivision = Named<QLineEdit>(page, "txtDivision");
    lblBackColorApplication = Named<QLabel>(page, "lblBackColorApplication");
    lblBackColorApplication->setAutoFillBackground(true);
    lblBackColorApplication->setFrameShape(QFrame::Box);
    lblBackColorApplication->setMinimumSize(60, 21);
    btnBackColorApplication = new ctlKELVA_Btn_09(page);
    btnBackColorApplication->setObjectName("btnBackColorApplication");
    btnBackColorApplication->setCaption("...");
    btnBackColorApplication->setFixedSize(28, 21);
    form->addWidget(Named<QLabel>(page, "lblAuditor"), 0, 0);
    form->addWidget(txtAuditor, 0, 1, 1, 2);
    form->addWidget(Named<QLabel>(page, "lblDivision"), 1, 0);
    form->addWidget(txtDivision, 1, 1, 1, 2);
    form->addWidget(Named<QLabel>(page, "lblBackColorApplicationFix"), 2, 0);
    form->addWidget(lblBackColorApplication, 2, 1);
    form->addWidget(btnBackColorApplication, 2, 2);
    form->setRowStretch(3, 1);
    tabOption->addTab(page, {});
    connect(btnBackColorApplication, &ctlKELVA_Btn_09::Click, this, [this] { btnBackColorApplication_Click(); });
}

// The printer tab: pen width, three margins with unit labels, a button that reads margins from the
// default printer, and two header check boxes.
void frmOption::BuildPrint()
{
    auto* page = Named<QWidget>(tabOption, "fraPrint");
    auto* grid = new QGridLayout(page);
    txtPrinterDrawWith = NumberBox(page, "txtPrinterDrawWith");
    grid->addWidget(Named<QLabel>(page, "lblPrinterDrawWith"), 0, 0);
    grid->addWidget(txtPrinterDrawWith, 0, 1);
    fraPrinterMargin = Named<QGroupBox>(page, "fraPrinterMargin");
    auto* margins = new QGridLayout(fraPrinterMargin);
    txtMarginTop = NumberBox(fraPrinterMargin, "txtMarginTop");
    txtMarginBottom = NumberBox(fraPrinterMargin, "txtMarginBottom");
    txtMarginLeft = NumberBox(fraPrinterMargin, "txtMarginLeft");
    const std::array<std::pair<const char*, QLineEdit*>, 3> rows{
        {{"lblMarginTop", txtMarginTop}, {"lblMarginBottom", txtMarginBottom}, {"lblMarginLeft", txtMarginLeft}}};
    for (int i = 0; i < 3; ++i) {
        margins->addWidget(Named<QLabel>(fraPrinterMargin, rows[i].first), i, 0);
        margins->addWidget(rows[i].second, i, 1);
        auto* unit = Named<QLabel>(fraPrinterMargin, "");
        // Each unit label gets a distinct name, lblMarginFix1 to 3, since all three take text 29
        // in SetTexts.
        unit->setObjectName(QStringLiteral("lblMarginFix%1").arg(i + 1));
        margins->addWidget(unit, i, 2);
    }
    btnPrinterTopLeft = new ctlKELVA_Btn_09(fraPrinterMargin);
    btnPrinterTopLeft->setObjectName("btnPrinterTopLeft");
    btnPrinterTopLeft->setCaption(QString::fromUtf8("Druckerr\xC3\xA4nder ermitteln"));
    btnPrinterTopLeft->setMinimumSize(170, 25);
    margins->addWidget(btnPrinterTopLeft, 3, 0, 1, 3);
    grid->addWidget(fraPrinterMargin, 1, 0, 1, 2);
    chkPrintHeaderGraphic = Named<QCheckBox>(page, "chkPrintHeaderGraphic");
    chkPrintHeaderValue = Named<QCheckBox>(page, "chkPrintHeaderValue");
    grid->addWidget(chkPrintHeaderGraphic, 2, 0, 1, 2);
    grid->addWidget(chkPrintHeaderValue, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);
    tabOption->addTab(page, {});
    connect(btnPrinterTopLeft, &ctlKELVA_Btn_09::Click, this, [this] { btnPrinterTopLeft_Click(); });
    // toggled also fires from setChecked in Form_Load, which writes back the value just loaded.
    connect(chkPrintHeaderGraphic, &QCheckBox::toggled, this,
            [this](bool on) { Change(&Settings::PrintHeaderGraphic, on); });
    connect(chkPrintHeaderValue, &QCheckBox::toggled, this, [this](bool on) { Change(&Settings::PrintHeaderValue, on); });
}

void frmOption::BuildShow()
{
    auto* page = Named<QWidget>(tabOption, "fraShow");
    auto* grid = new QGridLayout(page);
    txtNumAfterDecimal = NumberBox(page, "txtNumAfterDecimal");
    txtPtDistance = NumberBox(page, "txtPtDistance");
    chkCoordAxisMiddle = Named<QCheckBox>(page, "chkCoordAxisMiddle");
    chkRememberGraphicButton = Named<QCheckBox>(page, "chkRememberGraphicButton");
    grid->addWidget(Named<QLabel>(page, "lblNumAfterDecimal"), 0, 0);
    grid->addWidget(txtNumAfterDecimal, 0, 1);
    grid->addWidget(Named<QLabel>(page, "lblPtDistance"), 1, 0);
    grid->addWidget(txtPtDistance, 1, 1);
    grid->addWidget(chkCoordAxisMiddle, 2, 0, 1, 2);
    grid->addWidget(chkRememberGraphicButton, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);
    tabOption->addTab(page, {});
    connect(chkCoordAxisMiddle, &QCheckBox::toggled, this, [this](bool on) { Change(&Settings::CoordAxisMiddle, on); });
    connect(chkRememberGraphicButton, &QCheckBox::toggled, this,
            [this](bool on) { Change(&Settings::RememberGraphicButton, on); });
}

void frmOption::BuildValues()
{
    auto* page = Named<QWidget>(tabOption, "fraValues");
    auto* layout = new QVBoxLayout(page);
    fraPrintValue = Named<QGroupBox>(page, "fraPrintValue");
    auto* inner = new QVBoxLayout(fraPrintValue);
    optValueCart = Named<QRadioButton>(fraPrintValue, "optValueCart");
    optValuePol = Named<QRadioButton>(fraPrintValue, "optValuePol");
    inner->addWidget(optValueCart);
    inner->addWidget(optValuePol);
    layout->addWidget(fraPrintValue);
    layout->addStretch(1);
    tabOption->addTab(page, {});
    // Both flags are stored on each click, so exactly one is true after the user picks; a fresh
    // installation can have both false until then.
    auto take = [this] {
        Change(&Settings::PrintValueCart, optValueCart->isChecked());
        Change(&Settings::PrintValuePol, optValuePol->isChecked());
    };
    // clicked, not toggled: setting the button in Form_Load stores nothing.
    connect(optValueCart, &QRadioButton::clicked, this, take);
    connect(optValuePol, &QRadioButton::clicked, this, take);
}

void frmOption::BuildPath()
{
    auto* page = Named<QWidget>(tabOption, "fraPath");
    auto* grid = new QGridLayout(page);
    for (int i = 0; i < static_cast<int>(kPaths.size()); ++i) {
        const QString name = kPaths[i].name;
        auto* fix = platform::plainLabel(page);
        fix->setObjectName("lbl" + name + "Fix");
        lblPath[i] = platform::plainLabel(page);
        lblPath[i]->setObjectName("lbl" + name);
        lblPath[i]->setFrameShape(QFrame::Panel);
        lblPath[i]->setFrameShadow(QFrame::Sunken);
        lblPath[i]->setMinimumWidth(320);
        btnPath[i] = new ctlKELVA_Btn_09(page);
        btnPath[i]->setObjectName("btn" + name);
        btnPath[i]->setCaption("...");
        btnPath[i]->setFixedSize(28, 21);
        grid->addWidget(fix, i, 0);
        grid->addWidget(lblPath[i], i, 1);
        grid->addWidget(btnPath[i], i, 2);
        // i is captured by value so each button opens its own row.
        connect(btnPath[i], &ctlKELVA_Btn_09::Click, this, [this, i] { btnPath_Click(i); });
    }
    grid->setRowStretch(static_cast<int>(kPaths.size()), 1);
    tabOption->addTab(page, {});
}

void frmOption::BuildCoordSys()
{
    auto* page = Named<QWidget>(tabOption, "fraCoordSys");
    auto* grid = new QGridLayout(page);
    optScaleAutomatic = Named<QRadioButton>(page, "optScaleAutomatic");
    optScaleManual = Named<QRadioButton>(page, "optScaleManual");
    grid->addWidget(optScaleAutomatic, 0, 0, 1, 2);
    grid->addWidget(optScaleManual, 1, 0, 1, 2);
    txtScaleLeftTop = NumberBox(page, "txtScaleLeftTop");
    txtScaleWidthHeight = NumberBox(page, "txtScaleWidthHeight");
    txtScaleDiffX = NumberBox(page, "txtScaleDiffX");
    txtScaleDiffY = NumberBox(page, "txtScaleDiffY");
    const std::array<std::pair<const char*, QLineEdit*>, 4> rows{{{"lblScaleLeftTop", txtScaleLeftTop},
                                                                   {"lblScaleWidthHeight", txtScaleWidthHeight},
                                                                   {"lblScaleDiffX", txtScaleDiffX},
                                                                   {"lblScaleDiffY", txtScaleDiffY}}};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(Named<QLabel>(page, rows[i].first), i + 2, 0);
        grid->addWidget(rows[i].second, i + 2, 1);
    }
    chkTransValue = Named<QCheckBox>(page, "chkTransValue");
    grid->addWidget(chkTransValue, 6, 0, 1, 2);
    grid->setRowStretch(7, 1);
    tabOption->addTab(page, {});
    // Only the button turning on writes Manual; the one turning off would otherwise write the
    // opposite value.
    connect(optScaleAutomatic, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Change(&Settings::Manual, false);
    });
    connect(optScaleManual, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Change(&Settings::Manual, true);
    });
    connect(chkTransValue, &QCheckBox::toggled, this, [this](bool on) { Change(&Settings::TransValue, on); });
}

void frmOption::BuildGraphic()
{
    auto* page = Named<QWidget>(tabOption, "fraGraphic");
    auto* layout = new QHBoxLayout(page);
    fraGraphicToolbar = Named<QGroupBox>(page, "fraGraphicToolbar");
    auto* inner = new QVBoxLayout(fraGraphicToolbar);
    optGraphicToolbarTop = Named<QRadioButton>(fraGraphicToolbar, "optGraphicToolbarTop");
    optGraphicToolbarBottom = Named<QRadioButton>(fraGraphicToolbar, "optGraphicToolbarBottom");
    optGraphicToolbarLeft = Named<QRadioButton>(fraGraphicToolbar, "optGraphicToolbarLeft");
    optGraphicToolbarRight = Named<QRadioButton>(fraGraphicToolbar, "optGraphicToolbarRight");
    const std::array<std::pair<QRadioButton*, int16_t>, 4> sides{{{optGraphicToolbarTop, 1},
                                                                   {optGraphicToolbarBottom, 2},
                                                                   {optGraphicToolbarLeft, 3},
                                                                   {optGraphicToolbarRight, 4}}};
    for (const auto& [button, side] : sides) {
        inner->addWidget(button);
        // side = side copies the structured binding, since the lambda cannot capture the binding
        // itself in C++17.
        connect(button, &QRadioButton::toggled, this, [this, side = side](bool on) {
            if (on)
                SetToolbarSide(side);
        });
    }
    imgToolbar = Named<QLabel>(page, "imgToolbar");
    imgToolbar->setFixedSize(96, 72);
    layout->addWidget(fraGraphicToolbar);
    layout->addWidget(imgToolbar, 0, Qt::AlignTop);
    layout->addStretch(1);
    tabOption->addTab(page, {});
}

// Moves the real toolbar at once through the hook, before OK; PutBackLoaded moves it back on
// cancel.
void frmOption::SetToolbarSide(int16_t side)
{
    imgToolbar->setPixmap(ToolbarPicture(side));
    Change(&Settings::PosToolbar, side);
    if (m_hooks.ToolbarSide)
        m_hooks.ToolbarSide(side);
}

void frmOption::ShowPath(int index)
{
    const std::string& value = m_shown.*kPaths[index].value;
    // Shows the path shortened by ShortenPath with 45 and lowercased; the full string stays in the
    // settings.
    lblPath[index]->setText(qs(ShortenPath(value, 45)).toLower());
}

// The order matters: the profile is read first, m_shown copies it before any setChecked so the
// handlers write unchanged values, and m_loaded is taken last, after those writes.
void frmOption::Form_Load()
{
    common::TranslateForm(this);
    // Reads the profile with ProfileRead::KeepView before anything is shown.
    GetProfile(ProfileRead::KeepView);
    const Settings& s = AppSettings();
    m_shown = s;
    txtAuditor->setText(qs(s.Auditor));
    txtDivision->setText(qs(s.Division));
    QPalette palette = lblBackColorApplication->palette();
    palette.setColor(QPalette::Window, platform::qtColor(static_cast<uint32_t>(s.BackColor)));
    lblBackColorApplication->setPalette(palette);
    txtPrinterDrawWith->setText(QString::number(s.PrinterDrawWith));
    txtMarginTop->setText(QString::number(s.MarginTop));
    txtMarginBottom->setText(QString::number(s.MarginBottom));
    txtMarginLeft->setText(QString::number(s.MarginLeft));
    txtNumAfterDecimal->setText(QString::number(s.NumberAfterDecimal));
    txtPtDistance->setText(QString::number(s.PointDistance));
    txtScaleLeftTop->setText(QString::number(s.LeftTop));
    txtScaleWidthHeight->setText(QString::number(s.WidthHeight));
    txtScaleDiffX->setText(QString::number(s.DiffX));
    txtScaleDiffY->setText(QString::number(s.DiffY));
    // Ticking a box runs its click: the loaded value is written back unchanged.
    chkPrintHeaderGraphic->setChecked(s.PrintHeaderGraphic);
    chkPrintHeaderValue->setChecked(s.PrintHeaderValue);
    chkCoordAxisMiddle->setChecked(s.CoordAxisMiddle);
    chkRememberGraphicButton->setChecked(s.RememberGraphicButton);
    chkTransValue->setChecked(s.TransValue);
    // Shown is the output in effect: polar only when it alone is chosen, so a
    // fresh installation (neither chosen) shows cartesian. Setting the
    // button is no click and stores nothing.
    (s.PrintValuePol && !s.PrintValueCart ? optValuePol : optValueCart)->setChecked(true);
    for (int i = 0; i < static_cast<int>(kPaths.size()); ++i)
        ShowPath(i);
    (s.Manual ? optScaleManual : optScaleAutomatic)->setChecked(true);
    // Checking a side button runs SetToolbarSide, which draws the picture and calls the hook with
    // the loaded side; an unknown side checks no button and draws no picture.
    switch (s.PosToolbar) {
    case 1: optGraphicToolbarTop->setChecked(true); break;
    case 2: optGraphicToolbarBottom->setChecked(true); break;
    case 3: optGraphicToolbarLeft->setChecked(true); break;
    case 4: optGraphicToolbarRight->setChecked(true); break;
    default: break;
    }
    SetTexts();
    // The remembered tab is selected before the coordinate tab is disabled.
    tabOption->setCurrentIndex(s_rememberedTab);
    tabOption->setTabEnabled(tabCoordSys, false);
    // Taken after the loading writes, so the state to return to includes anything they changed.
    m_loaded = AppSettings();
    m_loadedFormat = AppContext().NumberFormat;
}

// Window title is text 1 and the tab captions are texts 2 to 8 in enum order; the named widgets
// get their text ids from the table.
void frmOption::SetTexts()
{
    setWindowTitle(OptionText(1));
    for (int i = 0; i < 7; ++i)
        tabOption->setTabText(i, OptionText(static_cast<int16_t>(2 + i)));
    const std::array<std::pair<const char*, int16_t>, 38> texts{{
        {"lblAuditor", 10},          {"lblDivision", 11},          {"lblBackColorApplicationFix", 12},
        {"chkPrintHeaderGraphic", 20}, {"chkPrintHeaderValue", 21}, {"lblPrinterDrawWith", 25},
        {"fraPrinterMargin", 26},    {"lblMarginTop", 27},         {"lblMarginLeft", 28},
        {"lblMarginFix1", 29},       {"lblMarginFix2", 29},        {"lblMarginFix3", 29},
        {"lblMarginBottom", 30},     {"lblNumAfterDecimal", 40},   {"lblPtDistance", 41},
        {"chkCoordAxisMiddle", 42},  {"chkRememberGraphicButton", 43}, {"fraPrintValue", 50},
        {"optValueCart", 51},        {"optValuePol", 52},          {"lblPathOpenFix", 60},
        {"lblPathSaveFix", 61},      {"lblPathImportFix", 62},     {"lblPathGlobalFix", 63},
        {"lblPathGraphicTemplateFix", 64}, {"lblPathValueTemplateFix", 65}, {"optScaleAutomatic", 70},
        {"chkTransValue", 71},       {"optScaleManual", 72},       {"lblScaleLeftTop", 73},
        {"lblScaleWidthHeight", 74}, {"lblScaleDiffX", 75},        {"lblScaleDiffY", 76},
        {"fraGraphicToolbar", 80},   {"optGraphicToolbarLeft", 81}, {"optGraphicToolbarTop", 82},
        {"optGraphicToolbarRight", 83}, {"optGraphicToolbarBottom", 84},
    }};
    // Widgets are found by object name; a name with no matching child, or a child of another kind,
    // gets no text.
    for (const auto& [name, id] : texts) {
        // QLabel is tested first, then buttons (check boxes and radio buttons), then group boxes,
        // which take the text as their title.
        QWidget* w = findChild<QWidget*>(name);
        if (auto* label = qobject_cast<QLabel*>(w))
            label->setText(OptionText(id));
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            button->setText(OptionText(id));
        else if (auto* frame = qobject_cast<QGroupBox*>(w))
            frame->setTitle(OptionText(id));
    }
}

// Shows option message messageId for the field; always returns false so callers can return its
// result.
bool frmOption::Refuse(int tab, QLineEdit* field, int16_t messageId)
{
    return Refuse(tab, field, common::GetOptionText(messageId));
}

bool frmOption::Refuse(int tab, QLineEdit* field, const std::string& message)
{
    // Switches to the field's tab and focuses it before the message, so the user sees which field
    // was refused.
    tabOption->setCurrentIndex(tab);
    field->setFocus();
    platform::messageBox(message, platform::vbExclamation | platform::vbOKOnly);
    return false;
}

template <typename T>
bool frmOption::RefuseTooLarge(int tab, QLineEdit* field)
{
    // Names the largest value of the setting's type, 32767 for int16_t or 2147483647 for int32_t,
    // in message 1003.
    const std::string largest = std::to_string(std::numeric_limits<T>::max());
    return Refuse(tab, field, common::FillInText(common::GetOptionText(1003), {largest}));
}

// Takes the typed fields in tab order and stops at the first refusal; fields before it stay
// written to AppSettings, and a later Cancel undoes them through m_loaded. Returns true only when
// every check passed.
bool frmOption::ApplyInput()
{
    Settings& s = AppSettings();
    s.Auditor = txtAuditor->text().toStdString();
    s.Division = txtDivision->text().toStdString();
    // The back colour picked with the colour button is applied to the screen here, and the value
    // passed is remembered for PutBackLoaded.
    if (m_hooks.BackColor) {
        m_hooks.BackColor(s.BackColor);
        m_paintedColor = s.BackColor;
    }

    // Each value is checked before it is taken, so a refused one never reaches the settings.
    // Pen width and point distance: message 1000 names their range 0 to 9,
    // a number too large for 16 bits included.
    const auto drawWith = FieldNumber<int16_t>(txtPrinterDrawWith).value;
    // No tooLarge test: "70000" gives no value and gets the same range message as "12".
    if (!drawWith || *drawWith < 0 || *drawWith > 9)
        return Refuse(tabPrint, txtPrinterDrawWith, 1000);
    s.PrinterDrawWith = *drawWith;
    for (auto [field, member] : {std::pair{txtMarginTop, &Settings::MarginTop},
                                 std::pair{txtMarginBottom, &Settings::MarginBottom},
                                 std::pair{txtMarginLeft, &Settings::MarginLeft}}) {
        // A margin may be any non-negative 32-bit number; only the too-large case names the limit.
        const FieldNumber<int32_t> margin(field);
        if (margin.tooLarge)
            return RefuseTooLarge<int32_t>(tabPrint, field);
        if (!margin.value || *margin.value < 0)
            return Refuse(tabPrint, field, 1001);
        s.*member = *margin.value;
    }
    const FieldNumber<int16_t> digitsField(txtNumAfterDecimal);
    if (digitsField.tooLarge)
        return RefuseTooLarge<int16_t>(tabShow, txtNumAfterDecimal);
    const auto digits = digitsField.value;
    // At least one digit: "0" or "-3" is refused with message 1002.
    if (!digits || *digits <= 0)
        return Refuse(tabShow, txtNumAfterDecimal, 1002);
    s.NumberAfterDecimal = *digits;
    // Digits 1 to 5 also set the number format, e.g. 3 gives "0.000"; 6 or more is stored but
    // leaves the format as it was.
    if (*digits <= 5)
        AppContext().NumberFormat = "0." + std::string(static_cast<std::size_t>(*digits), '0');
    const auto distance = FieldNumber<int16_t>(txtPtDistance).value;
    if (!distance || *distance < 0 || *distance > 9)
        return Refuse(tabShow, txtPtDistance, 1000);
    s.PointDistance = *distance;
    // The view numbers have no range; one too large for its setting keeps the old value.
    // The view bars pan the view while the dialog is open: a field is taken
    // once when edited, never as the copy it was loaded with.
    for (auto [field, member] : {std::pair{txtScaleLeftTop, &Settings::LeftTop},
                                 std::pair{txtScaleWidthHeight, &Settings::WidthHeight},
                                 std::pair{txtScaleDiffX, &Settings::DiffX},
                                 std::pair{txtScaleDiffY, &Settings::DiffY}}) {
        // Only edited fields are read; clearing the flag means the same text is not taken again on
        // a later Apply.
        if (!field->isModified())
            continue;
        field->setModified(false);
        // A number that does not fit 16 bits, such as "40000", gives no value and the old setting
        // stays.
        if (const auto value = FieldNumber<int16_t>(field).value)
            s.*member = *value;
    }
    return true;
}

// Apply and OK share this: after the input passes, the current settings become the state Cancel
// returns to.
bool frmOption::Confirm()
{
    if (!ApplyInput())
        return false;
    m_loaded = AppSettings();
    m_loadedFormat = AppContext().NumberFormat;
    // The profile is written only after every field passed.
    SetProfile();
    return true;
}

// A refused field keeps the dialog open on that field's tab.
void frmOption::btnOK_Click()
{
    if (Confirm())
        accept();
}

// Apply keeps the dialog open; its result is not needed because Refuse already showed the reason.
void frmOption::btnApply_Click() { Confirm(); }

void frmOption::btnCancel_Click() { reject(); }

// Opens the colour dialog at the current back colour. A cancelled choice or an exception leaves
// everything as it was; a choice is stored through Change and shown in the sample label, but is
// passed to the screen only by ApplyInput.
void frmOption::btnBackColorApplication_Click()
{
    try {
        const platform::ColorResult result =
            platform::colorDialog({static_cast<uint32_t>(AppSettings().BackColor), platform::CC_RGBINIT});
        if (result.cancelled)
            return;
        Change(&Settings::BackColor, static_cast<int32_t>(result.color));
        QPalette palette = lblBackColorApplication->palette();
        palette.setColor(QPalette::Window, platform::qtColor(result.color));
        lblBackColorApplication->setPalette(palette);
    } catch (const std::exception&) {
    }
}

void frmOption::btnPath_Click(int index)
{
    // Starts from the live value, which Change keeps equal to m_shown's.
    std::string value = AppSettings().*kPaths[index].value;
    try {
        if (index < kFirstTemplate) {
            if (!ChooseFolder(value))
                return;
        } else {
            platform::FileDialogRequest request;
            request.filter = common::GetOptionText(68);
            // Text 66 titles the graphic template row (index 4) and 67 the value template row
            // (index 5).
            request.title = common::GetOptionText(index == kFirstTemplate ? 66 : 67);
            request.filterIndex = 1;
            request.flags = platform::OFN_PATHMUSTEXIST | platform::OFN_FILEMUSTEXIST;
            const platform::FileDialogResult result = platform::openFileDialog(request);
            // A cancelled or empty choice leaves the path unchanged.
            if (result.cancelled || result.fileName.empty())
                return;
            value = result.fileName;
        }
    } catch (const std::exception&) {
        // An exception from either dialog also leaves the path unchanged.
        return;
    }
    Change(kPaths[index].value, value);
    ShowPath(index);
}

// Fills the top and left margins from the default printer; the bottom margin is left alone. With
// no default printer it only shows a message.
void frmOption::btnPrinterTopLeft_Click()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        platform::messageBox("Es ist kein Standarddrucker eingerichtet.", platform::vbExclamation);
        return;
    }
    QPrinter printer(info);
    // The printable area's offset from the paper's corner is the printer's physical offset.
    const QRectF paper = printer.paperRect(QPrinter::Millimeter);
    const QRectF page = printer.pageRect(QPrinter::Millimeter);
    // Rounded to whole millimetres, e.g. a printable area starting 4.23 mm from the paper's edge
    // gives 4; written straight to the settings, not through Change.
    AppSettings().MarginLeft = static_cast<int32_t>(std::lround(page.left() - paper.left()));
    AppSettings().MarginTop = static_cast<int32_t>(std::lround(page.top() - paper.top()));
    // The fields show the new values so that ApplyInput, which reads the fields, takes them again
    // on OK or Apply.
    txtMarginLeft->setText(QString::number(AppSettings().MarginLeft));
    txtMarginTop->setText(QString::number(AppSettings().MarginTop));
}

} // namespace app
