#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "palette.h"
#include "rules.h"
#include "saved_game.h"
#include "screen.h"
#include "translation.h"

namespace brinemark {

struct Seat {
    const char* banner;
    const char* winner;
    const char* spokenTotal;  // what a screen reader says of the seat's score box
    Rgb colour;
    friend constexpr bool operator==(const Seat&, const Seat&) = default;
};

inline constexpr std::array<Seat, SeatCount> Seats{{
    {BRINEMARK_TEXT("Board", "ORANGE TO PLAY"), BRINEMARK_TEXT("Board", "ORANGE HAS WON!"),
     BRINEMARK_TEXT("Board", "Orange: %1"), palette::Orange},
    {BRINEMARK_TEXT("Board", "MAGENTA TO PLAY"), BRINEMARK_TEXT("Board", "MAGENTA HAS WON!"),
     BRINEMARK_TEXT("Board", "Magenta: %1"), palette::Magenta},
    {BRINEMARK_TEXT("Board", "YELLOW TO PLAY"), BRINEMARK_TEXT("Board", "YELLOW HAS WON!"),
     BRINEMARK_TEXT("Board", "Yellow: %1"), palette::Yellow},
    {BRINEMARK_TEXT("Board", "GREEN TO PLAY"), BRINEMARK_TEXT("Board", "GREEN HAS WON!"),
     BRINEMARK_TEXT("Board", "Green: %1"), palette::Green},
}};
static_assert(everyEntryGiven(Seats));

inline constexpr std::array<const char*, SymbolCount> SymbolNames{
    BRINEMARK_TEXT("Board", "SHIP"), BRINEMARK_TEXT("Board", "CAPTAIN"), BRINEMARK_TEXT("Board", "MATE"),
    BRINEMARK_TEXT("Board", "CREW"), BRINEMARK_TEXT("Board", "CARGO")};
static_assert(everyEntryGiven(SymbolNames));

// Where the seat to play stands in its turn.
enum class TurnPhase {
    BeforeFirstThrow,
    Rolling,    // from the throw until the last face has stopped rolling
    Choosing,   // the dice have settled: set them aside or throw again
    TurnOver,   // the wait before the next seat's turn
    NewGame,    // the short wait before a new game's first turn
    GameOver,
};

// The board on which the seats take turns: dice, symbols, score boxes, banners and buttons.
// Both boards share it; the computer's board adds its differences through the hooks below.
class Board : public Screen {
public:
    // Opening the board: runs once, right after construction.
    virtual void load();

    void throwDice();
    void checkTurnOver();
    void endGame();

    // The game as the board keeps it; the controls show it.
    int face(int die) const { return faces_[die]; }
    const Faces& faces() const { return faces_; }
    DiePlace place(int die) const { return places_[die]; }
    const Places& places() const { return places_; }
    std::int16_t total(int seat) const { return totals_[seat]; }
    bool atHome(int die) const { return places_[die].isHome(); }
    bool onSymbol(int die, int symbol) const { return places_[die].isOn(symbol); }

    // Keyboard play: 1-5 pick a die, the symbols' letters in the player's language (S C M R G in
    // English) set it on a symbol, H sends it home, Space or T throws, Ctrl+N is New Game, Escape
    // is Exit. Every key acts as the mouse would, but a symbol that refuses the die leaves it where
    // it lies and the die's description says why. Only the dice of a person whose turn runs can
    // be picked; the pick ends with the turn.
    bool keyPress(int key) override;
    // Lets the die go with its corner at (left, top), as a release of the mouse does: the die lies
    // where it was let go unless a symbol or a home square takes it, and the turn ends once every
    // die is set aside.
    void dropAt(int die, float left, float top);
    // Lifts the die and lets it go just inside the target's corner.
    void placeWithKeyboard(int die, const Control& target);
    int pickedDie() const { return pickedDie_; }
    void describe() override;
    // Who plays and the round, as the banners show them.
    void announceContents() override;
    // The dice, their home squares and the symbols: what a player drags and drops on.
    std::vector<const Control*> keptClear() const override;
    // Saves the game as Exit would; during the wait between turns, the turn about to start.
    void sessionEnding() override;

    // Controls, in drawing order: the logo, the panel behind the symbol column, the turn, round
    // and throw banners, the hint, the turn's result, then the symbols with their names and
    // accepted faces, the score boxes, the buttons, the dice's home squares and the dice.
    Control& logo;
    Control& symbolPanel;
    std::array<Control*, SymbolCount> symbols{};  // SHIP, CAPTAIN, MATE, CREW, CARGO
    std::array<Control*, SymbolCount> symbolNames{};
    std::array<Control*, OfficerCount> officerFaces{};  // the face each officer's symbol takes
    Control& turnBanner;
    Control& roundBanner;
    Control& throwBanner;
    Control* notice = nullptr;  // the publisher's notice
    Control* exitButton = nullptr;
    Control* throwButton = nullptr;
    Control* newGameButton = nullptr;
    std::array<Control*, DiceCount> homeSquares{};
    Control& hint;
    Control& turnResult;
    std::array<Control*, SeatCount> scoreBoxes{};
    std::array<Control*, DiceCount> dice{};

