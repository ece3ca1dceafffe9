/*
 * Implements the page set-up dialog and its drawing box, placing every control from millimetre
 * coordinates converted to screen pixels. Loading sets the captions, replaces a printer that is
 * gone and then refreshes. A refresh measures the printer's physical margins, lets
 * designer::RefreshPageLayout turn them into lines, boxes and label positions for PaperPreviewBox,
 * and fits MarginEdit to the printable size. Each scroll bar change goes through MarginChange into
 * MarginEdit and back out through ShowMargins, which redraws all four bars, text boxes and guide
 * lines. Only OK copies MarginEdit's margins into the TemplateDocument.
 */
#include "designer/qt/frmPrinterLayout.h"

#include "button_control/ctlKELVA_Btn_09.h"
#include "common/number_text.h"
#include "designer/basLanguage.h"
#include "designer/qt/designer_pictures.h"
#include "platform/gdi/font_engine.h"
#include "platform/modal/modal.h"
#include "platform/printing/printer_device.h"
#include "platform/qt/colors.h"
#include "platform/qt/override_cursor.h"
#include "platform/qt/plain_text.h"
#include "templates/TemplateDocument.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace designer {
namespace {

// The dialog is laid out in millimetres; the screen has 96 pixels an inch.
constexpr double kPixelsPerMm = 96.0 / 25.4;

// Rounds to the nearest pixel: 10 mm is 37.8 px, so 38; the dialog's 171.2 mm width becomes 647
// px.
int Px(double mm) { return int(std::lround(mm * kPixelsPerMm)); }
QRect Mm(double left, double top, double width, double height)
{
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

// Windows system colour indices.
constexpr std::uint32_t kColorWindow = 5;
constexpr std::uint32_t kColorWindowText = 8;
constexpr std::uint32_t kColorCaptionText = 9;
constexpr std::uint32_t kColorAppWorkspace = 12;

// The platform lookup may give no colour; the fallback is used then.
QColor SystemColor(std::uint32_t index, QColor fallback)
{
    return platform::systemColor(index).value_or(fallback);
}

QString qs(const std::string& s) { return QString::fromStdString(s); }

QLabel* NewLabel(QWidget* parent, const char* name, QRect geometry, Qt::Alignment align = Qt::AlignLeft)
{
    QLabel* label = platform::plainLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

// A dimension label is exactly as large as its caption.
void SetCaption(QLabel* label, const QString& caption)
{
    label->setText(caption);
    // Resizing to the text's single-line size lets the next refresh read the caption's real extent
    // back from the label.
    label->resize(label->fontMetrics().size(Qt::TextSingleLine, caption));
}

ctlKELVA_Btn_09* NewButton(QWidget* parent, const char* name, QRect geometry)
{
    auto* button = new ctlKELVA_Btn_09(parent);
    button->setObjectName(name);
    button->setButtonStyle(kelva_btn::eOffice2003);
    button->setGeometry(geometry);
    return button;
}

// Converts drawing coordinates, which are in millimetres, into unrounded pixel positions so the
// lines keep their sub-pixel placement.
QLineF Scaled(const PreviewLine& line)
{
    return QLineF(line.X1 * kPixelsPerMm, line.Y1 * kPixelsPerMm, line.X2 * kPixelsPerMm, line.Y2 * kPixelsPerMm);
}

QRectF Scaled(const PreviewBox& box)
{
    return QRectF(box.Left * kPixelsPerMm, box.Top * kPixelsPerMm, box.Width * kPixelsPerMm,
                  box.Height * kPixelsPerMm);
}

} // namespace

// ---- the drawing box -----------------------------------------------------------

PaperPreviewBox::PaperPreviewBox(QWidget* parent) : QWidget(parent)
{
    setObjectName("picPaperPreview");
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, SystemColor(kColorCaptionText, Qt::white));
    setPalette(palette);
}

void PaperPreviewBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const PageLayoutDrawing& d = m_drawing;
    // Painting order matters: physical paper first, then the printable area over it, then
    // dimension lines, with the dotted guides last so they lie on top.
    painter.fillRect(Scaled(d.shpPhysPaper), SystemColor(kColorAppWorkspace, QColor(0xAB, 0xAB, 0xAB)));
    const QColor text = SystemColor(kColorWindowText, Qt::black);
    // A pen width of 0 is Qt's cosmetic pen, one pixel whatever the transform.
    painter.setPen(QPen(text, 0));
    painter.setBrush(SystemColor(kColorWindow, Qt::white));
    painter.drawRect(Scaled(d.shpPrintPaper));
    painter.setBrush(Qt::NoBrush);
    for (const PreviewLine* line :
         {&d.linMeasLineTop, &d.linMeasLineLeft, &d.linMeasLineBottom, &d.linMeasLineTopHelpStart,
          &d.linMeasLineTopHelpLeft, &d.linMeasLineTopHelpRight, &d.linMeasLineTopHelpEnd,
          &d.linMeasLineLeftHelpStart, &d.linMeasLineLeftHelpEnd, &d.linMeasLineBottomHelpStart,
          &d.linMeasLineBottomHelpEnd, &d.linMeasLineRightHelpStart, &d.linMeasLineRightHelpTop,
          &d.linMeasLineRightHelpBottom, &d.linMeasLineRightHelpEnd})
        painter.drawLine(Scaled(*line));
    // The guide lines come from ShowMargins, separately from the drawing, so moving a margin does
    // not recompute the page layout.
    painter.setPen(QPen(QColor(0, 0, 255), 0, Qt::DotLine));
    for (const PreviewLine& line : m_guides)
        painter.drawLine(Scaled(line));
}

