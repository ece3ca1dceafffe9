#pragma once
// The main window started as the program starts it, with a temporary
// registry, data folder and runtime folder; dialogs answered by script.
#include "app/modRegistry.h"
#include "app/qt/frmApplication.h"
#include "app/tests/settings_fixture.h"
#include "common/modLanguage.h"
#include "measurement/measurement_state.h"
#include "platform/testing/modal_windows.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <memory>

class MainWindowTest : public SettingsFixture {
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        // The real program folder: the build's bin folder with the language files.
        platform::overrideProgramFolder({});
        common::ResetLanguageName();
        setenv("XDG_RUNTIME_DIR", m_folder.file("run").c_str(), 1);
        QDir().mkpath(QString::fromStdString(m_folder.file("run")));
        m_cwd = QDir::currentPath();
        measurement::Measurement() = measurement::MeasurementContext{};
    }
    void TearDown() override
    {
        m_window.reset();
        TakeQuitRequest();
        QDir::setCurrent(m_cwd);
        unsetenv("XDG_RUNTIME_DIR");
        SettingsFixture::TearDown();
    }

    // Closing the program asks the application to quit. With no application
    // loop running, the request stays with the thread and ends every modal
    // loop of the later tests in this process at once (a dialog's exec
    // returns before it shows): an application loop run here takes it.
    static void TakeQuitRequest()
    {
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }

    app::frmApplication& load(const std::vector<std::string>& arguments = {})
    {
        m_window = std::make_unique<app::frmApplication>(measurement::Measurement());
        EXPECT_TRUE(m_window->MDIForm_Load(arguments));
        m_window->show();
        return *m_window;
    }

    bool item(const char* array, int index = -1) { return m_window->MenuItem(array, index)->isEnabled(); }
    // The build copies data/samples next to the executables.
    static std::string sampleFile() { return platform::programFolder() + "/samples/bearing_seat_d40.ovx"; }
    bool button(const char* toolbar, int index) { return m_window->Button(toolbar, index)->action->isEnabled(); }
    bool iconIsGrey(const char* name, int image)
    {
        return m_window->Label(name)->pixmap().toImage() ==
               app::ListImage(app::ImageList::GraphicValues, image, true).toImage();
    }
    QMdiSubWindow* child(const char* name)
    {
        for (QMdiSubWindow* w : m_window->MdiArea()->subWindowList())
            if (w->widget()->objectName() == name)
                return w;
        return nullptr;
    }

    // Closes the modal windows that open once started (the error dialog);
    // still at work while the window goes.
    kelva_test::ModalCloser m_modals;
    std::unique_ptr<app::frmApplication> m_window;
    QString m_cwd;
};
