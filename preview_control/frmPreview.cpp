/*
 * Implements the preview window. There is one frmPreview per thread, kept in a thread-local slot
 * and created on first request. It shows one page file at a time as a zoomed picture inside a grey
 * area with scroll bars, under a toolbar of paging, zoom, save, print, close and about buttons.
 * The paging, zoom and layout numbers come from rule functions such as pagingCommand, zoomStep,
 * drawableZoom, zoomedBox and computeLayout, which work in millimetres; this file converts their
 * results to pixels and widget calls. The page list, count, current page and margins live in the
 * thread's LibraryState, which must be filled before the window is built. ShowPage loads a file
 * into m_ImgOrig, ZoomPicture renders it at m_ZoomFactor, and Form_Resize places the widgets and
 * sets the scroll ranges.
 */
#include "preview_control/frmPreview.h"

#include "platform/emf/player/paint_surface.h"
#include "platform/emf/player/painter_dc.h"
#include "platform/emf/player/render.h"
#include "platform/modal/modal.h"
#include "platform/qt/override_cursor.h"
#include "platform/qt/toolbar_table.h"
#include "preview_control/basLanguage.h"
#include "preview_control/control_dialogs.h"
#include "preview_control/frmAbout.h"
#include "preview_control/lumo_state.h"
#include "preview_control/toolbar_icons.h"
#include "platform/qt/plain_text.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QToolBar>

#include <cmath>

