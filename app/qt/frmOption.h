#pragma once
// The options dialog: most members of the settings on seven tabs. Check
// boxes, option buttons and the colour, folder and template buttons change
// the settings in memory at once; the text boxes are checked and taken by
// OK and Apply (ApplyInput), which then store the whole tree. Every other
// way out (Cancel, Escape, the window's close button, the window manager's
// close request) puts back the values the dialog showed at load (or at the
// last Apply). While it is open, other windows' reads and writes of the
// tree keep what it shows in memory and what it last confirmed in the store.
// The view of the coordinate tab (Manual, LeftTop, WidthHeight, DiffX,
// DiffY) is the graphic's view bars': the dialog shows it and leaves it.
#include "app/Settings.h"
#include "app/modRegistry.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class ctlKELVA_Btn_09;

namespace app {

// What the dialog changes on the main window at once.
struct OptionHooks {
    std::function<void(int32_t color)> BackColor;   // the frame's background
    std::function<void(int16_t side)> ToolbarSide;  // tbrGraphicLeft: 1 top, 2 bottom, 3 left, 4 right
};

class frmOption : public QDialog, private PendingSettings {
    Q_OBJECT
public:
    explicit frmOption(OptionHooks hooks = {}, QWidget* parent = nullptr);
    ~frmOption() override;

    // Every way out ends here; any but OK puts back what was loaded.
    void done(int result) override;

    // Takes the text boxes into the settings after checking each; false
    // after a message, with the refused field's tab shown and focused.
    bool ApplyInput();

    // The tab shown when the dialog was last closed, whichever way.
    static int RememberedTab();
    static void ResetRememberedTab();

    QTabWidget* tabOption = nullptr;
    // General
    QLineEdit* txtAuditor = nullptr;
    QLineEdit* txtDivision = nullptr;
    QLabel* lblBackColorApplication = nullptr;
    ctlKELVA_Btn_09* btnBackColorApplication = nullptr;
    // Print
    QLineEdit* txtPrinterDrawWith = nullptr;
    QGroupBox* fraPrinterMargin = nullptr;
    QLineEdit* txtMarginTop = nullptr;
    QLineEdit* txtMarginBottom = nullptr;
    QLineEdit* txtMarginLeft = nullptr;
    ctlKELVA_Btn_09* btnPrinterTopLeft = nullptr;
    QCheckBox* chkPrintHeaderGraphic = nullptr;
    QCheckBox* chkPrintHeaderValue = nullptr;
    // Show
    QLineEdit* txtNumAfterDecimal = nullptr;
    QLineEdit* txtPtDistance = nullptr;
    QCheckBox* chkCoordAxisMiddle = nullptr;
    QCheckBox* chkRememberGraphicButton = nullptr;
    // Values
    QGroupBox* fraPrintValue = nullptr;
    QRadioButton* optValueCart = nullptr;
    QRadioButton* optValuePol = nullptr;
    // Paths: Open, Save, Import, Global, GraphicTemplate, ValueTemplate
    std::array<QLabel*, 6> lblPath{};
    std::array<ctlKELVA_Btn_09*, 6> btnPath{};
    // Coordinate system
    QRadioButton* optScaleAutomatic = nullptr;
    QRadioButton* optScaleManual = nullptr;
    QLineEdit* txtScaleLeftTop = nullptr;
    QLineEdit* txtScaleWidthHeight = nullptr;
    QLineEdit* txtScaleDiffX = nullptr;
    QLineEdit* txtScaleDiffY = nullptr;
    QCheckBox* chkTransValue = nullptr;
    // Graphic toolbar
    QGroupBox* fraGraphicToolbar = nullptr;
    QRadioButton* optGraphicToolbarTop = nullptr;
    QRadioButton* optGraphicToolbarBottom = nullptr;
    QRadioButton* optGraphicToolbarLeft = nullptr;
    QRadioButton* optGraphicToolbarRight = nullptr;
    QLabel* imgToolbar = nullptr;

    ctlKELVA_Btn_09* btnOK = nullptr;
    ctlKELVA_Btn_09* btnCancel = nullptr;
    ctlKELVA_Btn_09* btnApply = nullptr;

    // The folder chooser the four folder buttons use; tests replace it.
    // Gets the setting, returns whether the user confirmed.
    static std::function<bool(std::string& folder)> ChooseFolder;

private:
    void BuildGeneral();
    void BuildPrint();
    void BuildShow();
    void BuildValues();
    void BuildPath();
    void BuildCoordSys();
    void BuildGraphic();
    void Form_Load();
    void SetTexts();
    void ShowPath(int index);
    void SetToolbarSide(int16_t side);
    void btnOK_Click();
    void btnApply_Click();
    void btnCancel_Click();
    void btnBackColorApplication_Click();
    void btnPath_Click(int index);
    void btnPrinterTopLeft_Click();
    // Shows the message on the field's tab with the focus in the field.
    bool Refuse(int tab, QLineEdit* field, int16_t messageId);
    bool Refuse(int tab, QLineEdit* field, const std::string& message);
    // A number past the largest value of its setting's width T: the message
    // names that value.
    template <typename T>
    bool RefuseTooLarge(int tab, QLineEdit* field);
    // A click's change: shown by the dialog and in effect in memory at once.
    template <typename T>
    void Change(T Settings::*member, T value);
    // OK and Apply: the text boxes are taken and checked, and what the dialog
    // shows is stored; false when ApplyInput refused a field.
    bool Confirm();
    // Cancel and every other way out but OK: the loaded values back in
    // memory, the toolbar at their side, the main window in memory's colour.
    void PutBackLoaded();

    void Confirmed(Settings& s, std::string& numberFormat) const override;
    void Pending(Settings& s) const override;

    OptionHooks m_hooks;
    // What the check boxes, option buttons and the colour, folder and
    // template buttons show.
    Settings m_shown;
    // What the dialog loaded or last stored.
    Settings m_loaded;
    std::string m_loadedFormat;
    // The colour OK or Apply last handed to the main window, which a refused
    // OK does before its checks.
    std::optional<int32_t> m_paintedColor;
    bool m_open = true;
};

} // namespace app
