// The yardsticks for the launcher's start: an empty Qt Widgets window of a given title and
// size, shown; given a text besides, the window shows it as one line, which costs what any
// first text costs a Qt program (the font configuration, a font, its shaping).
// Usage: velmora_empty_window TITLE WIDTH HEIGHT [TEXT]

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 4) return 2;
    QWidget window;
    window.setWindowTitle(QString::fromLocal8Bit(argv[1]));
    if (argc > 4)
        (new QVBoxLayout(&window))->addWidget(new QLabel(QString::fromLocal8Bit(argv[4])));
    window.resize(QString(argv[2]).toInt(), QString(argv[3]).toInt());
    window.show();
    return app.exec();
}
