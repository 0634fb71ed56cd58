/*
 * Lets the board be played from the keyboard and puts its state into words for screen readers. A
 * key first picks a die, then a symbol or home key sends that die through dropAt, so scoring and
 * turn end follow from the drop itself. A symbol that cannot take the die is turned down
 * beforehand, and the reason is kept in refusal_. describe() later compares faces, places, pick
 * and refusal with what it last put into words, and rewrites only what differs.
 */
#include "board.h"
#include "board_keys.h"

namespace brinemark {

namespace {

// Far enough inside a target's corner to lie in its drop zone, not on the target itself.
constexpr float PlacementOffset = 15;

}  // namespace

// A die of -1 matches no index, so it clears every highlight and leaves nothing picked;
// checkTurnOver relies on this.
void Board::pickDie(int die)
{
    for (int i = 0; i < DiceCount; ++i)
        dice[i]->Highlighted = i == die;
    pickedDie_ = die;
}

void Board::placeWithKeyboard(int die, const Control& target)
{
    if (humanLockedOut())
        return;
    bringToFront(*dice[die]);
    // The offset must stay small enough to hit one zone only. In the layout, symbols are 975 high
    // and 1200 apart, so the next zone begins 712.5 below this target's top, well past 15.
    dropAt(die, target.Left + PlacementOffset, target.Top + PlacementOffset);
}

// True means the move was refused and announced. False also covers moments when no die can be
// moved, which are left to dropAt to ignore.
bool Board::refusesFromKeyboard(int die, int symbol)
{
    if (humanLockedOut() || waiting() || phase_ == TurnPhase::Rolling || faces_[die] == 0)
        return false;
    // The die is tested as if lifted from the board. Otherwise a die already on CREW would count
    // as occupying it and be refused its own place.
    Places lifted = places_;
    lifted[die] = DiePlace::loose();
    if (symbolTakes(symbol, faces_[die], lifted))
        return false;
    const std::string name = translate("Board", SymbolNames[symbol]);
    // An officer refuses only a wrong face, CREW and CARGO only a second die, so the kind of
    // symbol alone tells the reason. CAPTAIN is 1, which gives 6 - 1 = 5.
    refusal_ = isOfficer(symbol)
                   ? fillPattern(translate("Board", "%1 takes only a %2"), name, std::to_string(officerFace(symbol)))
                   : fillPattern(translate("Board", "%1 already holds a die"), name);
    // Two refusals in a row can differ only in their text; the new number makes describe() see a
    // change and replace the old reason.
    ++refusals_;
    announce(refusal_);
    return true;
}

// The seat to play is a person's, whose turn is still running.
bool Board::diceInPlayersHands() const
{
    return !humanLockedOut() && !waiting() && phase_ != TurnPhase::GameOver;
}

bool Board::keyPress(int key)
{
    // Any key, even an unused one, ends the previous refusal, so the next describe() drops it from
    // the die.
    refusal_.clear();
    if (key >= '1' && key < '1' + DiceCount) {
        if (diceInPlayersHands())
            pickDie(key - '1');
        return true;
    }
    if (key == KeyLeft || key == KeyRight) {
        // Left adds DiceCount - 1 instead of subtracting 1, which keeps the remainder from going
        // negative: from die 0 it wraps to the last die.
        const int step = key == KeyLeft ? DiceCount - 1 : 1;
        if (diceInPlayersHands())
            pickDie(pickedDie_ < 0 ? 0 : (pickedDie_ + step) % DiceCount);
        return true;
    }
    // The bound must come before the cast to char: Ctrl+N is 0x1004E, and its low byte alone would
    // read as a plain N.
    if (const int symbol = key < 128 ? symbolOfKey(platform.translator.language(), static_cast<char>(key)) : -1;
        symbol >= 0) {
        // Unlike the mouse's drop, which sends a refused die home, the die stays where it lies.
        if (pickedDie_ >= 0 && !refusesFromKeyboard(pickedDie_, symbol))
            placeWithKeyboard(pickedDie_, *symbols[symbol]);
        return true;
    }
    switch (key) {
    case HomeLetter:
        if (pickedDie_ >= 0)
            placeWithKeyboard(pickedDie_, *homeSquares[pickedDie_]);
        return true;
    case KeySpace:
    // click() ignores a hidden or disabled button, but the key still counts as used.
    case ThrowLetter: click(*throwButton); return true;
    case KeyWithCtrl | 'N': click(*newGameButton); return true;
    case KeyEscape: click(*exitButton); return true;
    default: return false;
    }
}

Board::SpokenTexts& Board::spokenTexts()
{
    // The first die's name doubles as the "already built" mark. Once filled it ends in ": ", so it
    // cannot be empty again by itself.
    if (spoken_.dieNames[0].empty()) {
        const std::string die = translate("Board", "Die %1");
        for (int i = 0; i < DiceCount; ++i)
            spoken_.dieNames[i] = fillPattern(die, i + 1) + ": ";
        spoken_.notThrown = translate("Board", "not thrown");
        spoken_.atHome = translate("Board", "at home");
        spoken_.elsewhere = translate("Board", "lying elsewhere");
        spoken_.picked = translate("Board", ", picked");
        for (int k = 0; k < SymbolCount; ++k)
            spoken_.onSymbol[k] = fillPattern(translate("Board", "on %1"), translate("Board", SymbolNames[k]));
        for (int seat = 0; seat < SeatCount; ++seat)
            spoken_.seatTotal[seat] = translate("Board", Seats[seat].spokenTotal);
    }
    return spoken_;
}

// Replaces the caller's text with, in English, something like "Die 3: 5, at home".
void Board::describeDie(int die, std::string& description)
{
    const SpokenTexts& spoken = spokenTexts();
    const DiePlace where = places_[die];
    description = spoken.dieNames[die];
    description += faces_[die] == 0 ? spoken.notThrown : std::to_string(faces_[die]);
    description += ", ";
    // symbol() is a valid index only after isOnSymbol(); for a die at home or loose it is
    // negative.
    description += where.isHome()       ? spoken.atHome
                   : where.isOnSymbol() ? spoken.onSymbol[where.symbol()]
                                        : spoken.elsewhere;
}

std::string Board::spokenTotal(int seat)
{
    return fillPattern(spokenTexts().seatTotal[seat], std::to_string(totals_[seat]));
}

void Board::announcePlace(int die)
{
    std::string place;
    describeDie(die, place);
    announce(place);
}

// The banner and the faces as the dice show them, in the order of the row.
void Board::announceThrow()
{
    std::string thrown = throwBanner.Caption + ": ";
    for (int i = 0; i < DiceCount; ++i)
        thrown += (i == 0 ? "" : ", ") + dice[i]->Caption;
    announce(thrown);
}

void Board::announceContents()
{
    announce(turnBanner.Caption);
    announce(roundBanner.Caption);
}

void Board::announceTurnOver(int seat)
{
    announce(turnBanner.Caption);
    announce(turnResult.Caption);
    if (seat >= 0 && seat < SeatCount)
        announce(spokenTotal(seat));
}

void Board::describe()
{
    for (int i = 0; i < DiceCount; ++i) {
        // Set before the early exit below, because a die can stop changing while its description
        // stays the same.
        dice[i]->Changing = revealing() && i >= nextToReveal_ && atHome(i);
        const bool picked = i == pickedDie_;
        const int refusal = picked && !refusal_.empty() ? refusals_ : 0;
        const SpokenDie spoken{faces_[i], places_[i], picked, refusal};
        // The empty check forces a first description even when the die's state equals the initial
        // record.
        if (spoken == spokenDice_[i] && !dice[i]->Description.empty())
            continue;
        spokenDice_[i] = spoken;
        // Written over the last one: a rolling die's changes at every frame.
        std::string& description = dice[i]->Description;
        describeDie(i, description);
        // spoken_ can be read directly here because describeDie has just made sure it is filled.
        if (picked)
            description += spoken_.picked;
        if (refusal)
            (description += ". ") += refusal_;
    }
    for (int seat = 0; seat < SeatCount; ++seat) {
        Control& box = *scoreBoxes[seat];
        if (totals_[seat] == spokenTotals_[seat] && !box.Description.empty())
            continue;
        spokenTotals_[seat] = totals_[seat];
        box.Description = spokenTotal(seat);
    }
}

}  // namespace brinemark
