#include "button_control/ctlKELVA_Btn_09.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include "button_control/access_key.h"
#include "button_control/button_layout.h"
#include "button_control/button_painters.h"
#include "button_control/key_codes.h"
#include "button_control/space_key_watch.h"
#include "button_control/surface_dc.h"
#include "button_control/system_colors.h"
#include "platform/qt/colors.h"

using namespace kelva_btn;

namespace {

constexpr int kMinimumTwips = 220;

// Mouse pointer shapes by their stored numbers (99 is the custom icon).
Qt::CursorShape CursorShapeOf(int pointer)
{
    static constexpr Qt::CursorShape shapes[] = {
        Qt::ArrowCursor,        // 0 default
        Qt::ArrowCursor,        // 1 arrow
        Qt::CrossCursor,        // 2 cross
        Qt::IBeamCursor,        // 3 I-beam
        Qt::ArrowCursor,        // 4 icon
        Qt::SizeAllCursor,      // 5 size
        Qt::SizeBDiagCursor,    // 6 size NE SW
        Qt::SizeVerCursor,      // 7 size N S
        Qt::SizeFDiagCursor,    // 8 size NW SE
        Qt::SizeHorCursor,      // 9 size W E
        Qt::UpArrowCursor,      // 10 up arrow
        Qt::WaitCursor,         // 11 hourglass
        Qt::ForbiddenCursor,    // 12 no drop
        Qt::BusyCursor,         // 13 arrow and hourglass
        Qt::WhatsThisCursor,    // 14 arrow and question mark
        Qt::SizeAllCursor,      // 15 size all
    };
    return pointer >= 0 && pointer < int(std::size(shapes)) ? shapes[pointer] : Qt::ArrowCursor;
}

QVariant ColorVariant(OleColor color)
{
    return QVariant(static_cast<qint32>(color));
}

OleColor ColorOf(const QVariant& v)
{
    return static_cast<OleColor>(v.toLongLong());
}

ButtonPicture PictureOf(const QVariant& v)
{
    if (v.canConvert<ButtonPicture>())
        return v.value<ButtonPicture>();
    if (v.canConvert<QImage>())
        return ButtonPicture::fromBitmap(v.value<QImage>());
    return {};
}

// How long a Space release waits for a press of its time. On X the press of
// a repeat trails its release by about a millisecond; the Click of a real
// release comes this much later, or sooner when other input comes.
constexpr int kSpaceUpWaitMs = 50;

} // namespace

ctlKELVA_Btn_09::ctlKELVA_Btn_09(QWidget* parent) : QPushButton(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_spaceUpTimer.setSingleShot(true);
    m_spaceUpTimer.setInterval(kSpaceUpWaitMs);
    connect(&m_spaceUpTimer, &QTimer::timeout, this, [this] { SettleSpaceUp(); });
    SpaceKeyWatch::Install();
    // A container's Enter on its default button arrives as click().
    connect(this, &QAbstractButton::clicked, this, [this] { AccessKeyPress(13); });
    InitProperties();
    setUserMode(true);
}

// A release still waiting is let go here, while this is still a button: the
// focus moves on in QWidget's destructor, after this one.
ctlKELVA_Btn_09::~ctlKELVA_Btn_09() { DropSpaceUp(); }

// ---- life cycle --------------------------------------------------------

void ctlKELVA_Btn_09::InitProperties()
{
    m_st.ShowFocusRect = true;
    QPushButton::setEnabled(true);
    m_st.ButtonStyle = eStandard;
    m_caption = objectName();
    QFont tahoma = ambientFont();
    tahoma.setFamily(QStringLiteral("Tahoma"));
    setSurfaceFont(tahoma);
    m_st.PictureAlign = epLeftOfCaption;
    m_st.CaptionAlign = ecCenterAlign;
    m_st.UseMaskColor = false;
    m_st.MaskColor = 0xE0E0E0;
    m_st.mWidth = width();
    m_st.mHeight = height();
    SetStyleColors();
    RedrawButton();
}

