/*
 * Edits the line style and colour of thirteen drawing elements in a modal dialog. Each kElements
 * entry gives one row (a double-clickable label, a LineSample preview and a colour button) in one
 * of four frames, together with pointers to its Settings style and colour. Frames 1 to 3 sit
 * inside frame 0. Form_Load shows the stored values. Double-clicking a label cycles its style, and
 * the button opens a colour chooser. OK and Apply copy every row back into the settings and save
 * the profile. Styles are stored as 0 to 4 and shown as 1 to 5.
 */
#include "app/qt/frmGraphicOption.h"

#include "app/modRegistry.h"
#include "app/qt/dialog_buttons.h"
#include "button_control/ctlKELVA_Btn_09.h"
#include "common/modTextLookup.h"
#include "common/qt/TranslateForm.h"
#include "platform/modal/modal.h"
#include "platform/qt/colors.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace app {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// One element: its name (of label, line and button), text id, frame (0 the
// outer frame, 1 nominal, 2 actual, 3 enveloping/fitting-in) and settings.
struct Element {
    const char* name;
    int16_t textId;
    int frame;
    // Pointers to the element's stored style code and colour, read in Form_Load and written in
    // TakeValues.
    int16_t Settings::*style;
    int32_t Settings::*color;
};
constexpr std::array<Element, 13> kElements{{
    {"Line", 12, 0, &Settings::StyleLine, &Settings::ColorLine},
    {"MiddleAxis", 13, 0, &Settings::StyleMiddleAxis, &Settings::ColorMiddleAxis},
    {"CoordAxis", 14, 0, &Settings::StyleCoordAxis, &Settings::ColorCoordAxis},
    {"NominalDiam", 16, 1, &Settings::StyleNomDiam, &Settings::ColorNomDiam},
    {"UpperTol", 17, 1, &Settings::StyleUpperTol, &Settings::ColorUpperTol},
    {"LowerTol", 18, 1, &Settings::StyleLowerTol, &Settings::ColorLowerTol},
    {"ActualDiam", 20, 2, &Settings::StyleActDiam, &Settings::ColorActDiam},
    {"MaxDiam", 21, 2, &Settings::StyleMaxDiam, &Settings::ColorMaxDiam},
    {"MinDiam", 22, 2, &Settings::StyleMinDiam, &Settings::ColorMinDiam},
    {"EnvelopingDiam", 24, 3, &Settings::StyleEnvelopingDiam, &Settings::ColorEnvelopingDiam},
    {"FittingInDiam", 25, 3, &Settings::StyleFittingInDiam, &Settings::ColorFittingInDiam},
    {"MiddleAxisEnveloping", 26, 3, &Settings::StyleMiddleAxisEnveloping, &Settings::ColorMiddleAxisEnveloping},
    {"MiddleAxisFittingIn", 27, 3, &Settings::StyleMiddleAxisFittingIn, &Settings::ColorMiddleAxisFittingIn},
}};

// The frames and their header texts.
constexpr std::array<std::pair<const char*, int16_t>, 4> kFrames{{
    {"fraStyleColor", 11},
    {"fraStyleNominal", 15},
    {"fraStyleActual", 19},
    {"fraStyleEnvelopinFittingIn", 23},
}};


} // namespace

LineSample::LineSample(QWidget* parent) : QWidget(parent) { setMinimumSize(120, 16); }

void LineSample::setBorderStyle(int style)
{
    m_style = style;
    update();
}

void LineSample::setBorderColor(uint32_t color)
{
    m_color = color;
    update();
}

void LineSample::paintEvent(QPaintEvent*)
{
    // The array is indexed by style minus one, so style 1 is solid and style 5 is dash-dot-dot.
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                          Qt::DashDotDotLine};
    QPainter painter(this);
    QPen pen(platform::qtColor(m_color));
    pen.setWidth(1);
    // Styles beyond the five line kinds draw as a plain line.
    pen.setStyle(m_style >= 1 && m_style <= 5 ? styles[m_style - 1] : Qt::SolidLine);
    painter.setPen(pen);
    // A one-pixel line across the middle of the widget, inset 2 pixels at each end.
    painter.drawLine(2, height() / 2, width() - 3, height() / 2);
}

void DblClickLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    // DblClick is called only when it has been set, and the label's own handling still runs
    // afterwards.
    if (DblClick)
        DblClick();
    QLabel::mouseDoubleClickEvent(event);
}

// A stored code is clamped to 0..4 and shifted up by one. Stored 3 shows as 4 (dash-dot), while -2
// shows as 1 and 9 shows as 5.
int frmGraphicOption::ShownStyle(int16_t storedCode) { return std::clamp<int>(storedCode, 0, 4) + 1; }

// Cycles 1→2→3→4→5→1. A style outside 1..4, such as 0 or 9, also leads back to 1.
int frmGraphicOption::NextStyle(int borderStyle) { return borderStyle < 5 ? borderStyle + 1 : 1; }

