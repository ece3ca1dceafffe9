/*
 * Asks for the printer, the number of copies, collation and the page range of a job, and writes
 * them into the job when Print is pressed. The constructor builds the two frames in tab order,
 * wires the controls and fills the printer list; Preset can then copy a job's values into the
 * controls, and showEvent warns once about a printer in use that has disappeared. cmdPrint_Click
 * checks the numbers and the chosen printer before touching the job. Print and Cancel both end in
 * finish, which plays the closing animation and ends the dialog with Accepted only after Print.
 * UpDown is a small spin control whose value is the text of its number box.
 */
#include "print_engine/qt/frmLumo_Print.h"

#include "platform/printing/printer_device.h"
#include "platform/qt/override_cursor.h"
#include "platform/qt/plain_text.h"
#include "print_engine/qt/clsLumo_WndEffects.h"
#include "print_engine/qt/engine_box.h"
#include "print_engine/qt/engine_pictures.h"
#include "print_engine/window_rules.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace print_engine {

void SelectAllText(QLineEdit* box)
{
    // Selects the whole text; a null box is ignored.
    if (box)
        box->setSelection(0, int(box->text().size()));
}

// The arrow buttons keep no value of their own: value reads the buddy's text and setValue writes
// it back.
UpDown::UpDown(QLineEdit* buddy, QWidget* parent)
    : QWidget(parent), m_buddy(buddy), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {m_up, m_down}) {
        // Auto-repeat keeps stepping while a button is held, and with no focus the number box
        // keeps the keyboard.
        button->setAutoRepeat(true);
        button->setFixedSize(16, 11);
        button->setFocusPolicy(Qt::NoFocus);
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_up);
    column->addWidget(m_down);
    connect(m_up, &QToolButton::clicked, this, [this] { setValue(value() + 1); });
    connect(m_down, &QToolButton::clicked, this, [this] { setValue(value() - 1); });
}

// LeadingNumber reads the number the text starts with.
int UpDown::value() const { return LeadingNumber(m_buddy->text().toStdString()); }

// Clamped to 1..999, the range three characters can hold: 0 becomes 1 and 1000 becomes 999.
void UpDown::setValue(int value) { m_buddy->setText(QString::number(std::clamp(value, 1, 999))); }


namespace {

QLineEdit* numberBox(QWidget* parent, const char* name)
{
    // Each number box starts at 1 and takes at most three characters, matching UpDown's 1..999.
    auto* box = new QLineEdit(QStringLiteral("1"), parent);
    box->setObjectName(name);
    box->setMaxLength(3);
    box->setFixedWidth(40);
    return box;
}

QLabel* caption(QWidget* parent, const char* name, const char* text)
{
    QLabel* label = platform::plainLabel(parent, QString::fromUtf8(text));
    label->setObjectName(name);
    return label;
}

} // namespace

frmLumo_Print::frmLumo_Print(clsLumo_Print& job, QWidget* owner) : QDialog(owner), m_job(job)
{
    setObjectName("frmLumo_Print");
    setWindowTitle("Print");
    setModal(true);

    // Created in the order of the tab chain.
    cboPrinters = new DropDownCombo(this);
    cboPrinters->setObjectName("cboPrinters");
    cboPrinters->setMinimumWidth(260);
    QGroupBox* copies = BuildCopiesFrame();
    QGroupBox* range = BuildRangeFrame();
    QHBoxLayout* buttons = BuildButtons();

    auto* frames = new QHBoxLayout;
    frames->addWidget(copies);
    frames->addWidget(range);
    auto* main = new QVBoxLayout(this);
    main->addWidget(cboPrinters);
    main->addLayout(frames);
    main->addLayout(buttons);
    // Ties the printer list to the copies box so that tabbing goes from the list into the frames.
    setTabOrder(cboPrinters, txtCopies);

    ConnectControls();

    // Loading.
    m_isPrint = false;
    // The item order is the range index (0 all, 1 odd, 2 even), which Preset and cmdPrint_Click
    // pass to and from the job.
    cboRange->addItems({"all pages", "odd pages", "even pages"});
    FillPrinters();
    ShowCollatePicture();
    UpdateRangeControls();
    DisableXButton(this, true);
}

