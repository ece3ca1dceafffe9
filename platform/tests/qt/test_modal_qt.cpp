#include "platform/qt/modal_qt.h"
#include "platform/qt/plain_text.h"
#include "platform/qt/font_dialog.h"
#include "platform/testing/modal_windows.h"
#include "platform/testing/print_dialog_pages.h"
#include "platform/testing/test_queue.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QTest>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <ostream>
#include <thread>

#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>
#include <gtest/gtest.h>

using namespace platform;

using kelva_test::onNextModal;

namespace platform {
// A failed check names the set, not its bytes.
void PrintTo(PageSet set, std::ostream* out)
{
    *out << (set == PageSet::Odd ? "odd pages" : set == PageSet::Even ? "even pages" : "all pages");
}
} // namespace platform

namespace {
// Installs the Qt handler for one test and removes it afterwards.
struct QtHandlerScope {
    QtModalHandler handler;
    ModalHandler* previous = installModalHandler(&handler);
    ~QtHandlerScope() { installModalHandler(previous); }
};
} // namespace

TEST(ModalQt, StyleGivesTheButtonsAndIcon)
{
    struct Case {
        int style;
        QMessageBox::StandardButtons buttons;
        QMessageBox::Icon icon;
    } cases[] = {
        {vbOKOnly, QMessageBox::Ok, QMessageBox::NoIcon},
        {vbOKCancel | vbInformation, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Information},
        {vbAbortRetryIgnore | vbCritical, QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore,
         QMessageBox::Critical},
        {vbYesNoCancel | vbQuestion, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Question},
        {vbYesNo | vbExclamation, QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning},
        {vbRetryCancel, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::NoIcon},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qtButtons(c.style), c.buttons) << c.style;
        EXPECT_EQ(qtIcon(c.style), c.icon) << c.style;
    }
    for (int answer = vbOK; answer <= vbNo; ++answer)
        EXPECT_EQ(answerOfQtButton(qtButton(answer)), answer);
    EXPECT_EQ(answerOfQtButton(QMessageBox::Help), 0);
}

TEST(ModalQt, WindowsFiltersBecomeQtNameFilters)
{
    EXPECT_EQ(qtNameFilters("Text|*.txt|All|*.*"), (QStringList{"Text (*.txt)", "All (*.*)"}));
    EXPECT_EQ(qtNameFilters("Messungen (*.ovx;*.csv)|*.ovx;*.csv"),
              (QStringList{"Messungen (*.ovx *.csv)"}));
    EXPECT_EQ(qtNameFilters("EMF Dateien (*.emf)|*.emf"), (QStringList{"EMF Dateien (*.emf)"}));
    EXPECT_EQ(qtNameFilters("Sheetsmith Dateien    *.slz|*.slz"), (QStringList{"Sheetsmith Dateien    *.slz (*.slz)"}));
    EXPECT_EQ(qtNameFilters("Nur Text"), (QStringList{"Nur Text (*)"}));
    EXPECT_TRUE(qtNameFilters("").isEmpty());
}

TEST(ModalQt, ColoursAndFontsConvert)
{
    EXPECT_EQ(qtColor(0x00336699), QColor(0x99, 0x66, 0x33)); // COLORREF is blue-green-red
    EXPECT_EQ(colorRef(QColor(0x99, 0x66, 0x33)), 0x00336699u);
    FontSpec spec{"Liberation Sans", 12.5, true, true, true, true, 0xFF};
    FontSpec back = fontSpec(qtFont(spec), spec.color);
    EXPECT_EQ(back, spec);
}

TEST(ModalQt, PaperCodesAreQtsWindowsNumbering)
{
    const std::pair<int, QPageSize::PageSizeId> cases[] = {
        {1, QPageSize::Letter}, {8, QPageSize::A3},     {9, QPageSize::A4},
        {11, QPageSize::A5},    {12, QPageSize::JisB4}, {13, QPageSize::JisB5},
    };
    for (auto [code, id] : cases) {
        EXPECT_EQ(qtPageSize(code).id(), id) << code;
        EXPECT_EQ(paperSizeCode(QPageSize(id)), code) << code;
    }
    EXPECT_FALSE(qtPageSize(0).isValid()) << "the printer's own paper";
    EXPECT_FALSE(qtPageSize(9999).isValid());
    EXPECT_EQ(paperSizeCode(QPageSize(QSizeF(123, 77), QPageSize::Millimeter)), 256);
}

