/*
 * Shows one page of a print job at a time in a dialog: the page is rendered into a reused image
 * the size of the zoomed page box, and that box sits in a grey container where the scroll bars and
 * mouse dragging move it. Sizes are kept in millimetres and turned into pixels through the page
 * label's logical DPI. Nothing is counted or drawn until the first resize; from then on
 * cboZoom_Click is the only caller of drawPage, whether after a resize, a zoom choice, paging or
 * go-to. An event filter on the children sends keys and page-box mouse events to the window's
 * handlers, and the window closes through unload, which is what lets closeEvent pass.
 */
#include "print_engine/qt/frmLumo_Preview.h"

#include "common/app_context.h"
#include "platform/emf/player/painter_dc.h"
#include "platform/emf/player/render.h"
#include "platform/gdi/reference_device.h"
#include "platform/qt/override_cursor.h"
#include "platform/qt/toolbar_table.h"
#include "platform/units.h"
#include "print_engine/modLumo_Print.h"
#include "print_engine/qt/engine_box.h"
#include "print_engine/qt/frmLumo_AnimatedLogo.h"
#include "print_engine/qt/engine_pictures.h"
#include "print_engine/qt/frmLumo_Print.h"
#include "print_engine/qt/print_drivers.h"
#include "print_engine/render/RenderPage.h"
#include "print_engine/window_rules.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <optional>

namespace print_engine {

namespace {

namespace units = platform::units;

// The application-workspace grey behind the page.
const QColor kWorkspace(0xAB, 0xAB, 0xAB);

// A box of the toolbar on its placeholder: the placeholder is 2 mm wider,
// the box 1 mm in from its left.
QWidget* placeholder(QWidget* box, int marginPx)
{
    // The holder has no parent here; adding the box to its layout reparents the box to the holder,
    // and the caller hands the holder on inside a ToolbarItem.
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(marginPx, 0, marginPx, 0);
    row->addWidget(box);
    return holder;
}

QLineEdit* toolbarBox(const char* name, int widthTwips, int heightTwips)
{
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setFont(QFont("Arial"));
    // The boxes have always cut the fraction off (the page box is 78 pixels, not 79).
    box->setFixedSize(units::TwipsToPixelsTruncated(widthTwips), units::TwipsToPixelsTruncated(heightTwips));
    return box;
}

} // namespace

frmLumo_Preview::frmLumo_Preview(clsLumo_Print& job, QWidget* owner) : QDialog(owner), m_job(job)
{
    setObjectName("frmLumo_Preview");
    setWindowTitle("Print Preview");
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint);
    setSizeGripEnabled(false);
    setMinimumSize(units::TwipsToPixels(kPreviewMinWidthTwips), units::TwipsToPixels(kPreviewMinHeightTwips));

    picContainer = new QWidget(this);
    picContainer->setObjectName("picContainer");
    picContainer->setAutoFillBackground(true);
    QPalette workspace = picContainer->palette();
    workspace.setColor(QPalette::Window, kWorkspace);
    picContainer->setPalette(workspace);
    picPage = new QLabel(picContainer);
    picPage->setObjectName("picPage");
    picPage->setAutoFillBackground(true);
    QPalette paper = picPage->palette();
    paper.setColor(QPalette::Window, Qt::white);
    paper.setColor(QPalette::WindowText, Qt::black);
    picPage->setPalette(paper);
    picPage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    HS = new QScrollBar(Qt::Horizontal, this);
    HS->setObjectName("HS");
    VS = new QScrollBar(Qt::Vertical, this);
    VS->setObjectName("VS");
    // Both bars start as 0..100 at 50, the same range and middle value cboZoom_Click puts back
    // each time it lays out the page box.
    for (QScrollBar* bar : {HS, VS}) {
        bar->setRange(0, 100);
        bar->setValue(50);
        bar->setSingleStep(1);
        bar->setPageStep(10);
    }
    txtPageOfPages = toolbarBox("txtPageOfPages", 1180, 285);
    txtPageOfPages->setReadOnly(true);
    txtPageOfPages->setAlignment(Qt::AlignCenter);
    txtPageOfPages->setFocusPolicy(Qt::NoFocus);
    txtGoto = toolbarBox("txtGoto", 585, 285);
    txtGoto->setText("1");
    txtGoto->setMaxLength(3);
    cboZoom = new DropDownCombo;
    cboZoom->setObjectName("cboZoom");
    cboZoom->setFixedSize(units::TwipsToPixels(1530), units::TwipsToPixels(345));

