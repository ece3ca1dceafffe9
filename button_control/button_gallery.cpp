/*
 * Renders preview images of the button control. RenderButtonFace builds one ctlKELVA_Btn_09, sets
 * its style, caption and the state flags a look needs, lays it out and returns its rendered face.
 * RenderGallery tiles those faces into a labelled sheet with one row per style and one column per
 * preview state. StyleName and PreviewStateName supply the labels.
 */
#include "button_control/button_gallery.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

#include "button_control/ctlKELVA_Btn_09.h"

namespace kelva_btn {

QString StyleName(std::int32_t style)
{
    static const char* const names[] = {
        "eStandard", "eFlat",      "eWindowsXP", "eXPToolbar",  "eVistaAero", "eAOL",
        "eInstallShield", "eOutlook2007", "eVistaToolbar", "eVisualStudio", "eGelButton", "e3DHover",
        "eFlatHover", "eOffice2003", "eAqua", "eSleek", "eKELVA",
    };
    // Values outside the table, e.g. 17 or -1, are labelled "style 17" instead of indexing past
    // its end.
    return style >= 0 && style < int(std::size(names)) ? QString::fromLatin1(names[style])
                                                       : QStringLiteral("style %1").arg(style);
}

QString PreviewStateName(PreviewState state)
{
    switch (state) {
    case PreviewState::Normal: return QStringLiteral("normal");
    case PreviewState::Hover: return QStringLiteral("hover");
    case PreviewState::Pressed: return QStringLiteral("pressed");
    case PreviewState::Disabled: return QStringLiteral("disabled");
    case PreviewState::Focused: return QStringLiteral("focused");
    }
    // Reached only for a value outside the enumerators; it gives an empty label.
    return {};
}

QImage RenderButtonFace(std::int32_t style, PreviewState state, QSize size, const QString& caption)
{
    ctlKELVA_Btn_09 button;
    // Reads an empty property bag first, so the setters below start from whatever defaults
    // ReadProperties applies.
    button.ReadProperties(PropertyBag{});
    button.resize(size);
    button.setButtonStyle(enumButtonStlyes(style));
    button.setCaption(caption);
    ButtonState& st = button.buttonState();
    // The parent is marked active because several painters draw their focus or default marks only
    // when mParentActive is set.
    st.mParentActive = true;
    switch (state) {
    case PreviewState::Normal: st.mState = eStateNormal; break;
    case PreviewState::Hover:
        st.mHover = true;
        st.mState = eStateOver;
        break;
    case PreviewState::Pressed:
        // Pressed also sets hover and focus, so painters that test those flags draw the pressed
        // look with its focus marks.
        st.mHover = st.mPressed = st.mHasFocus = true;
        st.mState = eStateDown;
        break;
    // Disabled goes through setEnabled and leaves mState at its default.
    case PreviewState::Disabled: button.setEnabled(false); break;
    case PreviewState::Focused:
        st.mHasFocus = true;
        st.mState = eStateNormal;
        break;
    }
    // ResizeButton is called after all state changes and before renderedFace.
    button.ResizeButton();
    return button.renderedFace();
}

QImage RenderGallery(QSize buttonSize, int scale)
{
    // With the default 96×26 button, cells are 104×34 and the sheet is 110 + 5×104 + 8 = 638 by 20
    // + 17×34 + 8 = 606 pixels.
    constexpr int kStyles = 17, kGap = 8, kLabelWidth = 110, kHeaderHeight = 20;
    const int cellW = buttonSize.width() + kGap, cellH = buttonSize.height() + kGap;
    QImage sheet(kLabelWidth + 5 * cellW + kGap, kHeaderHeight + kStyles * cellH + kGap,
                 QImage::Format_ARGB32);
    sheet.fill(QApplication::palette().color(QPalette::Window));
    QPainter p(&sheet);
    p.setPen(QApplication::palette().color(QPalette::WindowText));
    int column = 0;
    for (PreviewState state : kPreviewStates)
        p.drawText(QRect(kLabelWidth + column++ * cellW, 0, cellW, kHeaderHeight), Qt::AlignCenter,
                   PreviewStateName(state));
    for (int style = 0; style < kStyles; ++style) {
        const int y = kHeaderHeight + style * cellH;
        p.drawText(QRect(4, y, kLabelWidth - 8, buttonSize.height()), Qt::AlignVCenter | Qt::AlignLeft,
                   QStringLiteral("%1 %2").arg(style).arg(StyleName(style)));
        column = 0;
        for (PreviewState state : kPreviewStates)
            p.drawImage(kLabelWidth + column++ * cellW, y, RenderButtonFace(style, state, buttonSize));
    }
    p.end();
    // FastTransformation scales without smoothing, so each pixel becomes a scale×scale block.
    if (scale > 1)
        return sheet.scaled(sheet.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return sheet;
}

} // namespace kelva_btn