TEST(ModalQt, PrinterDialogStartsOnTheGivenPaperAndReturnsIt)
{
    QtHandlerScope scope;
    QPageSize seenPaper;
    QPageSize acceptedPaper;
    onNextModal<QPrintDialog>([&](QPrintDialog& dialog) {
        seenPaper = dialog.printer()->pageLayout().pageSize();
        dialog.accept();
        acceptedPaper = dialog.printer()->pageLayout().pageSize();
    });
    PrinterRequest request;
    request.settings.paperSize = 8;
    const PrinterResult r = printerDialog(request);
    EXPECT_EQ(seenPaper.id(), QPageSize::A3);
    ASSERT_FALSE(r.cancelled);
    // Also on a CUPS printer, whose properties Qt would start on its own
    // default paper: the user did not open them, so the paper stays.
    EXPECT_EQ(acceptedPaper.id(), QPageSize::A3);
    EXPECT_EQ(r.settings.paperSize, 8);
    // Duplex depends on the machine's printer (a PDF file has none); the
    // answer carries a valid code in any case.
    EXPECT_GE(r.settings.duplex, 1);
    EXPECT_LE(r.settings.duplex, 3);
}

// The copies and their collation ("Sortieren") chosen in the dialog come
// back; the dialog opens on the copies and the collation it is given.
TEST(ModalQt, PrinterDialogReturnsTheCopiesAndTheCollationChosen)
{
    QtHandlerScope scope;
    for (const bool given : {false, true}) {
        SCOPED_TRACE(given ? "given collated" : "given not collated");
        int shownCopies = 0;
        bool shownCollated = !given;
        onNextModal<QPrintDialog>([&](QPrintDialog& dialog) {
            auto* copies = dialog.findChild<QSpinBox*>(QStringLiteral("copies"));
            auto* collate = dialog.findChild<QCheckBox*>(QStringLiteral("collate"));
            auto* buttons = dialog.findChild<QDialogButtonBox*>();
            ASSERT_TRUE(copies && collate && buttons && buttons->button(QDialogButtonBox::Ok));
            shownCopies = copies->value();
            shownCollated = collate->isChecked();
            copies->selectAll();
            QTest::keyClicks(copies, QStringLiteral("3"));
            QTest::mouseClick(collate, Qt::LeftButton);
            buttons->button(QDialogButtonBox::Ok)->click();
        });
        PrinterRequest request;
        request.settings.copies = 2;
        request.settings.collate = given;
        const PrinterResult r = printerDialog(request);
        ASSERT_FALSE(r.cancelled);
        EXPECT_EQ(shownCopies, 2);
        EXPECT_EQ(shownCollated, given);
        EXPECT_EQ(r.settings.copies, 3);
        EXPECT_EQ(r.settings.collate, !given) << "the box was clicked";
    }
}

namespace {
// Closes every message box that shows while it lives (one that Qt's print
// dialog opens from its OK button), keeping their texts.
class MessageBoxCloser {
public:
    MessageBoxCloser()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
                    texts.push_back(box->text().toStdString());
                    box->close();
                }
        });
        m_timer.start(20);
    }
    std::vector<std::string> texts;

private:
    QTimer m_timer;
};

// Presses the dialog's OK button as the user does.
void pressPrint(QPrintDialog& dialog)
{
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_TRUE(buttons && buttons->button(QDialogButtonBox::Ok));
    buttons->button(QDialogButtonBox::Ok)->click();
}
} // namespace

