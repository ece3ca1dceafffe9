#include "platform/qt/modal_qt.h"

#include "platform/qt/font_dialog.h"
#include "platform/qt/paper_size_qt.h"
#include "platform/os/text_encoding.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPageLayout>
#include <QPageRanges>
#include <QPageSetupDialog>
#include <QLineEdit>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

namespace platform {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }

CustomBoxPresenter g_customBoxPresenter = nullptr;

QWidget* parentWindow() { return QApplication::activeWindow(); }

QString titleOr(const std::string& title)
{
    return title.empty() ? QCoreApplication::applicationName() : q(title);
}

// A short message makes a narrow box, and the window manager cuts its title
// off: the box is made as wide as the title with its bar's icon and buttons,
// measured in a larger bold face as title bars use.
constexpr int kTitleBarControls = 160;

int titleBarWidth(const QWidget& window)
{
    QFont font = window.font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.25);
    return QFontMetrics(font).horizontalAdvance(window.windowTitle()) + kTitleBarControls;
}

void keepTitleVisible(QMessageBox& box)
{
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(titleBarWidth(box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

struct ButtonMap {
    int answer;
    QMessageBox::StandardButton button;
};
constexpr ButtonMap kButtonMap[] = {
    {vbOK, QMessageBox::Ok},       {vbCancel, QMessageBox::Cancel}, {vbAbort, QMessageBox::Abort},
    {vbRetry, QMessageBox::Retry}, {vbIgnore, QMessageBox::Ignore}, {vbYes, QMessageBox::Yes},
    {vbNo, QMessageBox::No},
};

FileDialogResult runFileDialog(const FileDialogRequest& r, bool save)
{
    QFileDialog dialog(parentWindow(), q(r.title), q(r.initialFolder));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(!save && (r.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (save && !(r.flags & OFN_OVERWRITEPROMPT))
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    QStringList filters = qtNameFilters(r.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        if (r.filterIndex >= 1 && r.filterIndex <= filters.size())
            dialog.selectNameFilter(filters[r.filterIndex - 1]);
    }
    if (!r.defaultExt.empty())
        dialog.setDefaultSuffix(q(r.defaultExt));
    if (!r.fileName.empty())
        dialog.selectFile(q(r.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {true, {}, r.filterIndex};
    int index = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return {false, dialog.selectedFiles().front().toStdString(), index > 0 ? index : r.filterIndex};
}

// Qt builds a printer's properties (paper among them) from the printer's own
// defaults, and only when the user opens them or on OK; on OK it then puts
// the printer's default paper in place of the one the dialog was given. A
// paper the user had no chance to change is put back.
class PaperKeepingPrintDialog : public QPrintDialog {
public:
    PaperKeepingPrintDialog(QPrinter* printer, QWidget* parent, bool paperGiven)
        : QPrintDialog(printer, parent), m_paperGiven(paperGiven)
    {
        // Qt checks the output file when Print is pressed, by opening it for
        // writing: on a FIFO that waits for a reader for good. Our check
        // goes first; Qt's own follows when the file is one.
        if (auto* buttons = findChild<QDialogButtonBox*>();
            buttons && disconnect(buttons, SIGNAL(accepted()), this, SLOT(_q_checkFields())))
            connect(buttons, &QDialogButtonBox::accepted, this, [this] {
                if (outputFileIsUsable())
                    QMetaObject::invokeMethod(this, "_q_checkFields");
            });
    }
    void accept() override
    {
        if (!pageTextIsReadable() || !outputFileIsUsable())
            return;
        if (!m_paperGiven) {
            QPrintDialog::accept();
            return;
        }
        const bool propertiesOpened = findChild<QComboBox*>(QStringLiteral("pageSizeCombo")) != nullptr;
        const bool samePrinter = chosenPrinter() == m_shownPrinter;
        const QPageSize given = printer()->pageLayout().pageSize();
        QPrintDialog::accept();
        if (!propertiesOpened && samePrinter && printer()->pageLayout().pageSize().id() != given.id())
            printer()->setPageSize(given);
    }

    // Qt's dialog shows its page choices (range, list, page set, reverse
    // order) whatever its options say; a caller that names no pages (a
    // printer set-up) would ignore them, so they are not offered.
    void offerNoPageChoices() { m_noPageChoices = true; }

protected:
    void showEvent(QShowEvent* event) override
    {
        QPrintDialog::showEvent(event);
        m_shownPrinter = chosenPrinter();
        if (m_noPageChoices)
            for (const char* name : {"gbPrintRange", "reverse"})
                if (auto* choice = findChild<QWidget*>(QLatin1String(name)))
                    choice->hide();
    }

private:
    // Qt's dialog reads "Seiten:" on OK (as QPageRanges::fromString does),
    // and where it cannot read the text it keeps the range the printer held
    // when it opened (the caller's range, or all pages): pages the user never
    // typed. Such a text is refused with a message naming it, and the dialog
    // stays open for a correction.
    bool pageTextIsReadable()
    {
        const auto* chosen = findChild<QAbstractButton*>(QStringLiteral("pagesRadioButton"));
        const auto* pages = findChild<QLineEdit*>(QStringLiteral("pagesLineEdit"));
        if (!chosen || !pages || !chosen->isChecked() || !QPageRanges::fromString(pages->text()).isEmpty())
            return true;
        QMessageBox box(QMessageBox::Warning, windowTitle(), pageTextRefusal(pages->text()), QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return false;
    }
    // False, with a message, when "print to file" names something that is no
    // regular file (a FIFO, a device, a folder): the dialog stays open.
    bool outputFileIsUsable()
    {
        const auto* file = findChild<QLineEdit*>(QStringLiteral("filename"));
        if (!file || !file->isEnabled())
            return true;
        const QString path = file->text();
        const QFileInfo info(path);
        if (path.isEmpty() || !info.exists() || info.isFile())
            return true;
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("%1 ist keine gewöhnliche Datei.\nBitte wählen Sie einen anderen "
                                            "Dateinamen.")
                                 .arg(path));
        return false;
    }
    QString chosenPrinter() const
    {
        const auto* printers = findChild<QComboBox*>(QStringLiteral("printers"));
        return printers ? printers->currentText() : QString();
    }
    bool m_paperGiven;
    bool m_noPageChoices = false;
    QString m_shownPrinter;
};

// The page list of the settings, else their range; empty for all pages.
QPageRanges pageRangesOf(const PrinterSettings& settings)
{
    QPageRanges ranges;
    for (const PageRange& range : settings.pageList)
        if (range.first > 0 && range.last >= range.first)
            ranges.addRange(range.first, range.last);
    if (ranges.isEmpty() && settings.fromPage > 0 && settings.toPage >= settings.fromPage)
        ranges.addRange(settings.fromPage, settings.toPage);
    return ranges;
}

// Qt's print dialog hands its page set (odd or even pages) to the printer
// only as the CUPS option "page-set", in its CUPS options property. CUPS
// would apply it within each job, and ours hold one page each: the set is
// ours to apply, by page number.
constexpr auto kCupsOptionsProperty = QPrintEngine::PrintEnginePropertyKey(0xfe00);

PageSet cupsPageSet(QPrinter& printer)
{
    const QStringList options = printer.printEngine()->property(kCupsOptionsProperty).toStringList();
    for (qsizetype i = 0; i + 1 < options.size(); i += 2)
        if (options[i] == QLatin1String("page-set")) {
            if (options[i + 1] == QLatin1String("odd"))
                return PageSet::Odd;
            if (options[i + 1] == QLatin1String("even"))
                return PageSet::Even;
        }
    return PageSet::All;
}

// The set the user chose. For a range or list that begins on an even page
// the dialog writes the other one, counting as CUPS does from the job's
// first page; the pages keep their own numbers here, so that swap is undone.
PageSet pageSetOf(const QPrintDialog& dialog, QPrinter& printer)
{
    const PageSet written = cupsPageSet(printer);
    const bool countedFromAnEvenPage = dialog.testOption(QAbstractPrintDialog::PrintPageRange) &&
                                       printer.printRange() == QPrinter::PageRange && printer.fromPage() % 2 == 0;
    if (!countedFromAnEvenPage || written == PageSet::All)
        return written;
    return written == PageSet::Odd ? PageSet::Even : PageSet::Odd;
}

} // namespace

QMessageBox::StandardButton qtButton(int answer)
{
    for (const ButtonMap& m : kButtonMap)
        if (m.answer == answer)
            return m.button;
    return QMessageBox::NoButton;
}

int answerOfQtButton(QMessageBox::StandardButton button)
{
    for (const ButtonMap& m : kButtonMap)
        if (m.button == button)
            return m.answer;
    return 0;
}

QMessageBox::StandardButtons qtButtons(int style)
{
    QMessageBox::StandardButtons buttons;
    for (int answer : messageBoxButtons(style))
        buttons |= qtButton(answer);
    return buttons;
}

QMessageBox::Icon qtIcon(int style)
{
    switch (messageBoxIcon(style)) {
    case MsgBoxIcon::Critical: return QMessageBox::Critical;
    case MsgBoxIcon::Question: return QMessageBox::Question;
    case MsgBoxIcon::Exclamation: return QMessageBox::Warning;
    case MsgBoxIcon::Information: return QMessageBox::Information;
    case MsgBoxIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QStringList qtNameFilters(const std::string& windowsFilter)
{
    QStringList parts = q(windowsFilter).split(QLatin1Char('|'));
    QStringList filters;
    if (windowsFilter.empty())
        return filters;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        const QString raw = (i + 1 < parts.size() ? parts[i + 1] : QStringLiteral("*")).trimmed();
        QString patterns = raw.split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' ')).trimmed();
        if (patterns.isEmpty())
            patterns = QStringLiteral("*");
        // Windows filters often repeat the patterns in the description; Qt would
        // show them twice, so the description's own copy gives way to Qt's form.
        const QString rawSuffix = QStringLiteral("(") + raw + QLatin1Char(')');
        if (!raw.isEmpty() && description.endsWith(rawSuffix))
            description = description.chopped(rawSuffix.size()).trimmed();
        filters << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters;
}

QFont qtFont(const FontSpec& spec)
{
    QFont font(q(spec.faceName));
    if (spec.size > 0)
        font.setPointSizeF(spec.size);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeOut);
    return font;
}

FontSpec fontSpec(const QFont& font, std::uint32_t color)
{
    FontSpec spec;
    spec.faceName = font.family().toStdString();
    spec.size = font.pointSizeF();
    spec.bold = font.bold();
    spec.italic = font.italic();
    spec.underline = font.underline();
    spec.strikeOut = font.strikeOut();
    spec.color = color;
    return spec;
}

int QtModalHandler::messageBox(const MessageBoxRequest& r)
{
    QMessageBox box(qtIcon(r.style), titleOr(r.title), q(r.text), qtButtons(r.style), parentWindow());
    // Messages quote file names and file contents: never markup.
    box.setTextFormat(Qt::PlainText);
    keepTitleVisible(box);
    box.setDefaultButton(qtButton(messageBoxDefault(r.style)));
    if (int escape = messageBoxEscape(r.style))
        box.setEscapeButton(qtButton(escape));
    box.exec();
    int answer = answerOfQtButton(box.standardButton(box.clickedButton()));
    return answer ? answer : messageBoxDefault(r.style);
}

InputBoxResult QtModalHandler::inputBox(const InputBoxRequest& r)
{
    QInputDialog dialog(parentWindow());
    dialog.setWindowTitle(titleOr(r.title));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setLabelText(q(r.prompt));
    dialog.setTextValue(q(r.defaultText));
    for (QLabel* label : dialog.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return {false, dialog.textValue().toStdString()};
}

FileDialogResult QtModalHandler::openFile(const FileDialogRequest& r) { return runFileDialog(r, false); }

FileDialogResult QtModalHandler::saveFile(const FileDialogRequest& r) { return runFileDialog(r, true); }

ColorResult QtModalHandler::chooseColor(const ColorRequest& r)
{
    QColor color = QColorDialog::getColor(qtColor(r.color), parentWindow());
    if (!color.isValid())
        return {true, r.color};
    return {false, colorRef(color)};
}

FontResult QtModalHandler::chooseFont(const FontRequest& r)
{
    FontColorDialog dialog(r.font, parentWindow());
    if (dialog.exec() != QDialog::Accepted)
        return {true, r.font};
    return {false, dialog.Font()};
}

QPageSize qtPageSize(int paperSize)
{
    const QPageSize::PageSizeId id = QPageSize::id(paperSize);
    return paperSize > 0 && id != QPageSize::Custom ? QPageSize(id) : QPageSize();
}

int paperSizeCode(const QPageSize& size) { return size.isValid() ? size.windowsId() : 0; }

QString pageTextRefusal(const QString& typed)
{
    const QString how = QStringLiteral("Bitte geben Sie Seiten ab 1 an, Bereiche von der kleineren zur größeren Seite, "
                                       "durch Kommas getrennt, z. B. \"1-3,5\".");
    if (typed.trimmed().isEmpty())
        return QStringLiteral("Es ist keine Seite angegeben.\n") + how;
    // A pasted page of text is quoted as its excerpt, not whole.
    return QStringLiteral("Die Seitenangabe \"%1\" kann nicht gelesen werden.\n")
               .arg(QString::fromStdString(platform::excerpt(typed.toStdString()))) +
           how;
}

PrinterResult QtModalHandler::choosePrinter(const PrinterRequest& r)
{
    QPrinter printer;
    const PrinterSettings& in = r.settings;
    if (!in.printerName.empty())
        printer.setPrinterName(q(in.printerName));
    printer.setCopyCount(std::max(1, in.copies));
    printer.setCollateCopies(in.collate);
    printer.setPageOrientation(in.orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                            : QPageLayout::Portrait);
    if (r.flags & PD_PRINTSETUP) {
        QPageSetupDialog setup(&printer, parentWindow());
        if (setup.exec() != QDialog::Accepted)
            return {true, in};
        PrinterSettings out = in;
        out.printerName = printer.printerName().toStdString();
        out.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? PageOrientation::Landscape
                                                                                      : PageOrientation::Portrait;
        return {false, out};
    }
    if (const QPageSize paper = qtPageSize(in.paperSize); paper.isValid())
        printer.setPageSize(paper);
    else if (const QPageSize own = QPrinterInfo::printerInfo(printer.printerName()).defaultPageSize(); own.isValid())
        printer.setPageSize(own); // Qt would start on the locale's paper
    if (in.duplex > 0)
        printer.setDuplex(DuplexFromCode(in.duplex));
    // A suggested file makes the dialog start on its PDF output with that name.
    if (!in.outputFileName.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(q(in.outputFileName));
    }
    PaperKeepingPrintDialog dialog(&printer, parentWindow(), qtPageSize(in.paperSize).isValid());
    QAbstractPrintDialog::PrintDialogOptions options = dialog.options();
    if (r.flags & PD_NOSELECTION)
        options &= ~QAbstractPrintDialog::PrintSelection;
    if (r.flags & PD_HIDEPRINTTOFILE)
        options &= ~QAbstractPrintDialog::PrintToFile;
    if (r.maxPage > 0) {
        options |= QAbstractPrintDialog::PrintPageRange;
        const int minPage = std::max(1, r.minPage);
        dialog.setMinMax(minPage, r.maxPage);
        if (QPageRanges given = pageRangesOf(in); !given.isEmpty()) {
            printer.setPageRanges(given);
            dialog.setPrintRange(QAbstractPrintDialog::PageRange);
        } else if (minPage <= r.maxPage) {
            // Qt's dialog refuses any text in its "Pages" field while the
            // printer holds no page range (it checks the printer's ranges, not
            // the text): all pages as a range lets the field work, and the
            // dialog still opens on all pages.
            printer.setFromTo(minPage, r.maxPage);
        }
    }
    printer.setPageOrder(in.reverse ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
    dialog.setOptions(options);
    if (r.maxPage <= 0)
        dialog.offerNoPageChoices();
    if (dialog.exec() != QDialog::Accepted)
        return {true, in};
    PrinterSettings out;
    out.printerName = printer.printerName().toStdString();
    out.copies = printer.copyCount();
    out.collate = printer.collateCopies();
    if (dialog.printRange() == QAbstractPrintDialog::PageRange) {
        out.fromPage = printer.fromPage();
        out.toPage = printer.toPage();
        for (const QPageRanges::Range& range : printer.pageRanges().toRangeList())
            out.pageList.push_back({range.from, range.to});
    }
    out.reverse = printer.pageOrder() == QPrinter::LastPageFirst;
    out.pageSet = pageSetOf(dialog, printer);
    out.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? PageOrientation::Landscape
                                                                                  : PageOrientation::Portrait;
    if (printer.outputFormat() == QPrinter::PdfFormat)
        out.outputFileName = printer.outputFileName().toStdString();
    out.paperSize = paperSizeCode(printer.pageLayout().pageSize());
    out.duplex = DuplexCode(printer.duplex());
    return {false, out};
}

FolderResult QtModalHandler::chooseFolder(const FolderRequest& r)
{
    QString folder = QFileDialog::getExistingDirectory(parentWindow(), q(r.title), q(r.initialFolder));
    if (folder.isEmpty())
        return {};
    return {false, folder.toStdString()};
}

CustomBoxResult QtModalHandler::customBox(const CustomBoxRequest& r)
{
    if (g_customBoxPresenter)
        return g_customBoxPresenter(r);
    QMessageBox box(QMessageBox::NoIcon, titleOr(r.title), q(r.text), QMessageBox::NoButton, parentWindow());
    box.setTextFormat(Qt::PlainText);
    QAbstractButton* buttons[4] = {};
    for (int i = 0; i < 4; ++i)
        if (customBoxShows(r, i + 1))
            buttons[i] = box.addButton(q(r.captions[i]), QMessageBox::ActionRole);
    if (r.defaultIndex >= 1 && r.defaultIndex <= 4 && buttons[r.defaultIndex - 1])
        box.setDefaultButton(qobject_cast<QPushButton*>(buttons[r.defaultIndex - 1]));
    if (r.cancelIndex >= 1 && r.cancelIndex <= 4 && buttons[r.cancelIndex - 1])
        box.setEscapeButton(buttons[r.cancelIndex - 1]);
    box.exec();
    for (int i = 0; i < 4; ++i)
        if (buttons[i] && box.clickedButton() == buttons[i])
            return {i + 1, r.defaultText};
    return {customBoxClosing(r), r.defaultText};
}

void setCustomBoxPresenter(CustomBoxPresenter presenter) { g_customBoxPresenter = presenter; }

CustomBoxPresenter customBoxPresenter() { return g_customBoxPresenter; }

void installQtModalHandler()
{
    static QtModalHandler handler;
    installModalHandler(&handler);
}

} // namespace platform
