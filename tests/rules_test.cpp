/*
 * Checks the rules as plain functions, without screens or clocks: the computer's choice of a move
 * from a table of positions, which symbols accept a die, the score of a turn and the winner of a
 * game. Faces and places are parallel lists of five, one entry per die.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "computer_move.h"
#include "rules.h"

namespace brinemark::testing {
namespace {

// Short names let the five places of a case fit on one line.
constexpr DiePlace H = DiePlace::home();
constexpr DiePlace L = DiePlace::loose();
constexpr DiePlace on(int symbol) { return DiePlace::on(symbol); }

// faces[i] and places[i] describe the same die, and a face of 0 means not thrown. The expected
// move is a die's index and a symbol, or nullopt when the computer leaves all dice alone.
struct MoveCase {
    const char* what;
    Faces faces;
    Places places;
    int throwCount;
    std::optional<Move> expected;
};

class ComputerMoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(ComputerMoveTest, PicksTheMoveOfTheComputer)
{
    const MoveCase& c = GetParam();
    EXPECT_EQ(computerMove(c.faces, c.places, c.throwCount), c.expected) << c.what;
}

// The lowest face CREW accepts falls with the throws: 5 after the first, 4 after the second,
// anything after the third, when die 3 with a 1 goes before die 4 with a 2. In the case with a
// loose 6, that die is passed over and the 2 at home is too low, so nothing moves. The cases are
// named by index because test names cannot hold spaces or commas.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComputerMoveTest,
    ::testing::Values(
        MoveCase{"officers go first, SHIP before CAPTAIN", {5, 6, 4, 6, 6}, {H, H, H, H, H}, 1, Move{1, Ship}},
        MoveCase{"a taken SHIP leaves the next six alone", {6, 6, 5, 1, 1}, {on(Ship), H, H, H, H}, 1, Move{2, Captain}},
        MoveCase{"a free CAPTAIN is served before SHIP is", {5, 2, 2, 2, 2}, {H, H, H, H, H}, 1, Move{0, Captain}},
        MoveCase{"CREW waits for all three officers", {6, 5, 6, 6, 6}, {on(Ship), on(Captain), H, H, H}, 3, std::nullopt},
        MoveCase{"after the first throw CREW takes a 5", {6, 5, 4, 4, 5}, {on(Ship), on(Captain), on(Mate), H, H}, 1,
                 Move{4, Crew}},
        MoveCase{"after the second a 4", {6, 5, 4, 3, 4}, {on(Ship), on(Captain), on(Mate), H, H}, 2, Move{4, Crew}},
        MoveCase{"after the third anything", {6, 5, 4, 1, 2}, {on(Ship), on(Captain), on(Mate), H, H}, 3, Move{3, Crew}},
        MoveCase{"a low face after the first throw waits", {6, 5, 4, 4, 3}, {on(Ship), on(Captain), on(Mate), H, H}, 1,
                 std::nullopt},
        MoveCase{"CARGO only once CREW is taken", {6, 5, 4, 6, 5}, {on(Ship), on(Captain), on(Mate), on(Crew), H}, 1,
                 Move{4, Cargo}},
        MoveCase{"a die lying elsewhere is not set aside on CREW", {6, 5, 4, 6, 2},
                 {on(Ship), on(Captain), on(Mate), L, H}, 1, std::nullopt},
        MoveCase{"a die not thrown is no 1", {6, 5, 4, 0, 0}, {on(Ship), on(Captain), on(Mate), H, H}, 3, std::nullopt}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return "Case" + std::to_string(info.index); });

TEST(RulesTest, OfficersTakeOnlyTheirFaceAndAnyNumberOfThemCrewAndCargoOneDieOfAnyFace)
{
    // SHIP holds a die and still takes another 6, while CREW is full after one and refuses even a
    // 6.
    const Places places{on(Ship), on(Crew), H, H, H};
    EXPECT_TRUE(symbolTakes(Ship, 6, places));
    EXPECT_FALSE(symbolTakes(Captain, 6, places));
    EXPECT_TRUE(symbolTakes(Mate, 4, places));
    EXPECT_FALSE(symbolTakes(Crew, 6, places));
    EXPECT_TRUE(symbolTakes(Cargo, 1, places));
    EXPECT_EQ(diceOnSymbols(places), 2);
}

TEST(RulesTest, TheScoreCountsOnlyCrewAndCargo)
{
    EXPECT_EQ(cargoScore({6, 5, 4, 3, 2}, {on(Ship), on(Captain), on(Mate), on(Crew), on(Cargo)}), 5);
    // The second 6 on SHIP adds nothing: only the 3 on CREW counts.
    EXPECT_EQ(cargoScore({6, 6, 5, 4, 3}, {on(Ship), on(Ship), on(Captain), on(Mate), on(Crew)}), 3);
    EXPECT_FALSE(officersThrown({6, 5, 5, 3, 0}));
    EXPECT_TRUE(officersThrown({4, 1, 5, 1, 6}));
}

TEST(RulesTest, TheFirstSeatWithTheBestTotalWinsAndAnEqualTotalElsewhereIsADraw)
{
    EXPECT_EQ(gameResult({10, 12, 12, 3}, 4).winner, 1);
    EXPECT_TRUE(gameResult({10, 12, 12, 3}, 4).draw);
    // With two seats the second 12 is out of play, so seat 1 wins alone.
    EXPECT_FALSE(gameResult({10, 12, 12, 3}, 2).draw);
    EXPECT_EQ(gameResult({9, 9, 0, 0}, 2).winner, 0);
    EXPECT_TRUE(gameResult({9, 9, 0, 0}, 2).draw);
    EXPECT_FALSE(gameResult({0, 0, 9, 9}, 1).draw) << "seats out of play do not count";
}

}  // namespace
}  // namespace brinemark::testing
