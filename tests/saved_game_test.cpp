/*
 * Checks how a game is saved on exit and read back, using a file store in memory. The file has ten
 * lines: player count, current player, round, computer opponent, four totals, sound and desktop
 * setting. Some tests play a game on the board, exit and compare the bytes written; others write
 * bytes and look at what the reader accepts and which fields of the state it changes.
 */
#include <array>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "saved_game.h"
#include "saved_game_example.h"

namespace brinemark::testing {
namespace {

class SavedGameTest : public BoardFixture {
protected:
    void writeBytes(const std::string& bytes) { tp.files.write(SavedGameFile, bytes); }
    // A file that does not exist reads as empty, so a save that never happened fails the
    // comparison.
    std::string savedBytes() const { return tp.files.contents(SavedGameFile).value_or(""); }
};

TEST_F(SavedGameTest, TheExampleGameRoundTripsByteForByteThroughExitAndTheReader)
{
    writeBytes(ExampleFile);
    GlobalState read;
    ASSERT_TRUE(readSavedGame(read, tp.files));
    EXPECT_EQ(read.playerCount, 4);
    EXPECT_EQ(read.currentPlayer, 2);
    EXPECT_EQ(read.round, 3);
    EXPECT_EQ(read.computerOpponent, 0);
    EXPECT_EQ(read.savedTotals, (std::array<std::int16_t, 4>{14, 9, 0, 21}));
    EXPECT_EQ(read.soundOn, 1);
    EXPECT_EQ(read.hideDesktop, 1);

    // Without this the last check would also pass on the bytes written at the top, even if the
    // exit saved nothing.
    tp.files.files.clear();
    Board& b = resume(read);
    EXPECT_EQ(b.turnBanner.Caption, "YELLOW TO PLAY");
    clickExit();
    EXPECT_EQ(savedBytes(), ExampleFile);
}

TEST_F(SavedGameTest, ExitSavesTheStartOfTheTurnAndTheScoreBoxesAsShown)
{
    open(2);
    throwAndSettle({6, 5, 4, 3, 2});
    // Die n goes onto symbol n, so 3 lies on CREW and 2 on CARGO, which gives the 5 points.
    for (int die = 0; die < 5; ++die)
        dragOnto(die, die);
    tp.advance(4000);  // Magenta to play, Orange has 5
    throwAndSettle({6, 6, 6, 6, 6});
    tp.state.hideDesktop = 0;
    clickExit();
    // Player 1 has already thrown, but the file holds only that it is this player's turn in round
    // 1, with the totals 5 and 0. The closing 0 is the desktop setting changed just before the
    // exit.
    EXPECT_EQ(savedBytes(), "2\r\n1\r\n1\r\n0\r\n5\r\n0\r\n0\r\n0\r\n1\r\n0\r\n");
}

TEST_F(SavedGameTest, AFinishedGameIsNotSavedButANewGameStartedAfterItIs)
{
    const auto playToTheEnd = [&] {
        // Two players, the second to play, in round 4, which is the last. Three throws without a
        // single officer end the turn and with it the game.
        resume(2, 1, 4);
        for (int n = 0; n < 3; ++n)
            throwAndSettle({1, 1, 2, 2, 3});
        tp.advance(4000);
        ASSERT_EQ(board->phase(), TurnPhase::GameOver);
    };
    // An older save is put in place first, so that leaving it untouched can be told from writing
    // nothing.
    writeBytes(ExampleFile);
    playToTheEnd();
    clickExit();
    EXPECT_EQ(savedBytes(), ExampleFile);

    playToTheEnd();
    clickNewGame();
    tp.advance(1);
    scoringTurn(3, 4);
    tp.advance(4000);
    clickExit();
    // The new game's first turn scored 3 + 4 = 7, and the second player is next.
    EXPECT_EQ(savedBytes(), "2\r\n1\r\n1\r\n0\r\n7\r\n0\r\n0\r\n0\r\n1\r\n0\r\n");
}

struct DamagedCase {
    const char* what;
    std::string bytes;
    int fieldsKept;  // fields of the state replaced before the reader gave up
};

TEST_F(SavedGameTest, DamagedFilesAreRejectedAndOnlyFieldsBeforeAnUnreadableLineChange)
{
    // A fixed pattern, the same in each run. As 131 is odd, any 256 bytes in a row hold each byte
    // value once, line ends and zero bytes included.
    std::string binary(3000, '\0');
    for (std::size_t i = 0; i < binary.size(); ++i)
        binary[i] = static_cast<char>((i * 131 + 7) % 256);
    const DamagedCase cases[] = {
        {"empty", "", 0},
        {"nine lines", "2\r\n0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n", 9},
        {"a word", "2\r\n0\r\none\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n", 2},
        {"a number followed by text", "2\r\n0x1\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n", 1},
        {"an empty line", "2\r\n\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n", 1},
        {"beyond 16 bits", "2\r\n0\r\n1\r\n0\r\n32768\r\n0\r\n0\r\n0\r\n1\r\n1\r\n", 4},
        {"far beyond 16 bits", "99999999999999999999\r\n", 0},
        {"not a number on the last line", "2\r\n0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\nyes\r\n", 9},
        {"binary", binary, 0},
        {"no seats", "0\r\n0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n", 0},
        {"five seats", "5\r\n0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n", 0},
        {"a seat not in play", "3\r\n3\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n", 0},
        {"a negative seat", "3\r\n-1\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n", 0},
        {"round 0", "2\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n", 0},
        {"round 5", "2\r\n0\r\n5\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n", 0},
        {"a computer in a three-seat game", "3\r\n0\r\n1\r\n1\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n", 0},
        {"a total of five digits", "2\r\n0\r\n1\r\n0\r\n10000\r\n0\r\n0\r\n0\r\n1\r\n1\r\n", 0},
        {"a negative total of five characters", "2\r\n0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n-1000\r\n1\r\n1\r\n", 0},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(c.bytes);
        GlobalState state;
        // 7 is not a value in any of the text files above, so a field that still holds 7 has not
        // been written.
        state.playerCount = 7;
        state.currentPlayer = 7;
        state.round = 7;
        state.computerOpponent = 7;
        state.savedTotals = {7, 7, 7, 7};
        state.soundOn = 7;
        state.hideDesktop = 7;
        const GlobalState before = state;
        EXPECT_FALSE(readSavedGame(state, tp.files));
        // Listed in the order of the file's lines, so that an index here is a line number less
        // one.
        const std::array<std::int16_t, 10> after{state.playerCount,    state.currentPlayer,  state.round,
                                                 state.computerOpponent, state.savedTotals[0], state.savedTotals[1],
                                                 state.savedTotals[2], state.savedTotals[3], state.soundOn,
                                                 state.hideDesktop};
        // Checks both directions: fields before the bad line must have changed, and those from it
        // on must not.
        for (int field = 0; field < 10; ++field)
            EXPECT_EQ(after[field] == 7, field >= c.fieldsKept) << "field " << field + 1;
        EXPECT_EQ(state.resuming, before.resuming);
    }
}

TEST_F(SavedGameTest, AMissingFileOrAHugeOneIsRejected)
{
    GlobalState state;
    EXPECT_FALSE(readSavedGame(state, tp.files));
    // Spaces round a number are accepted, as the next test shows, so it is the size that is put to
    // the test here.
    writeBytes(std::string(20'000'000, ' ') + ExampleFile);
    EXPECT_FALSE(readSavedGame(state, tp.files));
}

TEST_F(SavedGameTest, TheReaderTakesLineFeedsSpacesAndAnyNumberOnTheLastLine)
{
    // The tenth line is read more loosely than the others: 1.0 counts as 1, and 123456789, too
    // large for 16 bits, is accepted and gives 0. Text there is still refused, as in the damaged
    // files. Lines after the tenth are ignored, and the last line needs no line end.
    const struct {
        std::string bytes;
        std::int16_t hideDesktop;
    } cases[] = {
        {"2\n1\n4\n1\n0\n48\n0\n0\n0\n1", 1},
        {" 2 \r\n1\r\n4\r\n1\r\n0\r\n48\r\n0\r\n0\r\n0\r\n1.0\r\n", 1},
        {"2\r\n1\r\n4\r\n1\r\n0\r\n48\r\n0\r\n0\r\n0\r\n123456789\r\n", 0},
        {"2\r\n1\r\n4\r\n1\r\n0\r\n48\r\n0\r\n0\r\n0\r\n0\r\nextra\r\n", 0},
    };
    for (const auto& c : cases) {
        writeBytes(c.bytes);
        GlobalState state;
        ASSERT_TRUE(readSavedGame(state, tp.files)) << c.bytes;
        EXPECT_EQ(state.playerCount, 2);
        EXPECT_EQ(state.currentPlayer, 1);
        EXPECT_EQ(state.round, 4);
        EXPECT_EQ(state.computerOpponent, 1);
        EXPECT_EQ(state.savedTotals[1], 48);
        EXPECT_EQ(state.soundOn, 0);
        EXPECT_EQ(state.hideDesktop, c.hideDesktop);
    }
}

}  // namespace
}  // namespace brinemark::testing
