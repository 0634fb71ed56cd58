// Random play on both boards against their invariants. The suite runs a few fixed seeds briefly;
// a long run takes its size and seed from the environment:
//   BRINEMARK_SOAK_TURNS=100000 BRINEMARK_SOAK_SEED=7 board_soak_tests

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "board_soak.h"
#include "computer_board.h"
#include "human_board.h"

namespace brinemark::testing {

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SoakBoard and outside the unnamed one; otherwise a failing parameter prints as raw bytes.
void PrintTo(const SoakBoard& board, std::ostream* out)
{
    *out << board.screenName << " with " << board.seats << " seats";
}

namespace {

// An unset or empty variable gives the fallback, but text that does not begin with a number reads
// as 0.
long environmentNumber(const char* name, long fallback)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtol(value, nullptr, 10) : fallback;
}

class BoardSoakTest : public ::testing::TestWithParam<SoakBoard> {};

TEST_P(BoardSoakTest, RandomPlayKeepsEveryInvariantAndSensiblePlayEndsEveryTurnAndGame)
{
    const SoakBoard board = GetParam();
    const long turns = environmentNumber("BRINEMARK_SOAK_TURNS", 600);
    const long firstSeed = environmentNumber("BRINEMARK_SOAK_SEED", 1);
    const long seeds = environmentNumber("BRINEMARK_SOAK_SEEDS", 3);
    SoakTally total;
    // A new soak for each seed, so that a failure depends on its own seed and turn count and not
    // on the seeds run before it.
    for (long seed = firstSeed; seed < firstSeed + seeds; ++seed) {
        BoardSoak soak(board, static_cast<std::uint64_t>(seed));
        soak.run(turns);
        // The message is built only when the assertion fails, which is what makes dereferencing
        // the failure valid. The filter repeats the name made at the instantiation below, so
        // change both together.
        ASSERT_FALSE(soak.failure()) << *soak.failure() << "\nreproduce with BRINEMARK_SOAK_SEED=" << seed
                                     << " BRINEMARK_SOAK_SEEDS=1 BRINEMARK_SOAK_TURNS=" << turns
                                     << " --gtest_filter=*" << board.screenName << "_" << board.seats << "*";
        // A run that breaks no invariant can still fail here, when too few turns were asked for to
        // finish a game.
        EXPECT_GT(soak.tally().games, 0) << "seed " << seed << ": no game was played to its end";
        total.turns += soak.tally().turns;
        total.games += soak.tally().games;
        total.events += soak.tally().events;
        total.virtualMs += soak.tally().virtualMs;
    }
    std::printf("%s with %d seats: %ld turns, %ld games ended, %ld events, %.1f virtual hours\n", board.screenName,
                board.seats, total.turns, total.games, total.events, total.virtualMs / 3.6e6);
}

INSTANTIATE_TEST_SUITE_P(Boards, BoardSoakTest,
                         ::testing::Values(SoakBoard{screen::HumanBoard, 2, false},
                                           SoakBoard{screen::HumanBoard, 3, false},
                                           SoakBoard{screen::HumanBoard, 4, false},
                                           SoakBoard{screen::ComputerBoard, 2, true}),
                         [](const auto& info) {
                             // Test names must be unique and hold only letters, digits and
                             // underscores; the seat count tells the three human boards apart.
                             return std::string(info.param.screenName) + "_" + std::to_string(info.param.seats);
                         });

}  // namespace
}  // namespace brinemark::testing