// "Seiten: 1,3" in a dialog that opened on all pages: the dialog takes the
// list (Qt's own dialog refuses its "Pages" field unless the printer holds a
// page range) and hands back pages 1 and 3, not the range 1 to 3.
TEST(ModalQt, PrinterDialogReturnsThePageListTyped)
{
    QtHandlerScope scope;
    struct Case {
        QString typed;
        std::vector<PageRange> list;
        int from, to;
    };
    const Case cases[] = {
        {QStringLiteral("1,3"), {{1, 1}, {3, 3}}, 1, 3},
        {QStringLiteral("2-3,5"), {{2, 3}, {5, 5}}, 2, 5},
        {QStringLiteral("4"), {{4, 4}}, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        MessageBoxCloser boxes;
        QAbstractPrintDialog::PrintRange opened = QAbstractPrintDialog::PageRange;
        onNextModal<QPrintDialog>([&](QPrintDialog& dialog) {
            opened = dialog.printRange();
            auto* pages = dialog.findChild<QAbstractButton*>(QStringLiteral("pagesRadioButton"));
            auto* list = dialog.findChild<QLineEdit*>(QStringLiteral("pagesLineEdit"));
            ASSERT_TRUE(pages && list);
            pages->click();
            ASSERT_TRUE(list->isEnabled());
            QTest::keyClicks(list, c.typed);
            pressPrint(dialog);
        });
        PrinterRequest request;
        request.maxPage = 5;
        const PrinterResult r = printerDialog(request);
        EXPECT_EQ(opened, QAbstractPrintDialog::AllPages) << "the dialog opens on all pages";
        EXPECT_EQ(boxes.texts, std::vector<std::string>{}) << "the list is taken without a message";
        ASSERT_FALSE(r.cancelled);
        EXPECT_EQ(r.settings.pageList, c.list);
        EXPECT_EQ(r.settings.fromPage, c.from);
        EXPECT_EQ(r.settings.toPage, c.to);
    }
}

// A text in "Seiten:" the dialog cannot read is refused with a message naming
// it, and the dialog stays open: Qt's own dialog would keep the range the
// printer held (the caller's, or all pages) and print pages nobody typed.
// Corrected, the dialog hands back the pages typed; a text it reads is taken
// as before, without a message, wherever the dialog opened.
TEST(ModalQt, PrinterDialogRefusesAPageTextItCannotRead)
{
    QtHandlerScope scope;
    struct Case {
        QString typed;
        int shown;                   // the range the dialog opens on (0: all pages)
        std::vector<PageRange> list; // handed back for a text read; empty: refused
    };
    const Case cases[] = {
        {QStringLiteral("5-3"), 3, {}},
        {QStringLiteral("4-"), 3, {}},
        {QStringLiteral("0"), 3, {}},
        {QStringLiteral("2-3-4"), 3, {}},
        {QStringLiteral("2,,3"), 3, {}},
        {QStringLiteral("2-1"), 1, {}},
        {QStringLiteral("5-3"), 0, {}},
        {QStringLiteral("2,"), 0, {}},
        {QStringLiteral("a"), 0, {}},
        {QString(), 3, {}},
        {QString(300, QLatin1Char('1')) + QStringLiteral("-"), 3, {}},
        {QStringLiteral("2-5"), 3, {{2, 5}}},
        {QStringLiteral("1,3"), 3, {{1, 1}, {3, 3}}},
        {QStringLiteral("2, 4"), 3, {{2, 2}, {4, 4}}},
        {QStringLiteral("3,1"), 0, {{1, 1}, {3, 3}}},
        {QStringLiteral("9"), 0, {{9, 9}}}, // read; the caller refuses pages it has not
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.typed.toStdString() + "\" opened on " + std::to_string(c.shown));
        const bool refused = c.list.empty();
        MessageBoxCloser boxes;
        std::vector<std::string> told;
        bool stayedOpen = false;
        onNextModal<QPrintDialog>([&](QPrintDialog& dialog) {
            kelva_test::TypePageList(dialog, c.typed);
            pressPrint(dialog);
            told = boxes.texts;
            stayedOpen = dialog.isVisible();
            if (stayedOpen) {
                kelva_test::TypePageList(dialog, QStringLiteral("2"));
                pressPrint(dialog);
            }
        });
        PrinterRequest request;
        request.maxPage = 5;
        if (c.shown > 0) {
            request.flags |= PD_PAGENUMS;
            request.settings.fromPage = c.shown;
            request.settings.toPage = c.shown;
        }
        const PrinterResult r = printerDialog(request);
        ASSERT_FALSE(r.cancelled);
        if (refused) {
            ASSERT_EQ(told.size(), 1u) << "one message";
            EXPECT_EQ(told[0], pageTextRefusal(c.typed).toStdString());
            if (c.typed.size() > 40) {
                EXPECT_NE(told[0].find("\"" + std::string(40, '1') + "…\""), std::string::npos) << told[0];
                EXPECT_EQ(told[0].find(std::string(41, '1')), std::string::npos) << "quoted as an excerpt";
            } else if (!c.typed.isEmpty()) {
                EXPECT_NE(told[0].find("\"" + c.typed.toStdString() + "\""), std::string::npos) << told[0];
            }
            EXPECT_TRUE(stayedOpen);
            EXPECT_EQ(r.settings.pageList, (std::vector<PageRange>{{2, 2}})) << "the pages of the correction";
        } else {
            EXPECT_EQ(told, std::vector<std::string>{});
            EXPECT_FALSE(stayedOpen);
            EXPECT_EQ(r.settings.pageList, c.list);
        }
        EXPECT_EQ(boxes.texts, told) << "no message after the correction";
    }
}