    // Loading.
    picPage->setCursor(PagePointer(1));
    // Each zoom entry stores its tag as item data, and cboZoom_Click reads that tag back, so the
    // list order matters only for index-based choices such as kAllPageEntry and the keyboard zoom.
    for (const ZoomEntry& entry : kZoomEntries)
        cboZoom->addItem(entry.text, int(entry.tag));
    // kAllPageEntry counts entries from 1, the combo counts from 0.
    cboZoom->setCurrentIndex(kAllPageEntry - 1);
    m_paperWidth = job.Width();
    m_paperHeight = job.Height();
    // The offset is half the unprintable margin, rounded: a width of 210 with a printable width of
    // 200 gives 5. RenderPage gets it with every draw.
    m_offsetX = units::Round((job.Width() - job.PrintableWidth()) / 2);
    m_offsetY = units::Round((job.Height() - job.PrintableHeight()) / 2);
    // The toolbar has to exist before the filter loop below so that its buttons and boxes are
    // filtered too; children created after that loop are not filtered.
    InitToolbarPreview();
    DisableXButton(this, true);

    // activated fires only on a choice the user makes, not on setCurrentIndex, so code that
    // changes the index calls cboZoom_Click itself.
    connect(cboZoom, &QComboBox::activated, this, [this] { cboZoom_Click(); });
    connect(HS, &QScrollBar::valueChanged, this, [this] { HS_Change(); });
    connect(VS, &QScrollBar::valueChanged, this, [this] { VS_Change(); });
    // The window sees every key before the control that has the focus.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    txtGoto->setFocus();
}

// At 96 logical dpi this is 96 / 25.4, about 3.78 pixels per millimetre.
double frmLumo_Preview::PixelsPerMm() const { return picPage->logicalDpiX() / 25.4; }

// Rounded to the nearest pixel: 1 mm at 96 dpi is 3.78, so 4 pixels.
int frmLumo_Preview::px(double mm) const { return int(std::lround(mm * PixelsPerMm())); }

// Not rounded, so mm(px(x)) can differ slightly from x.
double frmLumo_Preview::mm(double pixels) const { return pixels / PixelsPerMm(); }

void frmLumo_Preview::InitToolbarPreview()
{
    tbToolBar = new QToolBar(this);
    tbToolBar->setObjectName("tbToolBar");
    tbToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tbToolBar->setMovable(false);
    tbToolBar->setFloatable(false);
    using platform::ToolbarItem;
    // One millimetre in pixels, used as the left and right margin of each boxed control.
    const int mm1 = px(1);
    ToolbarItem button;
    button.kind = ToolbarItem::Button;
    const ToolbarItem separator;
    auto holder = [](QWidget* widget) { return ToolbarItem{ToolbarItem::Placeholder, {}, widget}; };
    // Pictures by button: 1 first, 2 previous, 4 next, 5 last, 7 go to,
    // 12 printer, 14 information, 16 close.
    const std::array<int, 17> picture{0, 1, 2, 0, 3, 4, 0, 5, 0, 0, 0, 0, 6, 0, 7, 0, 8};
    // Sixteen items, where item i stands for button i + 1: the boxes are at 3 (page of pages), 8
    // (go to) and 10 (zoom), and the separators at 6, 9, 11, 13 and 15.
    std::vector<ToolbarItem> items = {button,   button,    holder(placeholder(txtPageOfPages, mm1)),
                                      button,   button,    separator,
                                      button,   holder(placeholder(txtGoto, mm1)),
                                      separator, holder(placeholder(cboZoom, mm1)),
                                      separator, button,    separator,
                                      button,   separator, button};
    // picture is indexed by button number, so item i looks up picture[i + 1]; index 0 is unused.
    for (size_t i = 0; i < items.size(); ++i)
        if (picture[i + 1] != 0)
            items[i].icon = PreviewToolbarIcon(picture[i + 1]);
    const std::vector<QAction*> actions = platform::AddToolbarItems(*tbToolBar, items);
    // Buttons and the action names are numbered from 1, the same numbering tbToolBar_ButtonClick
    // takes. Only actions with a picture get a command, so the boxes and separators stay
    // unconnected.
    for (size_t i = 0; i < actions.size(); ++i) {
        const int index = int(i) + 1;
        Buttons[size_t(index)] = actions[i];
        actions[i]->setObjectName(QString("Key%1").arg(index));
        if (picture[size_t(index)] != 0)
            connect(actions[i], &QAction::triggered, this, [this, index] { tbToolBar_ButtonClick(index); });
    }
}