QGroupBox* frmLumo_Print::BuildCopiesFrame()
{
    auto* Frame2 = new QGroupBox("Copies", this);
    Frame2->setObjectName("Frame2");
    txtCopies = numberBox(Frame2, "txtCopies");
    udCopies = new UpDown(txtCopies, Frame2);
    udCopies->setObjectName("udCopies");
    chkCollate = new QCheckBox(Frame2);
    chkCollate->setObjectName("chkCollate");
    lblCollate = caption(Frame2, "lblCollate", " Collate");
    imgCollate = new QLabel(Frame2);
    imgCollate->setObjectName("imgCollate");
    auto* copies = new QGridLayout(Frame2);
    copies->addWidget(caption(Frame2, "Label1_1", "Number of copies"), 0, 0, 1, 2);
    auto* copiesBox = new QHBoxLayout;
    copiesBox->setSpacing(0);
    copiesBox->addWidget(txtCopies);
    copiesBox->addWidget(udCopies);
    copies->addLayout(copiesBox, 0, 2);
    // The collate picture spans rows 1 and 2 of the first column, beside the checkbox and its
    // caption.
    copies->addWidget(imgCollate, 1, 0, 2, 1);
    auto* collate = new QHBoxLayout;
    collate->setSpacing(0);
    collate->addWidget(chkCollate);
    collate->addWidget(lblCollate);
    copies->addLayout(collate, 1, 1, 1, 2);
    return Frame2;
}

QGroupBox* frmLumo_Print::BuildRangeFrame()
{
    auto* Frame1 = new QGroupBox("Print Range", this);
    Frame1->setObjectName("Frame1");
    optAll = new QRadioButton(Frame1);
    optAll->setObjectName("optAll");
    // All starts checked, so UpdateRangeControls starts with the page boxes disabled.
    optAll->setChecked(true);
    lblAll = caption(Frame1, "lblAll", "  All");
    optPages = new QRadioButton(Frame1);
    optPages->setObjectName("optPages");
    lblPages = caption(Frame1, "lblPages", " Page(s)  From:");
    txtFrom = numberBox(Frame1, "txtFrom");
    udFrom = new UpDown(txtFrom, Frame1);
    udFrom->setObjectName("udFrom");
    lblTo = caption(Frame1, "Label1_0", "To:");
    txtTo = numberBox(Frame1, "txtTo");
    udTo = new UpDown(txtTo, Frame1);
    udTo->setObjectName("udTo");
    cboRange = new DropDownCombo(Frame1);
    cboRange->setObjectName("cboRange");
    auto* range = new QGridLayout(Frame1);
    auto* all = new QHBoxLayout;
    all->setSpacing(0);
    all->addWidget(optAll);
    all->addWidget(lblAll);
    all->addStretch();
    range->addLayout(all, 0, 0, 1, 2);
    auto* pages = new QHBoxLayout;
    pages->setSpacing(0);
    pages->addWidget(optPages);
    pages->addWidget(lblPages);
    pages->addSpacing(4);
    pages->addWidget(txtFrom);
    pages->addWidget(udFrom);
    pages->addSpacing(8);
    pages->addWidget(lblTo);
    pages->addSpacing(4);
    pages->addWidget(txtTo);
    pages->addWidget(udTo);
    pages->addStretch();
    range->addLayout(pages, 1, 0, 1, 2);
    range->addWidget(caption(Frame1, "Label1_2", "Range"), 2, 0);
    range->addWidget(cboRange, 2, 1);
    return Frame1;
}

QHBoxLayout* frmLumo_Print::BuildButtons()
{
    cmdPrint = new QPushButton("Print", this);
    cmdPrint->setObjectName("cmdPrint");
    // Print is the default button and takes Return; Cancel never becomes the default when it has
    // focus.
    cmdPrint->setDefault(true);
    cmdPrint->setAutoDefault(true);
    cmdCancel = new QPushButton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdCancel);
    return buttons;
}