// Accepted as it opened, the dialog hands back all pages, in order, every page.
TEST(ModalQt, PrinterDialogAcceptedAsOpenedChoosesAllPages)
{
    QtHandlerScope scope;
    onNextModal<QPrintDialog>([&](QPrintDialog& dialog) { pressPrint(dialog); });
    PrinterRequest request;
    request.maxPage = 5;
    const PrinterResult r = printerDialog(request);
    ASSERT_FALSE(r.cancelled);
    EXPECT_EQ(r.settings.fromPage, 0);
    EXPECT_EQ(r.settings.toPage, 0);
    EXPECT_EQ(r.settings.pageList, std::vector<PageRange>{});
    EXPECT_EQ(r.settings.pageSet, PageSet::All);
    EXPECT_FALSE(r.settings.reverse);
}

// On a CUPS queue the dialog offers the page set ("Seiten-Satz") and the
// reverse order ("Umgekehrt"): both come back with the copies and their
// collation.
TEST(ModalQt, PrinterDialogReturnsThePageSetAndTheOrderOnAQueue)
{
    if (const std::string why = kelva_test::TestQueueUnavailable(); !why.empty())
        GTEST_SKIP() << why;
    QtHandlerScope scope;
    struct Case {
        int setIndex; // in the dialog's list: all, odd, even pages
        bool reverse;
        PageSet set;
    };
    const Case cases[] = {{1, true, PageSet::Odd}, {2, false, PageSet::Even}, {0, true, PageSet::All}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setIndex);
        MessageBoxCloser boxes;
        bool setOffered = false;
        onNextModal<QPrintDialog>([&](QPrintDialog& dialog) {
            auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
            auto* set = dialog.findChild<QComboBox*>(QStringLiteral("pageSetCombo"));
            auto* reverse = dialog.findChild<QCheckBox*>(QStringLiteral("reverse"));
            auto* copies = dialog.findChild<QSpinBox*>(QStringLiteral("copies"));
            ASSERT_TRUE(printers && set && reverse && copies);
            printers->setCurrentIndex(printers->findText(QString::fromLatin1(kelva_test::kTestQueue)));
            setOffered = set->isEnabled() && set->count() == 3;
            set->setCurrentIndex(c.setIndex);
            reverse->setChecked(c.reverse);
            copies->setValue(2);
            pressPrint(dialog);
        });
        PrinterRequest request;
        request.maxPage = 5;
        const PrinterResult r = printerDialog(request);
        EXPECT_TRUE(setOffered);
        ASSERT_FALSE(r.cancelled);
        EXPECT_EQ(r.settings.printerName, kelva_test::kTestQueue);
        EXPECT_EQ(r.settings.pageSet, c.set);
        EXPECT_EQ(r.settings.reverse, c.reverse);
        EXPECT_EQ(r.settings.copies, 2);
        EXPECT_TRUE(r.settings.collate);
    }
}

