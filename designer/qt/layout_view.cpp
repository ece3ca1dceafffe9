/*
 * Connects LayoutEditor to Qt widgets. The constructor builds eight hidden handle widgets per band
 * and an overlay over the window, then asks the editor to rebuild. The editor reports changes
 * through the EditorHost methods, and these keep two maps in step: each control to its
 * ElementWidget, and each widget back to its control. Elements sit in per-band layers and are
 * placed by converting twips to pixels with m_tpp. eventFilter turns mouse and key events on the
 * bands, handles, elements, page and window into editor calls. PageLaidOut has to run before
 * window-pixel positions and limits are right.
 */
#include "designer/qt/layout_view.h"

#include "platform/emf/player/painter_dc.h"
#include "platform/emf/player/picture.h"
#include "platform/units.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace designer {

// The editor works on the template document's own types.
using namespace templates;

namespace {

// Takes the red channel from the low byte, then green, then blue from the third byte: 0x0000FF
// gives pure red and 0xFF0000 pure blue.
QColor Colour(std::int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// Combines the flags, so a move with several buttons held reports all of them; any other Qt button
// contributes 0.
int Buttons(Qt::MouseButtons b)
{
    return (b & Qt::LeftButton ? LeftButton : 0) | (b & Qt::RightButton ? RightButton : 0) |
           (b & Qt::MiddleButton ? MiddleButton : 0);
}

// Only Shift, Control and Alt reach the editor; any other modifier contributes nothing.
int Shift(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? ShiftMask : 0) | (m & Qt::ControlModifier ? CtrlMask : 0) |
           (m & Qt::AltModifier ? AltMask : 0);
}

// NESW maps to Qt's "/" diagonal (SizeBDiag) and NWSE to "\" (SizeFDiag); PointerDefault and
// unknown codes give the arrow.
Qt::CursorShape Cursor(int pointer)
{
    switch (pointer) {
    case PointerCross: return Qt::CrossCursor;
    case PointerSizeNESW: return Qt::SizeBDiagCursor;
    case PointerSizeNS: return Qt::SizeVerCursor;
    case PointerSizeNWSE: return Qt::SizeFDiagCursor;
    case PointerSizeWE: return Qt::SizeHorCursor;
    default: return Qt::ArrowCursor;
    }
}

// Widgets per layer: deep enough for any band, shallow enough for the
// recursion of Qt's painting of siblings.
constexpr int kElementsPerLayer = 512;

constexpr int kTableRows = 10; // the design-time grid: ten rows under the header

// An element as it looks in the band: drawn from the template on every paint.
class ElementWidget : public QWidget {
public:
    // Keeps the document by reference and the element only as a ref, so each paint reads the
    // element's current values; the document must outlive the widget.
    ElementWidget(TemplateDocument& doc, ElementRef ref, std::shared_ptr<const platform::emf::Picture> sample,
                  QWidget* layer)
        : QWidget(layer), m_doc(doc), m_ref(ref), m_sample(std::move(sample))
    {
        // A click does not focus the element; eventFilter hands the focus to the page instead.
        setFocusPolicy(Qt::NoFocus);
    }