void ctlKELVA_Btn_09::ReadProperties(const PropertyBag& bag)
{
    const ColorRef face = TranslateColor(kSysButtonFace);
    const ColorRef text = TranslateColor(kSysButtonText);
    m_st.ButtonStyle = bag.ReadProperty("ButtonStyle", eFlat).toInt();
    m_st.ShowFocusRect = bag.ReadProperty("ShowFocusRect", false).toBool();
    const QVariant font = bag.ReadProperty("Font", ambientFont());
    m_font = font.canConvert<QFont>() ? font.value<QFont>() : ambientFont();
    setSurfaceFont(*m_font);
    m_st.BackColor = ColorOf(bag.ReadProperty("BackColor", face));
    const bool enabled = bag.ReadProperty("Enabled", true).toBool();
    m_caption = bag.ReadProperty("Caption", QStringLiteral("xqbutton")).toString();
    m_st.Value = bag.ReadProperty("Value", false).toBool();
    m_mousePointer = static_cast<qint16>(bag.ReadProperty("MousePointer", 0).toInt());
    m_st.HandPointer = bag.ReadProperty("HandPointer", false).toBool();
    m_mouseIcon = PictureOf(bag.ReadProperty("MouseIcon"));
    m_picture = PictureOf(bag.ReadProperty("Picture"));
    m_pictureHover = PictureOf(bag.ReadProperty("PictureHover"));
    m_st.PictureSize = bag.ReadProperty("PictureSize", epsNormal).toInt();
    m_st.MaskColor = ColorOf(bag.ReadProperty("MaskColor", 0xE0E0E0));
    m_st.UseMaskColor = bag.ReadProperty("UseMaskCOlor", false).toBool();
    m_st.CheckBoxMode = bag.ReadProperty("CheckBoxMode", false).toBool();
    m_st.PictureAlign = bag.ReadProperty("PictureAlign", epLeftOfCaption).toInt();
    m_st.CaptionAlign = bag.ReadProperty("CaptionAlign", ecCenterAlign).toInt();
    m_st.ForeColor = ColorOf(bag.ReadProperty("ForeColor", text));
    applyPointer();

    QPushButton::setEnabled(enabled);
    SetAccessKey();
    m_st.mWidth = width();
    m_st.mHeight = height();
    ResizeButton();
    // The stored colours stand: no SetStyleColors here. The hand cursor exists only at run time.
    m_handCursorLoaded = m_userMode && m_st.HandPointer;
}

void ctlKELVA_Btn_09::WriteProperties(PropertyBag& bag) const
{
    bag.WriteProperty("ButtonStyle", m_st.ButtonStyle, eFlat);
    bag.WriteProperty("ShowFocusRect", m_st.ShowFocusRect, false);
    bag.WriteProperty("Enabled", isEnabled(), true);
    bag.WriteProperty("Font", Font(), ambientFont());
    bag.WriteProperty("BackColor", ColorVariant(m_st.BackColor), ColorVariant(TranslateColor(kSysButtonFace)));
    bag.WriteProperty("Caption", m_caption, QStringLiteral("xqbutton1"));
    bag.WriteProperty("ForeColor", ColorVariant(m_st.ForeColor), ColorVariant(TranslateColor(kSysButtonText)));
    bag.WriteProperty("CheckBoxMode", m_st.CheckBoxMode, false);
    bag.WriteProperty("Value", m_st.Value, false);
    bag.WriteProperty("MousePointer", QVariant::fromValue<qint16>(qint16(m_mousePointer)), QVariant::fromValue<qint16>(0));
    bag.WriteProperty("HandPointer", m_st.HandPointer, false);
    bag.WriteProperty("MouseIcon", QVariant::fromValue(m_mouseIcon), QVariant::fromValue(ButtonPicture{}));
    bag.WriteProperty("Picture", QVariant::fromValue(m_picture), QVariant::fromValue(ButtonPicture{}));
    bag.WriteProperty("PictureHover", QVariant::fromValue(m_pictureHover), QVariant::fromValue(ButtonPicture{}));
    bag.WriteProperty("PictureAlign", m_st.PictureAlign, epLeftOfCaption);
    bag.WriteProperty("pictureSize", m_st.PictureSize, epsNormal);
    bag.WriteProperty("UseMaskCOlor", m_st.UseMaskColor, false);
    bag.WriteProperty("MaskColor", ColorVariant(m_st.MaskColor), ColorVariant(0xE0E0E0));
    bag.WriteProperty("CaptionAlign", m_st.CaptionAlign, ecCenterAlign);
}

