#pragma once
// The graphic options dialog: line style and colour of the thirteen line
// elements of the circle graphic. It works on its sample lines and stores
// them with OK or Apply; the graphic takes them at its next drawing.
#include <QDialog>
#include <QLabel>

#include <cstdint>
#include <functional>
#include <vector>

class QGroupBox;
class ctlKELVA_Btn_09;

namespace app {

// A line control: border styles 1 to 5 are solid, dash, dot, dash-dot and
// dash-dot-dot; the colour is a COLORREF (red in the lowest byte).
class LineSample : public QWidget {
public:
    explicit LineSample(QWidget* parent = nullptr);
    int BorderStyle() const { return m_style; }
    void setBorderStyle(int style);
    uint32_t BorderColor() const { return m_color; }
    void setBorderColor(uint32_t color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_style = 1;
    uint32_t m_color = 0;
};

// A label that reports its double-click.
class DblClickLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> DblClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

class frmGraphicOption : public QDialog {
    Q_OBJECT
public:
    explicit frmGraphicOption(QWidget* parent = nullptr);

    // One element's row.
    struct Row {
        DblClickLabel* label = nullptr;
        LineSample* line = nullptr;
        ctlKELVA_Btn_09* colorButton = nullptr;
    };
    // Rows in the order of the dialog (connection line first).
    const std::vector<Row>& Rows() const { return m_rows; }
    // The row whose sample line is "lin" + element ("linNominalDiam").
    const Row* RowOf(const QString& lineName) const;

    QGroupBox* fraStyleColor = nullptr;
    QGroupBox* fraStyleNominal = nullptr;
    QGroupBox* fraStyleActual = nullptr;
    QGroupBox* fraStyleEnvelopinFittingIn = nullptr;
    ctlKELVA_Btn_09* btnOK = nullptr;
    ctlKELVA_Btn_09* btnCancel = nullptr;
    ctlKELVA_Btn_09* btnApply = nullptr;

    // Stored style code shown as a border style: codes outside 0..4 count as
    // the nearest of them, so OK without a change stores a valid code.
    static int ShownStyle(int16_t storedCode);
    // The next border style of a double-click: 1, 2, 3, 4, 5, 1, ...
    static int NextStyle(int borderStyle);

private:
    void Form_Load();
    void TakeValues();
    void ChooseColor(const Row& row);

    std::vector<Row> m_rows;
};

} // namespace app
