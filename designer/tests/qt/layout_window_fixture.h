#pragma once
// The designer's main window with the shipped value template opened in
// Design mode, driven as the user drives it: mouse and key events go in
// through the window's QWindow, so Qt picks the widget that receives each
// one, grabs and focus included.
#include "designer_fixture.h"

#include "platform/os/program_folder.h"

#include <QWindow>

#include <filesystem>
#include <ostream>
#include <string>

namespace layout_test {

// An element's place in twips, compared as a whole.
struct Box {
    int l, t, w, h;
    bool operator==(const Box&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Box& b)
{
    return o << b.l << ", " << b.t << ", " << b.w << ", " << b.h;
}
template <class E>
Box BoxOf(const E& e)
{
    return {e.Left, e.Top, e.Width, e.Height};
}

class LayoutWindowTest : public DesignerWindowTest {
protected:
    // The shipped value template under a name of the test's own, opened and
    // in Design mode.
    RecordingApplication& openSample(QSize size = QSize(1024, 768))
    {
        m_path = m_folder.file("sample.slz");
        std::filesystem::remove(m_path);
        std::filesystem::copy_file(platform::programFolder() + "/Ovalix-Value-Template.slz", m_path);
        RecordingApplication& w = load(size);
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        m_script.answerOpenFile(m_path);
        w.mnuFileItem_Click(1);
        EXPECT_EQ(w.Document().CurrentFileName, m_path);
        w.designer::frmApplication::mnuModeItem_Click(0);
        return w;
    }

    QWindow* window() { return m_window->windowHandle(); }
    QPoint at(QWidget* widget, QPoint local) { return widget->mapTo(m_window.get(), local); }
    QPoint centre(QWidget* widget) { return at(widget, widget->rect().center()); }
    // A point of the band where it has no element, near its right end.
    QPoint bandSpot(QWidget* band)
    {
        for (int x = band->width() - 3; x > 0; x -= 5)
            for (int y = 3; y < band->height(); y += 5) {
                QWidget* under = m_window->childAt(at(band, {x, y}));
                if (under == band || (under && under->objectName() == "ElementLayer"))
                    return at(band, {x, y});
            }
        ADD_FAILURE() << "no free spot";
        return {};
    }

    void press(QPoint p) { QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, p); }
    void moveTo(QPoint p) { QTest::mouseMove(window(), p); }
    void release(QPoint p) { QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, p); }
    void click(QPoint p)
    {
        press(p);
        release(p);
    }
    void key(Qt::Key k) { QTest::keyClick(window(), k); }

    // The "Messpunkte" label of the detail band and its widget.
    const templates::LabelElement& messpunkte() { return *m_window->Document().picDetail.Label.Find(1); }
    QWidget* messpunkteWidget()
    {
        return m_window->Layout().ElementWidget({templates::BandId::Detail, templates::ElementKind::Label, 1});
    }

    std::string m_path;
};

} // namespace layout_test
