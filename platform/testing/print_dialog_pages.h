#pragma once
// The page choices of Qt's print dialog, made on the open dialog as a user
// makes them: a printer, the pages, the page set and the order, then Print.
#include <QString>

class QPrintDialog;

namespace kelva_test {

struct PrintDialogPages {
    QString list;         // typed in "Seiten:" ("2,4,6"); empty: the range below
    int from = 0, to = 0; // "Seiten von … bis …" when no list is typed; 0: all pages
    int set = 0;          // the "Seiten-Satz" item: 0 all, 1 odd, 2 even pages
    bool reverse = false; // "Umgekehrt"
};

// Chooses "Seiten:" and types `list` there in place of its text, without
// pressing Print. A control the dialog lacks fails the test.
void TypePageList(QPrintDialog& dialog, const QString& list);

// Picks the printer (a CUPS queue offers the page set), makes the choices and
// presses Print. A control the dialog lacks fails the test.
void ChoosePagesAndPrint(QPrintDialog& dialog, const QString& printer, const PrintDialogPages& pages);

} // namespace kelva_test
