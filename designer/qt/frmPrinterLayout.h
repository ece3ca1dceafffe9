#pragma once
// The page set-up dialog: the current printer with a button for the print
// dialog, a scaled drawing of its paper with the printable area, the
// dimensions in millimetres and the template's four margins as guide lines,
// each margin set with its scroll bar. OK writes the margins into the
// template; Cancel and the close box discard them. A printer chosen with the
// printer button stays chosen either way.
#include "designer/page_setup_layout.h"

#include <QDialog>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class ctlKELVA_Btn_09;

namespace templates {
class TemplateDocument;
}

namespace designer {

// The drawing box: paper, printable area, dimension lines and guide lines.
class PaperPreviewBox : public QWidget {
    Q_OBJECT
public:
    explicit PaperPreviewBox(QWidget* parent);
    void SetDrawing(const PageLayoutDrawing& drawing) { m_drawing = drawing; update(); }
    void SetGuideLines(const std::array<PreviewLine, 4>& lines) { m_guides = lines; update(); }
    const PageLayoutDrawing& Drawing() const { return m_drawing; }
    const std::array<PreviewLine, 4>& GuideLines() const { return m_guides; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PageLayoutDrawing m_drawing;
    std::array<PreviewLine, 4> m_guides{}; // left, top, right, bottom
};

class frmPrinterLayout : public QDialog {
    Q_OBJECT
public:
    frmPrinterLayout(templates::TemplateDocument& doc, QWidget* parent = nullptr);

    void btnPrinter_Click();
    void btnOk_Click();
    void btnCancel_Click();
    void RefreshPageLayout();
    void vscMarginLeft_Change();
    void vscMarginTop_Change();
    void vscMarginRight_Change();
    void vscMarginBottom_Change();

    // OK stored other margins than the template had.
    bool MarginsStored() const { return m_stored; }
    const MarginEdit& Edit() const { return m_edit; }
    const PhysicalMargins& Paper() const { return m_paper; }

    QWidget* Picture1 = nullptr;
    QLabel* lblDescriptionHead = nullptr;
    QLabel* lblDescriptionFoot = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* lblPrinterFix = nullptr;
    QLabel* lblPrinterName = nullptr;
    ctlKELVA_Btn_09* btnPrinter = nullptr;
    PaperPreviewBox* picPaperPreview = nullptr;
    QGroupBox* fraPageMargin = nullptr;
    QLabel* lblMarginTop = nullptr;
    QLabel* lblMarginLeft = nullptr;
    QLabel* lblMarginRight = nullptr;
    QLabel* lblMarginBottom = nullptr;
    QLineEdit* txtMarginTop = nullptr;
    QLineEdit* txtMarginLeft = nullptr;
    QLineEdit* txtMarginRight = nullptr;
    QLineEdit* txtMarginBottom = nullptr;
    QScrollBar* vscMarginTop = nullptr;
    QScrollBar* vscMarginLeft = nullptr;
    QScrollBar* vscMarginRight = nullptr;
    QScrollBar* vscMarginBottom = nullptr;
    QLabel* lblMM = nullptr;
    ctlKELVA_Btn_09* btnOk = nullptr;
    ctlKELVA_Btn_09* btnCancel = nullptr;
    // lblPhysWidth … lblRightPhysMargin, in the order of DimensionLabel.
    std::array<QLabel*, kDimensionLabels> dimensionLabels{};

private:
    void Form_Load();
    void SetPrinterLayoutTexts();
    void BuildMarginGroup();
    void MarginChange(MarginSide side);
    void ShowMargins();
    QScrollBar* Bar(MarginSide side) const;
    QLineEdit* Box(MarginSide side) const;

    templates::TemplateDocument& m_doc;
    MarginEdit m_edit;
    PhysicalMargins m_paper;
    bool m_stored = false;
};

} // namespace designer
