// brinemark_snapshot SCREEN OUTPUT.png [--click CONTROL]... [--wait MS]
//
// Opens one screen of the game with the real desktop layer, clicks the named controls, lets the
// timers run for MS milliseconds (500 unless told) and saves the screen's window as a PNG. Run it
// in a folder holding the game's Images/. It lists every label whose text does not fit its box
// or runs into the text of another label, and then exits with status 1.

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <QApplication>
#include <QEventLoop>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QTimer>

#include "form_window.h"
#include "game_runtime.h"

using namespace brinemark;

namespace {

struct Options {
    std::string screen;
    QString output;
    std::vector<std::string> clicks;
    int waitMs = 500;
};

bool parse(int argc, char* argv[], Options& options)
{
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--click" && i + 1 < argc)
            options.clicks.push_back(argv[++i]);
        else if (argument == "--wait" && i + 1 < argc)
            options.waitMs = std::atoi(argv[++i]);
        else
            positional.push_back(argument);
    }
    if (positional.size() != 2)
        return false;
    options.screen = positional[0];
    options.output = QString::fromStdString(positional[1]);
    return true;
}

// Where the label's text is drawn, in window coordinates.
QRect textArea(const QLabel& label)
{
    const int flags = int(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
    const QRect inside = label.contentsRect();
    const QRect needed = label.fontMetrics().boundingRect(inside, flags, label.text());
    return needed.translated(label.mapTo(label.window(), QPoint(0, 0)));
}

bool fits(const QLabel& label)
{
    const int flags = int(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
    const QRect inside = label.contentsRect();
    const QRect needed = label.fontMetrics().boundingRect(QRect(inside.topLeft(), QSize(inside.width(), 100000)),
                                                         flags, label.text());
    return needed.width() <= inside.width() && needed.height() <= inside.height();
}

// Reports the labels that clip their text or draw it over another label's text.
int reportTextFit(const QWidget& window)
{
    std::vector<const QLabel*> labels;
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty())
            labels.push_back(label);
    int problems = 0;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const QLabel& label = *labels[i];
        if (!fits(label)) {
            ++problems;
            std::cout << "does not fit: \"" << label.accessibleName().toStdString() << "\" in "
                      << label.contentsRect().width() << " x " << label.contentsRect().height() << " px\n";
        }
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            if (textArea(label).intersects(textArea(*labels[j]))) {
                ++problems;
                std::cout << "texts overlap: \"" << label.accessibleName().toStdString() << "\" and \""
                          << labels[j]->accessibleName().toStdString() << "\"\n";
            }
    }
    std::cout << labels.size() << " labels checked, " << problems << " problems\n";
    return problems;
}

}  // namespace

int main(int argc, char* argv[])
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::cerr << "usage: brinemark_snapshot SCREEN OUTPUT.png [--click CONTROL]... [--wait MS]\n";
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    GameRuntime::substituteFonts();

    GameRuntime game;
    ScreenRegistry& screens = game.screens();
    DesktopSession& session = game.session();
    if (!screens.defined(options.screen)) {
        std::cerr << "no screen named " << options.screen << "\n";
        return 2;
    }
    Form& form = screens.show(options.screen);
    session.settle();
    for (const std::string& name : options.clicks) {
        Control* control = form.findControl(name);
        if (!control) {
            std::cerr << "no control named " << name << "\n";
            return 2;
        }
        form.click(*control);
        session.settle();
    }
    // A local loop: quitting the application would close the windows first.
    QEventLoop loop;
    QTimer::singleShot(options.waitMs, &loop, &QEventLoop::quit);
    loop.exec();

    int status = 0;
    if (FormWindow* window = screens.loaded(options.screen) ? session.windowOf(form) : nullptr) {
        if (!window->grab().save(options.output)) {
            std::cerr << "cannot write " << options.output.toStdString() << "\n";
            status = 2;
        } else if (reportTextFit(*window) > 0) {
            status = 1;
        }
    } else {
        std::cerr << options.screen << " closed before its picture was taken\n";
        status = 2;
    }
    return status;
}
