#include "app/qt/graphic_controls_qt.h"

#include "app/modRegistry.h"
#include "app/qt/frmGraphicOption.h"
#include "common/app_context.h"
#include "common/qt/frmErrMsg.h"
#include "common/modTextLookup.h"
#include "common/number_text.h"
#include "measurement/measurement_state.h"
#include "measurement/modEvaluation.h"
#include "platform/modal/modal.h"
#include "platform/os/version_info.h"
#include "platform/qt/focus_leaving.h"
#include "report/modCoordSys.h"
#include "report/modGraphicState.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>

namespace app {
namespace {

bool isEnter(const QKeyEvent& key) { return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter; }

// Delete edits the field and Tab moves on: neither is a typed character,
// whatever text the system gives it (X11 sends "\x7f" and "\t").
bool isEditingKey(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Delete || key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
}

// The key codes the magnification box steps by.
int stepCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Up: return 38;
    case Qt::Key_Down: return 40;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    default: return 0;
    }
}

} // namespace

GraphicControls::GraphicControls(const GraphicControlWidgets& widgets, measurement::MeasurementContext& m,
                                 GraphicWindowServices& services, QWidget* window)
    : QObject(window), m_w(widgets), m_m(m), m_services(services), m_window(window)
{
    // Code that selects an item runs the click handling as a user's choice does;
    // choosing the selected item again reaches it through `activated`.
    connect(m_w.cboScale, &QComboBox::currentIndexChanged, this, [this] { cboScale_Click(); });
    connect(m_w.cboScale, &QComboBox::activated, this, [this] { cboScale_Click(); });
    connect(m_w.vscMagnification, &QScrollBar::valueChanged, this, [this] { vscMagnification_Change(); });
    connect(m_w.hscLeft, &QScrollBar::valueChanged, this, [this] { hscLeft_Change(); });
    connect(m_w.vscTop, &QScrollBar::valueChanged, this, [this] { vscTop_Change(); });
    for (QWidget* control : {static_cast<QWidget*>(m_w.cboScale), static_cast<QWidget*>(m_w.txtMagnification),
                             static_cast<QWidget*>(m_w.txtNomDiam), static_cast<QWidget*>(m_w.txtOT),
                             static_cast<QWidget*>(m_w.txtUT)}) {
        control->installEventFilter(this);
        new platform::MenuBarFocusWatch(control, [this, control] { ControlLeft(control); }, this);
    }
    report::SetGraphicView(this);
}

GraphicControls::~GraphicControls()
{
    if (report::CurrentGraphicView() == this)
        report::SetGraphicView(nullptr);
}

int ReadOutPlace(const QFontMetrics& metrics)
{
    const QString number = QString("-0") + QChar::fromLatin1(AppContext().decimalChar()) + QString(7, QChar('0'));
    return metrics.horizontalAdvance(number + " x " + number);
}

void GraphicControls::SetReadOuts(const std::string& leftTop, const std::string& widthHeight, const std::string& diff)
{
    const std::pair<QLabel*, const std::string*> readOuts[] = {
        {m_w.lblLeftTop, &leftTop}, {m_w.lblWidthHeight, &widthHeight}, {m_w.lblDiff, &diff}};
    for (const auto& [label, text] : readOuts) {
        if (!label)
            continue;
        const QString whole = QString::fromStdString(*text);
        const QFontMetrics metrics = label->fontMetrics();
        label->setText(metrics.horizontalAdvance(whole) <= ReadOutPlace(metrics) ? whole
                                                                                 : measurement::NotShownText);
    }
}

void GraphicControls::ReportError(const std::string& module, const std::string& procedure,
                                  const report::GraphicFailure& failure)
{
    common::ErrorMsg(true, module, procedure,
                     common::ErrorRecord{failure.number, platform::programVersion().name, failure.description});
}

QLineEdit* GraphicControls::Field(NumberField field) const
{
    switch (field) {
    case NumberField::NomDiam: return m_w.txtNomDiam;
    case NumberField::OT: return m_w.txtOT;
    case NumberField::UT: return m_w.txtUT;
    }
    return nullptr;
}

// ---- scale and magnification ------------------------------------------------------

void GraphicControls::cboScale_Click()
{
    const std::optional<float> scale = numtext::ToSingle(m_w.cboScale->currentText().toStdString());
    if (!scale || *scale == m_m.Settings.Scale)
        return;
    m_m.Settings.Scale = *scale;
    m_m.Document.Modified = true;
    m_services.RedrawGraphic();
}