// Odd or even pages are those the user chose, whichever page the range or
// list begins on: Qt's dialog hands CUPS the other set when the first page is
// even (CUPS would count from it), and the pages keep their own numbers here.
TEST(ModalQt, PrinterDialogReturnsThePageSetChosenWhateverTheFirstPage)
{
    if (const std::string why = kelva_test::TestQueueUnavailable(); !why.empty())
        GTEST_SKIP() << why;
    QtHandlerScope scope;
    enum { All, Odd, Even };
    struct Case {
        const char* what;
        kelva_test::PrintDialogPages pages;
        std::vector<PageRange> list;
        PageSet set;
    };
    const Case cases[] = {
        {"Seiten: 2-5, even", {QStringLiteral("2-5"), 0, 0, Even, false}, {{2, 5}}, PageSet::Even},
        {"Seiten von 2 bis 5, odd", {{}, 2, 5, Odd, false}, {{2, 5}}, PageSet::Odd},
        {"Seiten von 2 bis 5, even", {{}, 2, 5, Even, false}, {{2, 5}}, PageSet::Even},
        {"Seiten: 2-5, even, reversed", {QStringLiteral("2-5"), 0, 0, Even, true}, {{2, 5}}, PageSet::Even},
        {"Seiten: 2,4,6, even", {QStringLiteral("2,4,6"), 0, 0, Even, false}, {{2, 2}, {4, 4}, {6, 6}},
         PageSet::Even},
        {"Seiten: 2,3,5, odd", {QStringLiteral("2,3,5"), 0, 0, Odd, false}, {{2, 3}, {5, 5}}, PageSet::Odd},
        {"Seiten: 2, even", {QStringLiteral("2"), 0, 0, Even, false}, {{2, 2}}, PageSet::Even},
        {"Seiten: 4-6, all", {QStringLiteral("4-6"), 0, 0, All, false}, {{4, 6}}, PageSet::All},
        {"Seiten: 1-4, even", {QStringLiteral("1-4"), 0, 0, Even, false}, {{1, 4}}, PageSet::Even},
        {"Seiten von 1 bis 5, odd, reversed", {{}, 1, 5, Odd, true}, {{1, 5}}, PageSet::Odd},
        {"Seiten: 1,3, odd", {QStringLiteral("1,3"), 0, 0, Odd, false}, {{1, 1}, {3, 3}}, PageSet::Odd},
        {"Seiten: 3-5, even", {QStringLiteral("3-5"), 0, 0, Even, false}, {{3, 5}}, PageSet::Even},
        {"all pages, even", {{}, 0, 0, Even, false}, {}, PageSet::Even},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessageBoxCloser boxes;
        onNextModal<QPrintDialog>([&](QPrintDialog& dialog) {
            kelva_test::ChoosePagesAndPrint(dialog, QString::fromLatin1(kelva_test::kTestQueue), c.pages);
        });
        PrinterRequest request;
        request.maxPage = 6;
        const PrinterResult r = printerDialog(request);
        EXPECT_EQ(boxes.texts, std::vector<std::string>{});
        ASSERT_FALSE(r.cancelled);
        EXPECT_EQ(r.settings.pageList, c.list);
        EXPECT_EQ(r.settings.pageSet, c.set);
        EXPECT_EQ(r.settings.reverse, c.pages.reverse);
    }
}

namespace {
// Whether the dialog shows the control once its options are opened: Qt
// keeps them folded away until the user asks, so that panel does not count.
bool offeredIn(const QPrintDialog& dialog, const QWidget* control)
{
    for (const QWidget* w = control; w && w != &dialog; w = w->parentWidget())
        if (w->isHidden() && w->objectName() != QLatin1String("QPrintSettingsOutput"))
            return false;
    return control != nullptr;
}
} // namespace

