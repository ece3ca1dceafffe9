/*
 * Builds the error dialog's widgets in code, translates them, and on each failure logs the error
 * and then fills and shows the dialog. The free ErrorMsg keeps one dialog behind a guarded static
 * pointer and forwards to the member ErrorMsg. The member reads the captions as shown, passes them
 * with the error to LogError, fills the labels from the returned report and shows the log file's
 * path. captions() and fill() find some labels by the object names set in the constructor, so
 * those names and the constructor must agree.
 */
#include "common/qt/frmErrMsg.h"

#include "common/qt/TranslateForm.h"
#include "platform/qt/override_cursor.h"
#include "platform/qt/plain_text.h"
#include "platform/os/version_info.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace common {

namespace {
// Every widget gets an object name because captions() and fill() look labels up by name.
QLabel* addLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = platform::plainLabel(parent, text);
    label->setObjectName(name);
    return label;
}

// One "#Fix" caption and its value label in a row of a frame's grid.
QLabel* addRow(QGridLayout* grid, int row, const char* fixName, const char* fixText, const char* valueName)
{
    // This is the frame, because frameGrid installed the grid on it; the value label becomes the
    // frame's child.
    QWidget* parent = grid->parentWidget();
    grid->addWidget(addLabel(parent, fixName, fixText), row, 0, Qt::AlignTop);
    QLabel* value = addLabel(parent, valueName, {});
    value->setWordWrap(true);
    // Mouse selection lets the user copy the failure details.
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(value, row, 1);
    return value;
}

QGroupBox* addFrame(QVBoxLayout* layout, QWidget* parent, const char* name, const char* title)
{
    auto* frame = new QGroupBox(title, parent);
    frame->setObjectName(name);
    layout->addWidget(frame);
    return frame;
}

QGridLayout* frameGrid(QGroupBox* frame)
{
    auto* grid = new QGridLayout(frame);
    // The caption column is at least 110 pixels wide; column 1 takes all extra width, so long
    // values wrap there.
    grid->setColumnMinimumWidth(0, 110);
    grid->setColumnStretch(1, 1);
    return grid;
}
} // namespace

frmErrMsg::frmErrMsg(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmErrMsg");
    setWindowTitle(ErrTexts::Caption);
    setModal(true);
    setMinimumWidth(480);

    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    QLabel* image = addLabel(this, "imgExclamation", {});
    image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    head->addWidget(image, 0, Qt::AlignTop);
    head->addWidget(addLabel(this, "lblDateTimeFix", ErrTexts::DateTimeFix));
    lblDateTime = addLabel(this, "lblDateTime", {});
    head->addWidget(lblDateTime, 1);
    layout->addLayout(head);

    QGridLayout* source = frameGrid(addFrame(layout, this, "fraSource", ErrTexts::SourceFrame));
    lblSource = addRow(source, 0, "lblSourceFix", ErrTexts::SourceFix, "lblSource");
    lblModul = addRow(source, 1, "lblModulFix", ErrTexts::ModulFix, "lblModul");
    lblProcedure = addRow(source, 2, "lblProcedureFix", ErrTexts::ProcedureFix, "lblProcedure");
    lblErrorNo = addRow(source, 3, "lblErrorNoFix", ErrTexts::ErrorNoFix, "lblErrorNo");

    QGridLayout* description = frameGrid(addFrame(layout, this, "fraDescription", ErrTexts::DescriptionFrame));
    lblDescription = addRow(description, 0, "lblDescriptionFix", ErrTexts::DescriptionFix, "lblDescription");

    QGroupBox* progInfo = addFrame(layout, this, "fraProgInfo", ErrTexts::ProgInfoFrame);
    lblProgInfo = addLabel(progInfo, "lblProgInfo", ErrTexts::ProgInfoDesign);
    (new QVBoxLayout(progInfo))->addWidget(lblProgInfo);

    QGroupBox* saveFile = addFrame(layout, this, "fraErrorSaveFile", ErrTexts::SaveFileFrame);
    lblErrorSaveFile = addLabel(saveFile, "lblErrorSaveFile", {});
    lblErrorSaveFile->setWordWrap(true);
    lblErrorSaveFile->setTextInteractionFlags(Qt::TextSelectableByMouse);
    (new QVBoxLayout(saveFile))->addWidget(lblErrorSaveFile);

    // Its first text is its object name, the design text that stays when no language file is
    // loaded.
    btnOK = new QPushButton("btnOK", this);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    // Runs once every child widget exists and before lblProgInfo gets its real text, which
    // replaces whatever translation put there.
    common::TranslateForm(this);
    // The program line is known from the start; the design text never shows.
    const platform::VersionInfo& program = platform::programVersion();
    lblProgInfo->setText(QString::fromStdString(ProgInfoText(program.name, program.versionText())));
}