void GraphicControls::vscMagnification_Change()
{
    const int value = m_w.vscMagnification->value();
    // A file read sets the measurement's magnification before the bar shows it: no change then.
    if (value != m_m.Settings.Magnification)
        m_m.Document.Modified = true;
    m_m.Settings.Magnification = static_cast<int16_t>(value);
    m_w.txtMagnification->setText(QString::number(value));
    m_services.ClearGraphicPicture();
    m_services.RedrawGraphic();
    m_services.CheckMagnificationAndScale();
}

void GraphicControls::txtMagnification_KeyDown(int keyCode)
{
    // A step the bar would refuse leaves the value as it is.
    m_w.vscMagnification->setValue(MagnificationStep(m_w.vscMagnification->value(), keyCode));
}

void GraphicControls::txtMagnification_KeyPress()
{
    const int value = MagnificationOfText(m_w.txtMagnification->text().toStdString());
    if (m_w.vscMagnification->value() == value)
        vscMagnification_Change();
    else
        m_w.vscMagnification->setValue(value);
}

// ---- nominal diameter and tolerances ----------------------------------------------------

int16_t GraphicControls::NumberField_KeyPress(NumberField field, int16_t key)
{
    m_m.Document.Modified = true;
    return NumberFieldKey(field, key);
}

void GraphicControls::NumberField_LostFocus(NumberField field)
{
    CommitField(field);
}

bool GraphicControls::CommitField(NumberField field)
{
    QLineEdit* box = Field(field);
    const std::optional<float> value = NumberFieldValue(box->text().toStdString());
    if (!value) {
        ReportInvalidField(box);
        return false;
    }
    float& stored = Stored(field);
    if (stored != *value) {
        stored = *value;
        m_m.Document.Modified = true;
    }
    box->setModified(false);
    return true;
}

bool GraphicControls::CommitFields()
{
    // Only what the user typed: a field the program filled holds its stored value.
    for (NumberField field : {NumberField::NomDiam, NumberField::OT, NumberField::UT})
        if (Field(field)->isModified() && !CommitField(field))
            return false;
    return true;
}

float& GraphicControls::Stored(NumberField field)
{
    measurement::MeasurementSettings& s = m_m.Settings;
    return field == NumberField::NomDiam ? s.NomDiam : field == NumberField::OT ? s.UpperTol : s.LowerTol;
}

void GraphicControls::CommitFieldsForClosing()
{
    for (NumberField field : {NumberField::NomDiam, NumberField::OT, NumberField::UT}) {
        QLineEdit* box = Field(field);
        if (!box->isModified())
            continue;
        if (NumberFieldValue(box->text().toStdString())) {
            CommitField(field);
            continue;
        }
        // The user still learns that the entry was not taken; the measurement
        // keeps the value it had, which the field shows again.
        m_reporting = true;
        ShowInvalidMessage();
        m_reporting = false;
        box->setText(QString::fromStdString(numtext::FloatText(Stored(field))));
        box->setModified(false);
    }
}

void GraphicControls::ShowInvalidMessage()
{
    platform::messageBox(common::GetCommonText(60), platform::vbExclamation, platform::programVersion().name);
}

void GraphicControls::ReportInvalidField(QLineEdit* field)
{
    // Taking the focus back makes the field it went to lose it: no second report from there.
    m_reporting = true;
    ShowInvalidMessage();
    BackToField(field);
    m_reporting = false;
    // The focus change that brought the message may still be under way: a
    // click into the value window while the menu bar held the keys activates
    // that window once the check is over, which disables the field (no
    // leaving of the user's) and leaves the keys in a cell. The field takes
    // them back after it.
    m_takingBack = field;
    QMetaObject::invokeMethod(this, [this, box = QPointer<QLineEdit>(field)] {
        if (box && box == m_takingBack) {
            m_reporting = true;
            BackToField(box);
            m_reporting = false;
        }
        m_takingBack = nullptr;
    }, Qt::QueuedConnection);
}

void GraphicControls::BackToField(QLineEdit* field)
{
    m_services.ActivateGraphicWindow();
    field->setFocus(Qt::OtherFocusReason);
}

// ---- view offsets ---------------------------------------------------------------------------

void GraphicControls::hscLeft_Change()
{
    SetViewOffsetX(AppSettings(), m_w.hscLeft->value());
    BtnRefreshGraphic();
}

void GraphicControls::vscTop_Change()
{
    SetViewOffsetY(AppSettings(), report::Graphic(), m_w.vscTop->value());
    BtnRefreshGraphic();
}

void GraphicControls::BtnRefreshGraphic()
{
    // The view bars change the settings in memory, which the graphic reads.
    report::DefineDeviceCoordSysEMF({m_m, AppSettings(), report::Graphic()});
    m_services.RedrawGraphic();
}

