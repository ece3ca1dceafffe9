/*
 * Builds the shared parts of the header-data dialogs and the HeaderDialog base they derive from.
 * AddFieldFrame creates label and box pairs named from each field, and FieldBox, FieldLabel,
 * SetCaption and SetToolTip find them again by those object names. The names are therefore the
 * link between building a form and filling it. HeaderDialog::AddButtons wires OK to the subclass's
 * TakeData and Cancel to a plain close. Load then runs translation, data display, language texts
 * and column alignment in that order once the controls exist.
 */
#include "measurement/qt/header_form.h"

#include "button_control/ctlKELVA_Btn_09.h"
#include "common/modTextLookup.h"
#include "common/qt/TranslateForm.h"
#include "measurement/measurement_state.h"
#include "platform/qt/plain_text.h"

#include <QAbstractButton>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace measurement {

// Both conversions use UTF-8, as Qt's fromStdString and toStdString do.
QString qstr(const std::string& text) { return QString::fromStdString(text); }
std::string sstr(const QString& text) { return text.toStdString(); }

QGroupBox* AddFieldFrame(QWidget* parent, const char* name, const char* caption, const HeaderField* fields, int count)
{
    auto* frame = new QGroupBox(QString::fromUtf8(caption), parent);
    frame->setObjectName(QString::fromUtf8(name));
    auto* grid = new QGridLayout(frame);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    for (int i = 0; i < count; ++i) {
        const HeaderField& f = fields[i];
        auto* label = platform::plainLabel(frame, QString::fromUtf8(f.caption));
        label->setObjectName(QStringLiteral("lbl") + QString::fromUtf8(f.name));
        auto* box = new QLineEdit(frame);
        box->setObjectName(QStringLiteral("txt") + QString::fromUtf8(f.name));
        // A maxLength of 0 leaves the box unlimited; only positive values cap the input.
        if (f.maxLength > 0)
            box->setMaxLength(f.maxLength);
        // Short fields get a short box; long ones take the frame's width.
        if (f.maxLength > 0 && f.maxLength <= 10)
            box->setFixedWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (f.maxLength + 2) + 12);
        // The buddy is what AlignFieldColumns uses to tell field labels from any other label.
        label->setBuddy(box);
        grid->addWidget(label, i, 0);
        // This must use the same 1 to 10 test as the width above, so a fixed-width box is
        // left-aligned instead of stretched. For example, maxLength 8 gives 10 digit widths plus
        // 12, which is 82 px with a 7 px digit.
        if (f.maxLength > 0 && f.maxLength <= 10)
            grid->addWidget(box, i, 1, Qt::AlignLeft);
        else
            grid->addWidget(box, i, 1);
    }
    // Column 1 takes all spare width, so unlimited boxes fill the frame while the label column
    // stays at its minimum.
    grid->setColumnStretch(1, 1);
    return frame;
}

QLineEdit* FieldBox(QWidget* form, const char* name)
{
    // This relies on the "txt" prefix set by AddFieldFrame and returns null when no box of that
    // name exists.
    return form->findChild<QLineEdit*>(QStringLiteral("txt") + QString::fromUtf8(name));
}

QLabel* FieldLabel(QWidget* form, const char* name)
{
    return form->findChild<QLabel*>(QStringLiteral("lbl") + QString::fromUtf8(name));
}

ctlKELVA_Btn_09* MakeDialogButton(QWidget* parent, const char* name, const char* caption)
{
    auto* button = new ctlKELVA_Btn_09(parent);
    button->setObjectName(QString::fromUtf8(name));
    button->setButtonStyle(kelva_btn::eOffice2003);
    button->setCaption(QString::fromUtf8(caption));
    // The size is given in twips and turned into pixels by integer division, so any remainder is
    // dropped.
    button->setFixedSize(1215 / ctlKELVA_Btn_09::kTwipsPerPixel, 375 / ctlKELVA_Btn_09::kTwipsPerPixel);
    return button;
}