void ctlKELVA_Btn_09::AmbientChanged(const QString& name)
{
    m_st.mIsDefault = isDefault();
    if (isEnabled() && !m_st.mHover && (name == QLatin1String("DisplayAsDefault") || name == QLatin1String("BackColor")))
        RedrawButton();
}

void ctlKELVA_Btn_09::setUserMode(bool userMode)
{
    m_userMode = userMode;
    m_st.mTrackingAvailable = userMode;
    setMouseTracking(userMode);
    if (!userMode)
        m_handCursorLoaded = false;
}

void ctlKELVA_Btn_09::setCancel(bool cancel)
{
    if (cancel == Cancel())
        return;
    if (cancel) {
        m_cancelShortcut = grabShortcut(QKeySequence(Qt::Key_Escape));
    } else {
        releaseShortcut(m_cancelShortcut);
        m_cancelShortcut = 0;
    }
}

QFont ctlKELVA_Btn_09::ambientFont() const
{
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

OleColor ctlKELVA_Btn_09::ambientBackColor() const
{
    const QColor c = parentWidget() ? parentWidget()->palette().color(QPalette::Window)
                                    : QApplication::palette().color(QPalette::Window);
    return OleColor(c.red() + 256 * c.green() + 65536 * c.blue());
}

void ctlKELVA_Btn_09::setSurfaceFont(const QFont& font)
{
    QPushButton::setFont(font);
}

// ---- properties --------------------------------------------------------

void ctlKELVA_Btn_09::setBackColor(OleColor color)
{
    m_st.BackColor = color;
    RedrawButton();
    report("BackColor");
}

void ctlKELVA_Btn_09::setButtonStyle(enumButtonStlyes style)
{
    m_st.ButtonStyle = style;
    SetStyleColors();
    CreateButtonRegion();
    RedrawButton();
    report("ButtonStyle");
}

void ctlKELVA_Btn_09::setCaption(const QString& caption)
{
    m_caption = caption;
    SetAccessKey();
    RedrawButton();
    report("Caption");
}

void ctlKELVA_Btn_09::setCaptionAlign(enumCaptionAlign align)
{
    m_st.CaptionAlign = align;
    RedrawButton();
    report("CaptionAlign");
}

void ctlKELVA_Btn_09::setCheckBoxMode(bool on)
{
    m_st.CheckBoxMode = on;
    if (!on)
        m_st.mState = eStateNormal;
    RedrawButton();
    report("Value");
    report("CheckBoxMode");
}

void ctlKELVA_Btn_09::setEnabled(bool enabled)
{
    QPushButton::setEnabled(enabled);
    RedrawButton();
    report("Enabled");
}

QFont ctlKELVA_Btn_09::Font() const
{
    return m_font ? *m_font : QWidget::font();
}

void ctlKELVA_Btn_09::setFont(const QFont& font)
{
    m_font = font;
    setSurfaceFont(font);
    RedrawButton();
    report("Font");
    // The font object's own change report follows the assignment once.
    setSurfaceFont(*m_font);
    RedrawButton();
    report("Font");
}

void ctlKELVA_Btn_09::setForeColor(OleColor color)
{
    m_st.ForeColor = color;
    ResizeButton();
    report("ForeColor");
}

void ctlKELVA_Btn_09::setHandPointer(bool on)
{
    m_st.HandPointer = on;
    report("HandPointer");
}

void ctlKELVA_Btn_09::setMaskColor(OleColor color)
{
    m_st.MaskColor = color;
    RedrawButton();
    report("MaskColor");
}

void ctlKELVA_Btn_09::setMouseIcon(const ButtonPicture& icon)
{
    m_mouseIcon = icon;
    m_mousePointer = icon.isEmpty() ? 0 : 99;
    applyPointer();
    report("MouseIcon");
}

void ctlKELVA_Btn_09::setMousePointer(int pointer)
{
    m_mousePointer = static_cast<qint16>(pointer);
    applyPointer();
    report("MousePointer");
}

void ctlKELVA_Btn_09::applyPointer()
{
    if (m_mousePointer == 99 && !m_mouseIcon.isEmpty())
        setCursor(QCursor(QPixmap::fromImage(m_mouseIcon.image)));
    else if (m_mousePointer == 0)
        unsetCursor();
    else
        setCursor(CursorShapeOf(m_mousePointer));
}

void ctlKELVA_Btn_09::setPicture(const ButtonPicture& picture)
{
    m_picture = picture;
    if (picture.isEmpty()) {
        ResizeButton();
        return;
    }
    RedrawButton();
    report("Picture");
}

void ctlKELVA_Btn_09::setPictureAlign(enumPictureAlign align)
{
    m_st.PictureAlign = align;
    if (!m_picture.isEmpty())
        RedrawButton();
    report("PictureAlign");
}

void ctlKELVA_Btn_09::setPictureSize(enumPictureSize size)
{
    m_st.PictureSize = size;
    RedrawButton();
    report("PictureSize");
}

void ctlKELVA_Btn_09::setPictureHover(const ButtonPicture& picture)
{
    if (m_picture.isEmpty()) {
        m_picture = picture;
        report("Picture");
    }
    m_pictureHover = picture;
    if (picture.isEmpty()) {
        ResizeButton();
        return;
    }
    RedrawButton();
    report("PictureHover");
}

void ctlKELVA_Btn_09::setShowFocusRect(bool on)
{
    m_st.ShowFocusRect = on;
    report("ShowFocusRect");
}

void ctlKELVA_Btn_09::setUseMaskColor(bool on)
{
    m_st.UseMaskColor = on;
    if (!m_picture.isEmpty())
        RedrawButton();
    report("UseMaskColor");
}

void ctlKELVA_Btn_09::setValue(bool value)
{
    if (!m_st.CheckBoxMode) {
        // Outside check-box mode the button cannot stay pressed.
        m_st.mState = eStateNormal;
        RedrawButton();
        return;
    }
    m_st.Value = value;
    if (!value)
        m_st.mState = eStateNormal;
    RedrawButton();
    report("Value");
}

// ---- drawing -----------------------------------------------------------

ColorRef ctlKELVA_Btn_09::TranslateColor(OleColor color)
{
    return kelva_btn::TranslateColor(color);
}

void ctlKELVA_Btn_09::SetStyleColors()
{
    const StyleColors colors = StyleColorsOf(m_st.ButtonStyle);
    m_st.BackColor = OleColor(TranslateColor(colors.backColor));
    m_st.ForeColor = OleColor(TranslateColor(colors.foreColor));
    m_st.ShowFocusRect = colors.showFocusRect;
}

void ctlKELVA_Btn_09::CreateButtonRegion()
{
    m_st.mWidth = width();
    m_st.mHeight = height();
    const int W = m_st.mWidth, H = m_st.mHeight;
    gdi::Region region;
    switch (m_st.ButtonStyle) {
    case eWindowsXP:
    case eVistaAero:
    case eInstallShield:
    case eVistaToolbar:
    case eKELVA: region = RoundRectRegion(0, 0, W + 1, H + 1, 3, 3); break;
    case eXPToolbar:
    case eGelButton: region = RoundRectRegion(0, 0, W + 1, H + 1, 4, 4); break;
    case eAqua: region = RoundRectRegion(0, 0, W + 2, H + 2, 18, 18); break;
    default: region = gdi::Region::fromRect({0, 0, width(), height()}); break;
    }
    QRegion mask;
    for (const gdi::RECT& r : region.rects())
        mask += QRect(r.left, r.top, r.width(), r.height());
    // Painters rebuild the region on every normal-state paint: only a new one goes to the window.
    if (mask != m_region) {
        m_region = mask;
        setMask(mask);
    }
}

void ctlKELVA_Btn_09::ResizeButton()
{
    // The minimum is 220 twips, not 220 pixels.
    const int minimum = platform::units::TwipsToPixels(kMinimumTwips);
    if (height() * kTwipsPerPixel < kMinimumTwips || width() * kTwipsPerPixel < kMinimumTwips)
        resize(width() * kTwipsPerPixel < kMinimumTwips ? minimum : width(),
               height() * kTwipsPerPixel < kMinimumTwips ? minimum : height());
    CreateButtonRegion();
    RedrawButton();
}

void ctlKELVA_Btn_09::RedrawButton()
{
    paintSurface();
    update();
}

void ctlKELVA_Btn_09::paintSurface()
{
    // 1-2: clear the surface and take its size.
    if (m_surface.size() != size())
        m_surface = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    const ColorRef clear = TranslateColor(m_surfaceBackColor);
    m_surface.fill(platform::qtColor(static_cast<std::uint32_t>(clear)));
    m_st.mWidth = width();
    m_st.mHeight = height();
    m_st.mButtonRect = {0, 0, m_st.mWidth, m_st.mHeight};

    // 3: a checked button looks pressed, except where the style draws its own checked look.
    const std::int32_t style = m_st.ButtonStyle;
    if (m_st.CheckBoxMode && m_st.Value && style != eStandard && style != eXPToolbar && style != eVisualStudio)
        m_st.mState = eStateDown;

    SurfaceDC surface(m_surface);
    ButtonDraw draw(surface.dc(), m_st.mWidth, m_st.mHeight);
    PaintContext context{m_st, draw, isEnabled(), m_userMode, ambientBackColor(), m_surfaceBackColor,
                         [this] { CreateButtonRegion(); }};
    PaintButtonFace(context, m_st.mState);
    DrawPictureAndCaption(draw);
}

void ctlKELVA_Btn_09::DrawPictureAndCaption(ButtonDraw& draw)
{
    draw.SelectCaptionFont(QWidget::font());
    const gdi::SIZE text = draw.TextExtent(m_caption);
    const bool hasPicture = !m_picture.isEmpty();

    LayoutInput in;
    in.width = m_st.mWidth = width();
    in.height = m_st.mHeight = height();
    in.textWidth = text.cx;
    in.textHeight = text.cy;
    PictureSizeFor(m_st.PictureSize, m_picture.image.width(), m_picture.image.height(), hasPicture,
                   in.pictureWidth, in.pictureHeight);
    in.hasPicture = hasPicture;
    in.pictureAlign = m_st.PictureAlign;
    in.captionAlign = m_st.CaptionAlign;
    in.hasAccessKey = !m_accessKey.isNull();
    in.style = m_st.ButtonStyle;
    in.state = m_st.mState;
    const LayoutResult out = LayoutPictureAndCaption(in);
    m_st.mPictureWidth = out.pictureWidth;
    m_st.mPictureHeight = out.pictureHeight;
    if (out.setsCaptionFrame)
        m_st.mCaptionFrame = out.captionFrame;

    if (hasPicture)
        drawPicture(draw, out.picX, out.picY, out.pictureWidth, out.pictureHeight);

    const ColorRef color = TranslateColor(isEnabled() ? m_st.ForeColor : kSysGrayText);
    draw.DrawCaption(m_caption, out.caption, color);
}

void ctlKELVA_Btn_09::drawPicture(ButtonDraw& draw, int x, int y, int w, int h)
{
    // The hover image must be of the same kind as the picture.
    const ButtonPicture& hover =
        !m_pictureHover.isEmpty() && m_pictureHover.kind == m_picture.kind ? m_pictureHover : m_picture;
    if (!isEnabled()) {
        draw.DrawPictureDIB(m_picture, x, y, w, h);
        return;
    }
    const bool checked = m_st.CheckBoxMode && m_st.Value;
    auto drawImage = [&](const ButtonPicture& picture) {
        if (picture.kind == ButtonPicture::Icon)
            draw.DrawIcon(picture.image, x, y, w, h);
        else
            draw.DrawBitmap(picture.image, x, y, w, h, m_st.UseMaskColor ? ColorRef(m_st.MaskColor) : -1);
    };
    if (m_picture.kind == ButtonPicture::Bitmap && checked) {
        drawImage(hover); // a checked bitmap button shows only its hover image
        return;
    }
    switch (m_st.mState) {
    case eStateNormal: drawImage(m_picture); break;
    case eStateOver:
    case eStateDown: drawImage(hover); break;
    default: break;
    }
    if (checked)
        drawImage(hover);
}

QImage ctlKELVA_Btn_09::renderedFace() const
{
    QImage face = m_surface.convertToFormat(QImage::Format_ARGB32);
    if (!m_region.isEmpty()) {
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x)
                if (!m_region.contains(QPoint(x, y)))
                    face.setPixel(x, y, 0);
    }
    return face;
}