namespace lumo {

namespace {

// The slot is thread_local, so each thread has its own window, matching the per-thread
// LibraryState.
frmPreview*& windowSlot()
{
    thread_local frmPreview* window = nullptr;
    return window;
}

// The style decides what InitToolbarPreview builds for a slot. It is either a separator, a button
// with an icon image number and a text number for its caption and tips, or a placeholder that
// holds a widget.
struct ToolbarEntry {
    enum Style { Separator, Button, Placeholder } style;
    int image;
    short text;
};

// Buttons 1..23 with their style, image and text number.
const ToolbarEntry kToolbar[kToolbarButtonCount] = {
    {ToolbarEntry::Button, 1, 10},      {ToolbarEntry::Separator, 0, 0},   {ToolbarEntry::Button, 2, 11},
    {ToolbarEntry::Separator, 0, 0},    {ToolbarEntry::Button, 3, 12},     {ToolbarEntry::Button, 4, 13},
    {ToolbarEntry::Separator, 0, 0},    {ToolbarEntry::Placeholder, 0, 0}, {ToolbarEntry::Separator, 0, 0},
    {ToolbarEntry::Button, 5, 14},      {ToolbarEntry::Button, 6, 15},     {ToolbarEntry::Separator, 0, 0},
    {ToolbarEntry::Placeholder, 0, 0},  {ToolbarEntry::Separator, 0, 0},   {ToolbarEntry::Button, 7, 16},
    {ToolbarEntry::Button, 8, 17},      {ToolbarEntry::Button, 9, 18},     {ToolbarEntry::Button, 10, 19},
    {ToolbarEntry::Separator, 0, 0},    {ToolbarEntry::Button, 11, 20},    {ToolbarEntry::Separator, 0, 0},
    {ToolbarEntry::Button, 12, 21},     {ToolbarEntry::Separator, 0, 0},
};

// These are the choices in the scale box; Form_Load selects index 3, which is 100%.
const char* const kZoomEntries[] = {"25%", "50%", "75%", "100%", "125%", "150%", "175%", "200%"};

// The application-workspace grey behind the page.
const QColor kWorkspace(0xAB, 0xAB, 0xAB);

// Above this many pixels the zoomed page is not drawn: a zoom step beyond it
// has no effect rather than taking the machine's memory.
constexpr qint64 kMaxZoomPixels = platform::emf::kMaxRenderPixels;

constexpr const char* kTitle = "LumoEmf";

// Shows a critical message box. An UnansweredDialog from the host's handler is swallowed, so a
// failed page change or save still returns normally; other exceptions pass on to the caller.
void report(const std::string& text)
{
    try {
        ControlDialogs().messageBox({text, kTitle, platform::vbOKOnly | platform::vbCritical});
    } catch (const platform::UnansweredDialog&) {
        // The host's handler could not show it and has said so.
    }
}

// The margins are read from the state on each call, so a margin set while the window is open
// applies to the next redraw or print.
Margins printMargins()
{
    const LibraryState& st = libraryState();
    return {st.PrintMarginLeft, st.PrintMarginTop, st.PrintMarginRight, st.PrintMarginBottom};
}

// The save dialog of the page: false when cancelled or failing.
bool SaveAsDialog(std::string& fileName)
{
    // The dialog asks before overwriting, hides the read-only box and requires an existing folder;
    // its filter, title and default extension are texts 51, 50 and 52. A cancel, an empty name or
    // any exception gives false; otherwise the name is passed through withDefaultExtension with
    // that extension.
    platform::FileDialogRequest request;
    request.fileName = "";
    request.flags = platform::OFN_OVERWRITEPROMPT | platform::OFN_HIDEREADONLY | platform::OFN_PATHMUSTEXIST;
    request.filter = GetPreviewText(51);
    request.title = GetPreviewText(50);
    request.filterIndex = 1;
    request.defaultExt = GetPreviewText(52);
    try {
        const platform::FileDialogResult result = ControlDialogs().saveFile(request);
        if (result.cancelled || result.fileName.empty())
            return false;
        fileName = withDefaultExtension(result.fileName, request.defaultExt);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

// A window whose Close button was pressed is deleted here, on the next request, so it is never
// deleted while its own click handler runs. A new window is then built, and its Form_Load reads
// the current state.
frmPreview& frmPreview::instance()
{
    frmPreview*& window = windowSlot();
    if (window && window->m_unloadRequested)
        unload();
    if (!window)
        window = new frmPreview();
    return *window;
}

bool frmPreview::isLoaded() { return windowSlot() != nullptr; }

// Deleting a null pointer does nothing, so unload can be called when no window exists or twice in
// a row.
void frmPreview::unload()
{
    frmPreview*& window = windowSlot();
    delete window;
    window = nullptr;
}

// Every child widget is created before Form_Load, which uses all of them. The page area and the
// picture start hidden until ShowPageArea.
frmPreview::frmPreview()
{
    setObjectName(QStringLiteral("frmPreview"));
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // Pixels per millimetre come from the horizontal logical DPI, and px() and mm() use them for
    // both axes; for example, 96 dpi gives about 3.78 px per mm.
    m_pxPerMm = logicalDpiX() / 25.4;

    tbrPreview = new QToolBar(this);
    tbrPreview->setObjectName(QStringLiteral("tbrPreview"));
    tbrPreview->setIconSize(QSize(16, 16));
    tbrPreview->setMovable(false);

    fraPageFromPages = new QFrame(this);
    fraPageFromPages->setObjectName(QStringLiteral("fraPageFromPages"));
    auto* pageBox = new QHBoxLayout(fraPageFromPages);
    pageBox->setContentsMargins(4, 0, 4, 0);
    lblPage = platform::plainLabel(fraPageFromPages);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    txtShowPage = new QLineEdit(fraPageFromPages);
    txtShowPage->setObjectName(QStringLiteral("txtShowPage"));
    // The box is wide enough for five digits plus padding, and the label for four digits.
    txtShowPage->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 8);
    txtShowPage->setAlignment(Qt::AlignRight);
    lblPageOfPages = platform::plainLabel(fraPageFromPages);
    lblPageOfPages->setObjectName(QStringLiteral("lblPageOfPages"));
    lblPages = platform::plainLabel(fraPageFromPages);
    lblPages->setObjectName(QStringLiteral("lblPages"));
    lblPages->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    for (QWidget* w : {static_cast<QWidget*>(lblPage), static_cast<QWidget*>(txtShowPage),
                       static_cast<QWidget*>(lblPageOfPages), static_cast<QWidget*>(lblPages)})
        pageBox->addWidget(w);
    fraPageFromPages->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    cboScale = new QComboBox(this);
    cboScale->setObjectName(QStringLiteral("cboScale"));
    cboScale->setEditable(true);
    // No inline completion: typed digits that begin a list entry ("10" of
    // "100%") would otherwise be applied as that entry, not as typed.
    cboScale->setCompleter(nullptr);
    cboScale->setInsertPolicy(QComboBox::NoInsert);
    cboScale->setMinimumContentsLength(6);
    cboScale->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    picScrollContainer = new QWidget(this);
    picScrollContainer->setObjectName(QStringLiteral("picScrollContainer"));
    picScrollContainer->setAutoFillBackground(true);
    QPalette workspace = picScrollContainer->palette();
    workspace.setColor(QPalette::Window, kWorkspace);
    picScrollContainer->setPalette(workspace);
    picScrollContainer->hide();

    PicZoom = platform::plainLabel(picScrollContainer);
    PicZoom->setObjectName(QStringLiteral("PicZoom"));
    PicZoom->setAutoFillBackground(true);
    QPalette white = PicZoom->palette();
    white.setColor(QPalette::Window, Qt::white);
    PicZoom->setPalette(white);
    PicZoom->hide();

    vsb = new QScrollBar(Qt::Vertical, this);
    vsb->setObjectName(QStringLiteral("vsb"));
    hsb = new QScrollBar(Qt::Horizontal, this);
    hsb->setObjectName(QStringLiteral("hsb"));
    // Each bar gets its natural thickness now, because Form_Resize reads vsb->width() and
    // hsb->height() before it places them.
    vsb->resize(vsb->sizeHint().width(), vsb->height());
    hsb->resize(hsb->width(), hsb->sizeHint().height());

    connect(txtShowPage, &QLineEdit::returnPressed, this, &frmPreview::txtShowPage_KeyPress);
    connect(cboScale, &QComboBox::textActivated, this, &frmPreview::cboScale_Click);
    connect(cboScale->lineEdit(), &QLineEdit::returnPressed, this, &frmPreview::cboScale_Click);
    connect(hsb, &QScrollBar::valueChanged, this, &frmPreview::hsb_Change);
    connect(vsb, &QScrollBar::valueChanged, this, &frmPreview::vsb_Change);

    Form_Load();
}

// m_loading is cleared only after the toolbar and texts exist, and Form_Resize does nothing while
// it is set.
void frmPreview::Form_Load()
{
    m_ZoomFactor = m_drawnZoom = 1.0f;
    // Scroll values are millimetres, and the box sits at minus the value. A minimum of -5
    // therefore lets the page sit 5 mm in from the area's edge, the same offset that
    // ZoomPicture(5, 5) uses.
    vsb->setMinimum(-5);
    hsb->setMinimum(-5);
    InitToolbarPreview();
    InitLanguage();
    m_loading = false;
    Form_Resize();
    for (const char* entry : kZoomEntries)
        cboScale->addItem(QString::fromLatin1(entry));
    // Selecting 100% and applying it draws at zoom 1 before any page is loaded.
    cboScale->setCurrentIndex(3);
    cboScale_Click();
    const short pageCount = libraryState().PageCount;
    // initialButtons derives the enabled state of the paging buttons from the page count already
    // in the state.
    SetNavButtons(initialButtons(pageCount));
    txtShowPage->setText(QStringLiteral("1"));
    SetPageCountLabel(pageCount);
}

// Turns the table into toolbar items, with indices starting at 1. Only Button entries are
// connected, and each sends its own index to tbrPreview_ButtonClick. Every action, separators and
// placeholders included, is stored in m_buttons under its index and named, for example, "5Key".
void frmPreview::InitToolbarPreview()
{
    tbrPreview->clear();
    std::vector<platform::ToolbarItem> items(kToolbarButtonCount);
    for (int index = 1; index <= kToolbarButtonCount; ++index) {
        const ToolbarEntry& entry = kToolbar[index - 1];
        platform::ToolbarItem& item = items[index - 1];
        switch (entry.style) {
        case ToolbarEntry::Separator: item.kind = platform::ToolbarItem::Separator; break;
        case ToolbarEntry::Placeholder:
            item.kind = platform::ToolbarItem::Placeholder;
            // The placeholder at btnGoToPage holds the page frame, and every other placeholder
            // holds the scale box.
            item.widget = index == btnGoToPage ? static_cast<QWidget*>(fraPageFromPages) : cboScale;
            break;
        case ToolbarEntry::Button:
            item.kind = platform::ToolbarItem::Button;
            item.icon = toolbarIcon(entry.image);
            break;
        }
    }
    const std::vector<QAction*> actions = platform::AddToolbarItems(*tbrPreview, items);
    for (int index = 1; index <= kToolbarButtonCount; ++index) {
        QAction* action = actions[index - 1];
        if (kToolbar[index - 1].style == ToolbarEntry::Button)
            connect(action, &QAction::triggered, this, [this, index] { tbrPreview_ButtonClick(index); });
        action->setObjectName(QString::number(index) + QStringLiteral("Key"));
        m_buttons[index] = action;
    }
}

// Each button's caption, tooltip and status tip all come from the text number in its table entry,
// so they change with PreviewLanguage whenever this runs.
void frmPreview::InitLanguage()
{
    setWindowTitle(QString::fromStdString(GetPreviewText(1)));
    for (int index = 1; index <= kToolbarButtonCount; ++index) {
        const ToolbarEntry& entry = kToolbar[index - 1];
        if (entry.style != ToolbarEntry::Button)
            continue;
        const QString text = QString::fromStdString(GetPreviewText(entry.text));
        m_buttons[index]->setToolTip(text);
        m_buttons[index]->setStatusTip(text);
        m_buttons[index]->setText(text);
    }
    lblPage->setText(QString::fromStdString(GetPreviewText(30)));
    txtShowPage->setToolTip(QString::fromStdString(GetPreviewText(31)));
    lblPageOfPages->setText(QString::fromStdString(GetPreviewText(32)));
    lblPages->setToolTip(QString::fromStdString(GetPreviewText(33)));
}

// Returns nullptr for any index outside 1..kToolbarButtonCount instead of reading past m_buttons.
QAction* frmPreview::button(int index) const
{
    return index >= 1 && index <= kToolbarButtonCount ? m_buttons[index] : nullptr;
}

QWidget* frmPreview::zoomedPage() const { return PicZoom; }

// Rounds to the nearest pixel; for example, 10 mm at 3.78 px per mm is 37.8, which gives 38.
int frmPreview::px(double mm) const { return int(std::lround(mm * m_pxPerMm)); }

double frmPreview::mm(int px) const { return px / m_pxPerMm; }

// First and previous share the back flag, and next and last share the forward flag.
void frmPreview::SetNavButtons(NavButtons b)
{
    m_buttons[btnFirst]->setEnabled(b.back);
    m_buttons[btnPrevious]->setEnabled(b.back);
    m_buttons[btnNext]->setEnabled(b.forward);
    m_buttons[btnLast]->setEnabled(b.forward);
}

// The state is read from the first and next buttons only, on the rule that SetNavButtons keeps
// each pair alike.
NavButtons frmPreview::NavButtonsNow() const
{
    return {m_buttons[btnFirst]->isEnabled(), m_buttons[btnNext]->isEnabled()};
}

// Keeps the visible box and the state's CurrentPage in step.
void frmPreview::SetPageBox(int p)
{
    txtShowPage->setText(QString::number(p));
    libraryState().CurrentPage = static_cast<short>(p);
}

void frmPreview::SetPageCountLabel(short pageCount) { lblPages->setText(QString::number(pageCount)); }

// Page p indexes PageFiles directly, so the pages accepted are 1 to size - 1 and element 0 is
// never read. The file is loaded into a local holder and moved into m_ImgOrig only on success, so
// a failure keeps the shown page, its number and its zoom.
bool frmPreview::ShowPage(int p, std::string& error)
{
    const LibraryState& st = libraryState();
    if (p < 1 || static_cast<std::size_t>(p) >= st.PageFiles.size()) {
        error = "there is no page " + std::to_string(p);
        return false;
    }
    PageHolder loaded;
    if (!LoadShownPage(st.PageFiles[static_cast<std::size_t>(p)], loaded, error))
        return false;
    m_ImgOrig = std::move(loaded);
    m_ShownPage = p;
    // The picture is redrawn first so that Form_Resize lays out with the new box size.
    ZoomPicture(5, 5);
    Form_Resize();
    SetPageBox(p);
    return true;
}

// Takes the same path as the First button but returns the error to the caller instead of reporting
// it.
bool frmPreview::FirstPage(std::string& error)
{
    const PagingStep step = pagingCommand(btnFirst, m_ShownPage, libraryState().CurrentPage,
                                          libraryState().PageCount, NavButtonsNow());
    SetNavButtons(step.buttons);
    return ShowPage(step.page, error);
}

void frmPreview::ShowPageArea()
{
    picScrollContainer->show();
    PicZoom->show();
}

// A paging button computes its target page and button state in one step; if the page cannot be
// shown, the previous buttons and page number are restored and the error is reported. The other
// buttons act and then rewrite the page box with the shown page, which discards any typed number
// that was not entered; Close returns before that.
void frmPreview::tbrPreview_ButtonClick(int index)
{
    LibraryState& st = libraryState();
    if (isPagingCommand(index)) {
        const NavButtons before = NavButtonsNow();
        const PagingStep step = pagingCommand(index, m_ShownPage, st.CurrentPage, st.PageCount, before);
        SetNavButtons(step.buttons);
        std::string error;
        if (!ShowPage(step.page, error)) {
            // The page that is shown stays, and so do the buttons.
            SetNavButtons(before);
            SetPageBox(m_ShownPage);
            report("Die Seite " + std::to_string(step.page) + " kann nicht angezeigt werden.\n" + error);
        }
        return;
    }
    switch (index) {
    case btnSaveAs: SaveShownPage(); break;
    case btnPrint: PrintCurrentPage(); break;
    case btnZoom100:
        // The picture is redrawn only when the zoom actually changes.
        if (m_ZoomFactor != 1.0f) {
            m_ZoomFactor = 1.0f;
            ZoomAndLayout();
        }
        break;
    case btnWholePage: {
        // Every input is in millimetres: the window, bar and toolbar sizes are converted from
        // pixels, and the page size is used as loaded.
        WholePageInput in;
        in.innerWidth = mm(width());
        in.innerHeight = mm(height());
        in.vbarWidth = mm(vsb->width());
        in.hbarHeight = mm(hsb->height());
        in.toolbarHeight = mm(tbrPreview->height());
        in.pageWidth = m_ImgOrig.widthMm;
        in.pageHeight = m_ImgOrig.heightMm;
        const float factor = wholePageZoom(in);
        if (factor != m_ZoomFactor) {
            m_ZoomFactor = factor;
            ZoomAndLayout();
        }
        break;
    }
    case btnZoomIn:
    case btnZoomOut:
        // zoomStep moves one step up for +1 or one step down for -1 from the current factor.
        m_ZoomFactor = zoomStep(m_ZoomFactor, index == btnZoomIn ? 1 : -1);
        ZoomAndLayout();
        break;
    case btnClose:
        // This only marks the window; done ends exec, and the next instance() call deletes it.
        m_unloadRequested = true;
        done(QDialog::Accepted);
        return;
    case btnAbout: {
        frmAbout about(this);
        about.exec();
        break;
    }
    default: break;
    }
    SetPageBox(m_ShownPage);
}

// Escape and the window's close button on a QDialog go through reject, so they also pass through
// Close and set the unload mark.
void frmPreview::reject() { tbrPreview_ButtonClick(btnClose); }

void frmPreview::ZoomAndLayout()
{
    ZoomPicture(5, 5);
    Form_Resize();
}

// ZoomPicture writes zoomText of the factor it applied back into the box, so typed text is
// replaced by the zoom actually used.
void frmPreview::cboScale_Click()
{
    m_ZoomFactor = zoomFromText(cboScale->currentText().toStdString());
    ZoomAndLayout();
}

// pageBoxEnter decides what the entered text does. For GoToPage, st.CurrentPage is set first,
// because the btnGoToPage click takes the current page from the state.
void frmPreview::txtShowPage_KeyPress()
{
    LibraryState& st = libraryState();
    const PageBoxEnter enter =
        pageBoxEnter(txtShowPage->text().toStdString(), st.CurrentPage, st.PageCount, m_ShownPage);
    switch (enter.action) {
    case PageBoxEnter::Nothing: break;
    case PageBoxEnter::ShowShownPage: SetPageBox(enter.page); break;
    case PageBoxEnter::GoToPage:
        st.CurrentPage = static_cast<short>(enter.page);
        tbrPreview_ButtonClick(btnGoToPage);
        break;
    }
}

// drawableZoom receives the last drawn zoom and the pixel limit, so a requested zoom can end up at
// the previous one rather than beyond the limit.
void frmPreview::ZoomPicture(int left, int top)
{
    const platform::OverrideCursor wait;
    const double areaWidth = mm(picScrollContainer->width());
    const double areaHeight = mm(picScrollContainer->height());
    m_ZoomFactor = drawableZoom(m_ImgOrig.widthMm, m_ImgOrig.heightMm, effectiveZoom(m_ZoomFactor), m_drawnZoom,
                                m_pxPerMm, kMaxZoomPixels);
    m_drawnZoom = m_ZoomFactor;
    // The box shows the zoom applied here, not the one requested.
    cboScale->setEditText(QString::fromStdString(zoomText(m_ZoomFactor)));
    const ZoomedBox box = zoomedBox(m_ImgOrig.widthMm, m_ImgOrig.heightMm, m_ZoomFactor, areaWidth, areaHeight);
    // Left and top are millimetres in the area; the box size comes from zoomedBox.
    m_boxLeft = left;
    m_boxTop = top;
    m_boxWidth = box.width;
    m_boxHeight = box.height;

    const int w = px(box.width);
    const int h = px(box.height);
    QPixmap page;
    // A box is rendered only when it is non-empty and within the pixel limit. Otherwise the kept
    // image is dropped and an empty pixmap shown, and the same happens if the image could not be
    // allocated.
    if (w > 0 && h > 0 && qint64(w) * h <= kMaxZoomPixels) {
        // The box lets go of the page it shows, so the kept image is no
        // longer shared and drawing into it copies nothing.
        PicZoom->clear();
        // The image is reused when the size has not changed, so zoom steps at one size allocate
        // nothing.
        if (m_zoomImage.size() != QSize(w, h))
            m_zoomImage = QImage(w, h, QImage::Format_RGB32);
        if (!m_zoomImage.isNull()) {
            QImage& image = m_zoomImage;
            image.fill(Qt::white);
            // The page is drawn inside the print margins of the box, so the preview shows the same
            // margins as a printout.
            const RectMm target = pageInMargins(box.width, box.height, printMargins());
            QPainter painter(&image);
            // The resolution given is pixels per inch at this zoom: px per mm × 25.4 × zoom; for
            // example, 3.78 × 25.4 × 1.5 ≈ 144.
            platform::emf::PaintThroughDC(painter, image.size(), m_pxPerMm * 25.4 * m_ZoomFactor, true,
                                          [&](gdi::DeviceContext& dc) {
                                              platform::emf::DrawPicture(dc, m_ImgOrig.picture,
                                                                         {px(target.left), px(target.top),
                                                                          px(target.left + target.width),
                                                                          px(target.top + target.height)});
                                          });
            painter.end();
            page = QPixmap::fromImage(image);
        }
    } else {
        m_zoomImage = QImage();
    }
    PicZoom->setPixmap(page);
    // Placing the box here uses the position and size just computed.
    placeBox();
    hsb->setVisible(box.hbarVisible);
    vsb->setVisible(box.vbarVisible);
}

// Negative sizes are clamped to 0 pixels.
void frmPreview::placeBox()
{
    PicZoom->setGeometry(px(m_boxLeft), px(m_boxTop), std::max(0, px(m_boxWidth)), std::max(0, px(m_boxHeight)));
}

// Returns early while loading or when the window has no size. The layout is computed in
// millimetres from the window, bars, toolbar and box, and each widget is then placed in pixels.
void frmPreview::Form_Resize()
{
    if (m_loading || width() <= 0 || height() <= 0)
        return;
    tbrPreview->setGeometry(0, 0, width(), tbrPreview->sizeHint().height());
    LayoutInput in;
    in.toolbarHeight = mm(tbrPreview->height());
    in.innerWidth = mm(width());
    in.innerHeight = mm(height());
    in.vbarWidth = mm(vsb->width());
    in.hbarHeight = mm(hsb->height());
    in.boxWidth = m_boxWidth;
    in.boxHeight = m_boxHeight;
    const Layout l = computeLayout(in);
    const auto place = [this](QWidget* w, const RectMm& r) {
        w->setGeometry(px(r.left), px(r.top), std::max(0, px(r.width)), std::max(0, px(r.height)));
    };
    place(vsb, l.vbar);
    place(hsb, l.hbar);
    place(picScrollContainer, l.area);
    // The window may have changed size since the last redraw (it is drawn
    // before it is shown maximised): the bars follow the area it has now.
    const ZoomedBox box = zoomedBox(m_boxWidth, m_boxHeight, 1.0f, l.area.width, l.area.height);
    hsb->setVisible(box.hbarVisible);
    vsb->setVisible(box.vbarVisible);
    // The box position is reset from the layout, which discards any earlier scroll offset.
    m_boxLeft = l.boxLeft;
    m_boxTop = l.boxTop;
    placeBox();
    const auto setRange = [](QScrollBar* bar, const ScrollRange& r) {
        bar->setValue(r.value);
        bar->setEnabled(true);
        bar->setMaximum(r.maximum);
        bar->setPageStep(r.pageStep);
    };
    setRange(vsb, l.vrange);
    setRange(hsb, l.hrange);
}

// A bar value of n mm puts the box's edge at -n mm; for example, a value of 20 shifts the page 20
// mm left.
void frmPreview::hsb_Change(int value)
{
    m_boxLeft = -value;
    placeBox();
}

void frmPreview::vsb_Change(int value)
{
    m_boxTop = -value;
    placeBox();
}

// Qt's own handling runs first, so width() and height() already hold the new size when the layout
// is redone.
void frmPreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

// A successful copy returns inside the wait-cursor scope. Errors are reported after that scope
// ends, so the message box appears with the normal cursor.
void frmPreview::SaveShownPage()
{
    std::string name;
    if (!SaveAsDialog(name))
        return;
    const LibraryState& st = libraryState();
    std::string error;
    {
        const platform::OverrideCursor wait;
        const bool known = m_ShownPage >= 1 && static_cast<std::size_t>(m_ShownPage) < st.PageFiles.size();
        if (!known)
            error = "no page is shown";
        else if (CopyPageFile(st.PageFiles[static_cast<std::size_t>(m_ShownPage)], name, error))
            return;
    }
    if (!error.empty())
        report("Die Seite kann nicht unter \"" + name + "\" gespeichert werden.\n" + error);
}

// The dialog offers pages 1 to PageCount with the shown page preselected; an exception or a cancel
// ends without a message. Printing goes into a local holder so m_ImgOrig is untouched. A failure
// is reported; otherwise, if any PDF files were written, they are listed in a box.
void frmPreview::PrintCurrentPage()
{
    const LibraryState& st = libraryState();
    std::optional<platform::PrinterSettings> chosen;
    try {
        // The dialog says what the button prints: the page shown, unless
        // the user chooses all pages or another range.
        chosen = AskPrinter(1, st.PageCount, m_ShownPage, m_ShownPage);
    } catch (const std::exception&) {
        return;
    }
    if (!chosen)
        return;
    const PageSpanChoice span = ChosenPages(*chosen, 1, st.PageCount);
    if (!span.refusal.empty()) {
        report(span.refusal);
        return;
    }
    // Pending events run before printing starts.
    QCoreApplication::processEvents();
    LumoResult result;
    {
        const platform::OverrideCursor wait;
        PageHolder printed; // the page shown keeps its holder
        result = PrintPages(st.PageFiles, span.first, span.last, *chosen, printMargins(), printed);
    }
    if (result.status == LumoResult::Failed)
        report("Es konnte nicht gedruckt werden.\n" + result.message);
    else if (!result.pdfFiles.empty())
        ControlDialogs().messageBox({PdfFilesMessage(result.pdfFiles), windowTitle().toStdString(),
                                     platform::vbInformation | platform::vbOKOnly});
}

} // namespace lumo
