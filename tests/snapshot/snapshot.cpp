// brinemark_snapshot SCREEN OUTPUT.png [--lang CODE] [--state STATE] [--click CONTROL]... [--wait MS]
//
// Opens one screen of the game with the real desktop layer, in the language asked for (the
// desktop's unless told), brings a board to STATE, clicks the named controls, lets the timers run
// for MS milliseconds (500 unless told) and saves the screen's window as a PNG. Run it in a folder
// holding the game's Images/. It lists every label whose text does not fit its box or runs into
// the text of another label, and every check box whose caption does not fit, and then exits with
// status 1. It names every caption drawn smaller than its font to fit its box ("shrunk: ..."),
// which is a problem too when a pixel more would still fit or the size is too small to read.
//
// A board's states, each reached through the board's own steps with chosen dice:
//   seat-N       the fourth round resumed with seat N (0-3) to play, four seats
//   third-throw  the third throw just thrown
//   scored       all five dice set on the symbols, the turn scoring 12
//   no-score     the third throw without a 6, a 5 and a 4
//   winner-N     the end of the game with seat N ahead, from a resumed game's totals
//   draw         the end of the game with two seats level at the top

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QTimer>

#include "board.h"
#include "control_views.h"
#include "form_window.h"
#include "game_runtime.h"
#include "test_platform.h"

using namespace brinemark;

namespace {

struct Options {
    std::string screen;
    QString output;
    std::vector<std::string> clicks;
    QString language;
    std::string state;
    int waitMs = 500;
};

bool parse(int argc, char* argv[], Options& options)
{
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--click" && i + 1 < argc)
            options.clicks.push_back(argv[++i]);
        else if (argument == "--lang" && i + 1 < argc)
            options.language = QString::fromStdString(argv[++i]);
        else if (argument == "--state" && i + 1 < argc)
            options.state = argv[++i];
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

// The number in "seat-2" after the given prefix, or -1.
int seatIn(const std::string& state, const std::string& prefix)
{
    if (state.size() != prefix.size() + 1 || !state.starts_with(prefix) || state.back() < '0' || state.back() > '3')
        return -1;
    return state.back() - '0';
}

// What the game holds before a board opens in the state.
bool prepareState(GlobalState& state, const std::string& name)
{
    state.playerCount = 4;
    if (const int seat = seatIn(name, "seat-"); seat >= 0) {
        state.resuming = 1;
        state.round = 4;
        state.currentPlayer = static_cast<std::int16_t>(seat);
        return true;
    }
    if (const int winner = seatIn(name, "winner-"); winner >= 0 || name == "draw") {
        state.resuming = 1;
        state.round = 4;
        state.currentPlayer = 3;
        for (int seat = 0; seat < 4; ++seat)
            state.savedTotals[seat] = static_cast<std::int16_t>(seat == winner || (winner < 0 && seat < 2) ? 30 : 12);
        return true;
    }
    return name == "third-throw" || name == "scored" || name == "no-score";
}

// Throws, with the faces given when there are any, and lets the dice settle on the board's timers.
void throwFaces(Board& board, testing::ScriptedRandom& random, const std::vector<int>& faces = {})
{
    if (!faces.empty())
        random.scriptThrow(faces);
    board.click(*board.throwButton);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (board.phase() != TurnPhase::Rolling)
            loop.quit();
    });
    poll.start(20);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
}

void bringToState(Board& board, testing::ScriptedRandom& random, const std::string& name)
{
    if (name == "third-throw") {
        throwFaces(board, random);
        throwFaces(board, random);
        board.click(*board.throwButton);
    } else if (name == "scored") {
        throwFaces(board, random, {6, 5, 4, 6, 6});
        for (int die = 0; die < DiceCount; ++die)
            board.placeWithKeyboard(die, *board.symbols[die]);
    } else if (name == "no-score") {
        for (int n = 0; n < ThrowsPerTurn; ++n)
            throwFaces(board, random, {1, 2, 3, 1, 2});
    } else if (seatIn(name, "winner-") >= 0 || name == "draw") {
        board.endGame();
    }
}

