// A host that installs no modal handler: the control shows the Qt dialogs
// itself, so Save As and Print work there too.
#include "preview_control/PrintPreviewEmf.h"
#include "preview_control/tests/control_fixture.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QPrintDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace lumo_test {
namespace {

// Acts on the next modal dialog from the loop it runs and closes it if act
// left it open, so a test never blocks; gives up after two seconds.
void onNextModal(std::function<void(QWidget*)> act, int triesLeft = 200)
{
    QTimer::singleShot(10, [act = std::move(act), triesLeft]() mutable {
        if (QWidget* w = QApplication::activeModalWidget()) {
            act(w);
            if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
                dialog->reject();
        } else if (triesLeft > 0)
            onNextModal(std::move(act), triesLeft - 1);
    });
}

class WithoutHandlerTest : public ControlTest {
protected:
    // The fixture's script stays out of the way for the test's length.
    WithoutHandlerTest() : m_script(platform::installModalHandler(nullptr)) {}
    ~WithoutHandlerTest() override { platform::installModalHandler(m_script); }

    platform::ModalHandler* m_script;
};

TEST_F(WithoutHandlerTest, SaveAsShowsTheQtFileDialogAndCopiesThePage)
{
    const auto files = report(2);
    ASSERT_TRUE(lumo::PreparePreview(2, files).ok());
    lumo::frmPreview& w = lumo::frmPreview::instance();
    const std::string target = scratch.file("saved");
    QString title;
    onNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
        title = dialog->windowTitle();
        dialog->selectFile(QString::fromStdString(target));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    w.button(lumo::btnSaveAs)->trigger();
    EXPECT_EQ(title, "Grafik Datei speichern unter...");
    EXPECT_EQ(platform::test::readWholeFile(target + ".emf"), platform::test::readWholeFile(files[1]));
    EXPECT_EQ(platform::modalHandler(), nullptr) << "the control installs nothing in the host";
}

TEST_F(WithoutHandlerTest, PrintShowsTheQtPrintDialogAndPrintsThePage)
{
    const auto files = report(2);
    ASSERT_TRUE(lumo::PreparePreview(2, files).ok());
    lumo::frmPreview& w = lumo::frmPreview::instance();
    bool shown = false;
    onNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QPrintDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
        shown = true;
        QMetaObject::invokeMethod(dialog, "accept");
    });
    w.button(lumo::btnPrint)->trigger();
    EXPECT_TRUE(shown);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(pdfPages(1), 1);
}

TEST_F(WithoutHandlerTest, PrintDirectWithTheDialogCancelledThere)
{
    const auto files = report(1);
    lumo::PrintPreviewEmf control;
    bool shown = false;
    onNextModal([&](QWidget* modal) {
        shown = qobject_cast<QPrintDialog*>(modal) != nullptr;
        static_cast<QDialog*>(modal)->reject();
    });
    const lumo::LumoResult r = control.PrintDirect(1, files, 1, 1, QVariant(true));
    EXPECT_TRUE(shown);
    EXPECT_EQ(r.status, lumo::LumoResult::Cancelled) << r.message;
    EXPECT_TRUE(jobs.empty());
}

} // namespace
} // namespace lumo_test
