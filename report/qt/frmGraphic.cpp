#include "report/qt/frmGraphic.h"

#include "canvas/clsEnhMetaFile.h"
#include "common/modTextLookup.h"
#include "common/number_text.h"
#include "common/qt/TranslateForm.h"
#include "common/qt/modTextSize.h"
#include "measurement/measurement_state.h"
#include "platform/emf/player/paint_surface.h"
#include "platform/modal/modal.h"
#include "report/graphic_failure.h"
#include "report/graphic_scale.h"
#include "report/graphic_view.h"
#include "report/modApplicationGraphic.h"
#include "report/modCoordSys.h"
#include "report/modGraphicState.h"
#include "report/program_settings.h"
#include "report/qt/frmOptionText.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <optional>

namespace report {
namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// "<word>          <current file path in lower case>"
QString Caption(const std::string& word, const measurement::MeasurementContext& m)
{
    return qs(word) + QString(10, ' ') + qs(m.Document.CurrentFilePath).toLower();
}

} // namespace

std::function<void(frmOptionText&)> frmGraphic::ShowOptionText = [](frmOptionText& dialog) { dialog.exec(); };

// ---- the picture box ------------------------------------------------------------

GraphicPicture::GraphicPicture(QWidget* parent) : QWidget(parent)
{
    setObjectName("picGraphic");
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GraphicPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(0, 0, Image);
}

void GraphicPicture::mousePressEvent(QMouseEvent* event)
{
    if (MouseDown)
        MouseDown(event->button(), event->position());
}

void GraphicPicture::mouseMoveEvent(QMouseEvent* event)
{
    if (MouseMove)
        MouseMove(event->position());
}

void GraphicPicture::mouseReleaseEvent(QMouseEvent* event)
{
    if (MouseUp)
        MouseUp(event->button(), event->position());
}

// ---- the window ---------------------------------------------------------------------

frmGraphic::frmGraphic(measurement::MeasurementContext& m, GraphicHost host, QWidget* parent)
    : QWidget(parent), m_m(m), m_host(std::move(host))
{
    setObjectName("frmGraphic");
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setWindowTitle(QString::fromStdString(common::GetGraphicText(1)));
    setMinimumSize(120, 120);
    picGraphic = new GraphicPicture(this);
    picGraphic->setMouseTracking(true);
    shpTextbox = new QFrame(picGraphic);
    shpTextbox->setObjectName("shpTextbox");
    shpTextbox->setFrameShape(QFrame::Box);
    shpTextbox->setStyleSheet(QStringLiteral("QFrame#shpTextbox { border: 1px dashed #000080; }"));
    shpTextbox->setAttribute(Qt::WA_TransparentForMouseEvents);
    shpTextbox->hide();
    const auto mm = [this](QPointF px) { return QPointF(px.x() / PixelsPerMm(), px.y() / PixelsPerMm()); };
    picGraphic->MouseDown = [this, mm](Qt::MouseButton button, QPointF px) {
        const QPointF at = mm(px);
        picGraphic_MouseDown(button, float(at.x()), float(at.y()));
    };
    picGraphic->MouseMove = [this, mm](QPointF px) {
        const QPointF at = mm(px);
        picGraphic_MouseMove(float(at.x()), float(at.y()));
    };
    picGraphic->MouseUp = [this, mm](Qt::MouseButton button, QPointF px) {
        const QPointF at = mm(px);
        picGraphic_MouseUp(button, float(at.x()), float(at.y()));
    };
}

void frmGraphic::Form_Load()
{
    common::TranslateForm(this);
    measurement::MeasurementSettings& settings = m_m.Settings;
    // The controls' handlers belong to the main window and redraw; nothing is
    // drawn before the first evaluation, so they stay quiet here and the
    // values are taken over directly.
    if (QComboBox* scale = m_host.cboScale) {
        const QSignalBlocker quiet(scale);
        // Loaded again after an unload: the list is built afresh, not doubled.
        scale->clear();
        for (const std::string& item : ScaleList())
            scale->addItem(qs(item));
        scale->setCurrentIndex(ScaleItemIndex(settings.Scale));
        settings.Scale = numtext::ToSingle(scale->currentText().toStdString()).value_or(1.0f);
    }
    if (QScrollBar* bar = m_host.vscMagnification) {
        const QSignalBlocker quiet(bar);
        bar->setRange(1, 10000);
        // A measurement read from a file keeps its magnification; a fresh one starts at 10.
        bar->setValue(settings.Magnification >= 1 ? settings.Magnification : 10);
        settings.Magnification = static_cast<int16_t>(bar->value());
        if (m_host.txtMagnification)
            m_host.txtMagnification->setText(QString::number(bar->value()));
    }
    setWindowTitle(Caption(common::GetGraphicText(1), m_m));
    for (QScrollBar* bar : {m_host.hscLeft, m_host.vscTop}) {
        if (bar) {
            const QSignalBlocker quiet(bar);
            bar->setRange(-1000, 1000);
        }
    }
}

