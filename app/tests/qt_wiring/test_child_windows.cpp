// The main window's children as the user handles them: which one is active
// when the graphic window is closed or unloaded (and so which report Print and
// Preview make, which controls are on), what the Window menu lists, and the
// cascade, and one table of every window state against every command that
// makes, unloads, shows, closes or arranges a child. On the real main window
// with real menus and the LumoEmf preview.
#include "app/tests/qt_wiring/reporting_window_fixture.h"
#include "platform/testing/modal_windows.h"
#include "preview_control/lumo_state.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

std::string sample(const char* name) { return platform::programFolder() + "/samples/" + name; }

// The buttons of the left graphic toolbar that are on only while the graphic
// window is active (the copy button 32 is the value window's too).
const int kGraphicOnlyButtons[] = {1, 2, 3, 4, 6, 7, 9, 10, 11, 13, 14, 15, 17, 18, 19, 20, 22, 24, 26, 28, 30};

// The file commands that replace the measurement and unload the graphic
// window, with what their dialogs answer.
struct Replacing {
    const char* command;
    std::function<void(platform::ScriptedModal&)> answers;
    int fileItem;
};
const Replacing kReplacing[] = {
    {"Öffnen", [](platform::ScriptedModal& s) { s.answerOpenFile(sample("shaft_d25_oval.ovx")); }, 1},
    {"Importieren", [](platform::ScriptedModal& s) { s.answerOpenFile(sample("ring_d30.asc")); }, 2},
    {"Neu", [](platform::ScriptedModal& s) { s.answerInput("5"); }, 0},
};

class ChildWindows : public ReportingWindowTest {
protected:
    // A main window of its own (a case of a table starts afresh) with the sample opened.
    app::frmApplication& open(const std::string& file = sample("bearing_seat_d40.ovx"))
    {
        m_window.reset();
        measurement::Measurement() = measurement::MeasurementContext{};
        app::frmApplication& w = load();
        w.resize(1000, 760);
        m_script->answerOpenFile(file);
        trigger("mnuFileItem", 1); // Datei > Öffnen
        return w;
    }

    void trigger(const char* array, int index) { m_window->MenuItem(array, index)->trigger(); }

    // A command that replaces the measurement, and points to draw after it.
    void replace(const Replacing& c)
    {
        c.answers(*m_script);
        trigger("mnuFileItem", c.fileItem);
        pointsAfter(c);
    }

    // The new table of Neu has no points to draw yet: a file gives it some.
    void pointsAfter(const Replacing& c)
    {
        if (std::string(c.command) != "Neu")
            return;
        m_script->answerOpenFile(sample("bearing_seat_d40.ovx")).answerMessageBox(platform::vbNo, "Wollen Sie Ihr");
        trigger("mnuFileItem", 1);
    }

    // File > Preview: the template of the report it made (the last one stays
    // when it made none, so a test alternates the reports it expects).
    std::string previewedTemplate()
    {
        lumo::libraryState().PageCount = 0;
        bool shown = false;
        kelva_test::onNextModal("frmPreview", [&](QWidget&) { shown = true; });
        trigger("mnuFileItem", 8);
        EXPECT_TRUE(shown);
        EXPECT_GE(lumo::libraryState().PageCount, 1);
        return m_window->Files().CurrentTemplate();
    }

    // The Window menu's list as the user sees it when the menu opens: titles and check marks.
    struct Entry {
        QString title;
        bool checked;
    };
    std::vector<Entry> windowList()
    {
        QMenu* menu = m_window->Menu("mnuWindow");
        emit menu->aboutToShow();
        std::vector<Entry> list;
        bool below = false;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator()) {
                below = true;
                continue;
            }
            if (below && a->isVisible())
                list.push_back({a->text(), a->isChecked()});
        }
        return list;
    }

    // Everything the graphic window switches while it is the active child.
    void expectGraphicControls(bool on)
    {
        app::frmApplication& w = *m_window;
        for (int index : kGraphicOnlyButtons)
            EXPECT_EQ(button("tbrGraphicLeft", index), on) << "left button " << index;
        EXPECT_EQ(item("mnuFileItem", 7), on) << "File > Print";
        for (QWidget* control : std::initializer_list<QWidget*>{w.txtMagnification, w.vscMagnification, w.cboScale,
                                                                 w.hscLeft, w.vscTop})
            EXPECT_EQ(!control->isHidden(), on) << control->objectName().toStdString();
        for (QLineEdit* field : {w.txtNomDiam, w.txtUT, w.txtOT})
            EXPECT_EQ(field->isEnabled(), on) << field->objectName().toStdString();
        EXPECT_EQ(iconIsGrey("imgRound", 1), !on);
        EXPECT_EQ(iconIsGrey("imgFittingInDiam", 9), !on);
    }
};