void ctlKELVA_Btn_09::paintEvent(QPaintEvent*)
{
    // The container's default-button flag is its ambient value; a paint request redraws.
    m_st.mIsDefault = isDefault();
    paintSurface();
    QPainter painter(this);
    painter.drawImage(0, 0, m_surface);
}

void ctlKELVA_Btn_09::resizeEvent(QResizeEvent* e)
{
    QPushButton::resizeEvent(e);
    ResizeButton();
}

// ---- input -------------------------------------------------------------

void ctlKELVA_Btn_09::SetAccessKey()
{
    if (m_accessShortcut != 0)
        releaseShortcut(m_accessShortcut);
    m_accessShortcut = 0;
    m_accessKey = QChar();
    const int index = AccessKeyIndex(std::u16string_view(reinterpret_cast<const char16_t*>(m_caption.utf16()),
                                                         size_t(m_caption.size())));
    if (index < 0)
        return;
    m_accessKey = m_caption.at(index).toLower();
    m_accessShortcut = grabShortcut(QKeySequence(QStringLiteral("Alt+") + m_caption.at(index).toUpper()));
}

void ctlKELVA_Btn_09::AccessKeyPress(int charCode)
{
    if (!isEnabled())
        return;
    if (m_st.mSpaceDown) {
        m_st.mSpaceDown = false;
        m_st.mPressed = false;
    }
    if (m_st.CheckBoxMode) {
        if (charCode == 27 || charCode == 13)
            return;
        m_st.Value = !m_st.Value;
        if (!m_st.Value)
            m_st.mState = eStateNormal;
        RedrawButton();
    }
    repaint(); // the new look shows before the host's handler runs
    emit Click();
}