    // Only schedules a repaint; LayoutView::ElementChanged sets the geometry and visibility.
    void Refresh() { update(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // VisitElement picks the Paint overload that matches the element's concrete type.
        VisitElement(m_doc, m_ref, [&](auto& e) { Paint(p, e); });
    }

private:
    static QFont FontOf(const FontStyle& s)
    {
        QFont font(QString::fromStdString(s.FontName));
        // A zero or negative size falls back to 8.25 points.
        font.setPointSizeF(s.FontSize > 0 ? s.FontSize : 8.25);
        font.setBold(s.FontBold);
        font.setItalic(s.FontItalic);
        font.setUnderline(s.FontUnderline);
        font.setStrikeOut(s.FontStrikethru);
        return font;
    }

    void PaintText(QPainter& p, const TextStyle& s, const std::string& text)
    {
        p.fillRect(rect(), Colour(s.BackColor));
        p.setFont(FontOf(s));
        p.setPen(Colour(s.ForeColor));
        // Code 1 is right, 2 is centred, any other value is left. The text is top-aligned,
        // word-wrapped and inset 2 px sideways and 1 px vertically.
        const Qt::Alignment align = s.Alignment == 1 ? Qt::AlignRight : s.Alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
        p.drawText(rect().adjusted(2, 1, -2, -1), int(align | Qt::AlignTop) | Qt::TextWordWrap, QString::fromStdString(text));
        // Without a border the element still shows its extent while designing.
        p.setPen(s.BorderStyle ? QPen(Qt::black) : QPen(Qt::gray, 1, Qt::DotLine));
        // The -1 keeps the one-pixel outline's right and bottom edges inside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void Paint(QPainter& p, const TextBoxElement& e) { PaintText(p, e, e.Text); }
    void Paint(QPainter& p, const LabelElement& e) { PaintText(p, e, e.Caption); }
    // A line element is just its rectangle filled with BackColor.
    void Paint(QPainter& p, const LineElement& e) { p.fillRect(rect(), Colour(e.BackColor)); }
    // The grid as the table dialog set it, drawn only as far as the element
    // reaches: a table of many columns costs no more than its width.
    void Paint(QPainter& p, const TableElement& t)
    {
        p.fillRect(rect(), Qt::white);
        const QFont font = FontOf(t);
        p.setFont(font);
        // With a font 13 px high, rows are 17 px. In a 50 px tall element rows start at 0, 17 and
        // 34, and row 3 at 51 is not drawn.
        const int rowHeight = QFontMetrics(font).height() + 4;
        // Keeps a negative or oversized FixedRows from shading past the ten design-time rows.
        const int fixedRows = std::clamp<int>(t.FixedRows, 0, kTableRows);
        int x = 0;
        for (int col = 0; col < t.Cols() && x < width(); ++col) {
            // ColWidth is indexed for every column up to Cols(), so it needs at least that many
            // entries.
            const int w = platform::units::TwipsToPixels(t.ColWidth[static_cast<std::size_t>(col)]);
            for (int row = 0; row < kTableRows && row * rowHeight < height(); ++row) {
                const QRect cell(x, row * rowHeight, w, rowHeight);
                const bool fixed = row < fixedRows;
                if (fixed) {
                    p.fillRect(cell, palette().color(QPalette::Button));
                    // Only the first fixed row carries header text, and only for columns that have
                    // a header cell; other fixed rows are shaded and blank.
                    if (row == 0 && col < static_cast<int>(t.HeaderCells.size())) {
                        p.setPen(Colour(t.ForeColorFixed));
                        p.drawText(cell.adjusted(2, 0, -2, 0), CellAlignment(t, col),
                                   QString::fromStdString(t.HeaderCells[static_cast<std::size_t>(col)]));
                    }
                }
                // Each cell draws only its right and bottom edges. Its neighbours supply the rest,
                // and the outer left and top edges come from the border alone.
                if (fixed ? t.GridLinesFixed != 0 : t.GridLines != 0) {
                    p.setPen(fixed ? palette().color(QPalette::Dark) : QColor(0xC0, 0xC0, 0xC0));
                    p.drawLine(cell.topRight(), cell.bottomRight());
                    p.drawLine(cell.bottomLeft(), cell.bottomRight());
                }
            }
            x += w;
        }
        if (t.BorderStyle != 0) {
            p.setPen(Qt::black);
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
    // The grid's alignment codes: left, centre, right, each with top, centre
    // and bottom; 9, the general alignment, and any other code: left, centre.
    static int CellAlignment(const TableElement& t, int col)
    {
        // A column without an entry in ColAlignment counts as code 9 and gets the default.
        const int code =
            col < static_cast<int>(t.ColAlignment.size()) ? t.ColAlignment[static_cast<std::size_t>(col)] : 9;
        if (code < 0 || code > 8)
            return Qt::AlignLeft | Qt::AlignVCenter;
        static constexpr int h[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
        static constexpr int v[3] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
        // The row of h is code / 3 and the row of v is code % 3. For example, 4 gives centre with
        // vertical centre, 7 gives right with vertical centre, and 0 gives left with top.
        return h[code / 3] | v[code % 3];
    }
    void Paint(QPainter& p, const GraphicElement& e)
    {
        // Sample graphics use the frame's shared sample picture, otherwise the element's own
        // image; with neither only the outline is drawn.
        const platform::emf::Picture* picture = e.picture.source == Picture::Source::Sample ? m_sample.get()
                                                : e.picture.image                           ? e.picture.image.get()
                                                                                            : nullptr;
        if (picture && picture->kind != platform::emf::Picture::Empty && width() > 0 && height() > 0) {
            // A 96 dpi device whose page is exactly the widget, so the picture is scaled into the
            // widget's rectangle.
            gdi::DeviceCaps caps;
            caps.dpiX = caps.dpiY = 96;
            caps.pageWidthPx = caps.printableWidthPx = width();
            caps.pageHeightPx = caps.printableHeightPx = height();
            platform::emf::PainterDC dc(p, caps);
            platform::emf::DrawPicture(dc, *picture, {0, 0, width(), height()});
        }
        p.setPen(e.BorderStyle ? QPen(Qt::black) : QPen(Qt::gray, 1, Qt::DotLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

    TemplateDocument& m_doc;
    ElementRef m_ref;
    std::shared_ptr<const platform::emf::Picture> m_sample;
};

} // namespace

// The rubber band and the drag frame: Qt has no inverting pen on every
// back-end, so both are painted over the window instead.
class EditorOverlay : public QWidget {
public:
    // The overlay is a child of the window and lets the mouse through to the bands beneath. It has
    // no background of its own, so only the outlines cover the window, and it stays hidden until
    // OverlayChanged finds something to show.
    EditorOverlay(LayoutView& view, QWidget* window) : QWidget(window), m_view(view)
    {
        setObjectName("EditorOverlay");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(Qt::NoBrush);
        // Reads the rectangles afresh from the editor on each paint, in window coordinates that
        // match the overlay's window-sized geometry.
        for (const QRect& r : m_view.OverlayRects())
            p.drawRect(r);
    }

private:
    LayoutView& m_view;
};

// The handles and event filters are set up before Rebuild, so anything it triggers finds them in
// place. Band order 0, 1, 2 is head, detail, foot throughout.
LayoutView::LayoutView(TemplateDocument& doc, LayoutFrame frame, float twipsPerPixel)
    : m_doc(doc), m_frame(std::move(frame)), m_tpp(twipsPerPixel), m_editor(doc, *this)
{
    m_editor.SetTwipsPerPixel(m_tpp, m_tpp);
    m_overlay = new EditorOverlay(*this, m_frame.window);
    for (int c = 0; c < 3; ++c) {
        QWidget* band = m_frame.bands[static_cast<std::size_t>(c)];
        band->installEventFilter(this);
        for (int i = 0; i < 8; ++i) {
            auto* h = new QWidget(band);
            // Names read like picHandleDetail(3): the band's handle name with its index.
            h->setObjectName(QString("%1(%2)").arg(c == 0 ? "picHandleHead" : c == 1 ? "picHandleDetail" : "picHandleFoot").arg(i));
            // Lets the Window colour that HandlesChanged puts in the palette fill the handle.
            h->setAutoFillBackground(true);
            h->hide();
            h->installEventFilter(this);
            m_handles[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] = h;
        }
    }
    m_frame.window->installEventFilter(this);
    if (m_frame.page)
        m_frame.page->installEventFilter(this);
    m_editor.Rebuild();
}

LayoutView::~LayoutView()
{
    // Frees the mouse if a drag still held it when the view is destroyed.
    if (m_grabbing)
        m_frame.window->releaseMouse();
    m_frame.window->removeEventFilter(this);
}

// Rounds to the nearest pixel. At the default 15 twips per pixel, 1440 twips gives 96 px, and 7
// twips gives 0.47 which rounds to 0.
int LayoutView::Pixels(double twips) const { return static_cast<int>(std::lround(twips / m_tpp)); }

void LayoutView::PageLaidOut(const OverlayRect& container, const std::array<OverlayRect, 3>& bands, float hValue,
                             float vValue, const EditorLimits& limits)
{
    // The client area's corner in window pixels, so the editor can convert page twips into the
    // window coordinates used for drags.
    const QPoint origin = m_frame.client->mapTo(m_frame.window, QPoint(0, 0));
    m_editor.SetPageLayout(container, bands, {origin.x(), origin.y()});
    m_editor.SetScroll(hValue, vValue);
    m_editor.SetLimits(limits);
    // The overlay follows the window's size on each layout and is raised above any widgets added
    // since.
    m_overlay->setGeometry(m_frame.window->rect());
    m_overlay->raise();
}

void LayoutView::KeyDown(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // Every other key passes as none: Qt's codes can equal the editor's key
    // codes ("." is 46, Delete's code; "%" to "(" are the arrows').
    int key = 0;
    switch (qtKey) {
    case Qt::Key_Left: key = KeyLeft; break;
    case Qt::Key_Up: key = KeyUp; break;
    case Qt::Key_Right: key = KeyRight; break;
    // Qualified because the member function KeyDown hides the editor's key name here.
    case Qt::Key_Down: key = designer::KeyDown; break;
    case Qt::Key_Delete: key = KeyDelete; break;
    default: break;
    }
    // The modifiers are passed even when the key maps to 0.
    m_editor.Form_KeyDown(key, Shift(modifiers));
}

void LayoutView::Refresh()
{
    // Each control first reloads its values from the template; ElementChanged then reapplies
    // geometry and visibility and repaints.
    for (const auto& c : m_editor.Controls()) {
        c->Reload();
        ElementChanged(*c);
    }
}

QWidget* LayoutView::ElementWidget(const ElementRef& ref) const
{
    const ElementControl* c = m_editor.Control(ref);
    // Returns nullptr both for an unknown ref and for a widget already destroyed, since the
    // QPointer then reads null.
    const auto it = c ? m_widgets.find(c) : m_widgets.end();
    return it == m_widgets.end() ? nullptr : it->second.data();
}

// ---- EditorHost -------------------------------------------------------------------

void LayoutView::Log(const std::string& text)
{
    // Each frame callback is optional; an empty one is skipped.
    if (m_frame.log)
        m_frame.log(text);
}
// The labels are used unchecked, so the frame must supply both.
void LayoutView::SetLeftTop(const std::string& text) { m_frame.lblLeftTop->setText(QString::fromStdString(text)); }
void LayoutView::SetWidthHeight(const std::string& text)
{
    m_frame.lblWidthHeight->setText(QString::fromStdString(text));
}
void LayoutView::SetModified()
{
    if (m_frame.setModified)
        m_frame.setModified();
}
void LayoutView::PressEndInsert()
{
    if (m_frame.pressEndInsert)
        m_frame.pressEndInsert();
}
void LayoutView::FormResize()
{
    if (m_frame.formResize)
        m_frame.formResize();
}
void LayoutView::Message(const std::string& text)
{
    if (m_frame.message)
        m_frame.message(text);
}

// PointerDefault clears the band's own cursor so its parent's cursor applies.
void LayoutView::SetBandPointers(int pointer)
{
    for (QWidget* band : m_frame.bands)
        if (pointer == PointerDefault)
            band->unsetCursor();
        else
            band->setCursor(Cursor(pointer));
}

void LayoutView::ModeChanged()
{
    if (m_frame.applyModeUi)
        m_frame.applyModeUi(ModeUiFor(m_editor.DesignMode(), m_editor.LockMode()));
}

void LayoutView::HandlesChanged(int collection)
{
    // collection indexes m_handles directly, so it must be 0 to 2. Raising each handle keeps it
    // above layers made later.
    for (int i = 0; i < 8; ++i) {
        const HandleState& s = m_editor.Handle(collection, i);
        QWidget* h = m_handles[static_cast<std::size_t>(collection)][static_cast<std::size_t>(i)];
        h->setGeometry(Pixels(s.Left), Pixels(s.Top), Pixels(s.Width), Pixels(s.Height));
        QPalette palette = h->palette();
        palette.setColor(QPalette::Window, Colour(s.BackColor));
        h->setPalette(palette);
        h->setCursor(Cursor(s.MousePointer));
        h->setVisible(s.Visible);
        h->raise();
    }
}

// The band's last layer, or a new one above it when that is full.
QWidget* LayoutView::LayerFor(int band)
{
    // A layer takes new elements until it has 512 children; then a new layer is stacked above it.
    // Each layer covers the whole band, so element positions stay band-relative.
    auto& layers = m_layers[static_cast<std::size_t>(band)];
    if (!layers.empty() && layers.back()->children().size() < kElementsPerLayer)
        return layers.back();
    QWidget* bandWidget = m_frame.bands[static_cast<std::size_t>(band)];
    auto* layer = new QWidget(bandWidget);
    layer->setObjectName("ElementLayer");
    layer->setGeometry(bandWidget->rect());
    layer->show();
    layers.push_back(layer);
    // Handles stay on top of the elements.
    for (QWidget* h : m_handles[static_cast<std::size_t>(band)])
        h->raise();
    return layer;
}

void LayoutView::ElementAdded(ElementControl& c)
{
    QWidget* layer = LayerFor(static_cast<int>(c.Ref().band));
    auto* w = new designer::ElementWidget(m_doc, c.Ref(), m_frame.samplePicture, layer);
    // Named after the control's name with the element index, as in its name(index).
    w->setObjectName(QString("%1(%2)").arg(QString::fromStdString(c.Name())).arg(c.Ref().index));
    if (m_frame.toolTip)
        w->setToolTip(QString::fromStdString(m_frame.toolTip(c.Ref().kind)));
    w->installEventFilter(this);
    // Both maps are filled together: m_widgetControls serves mouse dispatch and m_widgets serves
    // updates.
    m_widgetControls[w] = &c;
    m_widgets[&c] = w;
    // Sets the new widget's first geometry and visibility.
    ElementChanged(c);
}

void LayoutView::ElementRemoving(ElementControl& c)
{
    // Unknown controls are ignored. The reverse entry is erased before the delete while its key is
    // still a live pointer.
    const auto it = m_widgets.find(&c);
    if (it == m_widgets.end())
        return;
    m_widgetControls.erase(it->second.data());
    delete it->second.data();
    m_widgets.erase(it);
}

void LayoutView::ElementChanged(ElementControl& c)
{
    const auto it = m_widgets.find(&c);
    // The QPointer may already be null if Qt destroyed the widget with its parent.
    if (it == m_widgets.end() || !it->second)
        return;
    QWidget* w = it->second;
    w->setGeometry(Pixels(c.Left()), Pixels(c.Top()), Pixels(c.Width()), Pixels(c.Height()));
    w->setVisible(c.Visible());
    // The cast holds because ElementAdded makes every widget in m_widgets as an ElementWidget.
    static_cast<designer::ElementWidget*>(w)->Refresh();
}

void LayoutView::OverlayChanged()
{
    // The overlay is shown only while a rubber band or the drag frame exists.
    const bool shown = !OverlayRects().empty();
    m_overlay->setGeometry(m_frame.window->rect());
    m_overlay->setVisible(shown);
    m_overlay->raise();
    m_overlay->update();
}

// The drag holds the mouse for the main window, as the pressed widget may
// be hidden (a handle) and would lose Qt's implicit grab with it.
void LayoutView::CaptureChanged()
{
    // Only a change of state grabs or releases; m_grabbing mirrors it so the destructor and
    // eventFilter know whether the window holds the mouse.
    const bool captured = m_editor.Captured();
    if (captured == m_grabbing)
        return;
    m_grabbing = captured;
    if (captured)
        m_frame.window->grabMouse();
    else
        m_frame.window->releaseMouse();
}

std::vector<QRect> LayoutView::OverlayRects() const
{
    std::vector<QRect> rects;
    for (int b = 0; b < 3; ++b) {
        QWidget* band = m_frame.bands[static_cast<std::size_t>(b)];
        for (const OverlayRect& r : m_editor.RubberBands(static_cast<BandId>(b))) {
            // Rubber bands come in band-relative twips; each corner goes to band pixels and then
            // to the window, and normalized() gives a drag in any direction a positive size.
            const QPoint a = band->mapTo(m_frame.window, QPoint(Pixels(r.Left), Pixels(r.Top)));
            const QPoint z = band->mapTo(m_frame.window, QPoint(Pixels(r.Right), Pixels(r.Bottom)));
            rects.push_back(QRect(a, z).normalized());
        }
    }
    if (auto f = m_editor.DragFrame())
        rects.push_back(QRect(QPoint(int(f->Left), int(f->Top)), QPoint(int(f->Right), int(f->Bottom))).normalized());
    return rects;
}

// ---- the mouse ----------------------------------------------------------------------------

ScreenPoint LayoutView::WindowPoint(QWidget* from, QPointF pos) const
{
    // The event position is rounded to whole pixels, then mapped into the window.
    const QPoint p = from->mapTo(m_frame.window, pos.toPoint());
    return {p.x(), p.y()};
}

// The drag's stand-in for confining the pointer: its band or the window.
ScreenPoint LayoutView::Clamped(ScreenPoint p) const
{
    // The clamp uses right() and bottom(), the last pixel inside: a band at window x 10 that is
    // 200 px wide confines x to 10 through 209.
    QRect area = m_frame.window->rect();
    if (m_editor.PointerConfinement() == Confinement::Band) {
        QWidget* band = m_frame.bands[static_cast<std::size_t>(m_editor.ConfinementBand())];
        area = QRect(band->mapTo(m_frame.window, QPoint(0, 0)), band->size());
    }
    return {std::clamp(p.x, area.left(), area.right()), std::clamp(p.y, area.top(), area.bottom())};
}

int LayoutView::BandIndex(QObject* o) const
{
    for (int b = 0; b < 3; ++b)
        if (m_frame.bands[static_cast<std::size_t>(b)] == o)
            return b;
    // -1 marks an object that is not one of the three bands.
    return -1;
}

// Keys that reach the page while it has the focus.
bool LayoutView::PageKey(QEvent* event)
{
    // Every key press on the page is consumed, including keys passed on as 0; other page events
    // pass through to Qt.
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    KeyDown(key->key(), key->modifiers());
    return true;
}

bool LayoutView::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The page's events never reach the mouse handling below, unless the page is also the window.
    if (watched == m_frame.page && watched != m_frame.window)
        return PageKey(event);
    if (type == QEvent::Resize) {
        // The layers track their band's size; the event still goes on to Qt.
        if (const int b = BandIndex(watched); b >= 0)
            for (QWidget* layer : m_layers[static_cast<std::size_t>(b)])
                layer->setGeometry(m_frame.bands[static_cast<std::size_t>(b)]->rect());
        return false;
    }
    if (watched == m_frame.window) {
        // No release will come: the drag is dropped rather than left hanging.
        if (type == QEvent::WindowDeactivate && m_editor.DragState() != 0)
            m_editor.CancelDrag();
        // While the window holds the mouse its moves and the release come here.
        if (!m_grabbing || (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
                            type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick))
            return false;
    }
    // Any other event type goes on to Qt untouched.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick)
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Window coordinates for the editor's screen-based calls: captured moves, handle presses and
    // element presses.
    const ScreenPoint at = WindowPoint(widget, mouse->position());
    if (type == QEvent::MouseButtonDblClick)
        return true; // a double-click does nothing
    if (type == QEvent::MouseMove) {
        // While captured, moves go to the form-level handler, clamped to the confinement area.
        // Otherwise only band moves count, in band twips: 20 px at 15 twips per pixel gives 300.
        // Moves over elements and handles are still consumed.
        if (m_editor.Captured())
            m_editor.Form_MouseMove(Clamped(at));
        else if (const int b = BandIndex(watched); b >= 0)
            m_editor.BandMouseMove(static_cast<BandId>(b), Buttons(mouse->buttons()),
                                   float(mouse->position().x() * m_tpp), float(mouse->position().y() * m_tpp));
        return true;
    }
    // For a press or release, button() is the one button that changed, not every button held.
    const int button = Buttons(mouse->button());
    if (type == QEvent::MouseButtonRelease) {
        if (m_editor.Captured())
            m_editor.Form_MouseUp(button);
        else if (const int b = BandIndex(watched); b >= 0)
            m_editor.BandMouseUp(static_cast<BandId>(b), button);
        return true;
    }
    // A press.
    if (m_editor.Captured())
        return true;
    // The arrow keys go to the page from now on, wherever the focus was.
    if (m_frame.page && m_editor.DesignMode())
        m_frame.page->setFocus(Qt::MouseFocusReason);
    // Handles are matched first, then element widgets, then bands; c is the band the handle
    // belongs to.
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 8; ++i)
            if (m_handles[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] == watched) {
                m_editor.HandleMouseDown(c, i, at);
                return true;
            }
    if (const auto it = m_widgetControls.find(watched); it != m_widgetControls.end()) {
        m_editor.ElementMouseDown(*it->second, button, Shift(mouse->modifiers()), at);
        return true;
    }
    if (const int b = BandIndex(watched); b >= 0)
        m_editor.BandMouseDown(static_cast<BandId>(b), button, Shift(mouse->modifiers()),
                               float(mouse->position().x() * m_tpp), float(mouse->position().y() * m_tpp), at);
    return true;
}

} // namespace designer
