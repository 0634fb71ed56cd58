// Saves games through the program's own file service, one after another, until it is killed. Game k
// follows from k alone, so the checker can tell which one a file holds. It starts after the game
// the working directory holds, so that the saved games only ever move forward.
//   usage: save_loop WORKING_DIRECTORY

#include <cstdio>

#include "global_state.h"
#include "saved_game.h"
#include "working_directory_files.h"

namespace {

constexpr int Base = brinemark::HighestGameTotal + 1;  // totals run 0 to the highest

brinemark::SavedGame gameNumber(long k)
{
    brinemark::SavedGame g;
    g.playerCount = 2 + static_cast<int>(k % 3);
    g.currentPlayer = static_cast<int>(k % g.playerCount);
    g.round = 1 + static_cast<int>((k / 3) % 4);
    g.totals = {static_cast<int>(k % Base), static_cast<int>(k / Base % Base), static_cast<int>(k / (Base * Base) % Base),
                0};
    g.soundOn = 1;
    g.hideDesktop = static_cast<int>(k % 2);
    return g;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_loop WORKING_DIRECTORY\n");
        return 2;
    }
    long k = 0;
    brinemark::GlobalState state;
    brinemark::WorkingDirectoryFiles files(argv[1]);
    if (brinemark::readSavedGame(state, files))
        k = state.savedTotals[0] + Base * (state.savedTotals[1] + Base * state.savedTotals[2]) + 1;
    // The checker kills it a moment after this line, while it saves, however slowly it started.
    std::puts("saving");
    std::fflush(stdout);
    for (;; ++k) {
        if (!brinemark::writeSavedGame(gameNumber(k % (Base * Base * Base)), files)) {
            std::fprintf(stderr, "save_loop: game %ld was not saved\n", k);
            return 1;
        }
    }
}