void SetOkCancelTexts(ctlKELVA_Btn_09* ok, ctlKELVA_Btn_09* cancel)
{
    ok->setCaption(qstr(common::GetCommonText(1)));
    ok->setToolTip(qstr(common::GetCommonText(2)));
    // Cancel is optional: a window with only OK passes null here.
    if (cancel) {
        cancel->setCaption(qstr(common::GetCommonText(3)));
        cancel->setToolTip(qstr(common::GetCommonText(4)));
    }
}

void AddButtonRow(QGridLayout* layout, int row, ctlKELVA_Btn_09* ok, ctlKELVA_Btn_09* cancel)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    if (cancel) {
        buttons->addWidget(cancel);
        cancel->setCancel(true);
    }
    // The row spans every column so the stretch pushes the buttons to the right edge. An empty
    // layout reports zero columns, hence the span of at least 1.
    layout->addLayout(buttons, row, 0, 1, layout->columnCount() > 0 ? layout->columnCount() : 1);
    ok->setDefault(true);
}

void SetCaption(QWidget* form, const char* name, const std::string& caption)
{
    QWidget* w = form->findChild<QWidget*>(QString::fromUtf8(name));
    // Label, frame and button keep their text in different properties; any other widget type, or a
    // name that is not found, is left unchanged.
    if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(qstr(caption));
    else if (auto* frame = qobject_cast<QGroupBox*>(w))
        frame->setTitle(qstr(caption));
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(qstr(caption));
}

void SetToolTip(QWidget* form, const char* name, const std::string& tip)
{
    if (QWidget* w = form->findChild<QWidget*>(QString::fromUtf8(name)))
        w->setToolTip(qstr(tip));
}

void AlignFieldColumns(QWidget* form)
{
    int widest = 0;
    // findChildren searches recursively, so labels inside every frame are seen; only labels with a
    // buddy, as AddFieldFrame sets, are measured.
    const QList<QLabel*> labels = form->findChildren<QLabel*>();
    for (QLabel* label : labels)
        if (label->buddy())
            widest = std::max(widest, label->sizeHint().width());
    // Every frame gets the same minimum label width, so the boxes of stacked frames start at one x
    // position.
    for (QGroupBox* frame : form->findChildren<QGroupBox*>())
        if (auto* grid = qobject_cast<QGridLayout*>(frame->layout()))
            grid->setColumnMinimumWidth(0, widest);
}

void PrepareHeaderWindow(QDialog* dialog, const char* name, const char* caption)
{
    dialog->setObjectName(QString::fromUtf8(name));
    dialog->setWindowTitle(QString::fromUtf8(caption));
    // Deleting on close is what makes the QPointer slots in HeaderWindows fall back to null, so
    // the next request builds a fresh window.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(false);
    dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

// m_m is a reference, so the measurement context must outlive the dialog.
HeaderDialog::HeaderDialog(MeasurementContext& m, QWidget* parent, const char* name, const char* caption)
    : QDialog(parent), m_m(m)
{
    PrepareHeaderWindow(this, name, caption);
}

void HeaderDialog::AddButtons(QGridLayout* layout, int row, bool withCancel)
{
    // btnCancel stays null without withCancel, and AddButtonRow and the connect below rely on
    // that.
    btnOK = MakeDialogButton(this, "btnOK", "#OK");
    if (withCancel)
        btnCancel = MakeDialogButton(this, "btnCancel", "#Abbrechen");
    AddButtonRow(layout, row, btnOK, btnCancel);
    connect(btnOK, &ctlKELVA_Btn_09::Click, this, [this] {
        // OK on boxes as they were shown leaves nothing to save.
        if (TakeData())
            m_m.Document.Modified = true;
        // close() also schedules the dialog's deletion, because PrepareHeaderWindow set
        // WA_DeleteOnClose.
        close();
    });
    // Cancel never calls TakeData, so the header data and the Modified flag stay as they were.
    if (btnCancel)
        connect(btnCancel, &ctlKELVA_Btn_09::Click, this, &QDialog::close);
}

void HeaderDialog::Load()
{
    // Translation runs first so that InitLanguage can overwrite the captions it set.
    // AlignFieldColumns runs last because it measures the final label texts.
    common::TranslateForm(this);
    ShowData();
    InitLanguage();
    AlignFieldColumns(this);
}

} // namespace measurement
