// The yardstick for start-up figures: the least a Qt Widgets program shows, one 800 x 600 window
// holding one label.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(800, 600);
    QLabel label("A bare Qt window", &window);
    label.move(20, 20);
    window.show();
    return QApplication::exec();
}