void frmLumo_Print::ConnectControls()
{
    connect(cmdPrint, &QPushButton::clicked, this, &frmLumo_Print::cmdPrint_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLumo_Print::cmdCancel_Click);
    // The picture follows the checkbox through every change, including changes made by Preset or
    // by a click on lblCollate.
    connect(chkCollate, &QCheckBox::stateChanged, this, &frmLumo_Print::ShowCollatePicture);
    // optAll and optPages share a frame and are auto-exclusive, so checking either one toggles
    // optAll, and this one connection covers both.
    connect(optAll, &QRadioButton::toggled, this, &frmLumo_Print::UpdateRangeControls);
    // The captions and number boxes act on clicks and focus (eventFilter).
    for (QObject* watched : {static_cast<QObject*>(lblCollate), static_cast<QObject*>(lblAll),
                             static_cast<QObject*>(lblPages), static_cast<QObject*>(txtCopies),
                             static_cast<QObject*>(txtFrom), static_cast<QObject*>(txtTo)})
        watched->installEventFilter(this);
}

void frmLumo_Print::FillPrinters()
{
    const platform::PrinterDevice* printer = platform::currentPrinter();
    // Without a printer device the list is empty, which leads to the placeholder entry below.
    const std::vector<std::string> names = printer ? printer->printerNames() : std::vector<std::string>{};
    const std::string current = printer ? printer->deviceName() : std::string();
    int selected = 0;
    for (const std::string& name : names) {
        cboPrinters->addItem(QIcon(QPixmap::fromImage(PrinterImage(PrinterPictureKey(name)))),
                             QString::fromStdString(name));
        // The printer in use is selected; when it is not in the list, index 0, the first printer,
        // stays selected.
        if (name == current)
            selected = cboPrinters->count() - 1;
    }
    if (names.empty()) {
        // With no printers, the placeholder entry is shown and Print cannot be used.
        cboPrinters->addItem(QIcon(QPixmap::fromImage(PrinterImage("pl"))), "Can't find any printer.");
        cmdPrint->setEnabled(false);
    }
    // A printer in use that has gone is replaced by the first of the list;
    // the user is told so instead of finding another printer chosen.
    const bool listed = std::find(names.begin(), names.end(), current) != names.end();
    // A printer is reported only when it was in use, is no longer listed and a listed printer has
    // replaced it.
    m_gonePrinter = (!listed && !current.empty() && !names.empty()) ? current : std::string();
    cboPrinters->setCurrentIndex(selected);
}

void frmLumo_Print::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_gonePrinter.empty())
        return;
    // Cleared as it is read, so the warning comes once for each fill.
    const std::string gone = std::exchange(m_gonePrinter, std::string());
    // Queued so that the message box appears after the dialog is on screen; the focus then goes to
    // the printer list for a new choice.
    QTimer::singleShot(0, this, [this, gone] {
        EngineBox("Attention", "The printer \"" + gone + "\" is no longer available.", 2);
        cboPrinters->setFocus();
    });
}

void frmLumo_Print::ShowCollatePicture()
{
    // Picture 1 for collated, 0 for not.
    imgCollate->setPixmap(QPixmap::fromImage(CollateImage(chkCollate->isChecked() ? 1 : 0)));
}

void frmLumo_Print::UpdateRangeControls()
{
    // lblPages stays enabled so that a click on it can still choose Pages.
    const bool pages = optPages->isChecked();
    for (QWidget* control : {static_cast<QWidget*>(txtFrom), static_cast<QWidget*>(txtTo),
                             static_cast<QWidget*>(udFrom), static_cast<QWidget*>(udTo),
                             static_cast<QWidget*>(lblTo)})
        control->setEnabled(pages);
}

void frmLumo_Print::Preset(const clsLumo_Print& job)
{
    chkCollate->setChecked(job.Collate);
    udCopies->setValue(job.Copies());
    cboRange->setCurrentIndex(std::clamp(int(job.Range()), 0, 2));
    // Pages is chosen only when both ends are non-zero; otherwise All is chosen and both boxes
    // show 1.
    const bool pages = job.FromPage() != 0 && job.ToPage() != 0;
    (pages ? optPages : optAll)->setChecked(true);
    udFrom->setValue(pages ? job.FromPage() : 1);
    udTo->setValue(pages ? job.ToPage() : 1);
    // Called even though toggled may already have run, because checking a button that is already
    // checked emits no toggled.
    UpdateRangeControls();
}