// ---- left graphic toolbar -----------------------------------------------------------------------

void GraphicControls::tbrGraphicLeft_ButtonClick(int index, bool pressed)
{
    switch (KindOfLeftButton(index)) {
    case LeftButtonKind::DrawSwitch:
        report::Graphic().Flags.*DrawFlagOfButton(index) = pressed;
        QApplication::processEvents();
        m_services.RedrawGraphic();
        break;
    case LeftButtonKind::GraphicOptions: ShowGraphicOptions(); break;
    case LeftButtonKind::AddText: m_services.AddGraphicText(); break;
    case LeftButtonKind::ApplyNominal: ApplyNominalValues(); break;
    case LeftButtonKind::CopyToClipboard: CopyToClipboard(); break;
    case LeftButtonKind::Separator: break;
    }
    SetProfileRememberGraphic();
}

void GraphicControls::ShowGraphicOptions()
{
    frmGraphicOption dialog(m_window);
    // OK and Apply store the settings; the graphic reads them at its next drawing.
    dialog.exec();
}

void GraphicControls::ApplyNominalValues()
{
    QApplication::processEvents();
    const NominalValues values = CheckNominalFields(m_w.txtNomDiam->text().toStdString(),
                                                    m_w.txtOT->text().toStdString(),
                                                    m_w.txtUT->text().toStdString());
    if (values.invalid) {
        ReportInvalidField(Field(*values.invalid));
        return;
    }
    measurement::MeasurementSettings& s = m_m.Settings;
    if (s.NomDiam != values.NomDiam || s.UpperTol != values.UpperTol || s.LowerTol != values.LowerTol)
        m_m.Document.Modified = true;
    s.NomDiam = values.NomDiam;
    s.UpperTol = values.UpperTol;
    s.LowerTol = values.LowerTol;
    BtnRefreshGraphic();
}

void GraphicControls::CopyToClipboard()
{
    const QString child = m_services.ActiveChildName();
    QClipboard* clipboard = QApplication::clipboard();
    if (child == QLatin1String("frmGraphic")) {
        const QImage image = m_services.GraphicImage();
        clipboard->clear();
        if (!image.isNull())
            clipboard->setImage(image);
    } else if (child == QLatin1String("frmValues")) {
        const std::string text = m_services.GridClipText();
        clipboard->clear();
        clipboard->setText(QString::fromStdString(text));
    }
}

// ---- key and focus events ---------------------------------------------------------------------

void GraphicControls::ControlLeft(QObject* control)
{
    if (m_reporting)
        return;
    if (m_takingBack && control == m_takingBack && !m_takingBack->isEnabled())
        return;
    if (control == m_w.cboScale)
        cboScale_Click();
    else if (control == m_w.txtMagnification)
        txtMagnification_KeyPress();
    else if (control == m_w.txtNomDiam)
        NumberField_LostFocus(NumberField::NomDiam);
    else if (control == m_w.txtOT)
        NumberField_LostFocus(NumberField::OT);
    else if (control == m_w.txtUT)
        NumberField_LostFocus(NumberField::UT);
}

bool GraphicControls::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::FocusOut)
        return QObject::eventFilter(watched, event);
    if (type == QEvent::FocusOut) {
        if (platform::LeavesControl(*static_cast<QFocusEvent*>(event)))
            ControlLeft(watched);
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == m_w.cboScale) {
        if (isEnter(*key))
            cboScale_Click();
        return false;
    }
    if (watched == m_w.txtMagnification) {
        if (const int code = stepCode(key->key())) {
            txtMagnification_KeyDown(code);
            return true;
        }
        if (isEnter(*key)) {
            txtMagnification_KeyPress();
            return true;
        }
        return false;
    }
    const NumberField field = watched == m_w.txtNomDiam ? NumberField::NomDiam
                              : watched == m_w.txtOT    ? NumberField::OT
                                                        : NumberField::UT;
    // Enter commits the field, as leaving it does; a key press all the same.
    if (isEnter(*key)) {
        m_m.Document.Modified = true;
        CommitField(field);
        return true;
    }
    // The number fields: characters only; keys without one (arrows), Delete
    // and Tab (which X11 sends with a character) and the editing shortcuts
    // (Ctrl+A, Ctrl+V, ...) pass.
    const QString text = key->text();
    if (text.isEmpty() || isEditingKey(*key) || (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    bool keep = true;
    for (QChar c : text) {
        const int16_t code = c.unicode() < 0x8000 ? static_cast<int16_t>(c.unicode()) : int16_t{0};
        if (NumberField_KeyPress(field, code) == 0)
            keep = false;
    }
    return !keep;
}

} // namespace app