bool ctlKELVA_Btn_09::event(QEvent* e)
{
    if (m_st.mTrackingAvailable) {
        // The parent form's activation reaches every visible child.
        if (e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate)
            ParentActivated(e->type() == QEvent::WindowActivate);
        // A button shown in an already active window gets no activation event.
        else if (e->type() == QEvent::Show)
            m_st.mParentActive = isActiveWindow();
    }
    // Hidden, alone or with its form: a hidden button takes no Click.
    if (e->type() == QEvent::Hide)
        DropSpaceUp();
    if (e->type() == QEvent::Shortcut) {
        auto* shortcut = static_cast<QShortcutEvent*>(e);
        if (shortcut->shortcutId() == m_accessShortcut && m_accessShortcut != 0)
            AccessKeyPress(m_accessKey.unicode());
        else if (shortcut->shortcutId() == m_cancelShortcut && m_cancelShortcut != 0)
            AccessKeyPress(27);
        return true;
    }
    return QPushButton::event(e);
}

void ctlKELVA_Btn_09::SetHandCursor()
{
    if (m_st.HandPointer && m_handCursorLoaded)
        setCursor(Qt::PointingHandCursor);
}

bool ctlKELVA_Btn_09::pointerInside(const QPointF& pos) const
{
    const QPoint p = pos.toPoint();
    return mask().isEmpty() ? rect().contains(p) : mask().contains(p);
}

