/*
 * Holds the game's rules as functions of the faces, places and totals passed in, with no state of
 * their own. symbolTakes decides whether a die fits a symbol, cargoScore adds up a turn, and
 * gameResult compares the totals.
 */
#include "rules.h"

#include <algorithm>

namespace brinemark {

bool symbolTaken(int symbol, const Places& places)
{
    return std::any_of(places.begin(), places.end(), [symbol](DiePlace place) { return place.isOn(symbol); });
}

bool symbolTakes(int symbol, int face, const Places& places)
{
    return isOfficer(symbol) ? face == officerFace(symbol) : !symbolTaken(symbol, places);
}

int diceOnSymbols(const Places& places)
{
    return static_cast<int>(std::count_if(places.begin(), places.end(), [](DiePlace place) { return place.isOnSymbol(); }));
}

bool officersThrown(const Faces& faces)
{
    auto shown = [&faces](int face) { return std::find(faces.begin(), faces.end(), face) != faces.end(); };
    return shown(officerFace(Ship)) && shown(officerFace(Captain)) && shown(officerFace(Mate));
}

int cargoScore(const Faces& faces, const Places& places)
{
    int score = 0;
    for (int die = 0; die < DiceCount; ++die)
        if (places[die].isOn(Crew) || places[die].isOn(Cargo))
            score += faces[die];
    return score;
}

GameResult gameResult(const std::array<std::int16_t, SeatCount>& totals, int seats)
{
    GameResult result;
    // Strictly greater keeps the first of equal seats: totals 10, 14, 14 give winner 1, and the
    // second loop then finds seat 2 level and sets the draw.
    for (int seat = 1; seat < seats; ++seat)
        if (totals[seat] > totals[result.winner])
            result.winner = seat;
    for (int seat = 0; seat < seats; ++seat)
        if (seat != result.winner && totals[seat] == totals[result.winner])
            result.draw = true;
    return result;
}

ScoreSounds scoreSounds(int score)
{
    ScoreSounds sounds;
    auto add = [&sounds](const char* name) { sounds.names[sounds.count++] = name; };
    // A score of 0 adds two sounds, since it also falls below 7; that fills names, which has room
    // for two.
    if (score == 0)
        add("wav\\wateresplash.wav");
    if (score < 7)
        add("wav\\divboard.wav");
    else if (score <= 9)
        add("wav\\dive1.wav");
    else if (score == 10)
        add("wav\\4bells.wav");
    else
        add("wav\\aooga.wav");
    return sounds;
}

}  // namespace brinemark
