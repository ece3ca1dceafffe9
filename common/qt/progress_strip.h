#pragma once
// The picture-box strip (picContainerPGB) of a main window that the progress
// bar draws into. It keeps the last drawing until it is cleared.
#include <QImage>
#include <QPoint>
#include <QWidget>

namespace common {

class ProgressStrip : public QWidget {
    Q_OBJECT
public:
    explicit ProgressStrip(QWidget* parent = nullptr);

    void setDrawing(const QImage& image, QPoint at);
    void clear();
    const QImage& drawing() const { return m_image; }
    QPoint drawingPosition() const { return m_at; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
    QPoint m_at;
};

} // namespace common
