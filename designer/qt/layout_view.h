#pragma once
// The layout editor on Qt widgets: one widget per template element in the
// frame's bands, the resize handles, the rubber band and the drag frame
// painted over the window, and the mouse and keys passed to LayoutEditor.
// A band holds its elements in layers of a bounded number of widgets: Qt
// paints sibling widgets recursively, one stack frame per sibling.
#include "designer/layout_editor.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QWidget;

namespace platform::emf {
struct Picture;
}

namespace designer {

class EditorOverlay;

// What the frame lends the editor.
struct LayoutFrame {
    QWidget* window = nullptr;    // its pixels are the drag's "screen"
    QWidget* client = nullptr;    // the client area that holds the page container
    QWidget* page = nullptr;      // takes the keyboard focus when an element or band is clicked
    std::array<QWidget*, 3> bands{}; // picHead, picDetail, picFoot
    QLabel* lblLeftTop = nullptr;
    QLabel* lblWidthHeight = nullptr;
    std::function<void(const std::string&)> log;
    std::function<void()> pressEndInsert; // toolbar button 8 pressed, its handler run
    std::function<void()> formResize;
    std::function<void()> setModified;
    std::function<void(const ModeUi&)> applyModeUi;
    std::function<void(const std::string&)> message; // an exclamation box
    std::function<std::string(templates::ElementKind)> toolTip;
    std::shared_ptr<const platform::emf::Picture> samplePicture; // Source::Sample graphics
};

class LayoutView : public QObject, public EditorHost {
    Q_OBJECT
public:
    LayoutView(templates::TemplateDocument& doc, LayoutFrame frame, float twipsPerPixel = 15);
    ~LayoutView() override;

    LayoutEditor& Editor() { return m_editor; }

    // The page as the frame laid it out, in twips: picContainer in the
    // client area, the bands in the page; the scroll bars' values.
    void PageLaidOut(const OverlayRect& container, const std::array<OverlayRect, 3>& bands, float hValue,
                     float vValue, const EditorLimits& limits);
    // Widgets for the template's elements after New or Open.
    void Rebuild() { m_editor.Rebuild(); }
    // The elements shown anew from the template (after a property dialog).
    void Refresh();
    void KeyDown(int qtKey, Qt::KeyboardModifiers modifiers);

    // The widget of an element, the handle `index` of a band (0 head, 1 detail, 2 foot).
    QWidget* ElementWidget(const templates::ElementRef& ref) const;
    QWidget* HandleWidget(int collection, int index) const { return m_handles[collection][index]; }

    // EditorHost
    void Log(const std::string& text) override;
    void SetLeftTop(const std::string& text) override;
    void SetWidthHeight(const std::string& text) override;
    void SetModified() override;
    void PressEndInsert() override;
    void FormResize() override;
    void Message(const std::string& text) override;
    void SetBandPointers(int pointer) override;
    void ModeChanged() override;
    void HandlesChanged(int collection) override;
    void ElementAdded(templates::ElementControl& c) override;
    void ElementRemoving(templates::ElementControl& c) override;
    void ElementChanged(templates::ElementControl& c) override;
    void OverlayChanged() override;
    void CaptureChanged() override;

    // Painting the overlay: rubber bands and the drag frame in window pixels.
    std::vector<QRect> OverlayRects() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    templates::ScreenPoint WindowPoint(QWidget* from, QPointF pos) const;
    templates::ScreenPoint Clamped(templates::ScreenPoint p) const;
    int BandIndex(QObject* o) const;
    int Pixels(double twips) const;
    QWidget* LayerFor(int band);
    bool PageKey(QEvent* event);

    templates::TemplateDocument& m_doc;
    LayoutFrame m_frame;
    float m_tpp;
    LayoutEditor m_editor;
    std::map<const templates::ElementControl*, QPointer<QWidget>> m_widgets;
    std::map<QObject*, templates::ElementControl*> m_widgetControls;
    std::array<std::array<QWidget*, 8>, 3> m_handles{};
    std::array<std::vector<QWidget*>, 3> m_layers;
    bool m_grabbing = false;
    EditorOverlay* m_overlay = nullptr;
};

} // namespace designer