TEST_F(ChildWindows, ClosingTheGraphicWindowMakesTheValueWindowTheActiveOne)
{
    app::frmApplication& w = open();
    QMdiSubWindow* values = child("frmValues");
    trigger("mnuViewItem", 10); // Ansicht > Grafik
    QMdiSubWindow* graphic = child("frmGraphic");
    ASSERT_NE(graphic, nullptr);
    ASSERT_EQ(w.ActiveChildForm(), "frmGraphic");
    ASSERT_EQ(previewedTemplate(), app::AppSettings().PathFileGraphicTemplate);

    // The title bar's close button and Alt+F4 send the window a close request.
    EXPECT_FALSE(graphic->close());
    QCoreApplication::processEvents();
    ASSERT_TRUE(graphic->isHidden());
    EXPECT_EQ(w.ActiveChildForm(), "frmValues");
    EXPECT_EQ(w.MdiArea()->activeSubWindow(), values);
    expectGraphicControls(false);
    EXPECT_TRUE(item("mnuEdit"));
    EXPECT_TRUE(item("mnuRow"));
    EXPECT_TRUE(button("tbrGraphicLeft", 32));
    EXPECT_EQ(previewedTemplate(), app::AppSettings().PathFileValueTemplate);
    // Print follows the same child: the graphic's File > Print is off, the value report's button is not.
    EXPECT_TRUE(button("tbrAppFile", 5));

    const std::vector<Entry> list = windowList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0].title.startsWith("&1 " + values->windowTitle()));
    EXPECT_TRUE(list[0].checked);

    // Ansicht > Grafik shows it again, active, with its report.
    trigger("mnuViewItem", 10);
    EXPECT_FALSE(graphic->isHidden());
    EXPECT_EQ(w.ActiveChildForm(), "frmGraphic");
    expectGraphicControls(true);
    EXPECT_EQ(previewedTemplate(), app::AppSettings().PathFileGraphicTemplate);
    const std::vector<Entry> again = windowList();
    ASSERT_EQ(again.size(), 2u);
    EXPECT_FALSE(again[0].checked);
    EXPECT_TRUE(again[1].title.contains(graphic->windowTitle()));
    EXPECT_TRUE(again[1].checked);
}

TEST_F(ChildWindows, TheHiddenGraphicWindowIsNoneOfTheWindowList)
{
    app::frmApplication& w = open();
    trigger("mnuViewItem", 10);
    QMdiSubWindow* graphic = child("frmGraphic");
    ASSERT_NE(graphic, nullptr);
    // The value window as the active one, then the graphic closed behind it.
    w.MdiArea()->setActiveSubWindow(child("frmValues"));
    graphic->close();
    EXPECT_EQ(w.ActiveChildForm(), "frmValues");
    const std::vector<Entry> list = windowList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0].checked);
    expectGraphicControls(false);
}

// New, Open and Import unload the graphic window while it is active: its
// controls go off as when it stops being active, and Ansicht > Grafik brings
// them back.
TEST_F(ChildWindows, UnloadingTheActiveGraphicWindowSwitchesItsControlsOff)
{
    for (const Replacing& c : kReplacing) {
        SCOPED_TRACE(c.command);
        app::frmApplication& w = open();
        trigger("mnuViewItem", 10);
        ASSERT_EQ(w.ActiveChildForm(), "frmGraphic");
        expectGraphicControls(true);

        c.answers(*m_script);
        trigger("mnuFileItem", c.fileItem);
        EXPECT_EQ(w.Graphic(), nullptr);
        EXPECT_EQ(w.ActiveChildForm(), "frmValues");
        expectGraphicControls(false);
        EXPECT_TRUE(item("mnuEdit"));
        EXPECT_TRUE(item("mnuPlane"));
        EXPECT_TRUE(item("mnuRow"));

        pointsAfter(c);
        trigger("mnuViewItem", 10);
        ASSERT_NE(w.Graphic(), nullptr);
        EXPECT_EQ(w.ActiveChildForm(), "frmGraphic");
        expectGraphicControls(true);
    }
}

