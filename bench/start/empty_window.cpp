// The yardstick for the launcher's start: an empty Qt Widgets window of a given title and
// size, shown. Usage: velmora_empty_window TITLE WIDTH HEIGHT

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 4) return 2;
    QWidget window;
    window.setWindowTitle(QString::fromLocal8Bit(argv[1]));
    window.resize(QString(argv[2]).toInt(), QString(argv[3]).toInt());
    window.show();
    return app.exec();
}
