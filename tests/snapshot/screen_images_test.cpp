// Every screen as the desktop layer draws it offscreen, in the states a player meets first,
// compared with the picture recorded for it in tests/snapshot/images/. A control moved by a few
// pixels, resized or drawn in another colour fails; the small differences of antialiasing pass.
//
// To record the pictures afresh after an intended change of the screens, run
//     BRINEMARK_RECORD_IMAGES=1 ctest -R ScreenImages
// in the build tree and look at every picture before committing it. Recording skips the comparison.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "board.h"
#include "desktop_session.h"
#include "form_window.h"
#include "game_runtime.h"
#include "qt_services.h"
#include "rules_pages.h"
#include "computer_board.h"
#include "human_board.h"
#include "options_screen.h"
#include "test_platform.h"

namespace brinemark {
namespace {

using testing::TestPlatform;

// A pixel differs when one of its channels is further than this from the recorded one ...
constexpr int ChannelTolerance = 24;
// ... and a picture differs when more than this share of its pixels do: 96 of a board's 480000,
// where a plain box of 49 x 25 pixels moved by four changes 200.
constexpr double DifferingShareTolerance = 0.0002;

struct Difference {
    QSize expectedSize, actualSize;
    qsizetype differing = 0;
    qsizetype pixels = 0;

    bool sameSize() const { return expectedSize == actualSize; }
    double share() const { return pixels == 0 ? 1.0 : double(differing) / double(pixels); }
    bool acceptable() const { return sameSize() && share() <= DifferingShareTolerance; }
};

std::string percent(double share) { return QString::number(share * 100, 'f', 3).toStdString() + "%"; }

bool pixelsDiffer(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) > ChannelTolerance || std::abs(qGreen(a) - qGreen(b)) > ChannelTolerance ||
           std::abs(qBlue(a) - qBlue(b)) > ChannelTolerance;
}

// Both pictures in 32-bit RGB; the map shows the differing pixels in red over a pale copy of the
// recorded picture.
Difference compare(const QImage& expected, const QImage& actual, QImage& map)
{
    Difference difference{expected.size(), actual.size()};
    if (!difference.sameSize())
        return difference;
    map = expected.convertToFormat(QImage::Format_RGB32);
    difference.pixels = qsizetype(expected.width()) * expected.height();
    for (int y = 0; y < expected.height(); ++y) {
        const auto* recorded = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        const auto* drawn = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
        auto* marked = reinterpret_cast<QRgb*>(map.scanLine(y));
        for (int x = 0; x < expected.width(); ++x) {
            const bool differs = pixelsDiffer(recorded[x], drawn[x]);
            difference.differing += differs;
            const int pale = 192 + qGray(recorded[x]) / 4;
            marked[x] = differs ? qRgb(255, 0, 0) : qRgb(pale, pale, pale);
        }
    }
    return difference;
}

class ScreenImages : public ::testing::Test {
protected:
    ScreenImages() { tp.state.soundOn = 1; }
    ~ScreenImages() override { tp.screens.unloadAll(); }

    Form& show(const char* name)
    {
        Form& form = tp.screens.show(name);
        session.settle();
        return form;
    }
    Board& showBoard(const char* name, int seats, bool againstComputer)
    {
        tp.state.playerCount = static_cast<std::int16_t>(seats);
        tp.state.computerOpponent = againstComputer ? 1 : 0;
        return static_cast<Board&>(show(name));
    }
    void click(Form& form, Control& control)
    {
        form.click(control);
        tp.screens.collect();
        session.settle();
    }
    void advance(int ms)
    {
        tp.advance(ms);
        session.settle();
    }

    // The window of the form, drawn now, against the picture recorded under the name.
    void expectLooksAsRecorded(const Form& form, const std::string& name)
    {
        FormWindow* window = session.windowOf(form);
        ASSERT_NE(window, nullptr) << name << " has no window";
        const QImage drawn = window->grab(window->screenArea()).toImage().convertToFormat(QImage::Format_RGB32);
        const QString file = QStringLiteral(BRINEMARK_SCREEN_IMAGES "/") + QString::fromStdString(name) + ".png";

        if (!qEnvironmentVariableIsEmpty("BRINEMARK_RECORD_IMAGES")) {
            // Quality 0: the strongest compression.
            ASSERT_TRUE(drawn.convertToFormat(QImage::Format_RGB888).save(file, "PNG", 0))
                << "cannot write " << file.toStdString();
            GTEST_SKIP() << "recorded " << file.toStdString();
        }

        const QImage recorded(file);
        ASSERT_FALSE(recorded.isNull()) << "no recorded picture " << file.toStdString();
        QImage map;
        const Difference difference = compare(recorded.convertToFormat(QImage::Format_RGB32), drawn, map);
        if (difference.acceptable())
            return;

        QDir().mkpath(BRINEMARK_SCREEN_IMAGES_FAILED);
        const QString prefix = QStringLiteral(BRINEMARK_SCREEN_IMAGES_FAILED "/") + QString::fromStdString(name);
        drawn.save(prefix + ".png");
        if (!map.isNull())
            map.save(prefix + "-difference.png");
        if (!difference.sameSize())
            ADD_FAILURE() << name << " is drawn " << difference.actualSize.width() << " x "
                          << difference.actualSize.height() << " pixels, recorded "
                          << difference.expectedSize.width() << " x " << difference.expectedSize.height()
                          << "; drawn now: " << prefix.toStdString() << ".png";
        else
            ADD_FAILURE() << name << ": " << difference.differing << " of " << difference.pixels
                          << " pixels differ from the recorded picture (" << percent(difference.share())
                          << ", at most " << percent(DifferingShareTolerance) << " may); drawn now: "
                          << prefix.toStdString() << ".png, the differences: " << prefix.toStdString()
                          << "-difference.png";
    }