ErrorCaptions frmErrMsg::captions() const
{
    // Reads each caption as it is shown now, so translated texts go into the log.
    auto text = [this](const char* name) { return findChild<QLabel*>(name)->text().toStdString(); };
    ErrorCaptions c;
    c.caption = windowTitle().toStdString();
    c.sourceFix = text("lblSourceFix");
    c.modulFix = text("lblModulFix");
    c.procedureFix = text("lblProcedureFix");
    c.errorNoFix = text("lblErrorNoFix");
    c.descriptionFix = text("lblDescriptionFix");
    // The program-info caption is the frame's title, not a label.
    c.progInfoFrame = findChild<QGroupBox*>("fraProgInfo")->title().toStdString();
    return c;
}

void frmErrMsg::fill(const ErrorReport& report)
{
    lblDateTime->setText(QString::fromStdString(report.dateTime));
    lblSource->setText(QString::fromStdString(report.source));
    lblModul->setText(QString::fromStdString(report.modul));
    lblProcedure->setText(QString::fromStdString(report.procedure));
    lblErrorNo->setText(QString::fromStdString(report.errorNo));
    // A failure without a number leaves the line out.
    lblErrorNo->setVisible(!report.errorNo.empty());
    // The caption label has no member pointer, so it is found by name.
    findChild<QLabel*>("lblErrorNoFix")->setVisible(!report.errorNo.empty());
    lblDescription->setText(QString::fromStdString(report.description));
    // Replaces the program line set in the constructor with the report's.
    lblProgInfo->setText(QString::fromStdString(report.progInfo));
}

int16_t frmErrMsg::ErrorMsg(bool show, const std::string& modul, const std::string& procedure,
                            const ErrorRecord& error)
{
    // The captions are read first so the log block uses the texts the user sees; the dialog is
    // then filled from the same report, so dialog and log agree.
    const LoggedError logged = LogError(error, modul, procedure, captions());
    fill(logged.report);
    // The real path: a lower-cased one would not exist on this file system.
    const std::string where =
        logged.saved ? logged.logPath : std::string(ErrTexts::NotSaved) + ": " + logged.logPath;
    lblErrorSaveFile->setText(QString::fromStdString(where));
    if (show) {
        QApplication::beep();
        // The arrow while the user reads, over whatever busy pointer the failed command set.
        const platform::OverrideCursor arrow(Qt::ArrowCursor);
        // Blocks until the dialog is closed; the result is not used.
        exec();
    }
    return 0;
}

int16_t ErrorMsg(bool show, const std::string& modul, const std::string& procedure, const ErrorRecord& error)
{
    // A QPointer turns null when the dialog is deleted, for example together with its parent
    // window, so the next call builds a new dialog.
    static QPointer<frmErrMsg> dialog;
    if (!dialog)
        dialog = new frmErrMsg(QApplication::activeWindow());
    return dialog->ErrorMsg(show, modul, procedure, error);
}

} // namespace common
