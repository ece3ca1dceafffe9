#pragma once
#include <QFont>
#include <QImage>
#include <QPushButton>
#include <QString>
#include <QTimer>

#include <optional>

#include "button_control/ButtonPicture.h"
#include "button_control/ButtonState.h"
#include "button_control/PropertyBag.h"
#include "button_control/button_colors.h"
#include "platform/units.h"

namespace kelva_btn {
class ButtonDraw;
class SpaceKeyWatch;
}

// The owner-drawn push button that the dialogs of both programs place.
// Properties keep the names, enums and defaults hosts store; the events are
// signals with the arguments hosts receive.
class ctlKELVA_Btn_09 : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(uint BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(kelva_btn::enumButtonStlyes ButtonStyle READ ButtonStyle WRITE setButtonStyle)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(kelva_btn::enumCaptionAlign CaptionAlign READ CaptionAlign WRITE setCaptionAlign)
    Q_PROPERTY(bool CheckBoxMode READ CheckBoxMode WRITE setCheckBoxMode)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(QFont Font READ Font WRITE setFont)
    Q_PROPERTY(uint ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(bool HandPointer READ HandPointer WRITE setHandPointer)
    Q_PROPERTY(qulonglong hWnd READ hWnd)
    Q_PROPERTY(uint MaskColor READ MaskColor WRITE setMaskColor)
    Q_PROPERTY(kelva_btn::ButtonPicture MouseIcon READ MouseIcon WRITE setMouseIcon)
    Q_PROPERTY(int MousePointer READ MousePointer WRITE setMousePointer)
    Q_PROPERTY(kelva_btn::ButtonPicture Picture READ Picture WRITE setPicture)
    Q_PROPERTY(kelva_btn::enumPictureAlign PictureAlign READ PictureAlign WRITE setPictureAlign)
    Q_PROPERTY(kelva_btn::enumPictureSize PictureSize READ PictureSize WRITE setPictureSize)
    Q_PROPERTY(kelva_btn::ButtonPicture PictureHover READ PictureHover WRITE setPictureHover)
    Q_PROPERTY(bool ShowFocusRect READ ShowFocusRect WRITE setShowFocusRect)
    Q_PROPERTY(bool UseMaskColor READ UseMaskColor WRITE setUseMaskColor)
    Q_PROPERTY(bool Value READ Value WRITE setValue)

public:
    using OleColor = kelva_btn::OleColor;
    using ColorRef = kelva_btn::ColorRef;

    explicit ctlKELVA_Btn_09(QWidget* parent = nullptr);
    ~ctlKELVA_Btn_09() override;

    // ---- life cycle: the container's side ------------------------------
    // A new instance without stored properties.
    void InitProperties();
    // Builds the button from a dialog's stored design.
    void ReadProperties(const kelva_btn::PropertyBag& bag);
    void WriteProperties(kelva_btn::PropertyBag& bag) const;
    // The container reports that one of its ambient properties changed.
    void AmbientChanged(const QString& name);
    // Run mode of the container (default); at design time there is no hover,
    // no activation tracking and no hand cursor.
    void setUserMode(bool userMode);
    bool UserMode() const { return m_userMode; }
    // Esc reaches the button as its access key when it is the cancel button.
    void setCancel(bool cancel);
    bool Cancel() const { return m_cancelShortcut != 0; }

    // ---- properties ----------------------------------------------------
    OleColor BackColor() const { return m_st.BackColor; }
    void setBackColor(OleColor color);
    kelva_btn::enumButtonStlyes ButtonStyle() const { return kelva_btn::enumButtonStlyes(m_st.ButtonStyle); }
    void setButtonStyle(kelva_btn::enumButtonStlyes style);
    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    kelva_btn::enumCaptionAlign CaptionAlign() const { return kelva_btn::enumCaptionAlign(m_st.CaptionAlign); }
    void setCaptionAlign(kelva_btn::enumCaptionAlign align);
    bool CheckBoxMode() const { return m_st.CheckBoxMode; }
    void setCheckBoxMode(bool on);
    bool Enabled() const { return isEnabled(); }
    void setEnabled(bool enabled);
    QFont Font() const;
    void setFont(const QFont& font);
    OleColor ForeColor() const { return m_st.ForeColor; }
    void setForeColor(OleColor color);
    bool HandPointer() const { return m_st.HandPointer; }
    void setHandPointer(bool on);
    qulonglong hWnd() const { return static_cast<qulonglong>(effectiveWinId()); }
    OleColor MaskColor() const { return m_st.MaskColor; }
    void setMaskColor(OleColor color);
    kelva_btn::ButtonPicture MouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const kelva_btn::ButtonPicture& icon);
    int MousePointer() const { return m_mousePointer; }
    void setMousePointer(int pointer);
    kelva_btn::ButtonPicture Picture() const { return m_picture; }
    void setPicture(const kelva_btn::ButtonPicture& picture);
    kelva_btn::enumPictureAlign PictureAlign() const { return kelva_btn::enumPictureAlign(m_st.PictureAlign); }
    void setPictureAlign(kelva_btn::enumPictureAlign align);
    kelva_btn::enumPictureSize PictureSize() const { return kelva_btn::enumPictureSize(m_st.PictureSize); }
    void setPictureSize(kelva_btn::enumPictureSize size);
    kelva_btn::ButtonPicture PictureHover() const { return m_pictureHover; }
    void setPictureHover(const kelva_btn::ButtonPicture& picture);
    bool ShowFocusRect() const { return m_st.ShowFocusRect; }
    void setShowFocusRect(bool on);
    bool UseMaskColor() const { return m_st.UseMaskColor; }
    void setUseMaskColor(bool on);
    bool Value() const { return m_st.Value; }
    void setValue(bool value);

    // ---- drawing -------------------------------------------------------
    void RedrawButton();
    void SetStyleColors();
    void CreateButtonRegion();
    void ResizeButton();
    // OLE colour to COLORREF; system colours come from the application palette.
    static ColorRef TranslateColor(OleColor color);

    // The face as last drawn; pixels outside the window region are transparent.
    QImage renderedFace() const;
    // The access key in lower case, or a null character.
    QChar accessKey() const { return m_accessKey; }
    // Input flags and drawing state (for previews of a state and for tests).
    kelva_btn::ButtonState& buttonState() { return m_st; }

    static constexpr int kTwipsPerPixel = platform::units::kTwipsPerPixel;

signals:
    void Click();
    void DblClick();
    void MouseEnter();
    void MouseLeave();
    void MouseMove(short Button, short Shift, float x, float y);
    void MouseUp(short Button, short Shift, float x, float y);
    void MouseDown(short Button, short Shift, float x, float y);
    void KeyDown(short KeyCode, short Shift);
    void KeyUp(short KeyCode, short Shift);
    void KeyPress(short KeyAcsii); // declared for hosts, never raised
    // A property changed (a design-time container marks its form modified).
    void PropertyChanged(const QString& name);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    friend class kelva_btn::SpaceKeyWatch;
    void SetAccessKey();
    void AccessKeyPress(int charCode);
    void MouseDownHandling(short button, short shift, float x, float y);
    void PointerOver();
    void PointerLeft();
    void ShowPointersPlace();
    void GestureClick();
    void SpaceUp(short shift);
    void SettleSpaceUp();
    void DropSpaceUp();
    void KeepSpaceUpOnly();
    void ParentActivated(bool active);
    void SetHandCursor();
    void applyPointer();
    void paintSurface();
    void DrawPictureAndCaption(kelva_btn::ButtonDraw& draw);
    void drawPicture(kelva_btn::ButtonDraw& draw, int x, int y, int w, int h);
    bool pointerInside(const QPointF& pos) const;
    void setSurfaceFont(const QFont& font);
    QFont ambientFont() const;
    OleColor ambientBackColor() const;
    void report(const char* name) { emit PropertyChanged(QString::fromLatin1(name)); }

    kelva_btn::ButtonState m_st;
    QString m_caption;
    QChar m_accessKey;
    int m_accessShortcut = 0;
    int m_cancelShortcut = 0;
    kelva_btn::ButtonPicture m_picture;
    kelva_btn::ButtonPicture m_pictureHover;
    kelva_btn::ButtonPicture m_mouseIcon;
    int m_mousePointer = 0;
    std::optional<QFont> m_font;          // mFont: none until assigned or loaded
    OleColor m_surfaceBackColor = kelva_btn::kSysButtonFace;
    bool m_userMode = true;
    bool m_handCursorLoaded = false;
    QImage m_surface;
    QRegion m_region;
    // Takes a pending Space release as the key going up when no press of its
    // time has followed.
    QTimer m_spaceUpTimer;
};