void ctlKELVA_Btn_09::mouseMoveEvent(QMouseEvent* e)
{
    const QPointF pos = e->position();
    const bool inside = pointerInside(pos);
    // X sends no leave while a button holds the pointer: a move that finds
    // the pointer off the button has left it.
    if (!inside && m_st.mHover)
        PointerLeft();
    if (m_st.mHover) {
        SetHandCursor();
        if (m_st.mPressed)
            m_st.mState = eStateDown;
        else if (!m_st.mSpaceDown)
            m_st.mState = eStateOver;
        RedrawButton();
    }
    emit MouseMove(MouseButtonBits(e->buttons()), ShiftBits(e->modifiers()), float(pos.x()), float(pos.y()));
    // Entering is seen after the move itself, so hosts get MouseMove first.
    if (m_st.mTrackingAvailable && inside && !m_st.mHover)
        PointerOver();
}

void ctlKELVA_Btn_09::leaveEvent(QEvent* e)
{
    QPushButton::leaveEvent(e);
    if (m_st.mTrackingAvailable)
        PointerLeft();
}

// Hover look unless Space holds the button; MouseEnter once per pass.
void ctlKELVA_Btn_09::PointerOver()
{
    const bool entering = !m_st.mHover;
    m_st.mHover = true;
    if (!m_st.mSpaceDown)
        m_st.mState = eStateOver;
    RedrawButton();
    if (entering)
        emit MouseEnter();
}