// Fenster > Überlappend: the shown children stacked from the top left, a
// title bar's height apart, none smaller than before and none past the area,
// the active one on top and still active; an icon stays an icon.
TEST_F(ChildWindows, CascadeKeepsEveryChildUsable)
{
    struct Case {
        const char* name;
        const char* active;
        QSize valuesBefore, graphicBefore;
        bool graphicMinimised;
        int graphicLessThanTheArea; // > 0: the graphic window is the area less this, both ways
    };
    const Case cases[] = {
        {"graphic active", "frmGraphic", {560, 420}, {480, 480}, false, 0},
        {"values active", "frmValues", {560, 420}, {480, 480}, false, 0},
        {"after a collapsed cascade", "frmGraphic", {118, 20}, {120, 130}, false, 0},
        {"larger than the area", "frmValues", {1600, 1200}, {300, 200}, false, 0},
        {"graphic an icon", "frmValues", {300, 200}, {480, 480}, true, 0},
        // Larger than the share the stair leaves it, smaller than the area: it keeps its size.
        {"not active, larger than its share", "frmValues", {300, 200}, {}, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::frmApplication& w = open();
        trigger("mnuViewItem", 10);
        QMdiSubWindow* values = child("frmValues");
        QMdiSubWindow* graphic = child("frmGraphic");
        ASSERT_NE(graphic, nullptr);
        const QRect area = w.MdiArea()->viewport()->rect();
        const QSize graphicBefore = c.graphicLessThanTheArea > 0
                                        ? area.size() - QSize(c.graphicLessThanTheArea, c.graphicLessThanTheArea)
                                        : c.graphicBefore;
        values->setGeometry(QRect(QPoint(200, 150), c.valuesBefore));
        graphic->setGeometry(QRect(QPoint(50, 300), graphicBefore));
        if (c.graphicMinimised)
            graphic->showMinimized();
        const QRect iconBefore = graphic->geometry();
        QMdiSubWindow* active = child(c.active);
        w.MdiArea()->setActiveSubWindow(active);

        trigger("mnuWindowItem", 0);

        EXPECT_EQ(w.MdiArea()->activeSubWindow(), active);
        EXPECT_EQ(w.ActiveChildForm(), c.active);
        std::vector<QMdiSubWindow*> stair;
        for (QMdiSubWindow* s : w.MdiArea()->subWindowList(QMdiArea::StackingOrder))
            if (!s->isMinimized())
                stair.push_back(s);
        ASSERT_FALSE(stair.empty());
        EXPECT_EQ(stair.back(), active) << "the active child lies on top";
        EXPECT_EQ(stair.front()->pos(), QPoint(0, 0));
        for (size_t i = 1; i < stair.size(); ++i) {
            const QPoint step = stair[i]->pos() - stair[i - 1]->pos();
            EXPECT_GE(step.x(), 10);
            EXPECT_EQ(step.x(), step.y());
            EXPECT_LE(step.y(), 40) << "about a title bar's height";
        }
        for (QMdiSubWindow* s : stair) {
            const QSize before = s == values ? c.valuesBefore : graphicBefore;
            SCOPED_TRACE(s->widget()->objectName().toStdString());
            EXPECT_TRUE(area.contains(s->geometry())) << "within the area";
            // Its size before, or all the room its step of the stair leaves.
            EXPECT_GE(s->width(), std::min(before.width(), area.width() - s->x()));
            EXPECT_GE(s->height(), std::min(before.height(), area.height() - s->y()));
            // Large enough to show its content.
            EXPECT_GE(s->width(), area.width() / 2);
            EXPECT_GE(s->height(), area.height() / 2);
        }
        if (c.graphicMinimised) {
            EXPECT_TRUE(graphic->isMinimized());
            EXPECT_EQ(graphic->geometry(), iconBefore);
        }
        if (c.graphicLessThanTheArea > 0) {
            EXPECT_EQ(graphic->size(), graphicBefore) << "it had room at the foot of the stair";
        }
    }
}

// With the graphic window an icon, every arrangement leaves the icon in sight:
// no child lies over it and the point in its middle is the icon's, so a click
// there reaches it. Whether the icon or the value window was active, it stays so.
TEST_F(ChildWindows, ArrangingLeavesTheIconInSight)
{
    const char* const names[] = {"Überlappend", "Nebeneinander", "Übereinander", "Symbole anordnen"};
    for (int arrangement = 0; arrangement < 4; ++arrangement)
        for (const char* active : {"frmValues", "frmGraphic"}) {
            SCOPED_TRACE(std::string(names[arrangement]) + ", active " + active);
            app::frmApplication& w = open();
            trigger("mnuViewItem", 10);
            QMdiSubWindow* values = child("frmValues");
            QMdiSubWindow* graphic = child("frmGraphic");
            ASSERT_NE(graphic, nullptr);
            graphic->showMinimized();
            w.MdiArea()->setActiveSubWindow(child(active));
            // The value window over the icon, as a click on its title leaves it.
            const QRect area = w.MdiArea()->viewport()->rect();
            values->setGeometry(area);
            values->raise();

            trigger("mnuWindowItem", arrangement);

            ASSERT_TRUE(graphic->isMinimized());
            EXPECT_EQ(w.ActiveChildForm(), active);
            const QRect icon = graphic->geometry();
            EXPECT_TRUE(area.contains(icon));
            if (arrangement != 3) {
                EXPECT_FALSE(values->geometry().intersects(icon)) << "the value window lies over the icon";
                EXPECT_GE(values->height(), area.height() / 2);
            }
            QWidget* there = w.MdiArea()->viewport()->childAt(icon.center());
            EXPECT_TRUE(there == graphic || graphic->isAncestorOf(there)) << "the icon is covered";
        }
}

// After Überlappend, a graphic window made anew (Öffnen, Importieren or Neu,
// then Ansicht > Grafik) lies wholly in the area, as one does after an
// arrangement that fills the area.
TEST_F(ChildWindows, AGraphicWindowMadeAnewLiesInTheArea)
{
    for (const Replacing& c : kReplacing)
        for (int arrangement : {0, 1}) {
            SCOPED_TRACE(std::string(c.command) + (arrangement == 0 ? " after Überlappend" : " after Nebeneinander"));
            app::frmApplication& w = open();
            trigger("mnuViewItem", 10);
            trigger("mnuWindowItem", arrangement);
            replace(c);
            trigger("mnuViewItem", 10);
            QMdiSubWindow* graphic = child("frmGraphic");
            ASSERT_NE(graphic, nullptr);
            const QRect area = w.MdiArea()->viewport()->rect();
            EXPECT_TRUE(area.contains(graphic->geometry()))
                << "at " << graphic->x() << ", " << graphic->y() << " sized " << graphic->width() << " x "
                << graphic->height() << " in " << area.width() << " x " << area.height();
        }
}

// Every state the two children can be in, times every command that makes,
// unloads, shows, closes or arranges them: afterwards the program is alive,
// one shown child is the active one (with its controls on), every shown child
// has its title bar in the area, and after an arrangement every icon lies on
// top of whatever it overlaps.
enum class State {
    BothNormalGraphicActive,
    BothNormalValuesActive,
    GraphicMaximised,
    ValuesMaximisedThenGraphic,
    GraphicMinimised,
    ValuesMinimised,
    GraphicHidden,
    GraphicIconUpHigh,
    SmallMainWindow,
    GraphicHiddenLowThenSmallMainWindow,
};
struct StateRow {
    State state;
    const char* name;
    const char* active; // the active child once the state is entered; null: the frame's choice
};
const StateRow kStates[] = {
    {State::BothNormalGraphicActive, "BothNormalGraphicActive", "frmGraphic"},
    {State::BothNormalValuesActive, "BothNormalValuesActive", "frmValues"},
    {State::GraphicMaximised, "GraphicMaximised", "frmGraphic"},
    {State::ValuesMaximisedThenGraphic, "ValuesMaximisedThenGraphic", "frmGraphic"},
    {State::GraphicMinimised, "GraphicMinimised", nullptr},
    {State::ValuesMinimised, "ValuesMinimised", nullptr},
    {State::GraphicHidden, "GraphicHidden", "frmValues"},
    {State::GraphicIconUpHigh, "GraphicIconUpHigh", nullptr},
    {State::SmallMainWindow, "SmallMainWindow", "frmGraphic"},
    {State::GraphicHiddenLowThenSmallMainWindow, "GraphicHiddenLowThenSmallMainWindow", "frmValues"},
};

// The row's name in test listings, rather than its bytes.
void PrintTo(const StateRow& row, std::ostream* os) { *os << row.name; }

enum class Action { Open, Import, New, NewCountCancelled, OpenDialogCancelled, ShowGraphic, CloseGraphic, CloseValues, Arrange };
struct CommandRow {
    const char* name;
    Action action;
    int answer; // to the save question (Ja, Nein, Abbrechen), or the Fenster item
};
const CommandRow kCommands[] = {
    {"Öffnen, Ja", Action::Open, platform::vbYes},
    {"Öffnen, Nein", Action::Open, platform::vbNo},
    {"Öffnen, Abbrechen", Action::Open, platform::vbCancel},
    {"Öffnen, no file chosen", Action::OpenDialogCancelled, 0},
    {"Importieren, Ja", Action::Import, platform::vbYes},
    {"Importieren, Nein", Action::Import, platform::vbNo},
    {"Importieren, Abbrechen", Action::Import, platform::vbCancel},
    {"Neu, Ja", Action::New, platform::vbYes},
    {"Neu, Nein", Action::New, platform::vbNo},
    {"Neu, Abbrechen", Action::New, platform::vbCancel},
    {"Neu, no count given", Action::NewCountCancelled, platform::vbNo},
    {"Ansicht > Grafik", Action::ShowGraphic, 0},
    {"the graphic window's close", Action::CloseGraphic, 0},
    {"the value window's close", Action::CloseValues, 0},
    {"Überlappend", Action::Arrange, 0},
    {"Nebeneinander", Action::Arrange, 1},
    {"Übereinander", Action::Arrange, 2},
    {"Symbole anordnen", Action::Arrange, 3},
};

class ChildWindowStates : public ChildWindows, public ::testing::WithParamInterface<StateRow> {
protected:
    // The sample as a file of the test's own, so that Ja to the save question writes there.
    app::frmApplication& openCopy()
    {
        const std::string copy = m_tmp + "/bearing_seat_d40.ovx";
        std::filesystem::copy_file(sample("bearing_seat_d40.ovx"), copy,
                                   std::filesystem::copy_options::overwrite_existing);
        return open(copy);
    }

    QRect area() const { return m_window->MdiArea()->viewport()->rect(); }

    void smallMainWindow()
    {
        m_window->resize(800, 600);
        QCoreApplication::processEvents();
        ASSERT_LT(area().height(), 480) << "the area is smaller than the graphic window";
    }

    void enter(State state)
    {
        app::frmApplication& w = *m_window;
        QMdiSubWindow* values = child("frmValues");
        if (state == State::ValuesMaximisedThenGraphic)
            values->showMaximized();
        trigger("mnuViewItem", 10); // Ansicht > Grafik
        QMdiSubWindow* graphic = child("frmGraphic");
        ASSERT_NE(graphic, nullptr);
        switch (state) {
        case State::BothNormalGraphicActive:
        case State::ValuesMaximisedThenGraphic: break;
        case State::BothNormalValuesActive: w.MdiArea()->setActiveSubWindow(values); break;
        case State::GraphicMaximised: graphic->showMaximized(); break;
        case State::GraphicMinimised: graphic->showMinimized(); break;
        case State::ValuesMinimised: values->showMinimized(); break;
        case State::GraphicHidden: graphic->close(); break;
        case State::GraphicIconUpHigh:
            graphic->showMinimized();
            graphic->move(area().width() / 3, area().height() / 4);
            break;
        case State::SmallMainWindow:
            smallMainWindow();
            // Both children larger than the area, their top left corners in it.
            values->setGeometry(QRect(QPoint(0, 0), area().size() + QSize(100, 100)));
            graphic->setGeometry(QRect(QPoint(20, 20), area().size() + QSize(60, 60)));
            break;
        case State::GraphicHiddenLowThenSmallMainWindow:
            // The main window as large as the screen, the graphic in the lower half.
            w.resize(1600, 1200);
            QCoreApplication::processEvents();
            trigger("mnuWindowItem", 2);
            graphic->close();
            smallMainWindow();
            break;
        }
        QCoreApplication::processEvents();
    }

    void run(const CommandRow& c)
    {
        measurement::MeasurementContext& m = m_window->Context();
        const bool replacing = c.action == Action::Open || c.action == Action::Import || c.action == Action::New ||
                               c.action == Action::NewCountCancelled;
        if (replacing)
            m.Document.Modified = true; // the save question is asked
        const char* question = "Wollen Sie Ihr";
        switch (c.action) {
        case Action::Open:
            m_script->answerOpenFile(sample("shaft_d25_oval.ovx")).answerMessageBox(c.answer, question);
            trigger("mnuFileItem", 1);
            break;
        case Action::OpenDialogCancelled:
            m_script->cancel(platform::DialogKind::OpenFile);
            trigger("mnuFileItem", 1);
            break;
        case Action::Import:
            m_script->answerOpenFile(sample("ring_d30.asc")).answerMessageBox(c.answer, question);
            trigger("mnuFileItem", 2);
            break;
        case Action::New:
            m_script->answerMessageBox(c.answer, question);
            if (c.answer != platform::vbCancel)
                m_script->answerInput("5");
            trigger("mnuFileItem", 0);
            break;
        case Action::NewCountCancelled:
            m_script->answerMessageBox(c.answer, question).cancel(platform::DialogKind::InputBox);
            trigger("mnuFileItem", 0);
            break;
        case Action::ShowGraphic: trigger("mnuViewItem", 10); break;
        case Action::CloseGraphic:
            if (QMdiSubWindow* graphic = child("frmGraphic"))
                graphic->close();
            break;
        case Action::CloseValues: child("frmValues")->close(); break;
        case Action::Arrange: trigger("mnuWindowItem", c.answer); break;
        }
        // Queued work (the evaluation of a graphic made active again) runs as it would.
        QCoreApplication::processEvents();
    }

    void expectSound(const CommandRow& c)
    {
        app::frmApplication& w = *m_window;
        ASSERT_TRUE(w.isVisible());
        std::vector<QMdiSubWindow*> shown;
        for (QMdiSubWindow* s : w.MdiArea()->subWindowList())
            if (!s->isHidden())
                shown.push_back(s);
        ASSERT_FALSE(shown.empty()) << "the value window is always shown";
        QMdiSubWindow* active = w.MdiArea()->activeSubWindow();
        ASSERT_NE(active, nullptr) << "no active child";
        EXPECT_FALSE(active->isHidden()) << "the active child is hidden";
        const QString name = active->widget()->objectName();
        EXPECT_EQ(w.ActiveChildForm(), name.toStdString()) << "the frame and the main window name another child";
        // The graphic's controls are on exactly while it is the active child.
        EXPECT_EQ(button("tbrGraphicLeft", 1), name == "frmGraphic");

        const QRect all = area();
        for (QMdiSubWindow* s : shown) {
            SCOPED_TRACE(s->widget()->objectName().toStdString());
            const int titleBar = s->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, s);
            const QRect title(s->pos(), QSize(std::min(s->width(), 60), titleBar));
            EXPECT_TRUE(all.contains(title)) << "title bar at " << s->x() << ", " << s->y() << " out of the area "
                                             << all.width() << " x " << all.height();
        }
        if (c.action != Action::Arrange)
            return;
        const QList<QMdiSubWindow*> stack = w.MdiArea()->subWindowList(QMdiArea::StackingOrder);
        for (QMdiSubWindow* icon : shown) {
            if (!icon->isMinimized())
                continue;
            for (QMdiSubWindow* other : shown) {
                if (other != icon && other->geometry().intersects(icon->geometry())) {
                    EXPECT_GT(stack.indexOf(icon), stack.indexOf(other))
                        << other->widget()->objectName().toStdString() << " lies over the icon";
                }
            }
        }
    }
};

TEST_P(ChildWindowStates, EveryCommandLeavesTheProgramAliveWithOneActiveChildInSight)
{
    for (const CommandRow& c : kCommands) {
        SCOPED_TRACE(c.name);
        openCopy();
        enter(GetParam().state);
        if (HasFatalFailure())
            return;
        if (GetParam().active) {
            ASSERT_EQ(m_window->ActiveChildForm(), GetParam().active) << "after entering the state";
        }
        run(c);
        expectSound(c);
        EXPECT_EQ(m_script->pending(), 0u) << "a dialog was not asked";
    }
}

INSTANTIATE_TEST_SUITE_P(States, ChildWindowStates, ::testing::ValuesIn(kStates),
                         [](const ::testing::TestParamInfo<StateRow>& info) { return std::string(info.param.name); });

} // namespace
