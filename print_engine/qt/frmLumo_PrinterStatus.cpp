/*
 * Builds the non-modal printing status window for one job and routes every way of closing it
 * through closeEvent. Stop's click calls close, Esc calls reject, which calls close, and
 * closeEvent stops the job's printing with KillDoc before accepting.
 */
#include "print_engine/qt/frmLumo_PrinterStatus.h"

#include "platform/qt/plain_text.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace print_engine {

frmLumo_PrinterStatus::frmLumo_PrinterStatus(clsLumo_Print& job, QWidget* owner) : QDialog(owner), m_job(job)
{
    setObjectName("frmLumo_PrinterStatus");
    setWindowTitle("Printing");
    setModal(false);
    lblPrinter = platform::plainLabel(this);
    lblPrinter->setObjectName("lblPrinter");
    lblPrinter->setMinimumWidth(288); // 4320 twips
    lblStatus[0] = platform::plainLabel(this, "Printing page:");
    lblStatus[0]->setObjectName("lblStatus_0");
    lblStatus[1] = platform::plainLabel(this);
    lblStatus[1]->setObjectName("lblStatus_1");
    lblStatus[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmdStop = new QPushButton("Stop", this);
    cmdStop->setObjectName("cmdStop");
    // Without auto-default, Enter cannot press Stop by making it the default button.
    cmdStop->setAutoDefault(false);
    auto* grid = new QGridLayout(this);
    grid->addWidget(lblPrinter, 0, 0, 1, 2);
    grid->addWidget(lblStatus[0], 1, 0);
    grid->addWidget(lblStatus[1], 2, 0);
    // Stop spans both status rows, to their right.
    grid->addWidget(cmdStop, 1, 1, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    connect(cmdStop, &QPushButton::clicked, this, &QWidget::close);
}

void frmLumo_PrinterStatus::closeEvent(QCloseEvent* event)
{
    // Accepting lets the close go ahead once the job has been stopped.
    m_job.KillDoc();
    event->accept();
}

void frmLumo_PrinterStatus::reject() { close(); }

} // namespace print_engine
