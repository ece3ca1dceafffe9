#pragma once
#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>

namespace kelva_btn {

// The looks a preview shows of one style.
enum class PreviewState { Normal, Hover, Pressed, Disabled, Focused };
constexpr PreviewState kPreviewStates[] = {PreviewState::Normal, PreviewState::Hover, PreviewState::Pressed,
                                           PreviewState::Disabled, PreviewState::Focused};

QString StyleName(std::int32_t style);
QString PreviewStateName(PreviewState state);

// One button of the style with its default colours, drawn in that look;
// pixels outside its window region are transparent.
QImage RenderButtonFace(std::int32_t style, PreviewState state, QSize size = {96, 26},
                        const QString& caption = QStringLiteral("&OK"));

// All seventeen styles (rows) in the five looks (columns), with labels.
QImage RenderGallery(QSize buttonSize = {96, 26}, int scale = 1);

} // namespace kelva_btn