// The caption of a check box needs the box and its text side by side.
bool fits(const QCheckBox& box)
{
    const QSize needed = box.sizeHint();
    return needed.width() <= box.width() && needed.height() <= box.height();
}

// Smaller than this share of its designed size a caption would be hard to read: a word that
// needs it is too long for its box.
constexpr double SmallestShare = 0.6;

// A caption drawn smaller than its control's font must be at the largest size that fits: one
// pixel more would not. Reports it by name and size; a problem when it is not the largest, or is
// too small to read.
int reportShrunk(const QString& name, int designed, const QFont& drawn, const std::function<bool(const QFont&)>& fits)
{
    if (drawn.pixelSize() == designed)
        return 0;
    QFont larger = drawn;
    larger.setPixelSize(drawn.pixelSize() + 1);
    const bool largest = drawn.pixelSize() < designed && !fits(larger);
    const bool readable = drawn.pixelSize() >= designed * SmallestShare;
    std::cout << "shrunk: \"" << name.toStdString() << "\" from " << designed << " to " << drawn.pixelSize() << " px"
              << (largest ? "" : ", not the largest size that fits") << (readable ? "" : ", too small to read")
              << "\n";
    return largest && readable ? 0 : 1;
}

// Reports the labels that clip their text or draw it over another label's text, and the check
// boxes whose caption is cut, and names every caption drawn smaller than its font to fit.
int reportTextFit(const QWidget& window)
{
    std::vector<const QLabel*> labels;
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty())
            labels.push_back(label);
    int problems = 0;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const QLabel& label = *labels[i];
        if (const auto* view = dynamic_cast<const LabelView*>(&label))
            problems += reportShrunk(label.accessibleName(), view->designedPixelSize(), label.font(),
                                     [view](const QFont& font) { return view->captionFits(font); });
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
    int boxes = 0;
    for (QCheckBox* box : window.findChildren<QCheckBox*>()) {
        if (!box->isVisible() || box->text().isEmpty())
            continue;
        ++boxes;
        if (const auto* view = dynamic_cast<const CheckBoxView*>(box)) {
            const QFont drawn = box->font();
            problems += reportShrunk(box->accessibleName(), view->designedPixelSize(), drawn, [box](const QFont& font) {
                box->setFont(font);
                return fits(*box);
            });
            box->setFont(drawn);
        }
        if (!fits(*box)) {
            ++problems;
            std::cout << "does not fit: \"" << box->accessibleName().toStdString() << "\" in " << box->width() << " x "
                      << box->height() << " px\n";
        }
    }
    std::cout << labels.size() << " labels and " << boxes << " check boxes checked, " << problems << " problems\n";
    return problems;
}

}  // namespace

int main(int argc, char* argv[])
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::cerr << "usage: brinemark_snapshot SCREEN OUTPUT.png [--lang CODE] [--state STATE] [--click CONTROL]... "
                     "[--wait MS]\n";
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    GameRuntime::substituteFonts();

    testing::ScriptedRandom random;
    GameRuntime game(options.language, &random);
    ScreenRegistry& screens = game.screens();
    DesktopSession& session = game.session();
    if (!screens.defined(options.screen)) {
        std::cerr << "no screen named " << options.screen << "\n";
        return 2;
    }
    if (!options.state.empty() && !prepareState(game.state(), options.state)) {
        std::cerr << "no state named " << options.state << "\n";
        return 2;
    }
    Form& form = screens.show(options.screen);
    if (!options.state.empty()) {
        auto* board = dynamic_cast<Board*>(&form);
        if (!board) {
            std::cerr << options.screen << " is not a board\n";
            return 2;
        }
        bringToState(*board, random, options.state);
    }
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
        if (!window->grab(window->screenArea()).save(options.output)) {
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