void frmLumo_Preview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmLumo_Preview::Form_Resize()
{
    // The page count is taken once, on the first resize, and setting m_isInitialized is what lets
    // cboZoom_Click start drawing.
    if (!m_isInitialized) {
        m_pageCount = int(JobPages().size());
        m_isInitialized = true;
    }
    // A minimised window keeps its last layout and page.
    if (isMinimized())
        return;
    // The toolbar spans the full width at its preferred height, and LayoutPreview shares the rest
    // between container and bars in millimetres.
    tbToolBar->setGeometry(0, 0, width(), tbToolBar->sizeHint().height());
    const PreviewLayout layout =
        LayoutPreview(float(mm(width())), float(mm(height())), float(mm(tbToolBar->height())));
    auto place = [this](QWidget* widget, const MmRect& r) {
        // Negative sizes, which a too-small window can produce, are clamped to 0.
        widget->setGeometry(px(r.left), px(r.top), std::max(px(r.width), 0), std::max(px(r.height), 0));
    };
    place(VS, layout.vertical);
    place(HS, layout.horizontal);
    place(picContainer, layout.container);
    // The container may now have a new size, so zoom, box and bars are worked out again.
    cboZoom_Click();
}

void frmLumo_Preview::cboZoom_Click()
{
    // Before the first resize there is no page count, and after unload the window is closing; in
    // both cases nothing is done.
    if (!m_isInitialized || m_unloaded)
        return;
    platform::OverrideCursor hourglass;
    // Repainting stays off while box and bars change, so no half-done state appears; it is turned
    // back on at the end.
    setUpdatesEnabled(false);
    const int16_t tag = int16_t(cboZoom->currentData().toInt());
    // The tag over 100 is the selection compared with the last draw, e.g. tag 75 gives 0.75; the
    // zoom itself comes from PreviewZoom, which also takes the container size.
    const float s = float(tag) / 100.0f;
    const float cw = float(mm(picContainer->width()));
    const float ch = float(mm(picContainer->height()));
    m_zoom = PreviewZoom(tag, cw, ch, m_paperWidth, m_paperHeight);
    // Page box in millimetres: zoom 0.5 on 210 × 297 paper gives 105 × 148.5.
    const float bw = m_zoom * m_paperWidth;
    const float bh = m_zoom * m_paperHeight;
    m_boxWidth = bw;
    m_boxHeight = bh;
    picPage->resize(px(bw), px(bh));

    // Both bars back in the middle: the page opens centred.
    for (QScrollBar* bar : {HS, VS}) {
        const bool horizontal = bar == HS;
        // The blocker keeps setRange and setValue from running Scroll while the box's size and
        // start are still being set.
        const QSignalBlocker quiet(bar);
        bar->setRange(0, 100);
        bar->setValue(50);
        (horizontal ? m_boxLeft : m_boxTop) =
            PageBoxStart(50, 100, horizontal ? bw : bh, horizontal ? cw : ch);
        // A bar with nothing to scroll gets the range 0..0, and Scroll returns at once for a
        // maximum of 0.
        const bool enabled = BarEnabled(horizontal ? bw : bh, horizontal ? cw : ch);
        if (!enabled)
            bar->setRange(0, 0);
        bar->setEnabled(enabled);
    }
    picPage->move(px(m_boxLeft), px(m_boxTop));

    // The text, the page and the button states are updated only when the selection, page or box
    // size differ from the last draw; otherwise the box is only moved.
    if (!(s == m_lastZoomSelection && m_currentPage == m_lastPage && bw == m_lastBoxWidth &&
          bh == m_lastBoxHeight)) {
        txtPageOfPages->setText(QString("%1 / %2").arg(m_currentPage).arg(m_pageCount));
        m_lastZoomSelection = s;
        m_lastPage = m_currentPage;
        m_lastBoxWidth = bw;
        m_lastBoxHeight = bh;
        drawPage();
        // NavigationState decides, for the current page and count, whether first/previous (back)
        // and next/last (forward) can be used.
        const NavState nav = NavigationState(m_currentPage, m_pageCount);
        Buttons[1]->setEnabled(nav.back);
        Buttons[2]->setEnabled(nav.back);
        Buttons[4]->setEnabled(nav.forward);
        Buttons[5]->setEnabled(nav.forward);
    }
    setUpdatesEnabled(true);
}