    Timer& nextTurnTimer;     // the wait before the next seat's turn
    Timer& winnerFlashTimer;
    Timer& revealTimer;       // settles one die at a time
    Timer& rollTimer;         // rolls the faces of the dice not yet settled

    TurnPhase phase() const { return phase_; }
    int throwCount() const { return throwCount_; }
    // Dice of the current throw that show their thrown face.
    int settledDice() const { return nextToReveal_; }
    // The ended game's winner, or its draw.
    const GameResult& result() const { return result_; }
    int flashCount() const { return flashCount_; }

protected:
    // screenName: the board's name in the screen registry.
    Board(Platform& platform, GlobalState& state, std::string screenName, const layout::BoardLayout& layout);

    // True while the human may not throw or move dice (the computer's turn).
    virtual bool humanLockedOut() const { return false; }
    // The wait before a turn starts, during which the buttons do nothing.
    bool waiting() const { return phase_ == TurnPhase::TurnOver || phase_ == TurnPhase::NewGame; }
    // The dice are still settling one by one.
    bool revealing() const { return phase_ == TurnPhase::Rolling && nextToReveal_ < DiceCount; }
    // Called by checkTurnOver as the turn ends, and by New Game before the next turn is started.
    virtual void turnEnded() {}
    virtual void newGameStarting() {}
    // The last step of a next-turn step that hands the dice to the seat now to play.
    virtual void turnHandedOver() {}
    // After the last die of a throw has settled (and, after a third throw, the turn-end check).
    virtual void revealEnded() {}
    // Shows the score boxes of the seats in play.
    virtual void arrangeScoreBoxes();

    void showSeatColours(Rgb colour);
    // Every move of a die goes through here, which works out where it now lies.
    void moveDie(int die, float left, float top);
    void moveOnto(int die, const Control& target) { moveDie(die, target.Left, target.Top); }
    // A move known to leave the die off every square.
    void moveDieLoose(int die, float left, float top);
    void showFace(int die, int face);
    void setScoreBox(int seat, std::int16_t total);
    void closeRequested() override;
    // Tells a screen reader where the die now lies, with its face.
    void announcePlace(int die);

private:
    // The buttons do nothing during the wait before the next turn.
    void whenNotWaiting(void (Board::*action)());
    void throwClick();
    void rollingStep();
    void revealStep();
    void nextTurnStep();
    void newGame();
    void exitBoard();
    void winnerFlash();
    void dragStep(int die, int buttons, float x, float y);
    // What the symbol's rule makes of the die, and its sound.
    void setOnSymbol(int die, int symbol);
    void sendHome(int die);
    void bringBackInside(int die);
    bool inDropZone(const Control& die, const Control& target) const;
    SavedGame positionToSave() const;
    void saveGame();

    void pickDie(int die);
    bool diceInPlayersHands() const;
    // Whether the symbol would refuse the die, which could be lifted now; if so, keeps the reason.
    bool refusesFromKeyboard(int die, int symbol);

    DiePlace placeOf(int die) const;
    // The round banner's text: "ROUND 2 OF 4".
    std::string roundOf(int round) const;

    // What a screen reader is told as the board changes.
    void announceThrow();
    void announceTurnOver(int seat);

    std::string screenName_;
    TurnPhase phase_ = TurnPhase::BeforeFirstThrow;
    Faces thrownFaces_{};  // the throw's faces, shown as the dice settle
    int nextToReveal_ = 0;
    int throwCount_ = 0;
    int flashCount_ = 0;
    GameResult result_;
    int pickedDie_ = -1;
    std::string refusal_;  // why the last key's symbol refused the picked die, until the next key
    int refusals_ = 0;
    // What a screen reader says of the dice and score boxes, looked up once: describe() runs
    // before every change is shown.
    struct SpokenTexts {
        std::array<std::string, DiceCount> dieNames;  // "Die 1: "
        std::string notThrown, atHome, elsewhere, picked;
        std::array<std::string, SymbolCount> onSymbol;
        std::array<std::string, SeatCount> seatTotal;
    };
    SpokenTexts spoken_;
    SpokenTexts& spokenTexts();
    // "Die 3: 5, on CAPTAIN", written over the string given.
    void describeDie(int die, std::string& description);
    std::string spokenTotal(int seat);
    // What each die's description was made from; a rolling die's changes every frame, the rest
    // are made again only when they change.
    struct SpokenDie {
        int face = -1;
        DiePlace place;
        bool picked = false;
        int refusal = 0;  // the refusal it tells of, counted from the first
        bool operator==(const SpokenDie&) const = default;
    };
    std::array<SpokenDie, DiceCount> spokenDice_{};
    std::array<std::int16_t, SeatCount> spokenTotals_{};  // the totals, as described
    Faces faces_{};
    Places places_{};
    std::array<std::int16_t, SeatCount> totals_{};
};

}  // namespace brinemark
