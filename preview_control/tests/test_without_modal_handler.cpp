// A host that installs no modal handler: the control shows the Qt dialogs
// itself, so Save As and Print work there too.
#include "preview_control/PrintPreviewEmf.h"
#include "preview_control/tests/control_fixture.h"
#include "platform/testing/modal_windows.h"

#include <QAction>
#include <QFileDialog>
#include <QPrintDialog>

#include <gtest/gtest.h>

namespace lumo_test {
namespace {

using kelva_test::onNextModal;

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
    onNextModal<QFileDialog>([&](QFileDialog& dialog) {
        title = dialog.windowTitle();
        dialog.selectFile(QString::fromStdString(target));
        QMetaObject::invokeMethod(&dialog, "accept");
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
    onNextModal<QPrintDialog>([&](QPrintDialog& dialog) {
        shown = true;
        QMetaObject::invokeMethod(&dialog, "accept");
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
    onNextModal<QPrintDialog>([&](QPrintDialog& dialog) {
        shown = true;
        dialog.reject();
    });
    const lumo::LumoResult r = control.PrintDirect(1, files, 1, 1, QVariant(true));
    EXPECT_TRUE(shown);
    EXPECT_EQ(r.status, lumo::LumoResult::Cancelled) << r.message;
    EXPECT_TRUE(jobs.empty());
}

} // namespace
} // namespace lumo_test