void frmLumo_Preview::drawPage()
{
    const int dpiX = picPage->logicalDpiX();
    const int dpiY = picPage->logicalDpiY();
    const QSize size = picPage->size();
    // A box with no area, or one over kMaxRenderPixels, is not drawn: the label is emptied and the
    // kept image released. The product is taken in 64 bits so that a large box cannot overflow
    // int.
    if (size.isEmpty() || qint64(size.width()) * size.height() > platform::emf::kMaxRenderPixels) {
        picPage->clear();
        m_pageImage = QImage();
        return;
    }
    // The page box lets go of the page it shows, so the kept image is no
    // longer shared and drawing into it copies nothing.
    picPage->clear();
    // The image is allocated again only when the box size has changed.
    if (m_pageImage.size() != size)
        m_pageImage = QImage(size, QImage::Format_RGB32);
    // Allocation can fail for a large size and leave a null image, and nothing is drawn then.
    if (m_pageImage.isNull())
        return;
    QImage& image = m_pageImage;
    image.fill(Qt::white);
    Result<> drawn;
    {
        QPainter painter(&image);
        platform::emf::PainterDC dc(painter, gdi::virtualA4(dpiX, dpiY));
        DrawTarget target(dc);
        drawn = RenderPage(target, int16_t(m_currentPage), m_zoom, m_offsetX, m_offsetY);
    }
    // The draw is counted and shown even when rendering failed, so whatever was drawn stays
    // visible while the error is reported.
    ++m_drawCount;
    picPage->setPixmap(QPixmap::fromImage(image));
    if (!drawn)
        reportError(drawn.error());
}

void frmLumo_Preview::reportError(const EngineError& error)
{
    // The window stays as it is and usable; what went wrong is said.
    EngineBox("Print Preview", std::to_string(error.Number) + "  " + error.Description, 0);
}

void frmLumo_Preview::Scroll(QScrollBar* bar, int value)
{
    // While panning, Pan has already set the box start, and the setValue that follows would
    // otherwise work it out again from the bar's whole-number value. A bar with maximum 0 has
    // nothing to scroll.
    if (m_isPanning || bar->maximum() == 0)
        return;
    const bool horizontal = bar == HS;
    const float container = float(mm(horizontal ? picContainer->width() : picContainer->height()));
    float& start = horizontal ? m_boxLeft : m_boxTop;
    // PageBoxStart turns the bar value, out of its maximum, into the box start for this box size
    // and container size.
    start = PageBoxStart(value, bar->maximum(), horizontal ? m_boxWidth : m_boxHeight, container);
    picPage->move(px(m_boxLeft), px(m_boxTop));
}

void frmLumo_Preview::HS_Change() { Scroll(HS, HS->value()); }

void frmLumo_Preview::VS_Change() { Scroll(VS, VS->value()); }

void frmLumo_Preview::picPage_MouseDown(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool h = HS->isEnabled();
    const bool v = VS->isEnabled();
    // Pointer picture 3 is used when both bars can move, 4 for vertical only, 5 for horizontal
    // only and 6 for neither; picture 1 comes back on release.
    picPage->setCursor(PagePointer(h && v ? 3 : v ? 4 : h ? 5 : 6));
    const QPointF cursor = event->globalPosition();
    // The grab is the cursor's global position less the box's pixel start, so cursor minus grab is
    // the start the drag asks for: a press at x 500 over a box at 20 gives 480, and moving to 470
    // then asks for -10 pixels.
    m_grabX = cursor.x() - px(m_boxLeft);
    m_grabY = cursor.y() - px(m_boxTop);
    m_isPanning = true;
}

