#pragma once
// The folder chooser: a volume list (the mounted file systems stand for the
// drives), a folder list, a file list for looking and a file pattern. The
// options dialog asks it for each of its folder settings.
#include <QDialog>

#include <string>

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class ctlKELVA_Btn_09;

namespace app {

class frmFilePath : public QDialog {
    Q_OBJECT
public:
    explicit frmFilePath(QWidget* parent = nullptr);

    // Opens modally at startFolder. When the user confirms, resultFolder
    // becomes the chosen folder with one trailing "/"; otherwise it stays as
    // it was. The two may be the same variable.
    void GetPath(const std::string& startFolder, std::string& resultFolder, bool& confirmed);

    // The folder the folder list shows, and moving it (false when the
    // folder cannot be read; the list stays where it was).
    QString DirPath() const { return m_dirPath; }
    bool SetDirPath(const QString& folder);
    // The volume whose mount point holds the folder.
    static QString DriveOf(const QString& folder);

    QComboBox* DriveList = nullptr;
    QListWidget* DirList = nullptr;
    QListWidget* FileList = nullptr;
    QLabel* lblSuchmuster = nullptr;
    QComboBox* cmbSearchCriteria = nullptr;
    ctlKELVA_Btn_09* btnOK = nullptr;
    ctlKELVA_Btn_09* btnCancel = nullptr;

private:
    void Form_Load();
    void DriveList_Change();
    void FillDirList();
    void FillFileList();
    void SetPattern(const QString& pattern);
    void btnOK_Click();
    void btnCancel_Click();

    QString m_dirPath;
    QString m_pattern = QStringLiteral("*.*");
    std::string m_chosenFolder;
    bool m_confirmed = false;
    bool m_settingDrive = false;
};

} // namespace app