frmGraphicOption::frmGraphicOption(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmGraphicOption");
    setModal(true);

    std::array<QGroupBox*, 4> frames{};
    std::array<QGridLayout*, 4> grids{};
    for (std::size_t f = 0; f < frames.size(); ++f) {
        // Only frame 0 is parented to the dialog. Frames 1 to 3 get their parent when they are
        // added to frame 0's grid further down.
        frames[f] = new QGroupBox(f == 0 ? static_cast<QWidget*>(this) : nullptr);
        frames[f]->setObjectName(kFrames[f].first);
        grids[f] = new QGridLayout(frames[f]);
    }
    fraStyleColor = frames[0];
    fraStyleNominal = frames[1];
    fraStyleActual = frames[2];
    fraStyleEnvelopinFittingIn = frames[3];

    for (const Element& e : kElements) {
        Row row;
        row.label = new DblClickLabel(frames[e.frame]);
        row.label->setObjectName(QStringLiteral("lblStyle") + e.name);
        row.label->setMinimumWidth(170);
        row.line = new LineSample(frames[e.frame]);
        row.line->setObjectName(QStringLiteral("lin") + e.name);
        row.colorButton = new ctlKELVA_Btn_09(frames[e.frame]);
        row.colorButton->setObjectName(QStringLiteral("btnColor") + e.name);
        row.colorButton->setCaption(QStringLiteral("..."));
        row.colorButton->setFixedSize(28, 21);
        QGridLayout* grid = grids[e.frame];
        // Each element is appended as a new row of its frame's grid, so the rows inside a frame
        // follow kElements order.
        const int r = grid->rowCount();
        grid->addWidget(row.label, r, 0);
        grid->addWidget(row.line, r, 1);
        grid->addWidget(row.colorButton, r, 2);
        LineSample* line = row.line;
        // The label holds only its own preview line, so a double-click changes the shown style and
        // nothing is stored before OK or Apply.
        row.label->DblClick = [line] { line->setBorderStyle(NextStyle(line->BorderStyle())); };
        // m_rows is filled in kElements order, so m_rows[i] belongs to kElements[i]; Form_Load and
        // TakeValues rely on this.
        m_rows.push_back(row);
    }
    for (const Row& row : m_rows)
        connect(row.colorButton, &ctlKELVA_Btn_09::Click, this, [this, row] { ChooseColor(row); });
    for (std::size_t f = 1; f < frames.size(); ++f)
        grids[0]->addWidget(frames[f], grids[0]->rowCount(), 0, 1, 3);

    QHBoxLayout* buttons = MakeDialogButtonRow(this, btnOK, btnCancel, &btnApply);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraStyleColor);
    layout->addLayout(buttons);

    connect(btnOK, &ctlKELVA_Btn_09::Click, this, [this] {
        TakeValues();
        accept();
    });
    // Apply stores and saves the values just as OK does, but leaves the dialog open.
    connect(btnApply, &ctlKELVA_Btn_09::Click, this, [this] { TakeValues(); });
    connect(btnCancel, &ctlKELVA_Btn_09::Click, this, &QDialog::reject);
    Form_Load();
}

void frmGraphicOption::Form_Load()
{
    common::TranslateForm(this);
    setWindowTitle(qs(common::GetGraphicOptionText(10)));
    fraStyleColor->setTitle(qs(common::GetGraphicOptionText(11)));
    fraStyleNominal->setTitle(qs(common::GetGraphicOptionText(15)));
    fraStyleActual->setTitle(qs(common::GetGraphicOptionText(19)));
    fraStyleEnvelopinFittingIn->setTitle(qs(common::GetGraphicOptionText(23)));
    const Settings& settings = AppSettings();
    for (std::size_t i = 0; i < kElements.size(); ++i) {
        const Element& e = kElements[i];
        m_rows[i].label->setText(qs(common::GetGraphicOptionText(e.textId)));
        // The stored code goes through ShownStyle, so the preview always gets a style from 1 to 5.
        m_rows[i].line->setBorderStyle(ShownStyle(settings.*e.style));
        m_rows[i].line->setBorderColor(static_cast<uint32_t>(settings.*e.color));
    }
}

const frmGraphicOption::Row* frmGraphicOption::RowOf(const QString& lineName) const
{
    // Rows are matched by the preview's object name, "lin" plus the element name, for example
    // "linMaxDiam". The result is null when no row has that name.
    for (const Row& row : m_rows)
        if (row.line->objectName() == lineName)
            return &row;
    return nullptr;
}

void frmGraphicOption::TakeValues()
{
    Settings& settings = AppSettings();
    for (std::size_t i = 0; i < kElements.size(); ++i) {
        // The shown style is shifted back to the stored range, so shown 5 is stored as 4.
        settings.*kElements[i].style = static_cast<int16_t>(m_rows[i].line->BorderStyle() - 1);
        settings.*kElements[i].color = static_cast<int32_t>(m_rows[i].line->BorderColor());
    }
    SetProfile();
}

void frmGraphicOption::ChooseColor(const Row& row)
{
    try {
        // The chooser opens with the row's current colour. A new colour only changes the preview
        // until OK or Apply stores it, and a cancelled choice leaves the preview unchanged.
        const platform::ColorResult result = platform::colorDialog({row.line->BorderColor(), platform::CC_RGBINIT});
        if (!result.cancelled)
            row.line->setBorderColor(result.color);
    } catch (const std::exception&) {
        // A dialog that could not be shown changes nothing.
    }
}

} // namespace app