// Normal look unless Space holds the button; MouseLeave once per pass.
void ctlKELVA_Btn_09::PointerLeft()
{
    const bool wasHovering = m_st.mHover;
    m_st.mHover = false;
    ShowPointersPlace();
    if (wasHovering)
        emit MouseLeave();
}

// The look of the pointer's place, unless Space holds the button: hover over
// the button, normal off it (a disabled button keeps its look).
void ctlKELVA_Btn_09::ShowPointersPlace()
{
    if (m_st.mSpaceDown)
        return;
    if (m_st.mHover)
        m_st.mState = eStateOver;
    else if (isEnabled())
        m_st.mState = eStateNormal;
    RedrawButton();
}

void ctlKELVA_Btn_09::MouseDownHandling(short button, short shift, float x, float y)
{
    m_st.mLastButton = button;
    m_st.mLastShift = shift;
    m_st.mLastX = x;
    m_st.mLastY = y;
    SetHandCursor();
    if (button != 1)
        return;
    m_st.mHasFocus = true;
    m_st.mPressed = true;
    if (m_st.mHover)
        m_st.mState = eStateDown;
    RedrawButton();
    emit MouseDown(button, shift, x, y);
}

void ctlKELVA_Btn_09::mousePressEvent(QMouseEvent* e)
{
    MouseDownHandling(MouseButtonBits(e->button()), ShiftBits(e->modifiers()), float(e->position().x()),
                      float(e->position().y()));
}

void ctlKELVA_Btn_09::mouseReleaseEvent(QMouseEvent* e)
{
    const short button = MouseButtonBits(e->button());
    const float x = float(e->position().x()), y = float(e->position().y());
    SetHandCursor();
    if (button == 1) {
        // A press whose gesture Space has ended already has no Click left.
        const bool held = m_st.mPressed;
        m_st.mPressed = false;
        // X sends no move when the press ends: the look of the pointer's
        // place (kept by the moves and the leave) comes back here, before
        // the host's Click runs.
        ShowPointersPlace();
        // Strictly inside: a release on the first column or row is no click.
        if (held && x > 0 && x < width() && y > 0 && y < height())
            GestureClick();
        else if (!m_st.mSpaceDown)
            m_st.mGestureToggled = false; // the gesture ended off the button, without its Click
    }
    emit MouseUp(button, ShiftBits(e->modifiers()), x, y);
}

void ctlKELVA_Btn_09::mouseDoubleClickEvent(QMouseEvent*)
{
    SetHandCursor();
    if (m_st.mLastButton != 1)
        return;
    m_st.mState = eStateDown;
    RedrawButton();
    MouseDownHandling(m_st.mLastButton, m_st.mLastShift, m_st.mLastX, m_st.mLastY);
    emit DblClick();
}

void ctlKELVA_Btn_09::GestureClick()
{
    if (m_st.CheckBoxMode && !m_st.mGestureToggled)
        m_st.Value = !m_st.Value;
    // Space and the mouse, whichever still holds the button, have had their
    // Click: their releases give none.
    m_st.mGestureToggled = m_st.mOwnSpacePress = m_st.mPressed = false;
    RedrawButton();
    emit Click();
}

void ctlKELVA_Btn_09::keyPressEvent(QKeyEvent* e)
{
    const short keyCode = KeyCodeOf(e->key());
    const short shift = ShiftBits(e->modifiers());
    switch (keyCode) {
    case 13: emit Click(); break;
    case 32:
        // A held key repeats its press: only the first one presses the
        // button; repeats that arrive with the focus press nothing at all.
        // The release that came with the repeat was no release.
        if (SpaceKeyWatch::IsSpaceRepeat(*e)) {
            DropSpaceUp();
            break;
        }
        if (!m_st.mPressed) {
            if (shift == 4)
                return; // Alt+Space belongs to the window menu
            m_st.mSpaceDown = true;
            if (m_st.CheckBoxMode) {
                m_st.Value = !m_st.Value;
                m_st.mGestureToggled = true;
            } else {
                m_st.mState = eStateDown;
                RedrawButton();
            }
        }
        m_st.mOwnSpacePress = true;
        break;
    case 37:
    case 38: focusNextPrevChild(false); break;
    case 39:
    case 40: focusNextPrevChild(true); break;
    default: e->ignore(); break;
    }
    emit KeyDown(keyCode, shift);
}