// ---- the dialog ------------------------------------------------------------------

frmPrinterLayout::frmPrinterLayout(templates::TemplateDocument& doc, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_doc(doc), m_edit({doc.MarginLeft, doc.MarginTop, doc.MarginRight, doc.MarginBottom})
{
    setObjectName("frmPrinterLayout");
    setFixedSize(Px(171.2), Px(131.0));
    setWindowIcon(ProgramIcon());
    // The form's font; its controls inherit it.
    QFont font(QString::fromStdString(gdi::mapFaceName("MS Sans Serif")));
    font.setPointSizeF(8.25);
    setFont(font);

    Picture1 = new QWidget(this);
    Picture1->setObjectName("Picture1");
    Picture1->setGeometry(Mm(0, 0, 171.2, 15.1));
    Picture1->setAutoFillBackground(true);
    QPalette band = Picture1->palette();
    band.setColor(QPalette::Window, SystemColor(kColorWindow, Qt::white));
    Picture1->setPalette(band);
    lblDescriptionHead = NewLabel(Picture1, "lblDescriptionHead", Mm(2.1, 2.1, 104.5, 4.5));
    QFont head = font;
    head.setBold(true);
    lblDescriptionHead->setFont(head);
    lblDescriptionFoot = NewLabel(Picture1, "lblDescriptionFoot", Mm(2.1, 8.5, 104.5, 4.5));
    Image1 = NewLabel(Picture1, "Image1", Mm(155.6, 1.6, 12.7, 12.7));
    Image1->setPixmap(ProgramPicture(48));

    lblPrinterFix = NewLabel(this, "lblPrinterFix", Mm(6.9, 19.6, 30.4, 4.0));
    lblPrinterName = NewLabel(this, "lblPrinterName", Mm(38.6, 19.6, 94.4, 4.0));
    QPalette darkBlue = lblPrinterName->palette();
    darkBlue.setColor(QPalette::WindowText, QColor(0, 0, 128));
    lblPrinterName->setPalette(darkBlue);
    btnPrinter = NewButton(this, "btnPrinter", Mm(137.0, 17.5, 28.8, 8.2));

    picPaperPreview = new PaperPreviewBox(this);
    picPaperPreview->setGeometry(Mm(5.8, 25.4, 100.0, 100.0));
    const struct {
        DimensionLabel label;
        const char* name;
        Qt::Alignment align;
    } labels[] = {
        {lblPhysWidth, "lblPhysWidth", Qt::AlignHCenter},
        {lblPrintWidth, "lblPrintWidth", Qt::AlignHCenter},
        {lblPhysHeight, "lblPhysHeight", Qt::AlignRight},
        {lblLeftPhysMargin, "lblLeftPhysMargin", Qt::AlignRight},
        {lblTopPhysMargin, "lblTopPhysMargin", Qt::AlignLeft},
        {lblBottomPhysMargin, "lblBottomPhysMargin", Qt::AlignLeft},
        {lblPrintHeight, "lblPrintHeight", Qt::AlignLeft},
        {lblRightPhysMargin, "lblRightPhysMargin", Qt::AlignLeft},
    };
    for (const auto& l : labels) {
        QLabel* label = NewLabel(picPaperPreview, l.name, QRect(), l.align);
        // A transparent background lets the dimension lines drawn beneath show through the labels.
        label->setAttribute(Qt::WA_TranslucentBackground);
        // The design caption: the first refresh places the labels with its size.
        SetCaption(label, "0");
        dimensionLabels[l.label] = label;
    }

    BuildMarginGroup();
    btnOk = NewButton(this, "btnOk", Mm(108.5, 116.9, 28.8, 8.2));
    btnCancel = NewButton(this, "btnCancel", Mm(139.7, 116.9, 28.8, 8.2));
    // Marks Cancel as the cancel button of the dialog.
    btnCancel->setCancel(true);

    connect(btnPrinter, &ctlKELVA_Btn_09::Click, this, &frmPrinterLayout::btnPrinter_Click);
    connect(btnOk, &ctlKELVA_Btn_09::Click, this, &frmPrinterLayout::btnOk_Click);
    connect(btnCancel, &ctlKELVA_Btn_09::Click, this, &frmPrinterLayout::btnCancel_Click);
    connect(vscMarginLeft, &QScrollBar::valueChanged, this, &frmPrinterLayout::vscMarginLeft_Change);
    connect(vscMarginTop, &QScrollBar::valueChanged, this, &frmPrinterLayout::vscMarginTop_Change);
    connect(vscMarginRight, &QScrollBar::valueChanged, this, &frmPrinterLayout::vscMarginRight_Change);
    connect(vscMarginBottom, &QScrollBar::valueChanged, this, &frmPrinterLayout::vscMarginBottom_Change);
    // The signals are connected before loading, but ShowMargins blocks them while it sets values,
    // so loading does not feed back into MarginChange.
    Form_Load();
}

void frmPrinterLayout::BuildMarginGroup()
{
    fraPageMargin = new QGroupBox(this);
    fraPageMargin->setObjectName("fraPageMargin");
    fraPageMargin->setGeometry(Mm(118.0, 37.6, 49.5, 62.7));
    // The caption in blue; the controls inside keep the window text colour.
    QPalette caption = fraPageMargin->palette();
    // The original text colour is saved before the blue caption palette is set, because the
    // children inherit that palette.
    const QColor text = caption.color(QPalette::WindowText);
    caption.setColor(QPalette::WindowText, QColor(0, 0, 255));
    fraPageMargin->setPalette(caption);
    const struct {
        QLabel** label;
        QLineEdit** box;
        QScrollBar** bar;
        const char* names[3];
        // Each row holds the millimetre offsets of one side's controls inside the group box.
        double at[6]; // label left, top; box left, top; bar left, top
    } groups[] = {
        {&lblMarginTop, &txtMarginTop, &vscMarginTop, {"lblMarginTop", "txtMarginTop", "vscMarginTop"},
         {16.4, 9.0, 18.0, 14.8, 25.9, 13.8}},
        {&lblMarginLeft, &txtMarginLeft, &vscMarginLeft, {"lblMarginLeft", "txtMarginLeft", "vscMarginLeft"},
         {0.5, 23.3, 2.1, 29.1, 10.1, 28.0}},
        {&lblMarginRight, &txtMarginRight, &vscMarginRight, {"lblMarginRight", "txtMarginRight", "vscMarginRight"},
         {32.3, 23.8, 34.4, 29.6, 42.3, 28.6}},
        {&lblMarginBottom, &txtMarginBottom, &vscMarginBottom,
         {"lblMarginBottom", "txtMarginBottom", "vscMarginBottom"},
         {16.4, 40.7, 18.0, 46.6, 25.9, 45.5}},
    };
    for (const auto& g : groups) {
        *g.label = NewLabel(fraPageMargin, g.names[0], Mm(g.at[0], g.at[1], 14.0, 3.4), Qt::AlignHCenter);
        auto* box = new QLineEdit(fraPageMargin);
        box->setObjectName(g.names[1]);
        box->setGeometry(Mm(g.at[2], g.at[3], 7.7, 5.6));
        box->setAlignment(Qt::AlignCenter);
        box->setTextMargins(0, 0, 0, 0);
        // The text box only displays the value; margins are changed through the scroll bar alone.
        box->setEnabled(false);
        *g.box = box;
        auto* bar = new QScrollBar(Qt::Vertical, fraPageMargin);
        bar->setObjectName(g.names[2]);
        bar->setGeometry(Mm(g.at[4], g.at[5], 4.5, 8.7));
        // This range is only a starting point: ShowMargins narrows each bar's maximum to what
        // MarginEdit allows.
        bar->setRange(0, 32767);
        bar->setSingleStep(1);
        // A page step of 1 makes a click in the trough move the margin by the same single step as
        // an arrow.
        bar->setPageStep(1);
        // A dragged thumb is taken on release.
        bar->setTracking(false);
        *g.bar = bar;
    }
    lblMM = NewLabel(fraPageMargin, "lblMM", Mm(39.7, 58.2, 8.7, 4.0), Qt::AlignHCenter);
    lblMM->setText("mm");
    QPalette plain = caption;
    plain.setColor(QPalette::WindowText, text);
    // Runs after every child, lblMM included, exists, giving each one back the plain text colour
    // and leaving only the caption blue.
    for (QWidget* child : fraPageMargin->findChildren<QWidget*>())
        child->setPalette(plain);
}

void frmPrinterLayout::Form_Load()
{
    SetPrinterLayoutTexts();
    // Run before the first refresh so the measured paper belongs to a printer that is present.
    ReplaceGonePrinter();
    RefreshPageLayout();
}

void frmPrinterLayout::SetPrinterLayoutTexts()
{
    setWindowTitle(qs(GetTextPrinterLayout(1)));
    btnOk->setCaption(qs(GetTextPrinterLayout(2)));
    btnCancel->setCaption(qs(GetTextPrinterLayout(3)));
    lblDescriptionHead->setText(qs(GetTextPrinterLayout(6)));
    lblDescriptionFoot->setText(qs(GetTextPrinterLayout(7)));
    lblPrinterFix->setText(qs(GetTextPrinterLayout(10)));
    btnPrinter->setCaption(qs(GetTextPrinterLayout(11)));
    fraPageMargin->setTitle(qs(GetTextPrinterLayout(12)));
    lblMarginLeft->setText(qs(GetTextPrinterLayout(21)));
    lblMarginTop->setText(qs(GetTextPrinterLayout(22)));
    lblMarginRight->setText(qs(GetTextPrinterLayout(23)));
    lblMarginBottom->setText(qs(GetTextPrinterLayout(24)));
}

void frmPrinterLayout::btnPrinter_Click()
{
    // The printer dialog opens on the printer that is used, not on one that went.
    const bool replaced = ReplaceGonePrinter();
    // ShowPrinterDialog is the left operand, so the dialog always opens; a refresh follows if it
    // reports a change or a printer was replaced beforehand.
    if (ShowPrinterDialog(this, platform::PD_PRINTSETUP) || replaced)
        RefreshPageLayout();
}

void frmPrinterLayout::btnOk_Click()
{
    const PageMargins& m = m_edit.Margins();
    // Changed is read before the template is overwritten, so MarginsStored tells the caller
    // whether OK brought new margins.
    m_stored = m_edit.Changed();
    m_doc.MarginTop = m.Top;
    m_doc.MarginLeft = m.Left;
    m_doc.MarginBottom = m.Bottom;
    m_doc.MarginRight = m.Right;
    accept();
}

void frmPrinterLayout::btnCancel_Click() { reject(); }

void frmPrinterLayout::RefreshPageLayout()
{
    // The busy cursor is held for the whole refresh, including the printer query.
    const platform::OverrideCursor busy;
    const platform::PrinterDevice* printer = platform::currentPrinter();
    // With no current printer the name label is cleared.
    lblPrinterName->setText(printer ? qs(printer->deviceName()) : QString());
    m_paper = GetPhysicalMargins(UnitMillimetres);

    // The labels are placed with the sizes of their previous captions.
    std::array<LabelSize, kDimensionLabels> previous;
    // Label sizes are converted back to millimetres for the layout: a 38-pixel label is passed as
    // about 10.05 mm.
    for (int k = 0; k < kDimensionLabels; ++k)
        previous[k] = {float(dimensionLabels[k]->width() / kPixelsPerMm),
                       float(dimensionLabels[k]->height() / kPixelsPerMm)};
    const PageLayoutDrawing drawing =
        designer::RefreshPageLayout(m_paper, previous, float(picPaperPreview->width() / kPixelsPerMm),
                                    float(picPaperPreview->height() / kPixelsPerMm));
    picPaperPreview->SetDrawing(drawing);
    // Labels are moved first and only then given their new captions, so each new caption's size is
    // used on the next refresh.
    for (int k = 0; k < kDimensionLabels; ++k) {
        QLabel* label = dimensionLabels[k];
        label->move(Px(drawing.labels[k].Left), Px(drawing.labels[k].Top));
        SetCaption(label, qs(drawing.labels[k].Caption));
    }
    // Fitting comes after the paper is measured, so the margin limits follow the current printable
    // width and height before the bars are shown.
    m_edit.Fit(m_paper.PrintWidth, m_paper.PrintHeight);
    ShowMargins();
}

QScrollBar* frmPrinterLayout::Bar(MarginSide side) const
{
    // The array is indexed by MarginSide in the order left, top, right, bottom, so the enum's
    // values must follow that order; Box relies on the same rule.
    const std::array<QScrollBar*, 4> bars{vscMarginLeft, vscMarginTop, vscMarginRight, vscMarginBottom};
    return bars[side];
}

QLineEdit* frmPrinterLayout::Box(MarginSide side) const
{
    const std::array<QLineEdit*, 4> boxes{txtMarginLeft, txtMarginTop, txtMarginRight, txtMarginBottom};
    return boxes[side];
}

// Bars, text boxes and guide lines from the edited margins; the bars' limits
// follow the opposite margin.
void frmPrinterLayout::ShowMargins()
{
    std::array<PreviewLine, 4> guides;
    for (MarginSide side : {SideTop, SideLeft, SideBottom, SideRight}) {
        QScrollBar* bar = Bar(side);
        // Without the blocker, setMaximum or setValue could emit valueChanged and re-enter
        // MarginChange in the middle of the update.
        const QSignalBlocker quiet(bar);
        bar->setMaximum(m_edit.Maximum(side));
        bar->setValue(m_edit.BarValue(side));
        Box(side)->setText(qs(numtext::FloatText(m_edit.Value(side))));
        // Guides are built from the drawing already stored in the preview box, so
        // RefreshPageLayout must set the drawing before calling this.
        guides[side] = m_edit.GuideLine(side, picPaperPreview->Drawing(), m_paper);
    }
    picPaperPreview->SetGuideLines(guides);
}

void frmPrinterLayout::MarginChange(MarginSide side)
{
    // The bar's value goes to MarginEdit, which converts it. All four sides are then redrawn,
    // since one margin moves the limits of the opposite one.
    m_edit.Change(side, Bar(side)->value());
    ShowMargins();
}

// Each bar handler just passes its side to MarginChange, which does all the work.
void frmPrinterLayout::vscMarginLeft_Change() { MarginChange(SideLeft); }
void frmPrinterLayout::vscMarginTop_Change() { MarginChange(SideTop); }
void frmPrinterLayout::vscMarginRight_Change() { MarginChange(SideRight); }
void frmPrinterLayout::vscMarginBottom_Change() { MarginChange(SideBottom); }

} // namespace designer
