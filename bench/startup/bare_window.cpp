// The yardstick for start-up and click figures: the least a Qt Widgets program shows, one
// 800 x 600 window holding one label, which counts the clicks on it.

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

namespace {

class ClickCounter final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void mouseReleaseEvent(QMouseEvent*) override { setText(QString("Clicked %1 times").arg(++clicks_)); }

private:
    int clicks_ = 0;
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(800, 600);
    ClickCounter label("A bare Qt window", &window);
    label.setGeometry(20, 20, 400, 60);
    window.show();
    return QApplication::exec();
}
