#pragma once
// Running the engine's real boxes in tests without ever blocking: the Qt
// handler with the engine's windows is installed while a fixture lives
// (kelva_test::onNextModal acts on a box once it shows), and a watchdog hides
// any box still open after a few seconds (its exec then returns, the test fails).
#include "platform/qt/modal_qt.h"
#include "print_engine/qt/engine_boxes.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace print_engine_test {

class RealBoxes : public ::testing::Test {
protected:
    RealBoxes()
        : m_previous(platform::installModalHandler(&m_handler)), m_presenter(platform::customBoxPresenter())
    {
        print_engine::InstallEngineBoxes();
        QObject::connect(&m_watchdog, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<QDialog*>(w) && w->isVisible()) {
                    ADD_FAILURE() << "a box was still open: " << w->objectName().toStdString();
                    w->hide();
                }
        });
        m_watchdog.start(8000);
    }
    ~RealBoxes() override
    {
        platform::setCustomBoxPresenter(m_presenter);
        platform::installModalHandler(m_previous);
    }

private:
    platform::QtModalHandler m_handler;
    platform::ModalHandler* m_previous;
    platform::CustomBoxPresenter m_presenter;
    QTimer m_watchdog;
};

} // namespace print_engine_test