void frmLumo_Preview::picPage_MouseMove(QMouseEvent* event)
{
    if (!m_isPanning || !(event->buttons() & Qt::LeftButton))
        return;
    const QPointF cursor = event->globalPosition();
    // Only an axis whose bar is enabled moves. Pan returns the new start and the matching bar
    // value, and setting that value does not move the box again because Scroll returns while
    // m_isPanning is set.
    if (HS->isEnabled()) {
        const PanStep step = Pan(float(mm(cursor.x() - m_grabX)), m_boxWidth, float(mm(picContainer->width())),
                                 HS->maximum());
        m_boxLeft = step.start;
        HS->setValue(step.value);
    }
    if (VS->isEnabled()) {
        const PanStep step = Pan(float(mm(cursor.y() - m_grabY)), m_boxHeight, float(mm(picContainer->height())),
                                 VS->maximum());
        m_boxTop = step.start;
        VS->setValue(step.value);
    }
    picPage->move(px(m_boxLeft), px(m_boxTop));
}

void frmLumo_Preview::picPage_MouseUp()
{
    picPage->setCursor(PagePointer(1));
    m_isPanning = false;
}

void frmLumo_Preview::tbToolBar_ButtonClick(int index)
{
    if (m_unloaded)
        return;
    // The busy cursor is held in an optional so that it can be dropped before a message box or
    // printing.
    std::optional<platform::OverrideCursor> hourglass(std::in_place);
    switch (index) {
    // Buttons 1, 2, 4 and 5 are enabled from NavigationState in cboZoom_Click, and Form_KeyDown
    // passes those same enabled states to PreviewKeyAction.
    case 1: m_currentPage = 1; cboZoom_Click(); break;
    case 2: m_currentPage -= 1; cboZoom_Click(); break;
    case 4: m_currentPage += 1; cboZoom_Click(); break;
    case 5: m_currentPage = m_pageCount; cboZoom_Click(); break;
    case 7: {
        // GotoPage parses the box text against the page count: Go moves to step.page and selects
        // the text for the next entry, Warn shows GotoWarning, and any other action does nothing.
        const GotoStep step = GotoPage(txtGoto->text().toStdString(), m_pageCount);
        if (step.action == GotoStep::Go) {
            m_currentPage = step.page;
            cboZoom_Click();
            txtGoto->setFocus();
            SelectAllText(txtGoto);
        } else if (step.action == GotoStep::Warn) {
            hourglass.reset();
            EngineBox("Attention", GotoWarning(m_pageCount), 2);
        }
        break;
    }
    case 12: {
        // The preview is hidden while PrintDoc runs and is unloaded afterwards, whatever PrintDoc
        // did.
        hourglass.reset();
        hide();
        PrintDoc(m_job, static_cast<QWidget*>(m_job.Owner_hWnd()), true);
        unload();
        break;
    }
    case 14:
        hourglass.reset();
        EngineBox("Information",
                  InformationText(m_job.Orientation(), m_job.PageSize(), m_job.Width(), m_job.Height(),
                                  m_job.PrintableWidth(), m_job.PrintableHeight(), m_boxWidth,
                                  AppContext().decimalChar()),
                  3);
        if (cboZoom->currentIndex() == 3) // "50%"
            frmLumo_AnimatedLogo::UnloadLogo();
        break;
    case 16: unload(); break;
    default: break;
    }
}

void frmLumo_Preview::unload()
{
    // From here on, cboZoom_Click, the button commands and the filtered keys do nothing;
    // m_close.allow lets a later closeEvent through.
    m_unloaded = true;
    m_close.allow();
    done(Accepted);
}

void frmLumo_Preview::reject() {}

void frmLumo_Preview::closeEvent(QCloseEvent* event)
{
    // A window-manager close reaches QDialog only when m_close accepts the event.
    if (m_close.accept(event))
        QDialog::closeEvent(event);
}