void frmGraphic::Form_Activate()
{
    if (m_host.ActivateToolbarGraphic)
        m_host.ActivateToolbarGraphic(true);
}

void frmGraphic::Form_Deactivate()
{
    if (m_host.ActivateToolbarGraphic)
        m_host.ActivateToolbarGraphic(false);
}

bool frmGraphic::Form_QueryUnload()
{
    Form_Deactivate();
    // Out of use until the next evaluation shows it again.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->hide();
    else
        hide();
    return true;
}

void frmGraphic::closeEvent(QCloseEvent* event)
{
    event->ignore();
    Form_QueryUnload();
}

void frmGraphic::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

double frmGraphic::PixelsPerMm() const { return picGraphic->logicalDpiX() / 25.4; }

void frmGraphic::Form_Resize()
{
    picGraphic->setGeometry(rect());
    // Nothing is drawn before the first evaluation; a size that cannot be drawn shows white.
    if (m_drawnSide > 0 && Paint(false))
        return;
    QImage blank(picGraphic->size(), QImage::Format_RGB32);
    blank.fill(Qt::white);
    picGraphic->Image = std::move(blank);
    picGraphic->update();
}

ReportContext frmGraphic::Context() const { return {m_m, AppSettings(), Graphic()}; }

bool frmGraphic::Paint(bool show)
{
    QImage image(picGraphic->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    // A graphic of points the table no longer holds is never shown: the
    // window stays white until the points are evaluated again.
    if (!measurement::ResultsFitPoints(m_m) || !measurement::IsComputed(m_m.Results.ActDiam)) {
        picGraphic->Image = std::move(image);
        picGraphic->update();
        return false;
    }
    const int side = std::min(image.width(), image.height());
    const ReportContext context = Context();
    const std::optional<int32_t> frame = ApplicationGraphicSide(context.Graphic);
    if (side > 0) {
        // The canvas draws in the reference printer's pixels; the square of
        // them becomes the window's square.
        const int dpi = GraphicCanvas().resolutionX();
        const double framePx = std::max(1.0, frame.value_or(0) / 2540.0 * dpi);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipRect(0, 0, side, side);
        const int whole = int(std::lround(framePx));
        std::optional<GraphicFailure> failure;
        platform::emf::PaintThroughDC(
            painter, {whole, whole}, dpi, true, [&](gdi::DeviceContext& dc) { failure = DrawApplicationGraphic(dc, context); },
            QTransform::fromScale(side / framePx, side / framePx));
        if (failure) {
            if (show)
                ShowGraphicFailure(*failure);
            return false;
        }
    }
    m_drawnSide = frame.value_or(m_drawnSide);
    picGraphic->Image = std::move(image);
    picGraphic->update();

    GraphicState& g = context.Graphic;
    g.ViewSide = float(side / PixelsPerMm());
    // A window of no size keeps the last factor.
    if (g.ViewSide > 0 && m_drawnSide > 0)
        g.ViewFactor = float(m_drawnSide / 100.0 / g.ViewSide);
    // A view moved under a drag takes the frame along to where the drop lands.
    if (m_drag.Active() && g.ViewFactor > 0)
        PlaceFrame(m_drag.Reframe(g.ViewFactor, CurrentShift()));
    return true;
}

const QImage& frmGraphic::Image() const { return picGraphic->Image; }

void frmGraphic::CheckMagnificationAndScale()
{
    float& scale = m_m.Settings.Scale;
    QComboBox* box = m_host.cboScale;
    if (!box || box->count() != kScaleItemCount)
        return;
    // Selecting runs the main window's scale handler; the index may not
    // change, so the item's value is taken here as well. Bringing the scale
    // onto a list value is the program's doing, no change of the user's.
    const bool modified = m_m.Document.Modified;
    box->setCurrentIndex(ScaleItemIndex(scale));
    if (const std::optional<float> item = numtext::ToSingle(box->currentText().toStdString()))
        scale = *item;
    m_m.Document.Modified = modified;
}

void frmGraphic::DefApplicationGraphic()
{
    setWindowTitle(Caption(common::GetGraphicText(1), m_m));
    DefineDeviceCoordSysEMF(Context());
    CheckMagnificationAndScale();
}

void frmGraphic::Redraw() { Paint(true); }

// ---- graphic texts ---------------------------------------------------------------------

void frmGraphic::AddGraphicText()
{
    report::AddGraphicText(m_m.GraphicTexts, Graphic().ViewFactor, CurrentShift());
    m_m.Document.Modified = true;
    Redraw();
}

TextExtent frmGraphic::MeasureText(const measurement::GraphicText& text) const
{
    const std::optional<float> size = numtext::ToSingle(text.FontSize);
    if (!size || !(*size > 0))
        return {};
    QFont font = picGraphic->font();
    font.setPointSizeF(*size);
    TextExtent extent;
    common::GetTextSize(font, picGraphic, text.Text, extent.width, extent.height);
    return extent;
}

TextShift frmGraphic::CurrentShift() const
{
    const GraphicState& g = Graphic();
    return GraphicTextShift(g.ViewCentreX, g.ViewCentreY, m_m.Settings.Scale);
}

void frmGraphic::PlaceFrame(const MmRect& frame)
{
    const double k = PixelsPerMm();
    shpTextbox->setGeometry(int(std::lround(frame.left * k)), int(std::lround(frame.top * k)),
                            std::max(1, int(std::lround(frame.width * k))),
                            std::max(1, int(std::lround(frame.height * k))));
}

void frmGraphic::picGraphic_MouseDown(Qt::MouseButton button, float x, float y)
{
    // Another button pressed during a drag ends it; the text stays and
    // nothing is picked, so no later click drops a text.
    if (m_drag.Active()) {
        m_drag.Cancel();
        shpTextbox->hide();
        return;
    }
    GraphicState& g = Graphic();
    if (!(g.ViewFactor > 0))
        return;
    // Picked and dropped where the picture shows the text, whatever the view.
    const TextShift shift = CurrentShift();
    const auto measure = [this](const measurement::GraphicText& t) { return MeasureText(t); };
    const int32_t hit = HitGraphicText(m_m.GraphicTexts, g.ViewFactor * x, g.ViewFactor * y, shift, measure);
    if (hit == 0)
        return;
    g.PickedText = static_cast<int16_t>(hit);
    const measurement::GraphicText& text = m_m.GraphicTexts.Texts[size_t(hit)];
    if (button == Qt::LeftButton) {
        PlaceFrame(m_drag.Start(hit, text, MeasureText(text), x, y, g.ViewFactor, shift));
        shpTextbox->show();
        shpTextbox->raise();
    } else if (m_host.PopUp) {
        const double k = PixelsPerMm();
        m_host.PopUp(picGraphic->mapToGlobal(QPoint(int(std::lround(x * k)), int(std::lround(y * k)))));
    }
}

void frmGraphic::picGraphic_MouseMove(float x, float y)
{
    if (m_drag.Active())
        PlaceFrame(m_drag.Move(x, y));
}

void frmGraphic::picGraphic_MouseUp(Qt::MouseButton, float, float)
{
    if (!m_drag.Active())
        return;
    // The text dragged, whatever was picked since.
    const int32_t dragged = m_drag.Index();
    if (IsLiveGraphicText(m_m.GraphicTexts, dragged)) {
        measurement::GraphicText& text = m_m.GraphicTexts.Texts[size_t(dragged)];
        const measurement::GraphicText before = text;
        m_drag.End(text);
        MarkIfChanged(before, text);
    } else {
        m_drag.Cancel();
    }
    shpTextbox->hide();
    Redraw();
}

void frmGraphic::PopUpItem_Click(int index)
{
    if (index == 1 && DeleteGraphicText(m_m.GraphicTexts, Graphic().PickedText)) {
        m_m.Document.Modified = true;
        Redraw(); // shown at once, so the user sees it took effect
    }
}


void frmGraphic::PopUpSubItem_Click(int index)
{
    const int16_t picked = Graphic().PickedText;
    if (!IsLiveGraphicText(m_m.GraphicTexts, picked))
        return;
    measurement::GraphicText& text = m_m.GraphicTexts.Texts[size_t(picked)];
    const measurement::GraphicText before = text;
    switch (index) {
    case 0: {
        const platform::InputBoxResult answer = platform::inputBox(
            {"Geben Sie bitte den gewünschten Text ein.", "Text ändern...", text.Text});
        if (!answer.cancelled && !answer.text.empty())
            text.Text = answer.text;
        break;
    }
    case 1: {
        frmOptionText dialog(text, window());
        ShowOptionText(dialog);
        break;
    }
    case 2: {
        const platform::ColorResult answer =
            platform::colorDialog({m_dialogColor, platform::CC_RGBINIT | platform::CC_PREVENTFULLOPEN});
        // Cancel keeps the text's colour.
        if (!answer.cancelled) {
            m_dialogColor = answer.color;
            text.Color = static_cast<int32_t>(answer.color);
        }
        break;
    }
    default: return;
    }
    MarkIfChanged(before, text);
    Redraw(); // shown at once, so the user sees it took effect
}

void frmGraphic::MarkIfChanged(const measurement::GraphicText& before, const measurement::GraphicText& after)
{
    if (after != before)
        m_m.Document.Modified = true;
}

} // namespace report