void ctlKELVA_Btn_09::keyReleaseEvent(QKeyEvent* e)
{
    const short keyCode = KeyCodeOf(e->key());
    if (keyCode != 32 || e->isAutoRepeat()) {
        e->ignore();
        return;
    }
    // X repeats a held key as a release and a press of one time, and flags
    // the pair as a repeat only when the press has arrived already. So the
    // key counts as up only when no press of the release's time follows
    // before the wait ends or other input comes; a release sent without a
    // time has none to wait for.
    SettleSpaceUp();
    m_st.mSpaceUpPending = true;
    m_st.mSpaceUpShift = ShiftBits(e->modifiers());
    if (e->timestamp() == 0) {
        SettleSpaceUp();
    } else {
        m_spaceUpTimer.start();
        SpaceKeyWatch::Wait(this);
    }
}

void ctlKELVA_Btn_09::SettleSpaceUp()
{
    if (!m_st.mSpaceUpPending)
        return;
    DropSpaceUp();
    if (!isEnabled())
        return;
    SpaceUp(m_st.mSpaceUpShift);
}

// The button no longer takes the pending release: no Click, no key-up.
void ctlKELVA_Btn_09::DropSpaceUp()
{
    if (!m_st.mSpaceUpPending)
        return;
    m_st.mSpaceUpPending = false;
    m_spaceUpTimer.stop();
    SpaceKeyWatch::Done(this);
}

// A gesture of Space still going on ends; only a tap whose release waits
// keeps what its Click needs.
void ctlKELVA_Btn_09::KeepSpaceUpOnly()
{
    if (!m_st.mSpaceUpPending)
        m_st.mOwnSpacePress = m_st.mGestureToggled = false;
}

void ctlKELVA_Btn_09::SpaceUp(short shift)
{
    if (m_st.mHover && m_st.mPressed) {
        // The mouse still holds the button: its release gives the Click.
        m_st.mState = eStateDown;
        RedrawButton();
    } else {
        m_st.mState = m_st.mHover ? eStateOver : eStateNormal;
        RedrawButton();
        // A Space held while the focus came here (Tab in fast typing) was
        // pressed elsewhere: its release is no click.
        if (m_st.mOwnSpacePress)
            GestureClick();
    }
    emit KeyUp(32, shift);
    m_st.mSpaceDown = false;
    m_st.mOwnSpacePress = false;
}

void ctlKELVA_Btn_09::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    m_st.mHasFocus = true;
    if (m_st.mHover)
        m_st.mState = eStateOver;
    else if (!m_st.mPressed)
        m_st.mState = eStateNormal;
    RedrawButton();
}

void ctlKELVA_Btn_09::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    // A release still waiting is the key gone up here, wherever the focus
    // goes: its Click comes before the next input or at the end of the wait
    // (unless it was a repeat's release after all).
    KeepSpaceUpOnly();
    m_st.mHasFocus = m_st.mPressed = m_st.mSpaceDown = false;
    m_st.mState = m_st.mParentActive && m_st.mHover ? eStateOver : eStateNormal;
    RedrawButton();
}

void ctlKELVA_Btn_09::ParentActivated(bool active)
{
    if (!active) {
        // Another window taking the activation is no input: a tap whose
        // release waits is finished all the same.
        KeepSpaceUpOnly();
        m_st.mPressed = m_st.mSpaceDown = m_st.mHasFocus = false;
    }
    m_st.mParentActive = active;
    m_st.mState = eStateNormal;
    RedrawButton();
}

void ctlKELVA_Btn_09::changeEvent(QEvent* e)
{
    QPushButton::changeEvent(e);
    if (e->type() == QEvent::EnabledChange && !isEnabled())
        DropSpaceUp();
    switch (e->type()) {
    case QEvent::EnabledChange:
    case QEvent::FontChange:
        RedrawButton();
        break;
    default: break;
    }
}