bool frmLumo_Preview::Form_KeyDown(QKeyEvent* event)
{
    // The keypad flag is dropped so that a keypad key still counts as Ctrl-only or Alt-only.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    KeyState state;
    state.ctrlOnly = mods == Qt::ControlModifier;
    state.altOnly = mods == Qt::AltModifier;
    state.hsEnabled = HS->isEnabled();
    state.vsEnabled = VS->isEnabled();
    state.firstEnabled = Buttons[1]->isEnabled();
    state.previousEnabled = Buttons[2]->isEnabled();
    state.nextEnabled = Buttons[4]->isEnabled();
    state.lastEnabled = Buttons[5]->isEnabled();
    PreviewKey key = PreviewKey::Other;
    const int code = event->key();
    // Keypad digits are a kind of their own, with the digit in keypadDigit (keypad 7 gives 7);
    // PreviewKeyAction decides what they do.
    if ((event->modifiers() & Qt::KeypadModifier) && code >= Qt::Key_0 && code <= Qt::Key_9) {
        key = PreviewKey::Keypad;
        state.keypadDigit = code - Qt::Key_0;
    } else {
        switch (code) {
        // F4 is marked AltF4, and whether Alt was held is in state.altOnly.
        case Qt::Key_F4: key = PreviewKey::AltF4; break;
        case Qt::Key_Up: key = PreviewKey::Up; break;
        case Qt::Key_Down: key = PreviewKey::Down; break;
        case Qt::Key_Left: key = PreviewKey::Left; break;
        case Qt::Key_Right: key = PreviewKey::Right; break;
        case Qt::Key_Home: key = PreviewKey::Home; break;
        case Qt::Key_End: key = PreviewKey::End; break;
        case Qt::Key_PageDown: key = PreviewKey::PageDown; break;
        case Qt::Key_PageUp: key = PreviewKey::PageUp; break;
        case Qt::Key_P: key = PreviewKey::P; break;
        case Qt::Key_I: key = PreviewKey::I; break;
        default: break;
        }
    }
    const KeyAction action = PreviewKeyAction(key, state);
    // Only Discard stops the key; Pass and the kinds acted on return false, so the key still
    // reaches its control or the dialog.
    switch (action.kind) {
    case KeyAction::Pass: return false;
    case KeyAction::Discard: return true;
    // The new value is clamped to the bar's range, and the change runs Scroll through
    // valueChanged.
    case KeyAction::ScrollV: VS->setValue(std::clamp(VS->value() + action.amount, 0, VS->maximum())); break;
    case KeyAction::ScrollH: HS->setValue(std::clamp(HS->value() + action.amount, 0, HS->maximum())); break;
    case KeyAction::VHome: VS->setValue(VS->minimum()); break;
    case KeyAction::VEnd: VS->setValue(VS->maximum()); break;
    // amount carries the button index for Command and the 1-based zoom entry for Zoom.
    case KeyAction::Command: tbToolBar_ButtonClick(action.amount); break;
    case KeyAction::Zoom:
        cboZoom->setCurrentIndex(action.amount - 1);
        // setCurrentIndex does not fire activated, so the redraw is called here.
        cboZoom_Click();
        break;
    }
    return false;
}

void frmLumo_Preview::keyPressEvent(QKeyEvent* event)
{
    // A key of a control reached the window's handler through the filter.
    QWidget* focus = focusWidget();
    // Keys from a focused child have already been through Form_KeyDown in the filter, and handling
    // them here as well would act on them twice.
    if (!focus || focus == this)
        if (Form_KeyDown(event))
            return;
    QDialog::keyPressEvent(event);
}

bool frmLumo_Preview::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Once, for the control with the focus, not again for its parents
        // when the key travels up to them.
        if (watched != focusWidget())
            break;
        auto* key = static_cast<QKeyEvent*>(event);
        // Once the window is unloading, every key is eaten.
        if (Form_KeyDown(key) || m_unloaded)
            return true;
        // Return or Enter in the go-to box runs the go-to command instead of reaching the dialog's
        // default handling.
        if (watched == txtGoto && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            tbToolBar_ButtonClick(7);
            return true;
        }
        if (watched == cboZoom) {
            const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
            // The zoom box gets only Alt-only or Shift-only keys; every other key is eaten so that
            // it cannot change the zoom behind cboZoom_Click.
            return !(mods == Qt::AltModifier || mods == Qt::ShiftModifier);
        }
        break;
    }
    case QEvent::FocusIn:
        if (watched == txtGoto)
            QTimer::singleShot(0, txtGoto, [this] { SelectAllText(txtGoto); });
        break;
    case QEvent::MouseButtonPress:
        if (watched == picPage)
            picPage_MouseDown(static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseMove:
        if (watched == picPage)
            picPage_MouseMove(static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseButtonRelease:
        if (watched == picPage && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            picPage_MouseUp();
        break;
    default: break;
    }
    // Events not taken above go on to their target.
    return QDialog::eventFilter(watched, event);
}

} // namespace print_engine