void frmLumo_Print::cmdPrint_Click()
{
    const int from = LeadingNumber(txtFrom->text().toStdString());
    const int to = LeadingNumber(txtTo->text().toStdString());
    const int copies = LeadingNumber(txtCopies->text().toStdString());
    switch (CheckPrintChoice(optPages->isChecked(), from, to, copies)) {
    case PrintChoiceCheck::InvalidRange:
        EngineBox("Attention", "Invalid print range.", 2);
        // The focus goes to the box that has to be corrected.
        txtFrom->setFocus();
        return;
    case PrintChoiceCheck::InvalidCopies:
        EngineBox("Attention", "Copies can be between 1 and 999", 2);
        txtCopies->setFocus();
        return;
    case PrintChoiceCheck::Ok: break;
    }
    // The chosen name is looked up again in the current list, because printers can be removed
    // while the dialog is open; with no printer device this check is skipped.
    if (platform::PrinterDevice* printer = platform::currentPrinter()) {
        const std::string chosen = cboPrinters->currentText().toStdString();
        bool selected = false;
        for (const std::string& name : printer->printerNames())
            if (name == chosen) {
                selected = printer->selectPrinter(name);
                break;
            }
        // Removed since the list was filled: say so and offer the list as it is now.
        if (!selected) {
            EngineBox("Attention", "The printer \"" + chosen + "\" is no longer available.", 2);
            // The list is cleared before refilling so that no entry appears twice.
            cboPrinters->clear();
            FillPrinters();
            cboPrinters->setFocus();
            return;
        }
    }
    platform::OverrideCursor hourglass;
    // Both buttons are disabled so that neither can be clicked again during the closing animation.
    cmdPrint->setEnabled(false);
    cmdCancel->setEnabled(false);
    // The checks above keep every value within what the job takes.
    m_job.Collate = chkCollate->isChecked();
    (void)m_job.SetCopies(int16_t(copies));
    (void)m_job.SetRange(cboRange->currentIndex());
    const bool pages = optPages->isChecked();
    (void)m_job.SetFromPage(int16_t(pages ? std::min(from, 999) : 0));
    (void)m_job.SetToPage(int16_t(pages ? std::min(to, 999) : 0));
    m_isPrint = true;
    finish();
}

void frmLumo_Print::cmdCancel_Click()
{
    cmdPrint->setEnabled(false);
    cmdCancel->setEnabled(false);
    m_isPrint = false;
    finish();
}

void frmLumo_Print::finish()
{
    // The closing animation: the dialog shrinks away as a 5 × 5 grid.
    clsLumo_WndEffects effects;
    // The animation runs only when the dialog is on screen.
    if (isVisible())
        (void)effects.HideOrShowRect(this, 5, 5, 1, 10);
    (void)effects.DeleteObj();
    // m_close.allow comes before the dialog is hidden and ended, as in the preview's unload.
    m_close.allow();
    hide();
    // Accepted only after a Print that passed its checks.
    setResult(m_isPrint ? Accepted : Rejected);
    // Ends a modal showing.
    QDialog::done(result());
}

// Esc and every other reject take the Cancel path, with its animation and a Rejected result.
void frmLumo_Print::reject() { cmdCancel_Click(); }

void frmLumo_Print::closeEvent(QCloseEvent* event)
{
    if (m_close.accept(event))
        QDialog::closeEvent(event);
}

bool frmLumo_Print::eventFilter(QObject* watched, QEvent* event)
{
    // Releasing the mouse on a caption acts like a click on its control: lblCollate flips the
    // checkbox, and lblAll and lblPages choose their radio button.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == lblCollate)
            chkCollate->setChecked(!chkCollate->isChecked());
        else if (watched == lblAll)
            optAll->setChecked(true);
        else if (watched == lblPages)
            optPages->setChecked(true);
    } else if (event->type() == QEvent::FocusIn) {
        // The only filtered line edits are the three number boxes, so each of them selects all its
        // text when it gets the focus.
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            // After the focus change has placed the cursor.
            QTimer::singleShot(0, box, [box] { SelectAllText(box); });
    }
    // The filter only adds behaviour; every event still reaches its target.
    return QDialog::eventFilter(watched, event);
}

} // namespace print_engine