    // The game's own pictures, from the build tree the test runs in.
    QtPictureLoader pictures{std::filesystem::current_path()};
    TestPlatform tp{&pictures};
    DesktopSession session{tp.screens};
};

// A box on the board blue, as the screens draw their controls.
QImage boxAt(int left, int top, QSize size = {800, 600})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(41, 65, 137));
    QPainter(&image).fillRect(left, top, 49, 25, Qt::black);
    return image;
}

TEST(ScreenImageComparison, AbsorbsAntialiasingButNotAMovedOrResizedPicture)
{
    const QImage recorded = boxAt(100, 100);
    QImage map;
    EXPECT_EQ(compare(recorded, boxAt(100, 100), map).differing, 0);

    QImage shaded = recorded;
    for (int y = 0; y < shaded.height(); ++y)
        for (int x = 0; x < shaded.width(); ++x) {
            const QRgb p = shaded.pixel(x, y);
            shaded.setPixel(x, y, qRgb(qRed(p) + ChannelTolerance, qGreen(p), qBlue(p)));
        }
    EXPECT_TRUE(compare(recorded, shaded, map).acceptable()) << "every pixel a little off";

    QImage speckled = recorded;
    for (int i = 0; i < 80; ++i)
        speckled.setPixel(i * 4, 300, qRgb(255, 255, 255));
    const Difference speckles = compare(recorded, speckled, map);
    EXPECT_EQ(speckles.differing, 80);
    EXPECT_TRUE(speckles.acceptable()) << "a few stray pixels";
    EXPECT_EQ(map.pixel(4, 300), qRgb(255, 0, 0));
    EXPECT_NE(map.pixel(5, 300), qRgb(255, 0, 0));

    EXPECT_FALSE(compare(recorded, boxAt(104, 100), map).acceptable()) << "moved four pixels";
    EXPECT_FALSE(compare(recorded, boxAt(100, 100, {800, 601}), map).acceptable()) << "a pixel taller";
}

TEST_F(ScreenImages, TitleAndOptionsScreens)
{
    expectLooksAsRecorded(show(screen::Title), "title");
    expectLooksAsRecorded(show(screen::Options), "options");
}

TEST_F(ScreenImages, BoardBeforeAndAfterAThrow)
{
    Board& board = showBoard(screen::HumanBoard, 4, false);
    expectLooksAsRecorded(board, "board");
    tp.random.scriptThrow({3, 6, 1, 5, 4});
    click(board, *board.throwButton);
    advance(3000);
    ASSERT_FALSE(board.revealTimer.enabled() || board.rollTimer.enabled()) << "the dice are still rolling";
    expectLooksAsRecorded(board, "board_thrown");
}

TEST_F(ScreenImages, ComputerBoard)
{
    expectLooksAsRecorded(showBoard(screen::ComputerBoard, 2, true), "computer_board");
}

TEST_F(ScreenImages, RulesPagesAndTheDemonstration)
{
    expectLooksAsRecorded(show(screen::RulesPage1), "rules_summary");
    expectLooksAsRecorded(show(screen::RulesPage3), "rules_scoring");
    auto& throwing = static_cast<ThrowingRulesPage&>(show(screen::RulesPage2));
    expectLooksAsRecorded(throwing, "rules_throwing");
    tp.random.scriptThrow({2, 6, 6, 1, 5});
    click(throwing, *throwing.throwButton);
    advance(3000);
    ASSERT_EQ(throwing.revealed(), 5);
    expectLooksAsRecorded(throwing, "rules_demonstration");
}

}  // namespace
}  // namespace brinemark

int main(int argc, char** argv)
{
    // The pictures were recorded offscreen, at one device pixel per logical pixel.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("QT_SCALE_FACTOR");
    QApplication app(argc, argv);
    brinemark::GameRuntime::substituteFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