// A caller that names no pages (Sheetsmith's printer set-up) would ignore
// the dialog's page choices: they are not offered, on any printer the user
// picks.
TEST(ModalQt, PrinterDialogWithoutPagesOffersNoPageChoices)
{
    QtHandlerScope scope;
    std::vector<std::string> shown;
    onNextModal<QPrintDialog>([&](QPrintDialog& dialog) {
        auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
        ASSERT_TRUE(printers);
        for (int index = printers->count() - 1; index >= 0; --index) {
            printers->setCurrentIndex(index);
            for (const char* name : {"printAll", "printRange", "pagesRadioButton", "pagesLineEdit", "pageSetCombo",
                                     "reverse"}) {
                auto* choice = dialog.findChild<QWidget*>(QLatin1String(name));
                ASSERT_TRUE(choice) << name;
                if (offeredIn(dialog, choice))
                    shown.push_back(printers->currentText().toStdString() + ": " + name);
            }
        }
        pressPrint(dialog);
    });
    const PrinterResult r = printerDialog(PrinterRequest{});
    ASSERT_FALSE(r.cancelled);
    EXPECT_EQ(shown, std::vector<std::string>{});
    EXPECT_EQ(r.settings.pageList, std::vector<PageRange>{});
    EXPECT_FALSE(r.settings.reverse);

    // With pages to choose from they are offered.
    bool offered = false;
    onNextModal<QPrintDialog>([&](QPrintDialog& dialog) {
        auto* list = dialog.findChild<QWidget*>(QStringLiteral("pagesRadioButton"));
        auto* reverse = dialog.findChild<QWidget*>(QStringLiteral("reverse"));
        offered = offeredIn(dialog, list) && offeredIn(dialog, reverse);
        dialog.reject();
    });
    PrinterRequest withPages;
    withPages.maxPage = 3;
    EXPECT_TRUE(printerDialog(withPages).cancelled);
    EXPECT_TRUE(offered);
}

// "Print to file" naming a FIFO: the dialog refuses it with a message before
// anything opens it (opening it for writing would wait for a reader for good).
TEST(ModalQt, PrinterDialogRefusesAFifoAsItsFileWithoutBlocking)
{
    QtHandlerScope scope;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString fifo = folder.filePath(QStringLiteral("pipe.pdf"));
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    // Should the dialog open the FIFO after all, a reader lets it go on so
    // that the test fails instead of hanging.
    std::atomic<bool> done{false};
    std::atomic<bool> unblocked{false};
    std::thread watchdog([&] {
        for (int i = 0; i < 200 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!done) {
            unblocked = true;
            const int fd = ::open(fifo.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK);
            std::this_thread::sleep_for(std::chrono::seconds(2));
            if (fd >= 0)
                ::close(fd);
        }
    });
    QString message;
    bool stillOpen = false;
    onNextModal<QPrintDialog>([&](QPrintDialog& dialog) {
        auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
        auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_TRUE(printers && file);
        printers->setCurrentIndex(printers->count() - 1); // "Print to File (PDF)"
        ASSERT_TRUE(file->isEnabled());
        file->setText(fifo);
        onNextModal<QMessageBox>([&](QMessageBox& box) {
            message = box.text();
            if (QAbstractButton* ok = box.button(QMessageBox::Ok))
                ok->click();
            else
                box.reject(); // Qt's own question about the file: no
        });
        // Print, as the user presses it: Qt's own check of the file runs from there.
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        ASSERT_TRUE(buttons && buttons->button(QDialogButtonBox::Ok));
        buttons->button(QDialogButtonBox::Ok)->click();
        stillOpen = dialog.isVisible() && dialog.result() != QDialog::Accepted;
        dialog.reject();
    });
    const PrinterResult r = printerDialog(PrinterRequest{});
    done = true;
    watchdog.join();
    EXPECT_FALSE(unblocked) << "the dialog opened the FIFO";
    EXPECT_TRUE(stillOpen) << "the dialog stays open for another name";
    EXPECT_TRUE(message.contains(QStringLiteral("keine gewöhnliche Datei"))) << message.toStdString();
    EXPECT_TRUE(r.cancelled);
}

