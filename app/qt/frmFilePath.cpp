/*
 * Lets the user pick a folder in a modal dialog made of a volume list, a folder list, a file list
 * and a pattern box. GetPath places the dialog at a start folder, falling back to the program
 * folder and then to "/". It sets the volume list without moving the folders, runs the dialog and
 * returns the folder confirmed by OK. SetDirPath is the only way the folder changes: it checks the
 * folder, stores its cleaned absolute path and refills both lists. OK, or a double-click on a
 * file, accepts the current folder and not the file.
 */
#include "app/qt/frmFilePath.h"

#include "app/qt/dialog_buttons.h"
#include "button_control/ctlKELVA_Btn_09.h"
#include "common/modTextLookup.h"
#include "common/qt/TranslateForm.h"
#include "common/qt/frmErrMsg.h"
#include "platform/modal/modal.h"
#include "platform/os/program_folder.h"
#include "platform/os/version_info.h"
#include "platform/qt/plain_text.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStorageInfo>

#include <algorithm>

namespace app {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Mount points of the readable volumes, "/" always among them.
QStringList Volumes()
{
    // "/" goes in first, so it is present even when mountedVolumes does not list it. Duplicates
    // are skipped. After sorting, "/" stays first because every other mount point starts with it.
    QStringList roots{QStringLiteral("/")};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && !roots.contains(volume.rootPath()))
            roots << volume.rootPath();
    std::sort(roots.begin(), roots.end());
    return roots;
}

QString WithSlash(QString folder)
{
    // The trailing slash makes prefix tests match whole folder names: "/mnt/data/" does not match
    // "/mnt/database/x", while "/mnt/data" would.
    if (!folder.endsWith('/'))
        folder += '/';
    return folder;
}

} // namespace

frmFilePath::frmFilePath(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmFilePath");
    setModal(true);
    resize(520, 360);

    DriveList = new QComboBox(this);
    DriveList->setObjectName("DriveList");
    DirList = new QListWidget(this);
    DirList->setObjectName("DirList");
    FileList = new QListWidget(this);
    FileList->setObjectName("FileList");
    lblSuchmuster = platform::plainLabel(this);
    lblSuchmuster->setObjectName("lblSuchmuster");
    cmbSearchCriteria = new QComboBox(this);
    cmbSearchCriteria->setObjectName("cmbSearchCriteria");
    cmbSearchCriteria->setEditable(true);
    QHBoxLayout* buttons = MakeDialogButtonRow(this, btnOK, btnCancel);

    auto* grid = new QGridLayout(this);
    grid->addWidget(DirList, 0, 0, 2, 1);
    grid->addWidget(FileList, 0, 1);
    auto* pattern = new QHBoxLayout;
    pattern->addWidget(lblSuchmuster);
    pattern->addWidget(cmbSearchCriteria, 1);
    grid->addLayout(pattern, 1, 1);
    grid->addWidget(DriveList, 2, 0);
    grid->addLayout(buttons, 2, 1);

    DriveList->addItems(Volumes());
    connect(DriveList, &QComboBox::currentIndexChanged, this, [this] { DriveList_Change(); });
    connect(DirList, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        SetDirPath(item->data(Qt::UserRole).toString());
    });
    connect(FileList, &QListWidget::itemDoubleClicked, this, [this] { btnOK_Click(); });
    connect(cmbSearchCriteria, &QComboBox::editTextChanged, this, [this](const QString& text) { SetPattern(text); });
    connect(btnOK, &ctlKELVA_Btn_09::Click, this, [this] { btnOK_Click(); });
    connect(btnCancel, &ctlKELVA_Btn_09::Click, this, [this] { btnCancel_Click(); });

    Form_Load();
}

void frmFilePath::Form_Load()
{
    common::TranslateForm(this);
    cmbSearchCriteria->addItems({"*.*", "*.ovx", "*.vda", "*.asc", "*.txt"});
    cmbSearchCriteria->setCurrentIndex(0);
    setWindowTitle(qs(common::GetFilePathText(1)));
    lblSuchmuster->setText(qs(common::GetFilePathText(2)));
    btnOK->setCaption(qs(common::GetCommonText(1)));
    btnCancel->setCaption(qs(common::GetCommonText(3)));
}

QString frmFilePath::DriveOf(const QString& folder)
{
    // The longest matching mount point wins. For example, "/media/usb/docs" with volumes "/" and
    // "/media/usb" gives "/media/usb", and "/media/usbx" gives "/".
    const QString path = WithSlash(QDir::cleanPath(folder));
    QString best = QStringLiteral("/");
    for (const QString& root : Volumes())
        if (path.startsWith(WithSlash(root)) && root.size() > best.size())
            best = root;
    return best;
}

