// The peer of Ovalix's start-up benchmark: the least a Qt 6 program with a
// main window does, built with the program's own flags. Ends once its window
// is shown and the events of showing it are handled, as Ovalix does with
// KELVA_QUIT_AFTER_START set.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.resize(800, 600);
    window.show();
    application.processEvents();
    return 0;
}