// A queue whose default paper is Letter: its print dialog, accepted as it
// opened, hands back Letter (the printer's own paper), not the locale's A4.
TEST(ModalQt, PrinterDialogStartsOnTheQueuesOwnPaper)
{
    if (const std::string why = kelva_test::TestQueueUnavailable(); !why.empty())
        GTEST_SKIP() << why;
    kelva_test::ExtraQueue letter("DialogLetter", "Letter");
    if (!letter.Unavailable().empty())
        GTEST_SKIP() << letter.Unavailable();
    QtHandlerScope scope;
    QPageSize shown;
    onNextModal<QPrintDialog>([&](QPrintDialog& dialog) {
        shown = dialog.printer()->pageLayout().pageSize();
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        ASSERT_TRUE(buttons && buttons->button(QDialogButtonBox::Ok));
        buttons->button(QDialogButtonBox::Ok)->click();
    });
    PrinterRequest request;
    request.settings.printerName = letter.Name();
    const PrinterResult r = printerDialog(request);
    ASSERT_FALSE(r.cancelled);
    EXPECT_EQ(shown.id(), QPageSize::Letter);
    EXPECT_EQ(r.settings.printerName, letter.Name());
    EXPECT_EQ(r.settings.paperSize, 1) << "Letter";
}

TEST(ModalQt, MessageBoxShowsStyleAndReturnsTheClickedButton)
{
    QtHandlerScope scope;
    QString seenText;
    QMessageBox::StandardButton seenDefault = QMessageBox::NoButton;
    onNextModal<QMessageBox>([&](QMessageBox& box) {
        seenText = box.text();
        seenDefault = box.standardButton(box.defaultButton());
        box.button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(messageBox("Änderungen speichern?", vbYesNoCancel | vbQuestion | vbDefaultButton2, "Ovalix"), vbYes);
    EXPECT_EQ(seenText, QString("Änderungen speichern?"));
    EXPECT_EQ(seenDefault, QMessageBox::No);
}

// "Kleinster Wert ist 3" makes a narrow box: it is still as wide as its title
// needs beside the title bar's icon and buttons.
TEST(ModalQt, AShortMessageKeepsItsTitleWhole)
{
    QtHandlerScope scope;
    int width = 0, titleNeeds = 0;
    onNextModal([&](QWidget& w) {
        width = w.width();
        QFont bold = w.font();
        bold.setBold(true);
        titleNeeds = QFontMetrics(bold).horizontalAdvance(w.windowTitle()) + 120;
        static_cast<QMessageBox&>(w).button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(messageBox("Kleinster Wert ist 3", vbOKOnly, "Tabelleneigenschaften... - Sheetsmith"), vbOK);
    EXPECT_GT(titleNeeds, 120);
    EXPECT_GE(width, titleNeeds);
}

TEST(ModalQt, InputBoxReturnsTextOrCancel)
{
    QtHandlerScope scope;
    onNextModal<QInputDialog>([](QInputDialog& dialog) {
        EXPECT_EQ(dialog.textValue(), QString("1"));
        dialog.setTextValue("42");
        dialog.accept();
    });
    InputBoxResult r = inputBox({"Anzahl", "T", "1"});
    EXPECT_FALSE(r.cancelled);
    EXPECT_EQ(r.text, "42");
    onNextModal([](QWidget& w) { static_cast<QDialog&>(w).reject(); });
    EXPECT_TRUE(inputBox({"Anzahl", "T", "1"}).cancelled);
}

TEST(ModalQt, SaveDialogGetsFiltersIndexAndExtension)
{
    QtHandlerScope scope;
    QStringList filters;
    QString selected;
    QString suffix;
    onNextModal<QFileDialog>([&](QFileDialog& dialog) {
        filters = dialog.nameFilters();
        selected = dialog.selectedNameFilter();
        suffix = dialog.defaultSuffix();
        dialog.reject();
    });
    FileDialogRequest request;
    request.filter = "Vorlage|*.slz|Alle|*.*";
    request.filterIndex = 2;
    request.defaultExt = "slz";
    EXPECT_TRUE(saveFileDialog(request).cancelled);
    EXPECT_EQ(filters, (QStringList{"Vorlage (*.slz)", "Alle (*.*)"}));
    EXPECT_EQ(selected, QString("Alle (*.*)"));
    EXPECT_EQ(suffix, QString("slz"));
}

// What the programs call at start-up: from then on a message box is a real Qt
// box whose clicked button is the answer.
TEST(ModalQt, InstallMakesTheQtHandlerAnswer)
{
    ModalHandler* previous = installModalHandler(nullptr);
    installQtModalHandler();
    QString seenText;
    onNextModal<QMessageBox>([&](QMessageBox& box) {
        seenText = box.text();
        box.button(QMessageBox::No)->click();
    });
    EXPECT_EQ(messageBox("Weiter?", vbYesNo), vbNo);
    EXPECT_EQ(seenText, "Weiter?");
    installModalHandler(previous);
}

// Text quoting a file is never markup: an "<img>" naming a FIFO used to hang
// the box while it opened the "image". Now the box shows the characters.
TEST(ModalQt, BoxesAndLabelsShowMarkupAsCharacters)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString markup = "<img src=\"" + fifo + "\"><b>XY</b>";

    QtHandlerScope scope;
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    onNextModal<QMessageBox>([&](QMessageBox& box) {
        shown = box.text();
        format = box.textFormat();
        box.button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(messageBox(markup.toStdString(), vbOKOnly), vbOK);
    EXPECT_EQ(shown, markup);
    EXPECT_EQ(format, Qt::PlainText);

    std::vector<Qt::TextFormat> inputFormats;
    onNextModal([&](QWidget& w) {
        for (QLabel* label : w.findChildren<QLabel*>())
            inputFormats.push_back(label->textFormat());
        static_cast<QDialog&>(w).reject();
    });
    EXPECT_TRUE(inputBox({markup.toStdString(), "T", ""}).cancelled);
    ASSERT_FALSE(inputFormats.empty());
    for (Qt::TextFormat f : inputFormats)
        EXPECT_EQ(f, Qt::PlainText);

    QLabel* label = plainLabel(nullptr, markup);
    label->show();
    QApplication::processEvents();
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), markup);
    delete label;
}

namespace {

// The font dialog shows the request's font and colour and answers what its
// controls hold.
TEST(FontColorDialogTest, ShowsTheRequestAndAnswersTheChanges)
{
    const platform::FontSpec start{"DejaVu Sans", 12, true, false, false, false, 0x800000};
    platform::FontColorDialog d(start);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.size->currentText(), "12");
    EXPECT_TRUE(d.bold->isChecked());
    EXPECT_FALSE(d.strikeOut->isChecked());
    EXPECT_EQ(d.Font().color, 0x800000u);
    EXPECT_EQ(d.Font().size, 12);
    EXPECT_TRUE(d.sample->font().bold());
    EXPECT_EQ(d.sample->palette().color(QPalette::WindowText), QColor(0, 0, 128));

    d.bold->setChecked(false);
    d.strikeOut->setChecked(true);
    d.size->setCurrentText("8");
    d.colour->setCurrentIndex(d.colour->findData(QVariant::fromValue(std::uint32_t{0x0000FF})));
    const platform::FontSpec f = d.Font();
    EXPECT_FALSE(f.bold);
    EXPECT_TRUE(f.strikeOut);
    EXPECT_EQ(f.size, 8);
    EXPECT_EQ(f.color, 0x0000FFu);
    EXPECT_TRUE(d.sample->font().strikeOut());
    EXPECT_EQ(d.sample->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    // A colour outside the list is offered as it is.
    platform::FontColorDialog odd({"DejaVu Sans", 10, false, false, false, false, 0x123456});
    EXPECT_EQ(odd.Font().color, 0x123456u);
    EXPECT_EQ(odd.colour->count(), static_cast<int>(platform::FontDialogColours().size()) + 1);
}

} // namespace

TEST(ModalQt, WithoutTheEnginesWindowsItsBoxIsAPlainBoxWithTheSameCaptions)
{
    QtHandlerScope scope;
    const CustomBoxPresenter registered = customBoxPresenter();
    setCustomBoxPresenter(nullptr);
    QStringList captions;
    onNextModal<QMessageBox>([&](QMessageBox& box) {
        for (QAbstractButton* b : box.buttons())
            captions << b->text();
        for (QAbstractButton* b : box.buttons())
            if (b->text() == "Skip")
                b->click();
    });
    CustomBoxRequest r;
    r.text = "<b>Printer</b> error.";
    r.captions = {"", "Retry", "Skip", ""};
    EXPECT_EQ(customBox(r).button, 3);
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"Retry", "Skip"}));
    setCustomBoxPresenter(registered);
}
