#pragma once
// The small window shown while pages go to the printer: the printer's name,
// the page counter and Stop. Closing it for any reason (Stop, Esc, the
// window's close, the end of the run) stops the job's printing (KillDoc).
#include "print_engine/clsLumo_Print.h"

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;

namespace print_engine {

class frmLumo_PrinterStatus : public QDialog {
public:
    explicit frmLumo_PrinterStatus(clsLumo_Print& job, QWidget* owner = nullptr);

    QLabel* lblPrinter = nullptr;
    std::array<QLabel*, 2> lblStatus{}; // 0 the fixed line, 1 the counter
    QPushButton* cmdStop = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override; // Esc: Stop

private:
    clsLumo_Print& m_job;
};

} // namespace print_engine
