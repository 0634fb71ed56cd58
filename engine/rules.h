#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "game_size.h"

namespace brinemark {

inline constexpr int Ship = 0, Captain = 1, Mate = 2, Crew = 3, Cargo = 4;
inline constexpr int OfficerCount = Crew;  // SHIP, CAPTAIN and MATE

// Where a die lies: on its home square, on one of the symbols, or anywhere else.
class DiePlace {
public:
    constexpr DiePlace() = default;  // at home
    static constexpr DiePlace home() { return DiePlace(HomeSquare); }
    static constexpr DiePlace on(int symbol) { return DiePlace(symbol); }
    static constexpr DiePlace loose() { return DiePlace(Elsewhere); }

    constexpr bool isHome() const { return where_ == HomeSquare; }
    constexpr bool isOnSymbol() const { return where_ >= 0; }
    constexpr bool isOn(int symbol) const { return where_ == symbol; }
    constexpr int symbol() const { return where_; }
    friend constexpr bool operator==(DiePlace, DiePlace) = default;

private:
    static constexpr int HomeSquare = -1, Elsewhere = -2;
    constexpr explicit DiePlace(int where) : where_(where) {}
    int where_ = HomeSquare;
};

using Faces = std::array<int, DiceCount>;  // 0: the die shows no face
using Places = std::array<DiePlace, DiceCount>;

// The face an officer's symbol takes: 6 on SHIP, 5 on CAPTAIN, 4 on MATE.
constexpr int officerFace(int symbol) { return 6 - symbol; }
constexpr bool isOfficer(int symbol) { return symbol < Crew; }

// Whether a die showing face may be set on the symbol: an officer takes only its own face (any
// number of them), CREW and CARGO any face while no die lies there.
bool symbolTakes(int symbol, int face, const Places& places);
bool symbolTaken(int symbol, const Places& places);
int diceOnSymbols(const Places& places);

// Whether the dice show a 6, a 5 and a 4.
bool officersThrown(const Faces& faces);
// The faces of the dice on CREW and CARGO.
int cargoScore(const Faces& faces, const Places& places);

struct GameResult {
    int winner = 0;     // the first seat with the best total
    bool draw = false;  // another seat has the same total
};
GameResult gameResult(const std::array<std::int16_t, SeatCount>& totals, int seats);

// The sounds a turn's score is greeted with, in order.
struct ScoreSounds {
    std::array<const char*, 2> names{};
    int count = 0;
};
ScoreSounds scoreSounds(int score);

}  // namespace brinemark