bool frmFilePath::SetDirPath(const QString& folder)
{
    const QDir dir(folder);
    // An empty, missing or unreadable folder is refused before anything changes, so m_dirPath and
    // both lists keep their old contents.
    if (folder.isEmpty() || !dir.exists() || !dir.isReadable())
        return false;
    // cleanPath drops "." and ".." parts and any trailing slash, so "/home/a/../b/" is stored as
    // "/home/b".
    m_dirPath = QDir::cleanPath(dir.absolutePath());
    FillDirList();
    FillFileList();
    return true;
}

void frmFilePath::FillDirList()
{
    // The folder's ancestors from the root down, then its sub-folders, indented by depth.
    DirList->clear();
    // For "/home/b" the parts are "home" and "b". The list becomes "/" at depth 0, "home" at depth
    // 1 (2 spaces) and "b" at depth 2 (4 spaces). The sub-folders of b follow at depth 3 (6
    // spaces).
    QStringList parts = m_dirPath.split('/', Qt::SkipEmptyParts);
    QString path = QStringLiteral("/");
    auto add = [this](const QString& text, const QString& target, int depth) {
        auto* item = new QListWidgetItem(QString(depth * 2, ' ') + text, DirList);
        // The full target path is kept in UserRole because the shown text is indented and holds
        // only one name. Activating an item passes this path to SetDirPath.
        item->setData(Qt::UserRole, target);
        return item;
    };
    QListWidgetItem* current = add(QStringLiteral("/"), path, 0);
    for (int i = 0; i < parts.size(); ++i) {
        path = WithSlash(path) + parts[i];
        current = add(parts[i], path, i + 1);
    }
    const QDir dir(m_dirPath);
    // Sub-folders are listed without "." and "..", sorted by name with case ignored.
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        add(sub, WithSlash(m_dirPath) + sub, static_cast<int>(parts.size()) + 1);
    // current is the last ancestor added, which is the folder itself, so the folder is the
    // selected entry.
    DirList->setCurrentItem(current);
}

void frmFilePath::FillFileList()
{
    FileList->clear();
    // Several patterns can be joined with ";", so "*.ovx;*.vda" gives two filters. An empty text
    // or one made only of semicolons shows every file.
    const QStringList patterns = m_pattern.split(';', Qt::SkipEmptyParts);
    QDir dir(m_dirPath);
    dir.setNameFilters(patterns.isEmpty() ? QStringList{"*"} : patterns);
    dir.setFilter(QDir::Files);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    FileList->addItems(dir.entryList());
}

void frmFilePath::SetPattern(const QString& pattern)
{
    m_pattern = pattern.trimmed();
    // Until a folder has been set, the pattern is only stored, and the next SetDirPath uses it.
    if (!m_dirPath.isEmpty())
        FillFileList();
}

void frmFilePath::DriveList_Change()
{
    const QString root = DriveList->currentText();
    // GetPath sets m_settingDrive while it changes the selection itself, and this guard keeps that
    // change from navigating.
    if (m_settingDrive)
        return;
    if (SetDirPath(root))
        return;
    // A volume that cannot be read gives a beep and a message, and the dialog then moves back to
    // "/".
    QApplication::beep();
    platform::messageBox("No Disk found !", platform::vbExclamation, platform::programVersion().name);
    DriveList->setCurrentText(QStringLiteral("/"));
    SetDirPath(QStringLiteral("/"));
}

void frmFilePath::GetPath(const std::string& startFolder, std::string& resultFolder, bool& confirmed)
{
    // A start folder that cannot be read is reported through the error log and message. The dialog
    // then opens at the program folder instead.
    if (!SetDirPath(qs(startFolder))) {
        common::ErrorMsg(true, "frmFilePath", "GetPath",
                         {76, "Ovalix", "Pfad nicht gefunden: " + startFolder});
        SetDirPath(qs(platform::programFolder()));
        // m_dirPath is still empty only when no folder has ever been set on this dialog, so "/" is
        // the last fallback.
        if (m_dirPath.isEmpty())
            SetDirPath(QStringLiteral("/"));
    }
    // Showing the folder's volume leaves the folder list at the start folder.
    m_settingDrive = true;
    DriveList->setCurrentText(DriveOf(m_dirPath));
    m_settingDrive = false;

    // The flag is reset before exec, so closing the window without OK or Cancel counts as not
    // confirmed.
    m_confirmed = false;
    exec();
    if (m_confirmed)
        resultFolder = m_chosenFolder;
    confirmed = m_confirmed;
}

void frmFilePath::btnOK_Click()
{
    m_confirmed = true;
    // The result always ends in exactly one "/": "/home/b" becomes "/home/b/", and "/" stays "/".
    m_chosenFolder = WithSlash(m_dirPath).toStdString();
    accept();
}

void frmFilePath::btnCancel_Click()
{
    // Cancel clears the flag, and GetPath then leaves resultFolder unchanged.
    m_confirmed = false;
    reject();
}

} // namespace app
