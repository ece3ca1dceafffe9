// Sheetsmith's application object: Qt's dialogs speak German, and a handler
// that throws shows the error dialog, leaves the template as it was and the
// program running.
#include "../qt/designer_fixture.h"

#include "designer/qt/sheetsmith_application.h"

#include <QAbstractEventDispatcher>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFrame>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <stdexcept>

#include <xcb/xcb.h>

using namespace designer;

namespace {

// What the X server reports when another program destroys a window; then
// the calls it queued.
void ReportDestroyed(WId window)
{
    xcb_destroy_notify_event_t event{};
    event.response_type = XCB_DESTROY_NOTIFY;
    event.event = event.window = xcb_window_t(window);
    qintptr result = 0;
    QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &event, &result);
    QCoreApplication::processEvents();
}

SheetsmithApplication& App() { return *static_cast<SheetsmithApplication*>(QCoreApplication::instance()); }

// The sample preview changes the template half-way and then fails.
class FailingApplication : public RecordingApplication {
public:
    int previews = 0;

protected:
    void ShowSamplePreview() override
    {
        ++previews;
        Document().picHead.Height = 4321;
        Document().picDetail.Label.Add(1)->Caption = "halb fertig";
        Document().CurrentFileName = "/tmp/halb.slz";
        SetModified();
        throw std::runtime_error("Vorschau gescheitert");
    }
};

class SheetsmithApplicationTest : public DesignerWindowTest {
protected:
    void TearDown() override
    {
        App().SetTemplateWindow(nullptr);
        m_failing.reset();
        DesignerWindowTest::TearDown();
    }
    FailingApplication& loadFailing()
    {
        m_failing = std::make_unique<FailingApplication>();
        m_failing->resize(1024, 768);
        m_failing->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_failing.get()));
        App().SetTemplateWindow(m_failing.get());
        return *m_failing;
    }
    QToolButton* ToolButton(frmApplication& w, int index)
    {
        return qobject_cast<QToolButton*>(w.Toolbar()->widgetForAction(w.ToolbarAction(index)));
    }
    std::unique_ptr<FailingApplication> m_failing;
};

} // namespace

TEST(SheetsmithGerman, QtsDialogsAndTheSaveQuestionAreGerman)
{
    QMessageBox box(QMessageBox::Question, "Sheetsmith", "Wollen Sie Ihre Änderung erst sichern ?",
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove('&'), "Ja");
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove('&'), "Nein");
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove('&'), "Abbrechen");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Suchen in:");
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), "Drucken");
}

// Toolbar button 6 (preview) clicked with the mouse: the failure reaches the
// error dialog, the template is what it was before the click, and the window
// goes on answering: the next click runs the handler again.
TEST_F(SheetsmithApplicationTest, AThrowingHandlerLeavesTheTemplateAndTheProgramRunning)
{
    FailingApplication& w = loadFailing();
    const frmApplication::Snapshot before = w.TakeSnapshot();
    const QString caption = w.windowTitle();
    const QRect headBefore = w.picHead->geometry();
    const int failuresBefore = App().Failures();
    m_modals.start();

    QToolButton* preview = ToolButton(w, 6);
    ASSERT_TRUE(preview);
    QTest::mouseClick(preview, Qt::LeftButton);
    QTest::qWait(200);
    EXPECT_EQ(w.previews, 1);
    EXPECT_EQ(App().Failures(), failuresBefore + 1);
    EXPECT_NE(std::find(m_modals.closed().begin(), m_modals.closed().end(), "frmErrMsg"), m_modals.closed().end())
        << "the error dialog was shown";
    EXPECT_TRUE(w.Document() == before.doc) << "the template as it was";
    EXPECT_FALSE(w.IsModified());
    EXPECT_EQ(w.windowTitle(), caption);
    EXPECT_EQ(w.picHead->geometry(), headBefore);
    EXPECT_FALSE(w.Layout().ElementWidget({templates::BandId::Detail, templates::ElementKind::Label, 1}));

    // Still running: events are handled and the same command runs again.
    EXPECT_TRUE(w.isVisible());
    QTest::mouseClick(ToolButton(w, 6), Qt::LeftButton);
    QTest::qWait(200);
    EXPECT_EQ(w.previews, 2);
    EXPECT_EQ(App().Failures(), failuresBefore + 2);
    EXPECT_TRUE(w.Document() == before.doc);
    // A command that works still changes the template.
    w.SetModified(false);
    QTest::mouseClick(ToolButton(w, 1), Qt::LeftButton); // New
    QTest::qWait(50);
    EXPECT_EQ(App().Failures(), failuresBefore + 2);
}

// A template that was already changed keeps those changes; only the failed
// action's own changes go.
TEST_F(SheetsmithApplicationTest, ChangesBeforeTheFailedActionStay)
{
    FailingApplication& w = loadFailing();
    w.Document().picFoot.Height = 900;
    w.SetModified();
    w.Form_Resize();
    const frmApplication::Snapshot before = w.TakeSnapshot();
    m_modals.start();
    QTest::mouseClick(ToolButton(w, 6), Qt::LeftButton);
    QTest::qWait(200);
    EXPECT_TRUE(w.Document() == before.doc);
    EXPECT_EQ(w.Document().picFoot.Height, 900);
    EXPECT_TRUE(w.IsModified());
}

TEST(SheetsmithBarrier, HandlerNamesNameTheReceiverAndTheEvent)
{
    QWidget band;
    band.setObjectName("picHead");
    QEvent press(QEvent::MouseButtonPress);
    EXPECT_EQ(HandlerName(&band, &press), "picHead_MouseDown");
    QObject unnamed;
    QEvent key(QEvent::KeyPress);
    EXPECT_EQ(HandlerName(&unnamed, &key), "QObject_KeyDown");
}

TEST_F(SheetsmithApplicationTest, ANativeWindowDestroyedByAnotherProgramClosesTheWindowAsTheUserDoes)
{
    RecordingApplication& window = load();
    App().SetTemplateWindow(&window);
    QSignalSpy unloaded(&window, &frmApplication::Unloaded);
    window.SetModified();

    // Cancel keeps the window: it shows again, in a native window of its own.
    m_script.answerMessageBox(platform::vbCancel);
    const WId gone = window.windowHandle()->winId();
    ReportDestroyed(gone);
    EXPECT_EQ(m_script.asked().size(), 1u) << "the save question";
    EXPECT_TRUE(window.isVisible());
    ASSERT_NE(window.windowHandle()->handle(), nullptr);
    EXPECT_NE(window.windowHandle()->winId(), gone);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(unloaded.count(), 0);

    // The report of a native window the window no longer has (Qt's own destroy) changes nothing.
    ReportDestroyed(gone);
    EXPECT_EQ(m_script.asked().size(), 1u);
    EXPECT_TRUE(window.isVisible());

    // No: the window closes, and the program is told to end.
    m_script.answerMessageBox(platform::vbNo);
    ReportDestroyed(window.windowHandle()->winId());
    EXPECT_EQ(m_script.asked().size(), 2u);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(unloaded.count(), 1);
}
