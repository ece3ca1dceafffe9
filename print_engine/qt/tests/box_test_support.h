#pragma once
// Running the engine's real boxes in tests without ever blocking: the Qt
// handler with the engine's windows is installed while a fixture lives; an
// action runs on the box once it shows, and a watchdog hides any box still
// open after a few seconds (its exec then returns, the test fails).
#include "platform/qt/modal_qt.h"
#include "print_engine/qt/engine_boxes.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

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

    // Runs act on the first visible top-level Box, as soon as one shows.
    template <class Box>
    void whenShown(std::function<void(Box&)> act)
    {
        auto poll = std::make_shared<QTimer>();
        QObject::connect(poll.get(), &QTimer::timeout, [p = poll.get(), act] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<Box*>(w); box && box->isVisible()) {
                    p->stop();
                    act(*box);
                    return;
                }
        });
        poll->start(10);
        m_polls.push_back(poll);
    }

    // The widget as drawn, kept in the KELVA_SCREENSHOTS folder when that is set.
    static QImage shot(QWidget& widget, const char* file)
    {
        const QImage image = widget.grab().toImage();
        if (qEnvironmentVariableIsSet("KELVA_SCREENSHOTS"))
            image.save(qEnvironmentVariable("KELVA_SCREENSHOTS") + "/" + file);
        return image;
    }

private:
    platform::QtModalHandler m_handler;
    platform::ModalHandler* m_previous;
    platform::CustomBoxPresenter m_presenter;
    QTimer m_watchdog;
    std::vector<std::shared_ptr<QTimer>> m_polls;
};

} // namespace print_engine_test
