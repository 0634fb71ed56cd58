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
    Rgb colour;
};

inline constexpr std::array<Seat, 4> Seats{{
    {BRINEMARK_TEXT("Board", "ORANGE TO PLAY"), BRINEMARK_TEXT("Board", "ORANGE HAS WON!"), palette::Orange},
    {BRINEMARK_TEXT("Board", "MAGENTA TO PLAY"), BRINEMARK_TEXT("Board", "MAGENTA HAS WON!"), palette::Magenta},
    {BRINEMARK_TEXT("Board", "YELLOW TO PLAY"), BRINEMARK_TEXT("Board", "YELLOW HAS WON!"), palette::Yellow},
    {BRINEMARK_TEXT("Board", "GREEN TO PLAY"), BRINEMARK_TEXT("Board", "GREEN HAS WON!"), palette::Green},
}};

inline constexpr std::array<const char*, SymbolCount> SymbolNames{
    BRINEMARK_TEXT("Board", "SHIP"), BRINEMARK_TEXT("Board", "CAPTAIN"), BRINEMARK_TEXT("Board", "MATE"),
    BRINEMARK_TEXT("Board", "CREW"), BRINEMARK_TEXT("Board", "CARGO")};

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

    // Keyboard play: 1-5 pick a die, S C M R G set it on a symbol, H sends it home, Space or T
    // throws, Ctrl+N is New Game, Escape is Exit. Every key acts as the mouse would. Only the
    // dice of a person whose turn runs can be picked; the pick ends with the turn.
    bool keyPress(int key) override;
    // Drags the die with the left button to just inside the target's corner and lets it go there.
    void placeWithKeyboard(int die, const Control& target);
    int pickedDie() const { return pickedDie_; }
    void describe() override;
    // Saves the game as Exit would; during the wait between turns, the turn about to start.
    void sessionEnding() override;

    // Controls, in drawing order: the logo, the panel behind the symbol column, the turn, round
    // and throw banners, the hint, the turn's result, then the symbols with their names and
    // accepted faces, the score boxes, the buttons, the dice's home squares and the dice.
    Control& logo;
    Control& symbolPanel;
    std::array<Control*, SymbolCount> symbols{};  // SHIP, CAPTAIN, MATE, CREW, CARGO
    std::array<Control*, 10> symbolLabels{};       // names 0-4; the faces SHIP, CAPTAIN and MATE take at 9, 8, 7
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

    std::int16_t diceInPlay = 0;
    std::array<std::int16_t, 6> thrownFaces{};  // the throw's faces, shown as the dice settle
    std::int16_t nextToReveal = 0;
    std::int16_t throwCount = 0;
    std::int16_t placedCount = 0;
    bool turnOver = false;
    std::int16_t turnScore = 0;
    std::int16_t winner = 0;
    bool isDraw = false;
    std::int16_t flashCount = 0;
    bool gameOver = false;  // a game that has ended is not saved

protected:
    // screenName: the board's name in the screen registry.
    Board(Platform& platform, GlobalState& state, std::string screenName, const layout::BoardLayout& layout);

    // True while the human may not throw or move dice (the computer's turn).
    virtual bool humanLockedOut() const { return false; }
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
    void drop(int die);
    void bringBackInside(int die);
    bool inDropZone(const Control& die, const Control& target) const;
    SavedGame positionToSave() const;
    void saveGame();

    void pickDie(int die);
    bool diceInPlayersHands() const;

    DiePlace placeOf(int die) const;

    std::string screenName_;
    int pickedDie_ = -1;
    // What a screen reader says of the dice and score boxes, looked up once: describe() runs
    // before every change is shown.
    struct SpokenTexts {
        std::array<std::string, DiceCount> dieNames;  // "Die 1: "
        std::string notThrown, atHome, elsewhere, picked;
        std::array<std::string, SymbolCount> onSymbol;
        std::array<std::string, SeatCount> seatTotal;
    };
    SpokenTexts spoken_;
    // What each die's description was made from; a rolling die's changes every frame, the rest
    // are made again only when they change.
    struct SpokenDie {
        int face = -1;
        DiePlace place;
        bool picked = false;
        bool operator==(const SpokenDie&) const = default;
    };
    std::array<SpokenDie, DiceCount> spokenDice_{};
    std::array<std::string, SeatCount> spokenTotals_;  // the score boxes' captions, as described
    Faces faces_{};
    Places places_{};
    std::array<std::int16_t, SeatCount> totals_{};
};

}  // namespace brinemark
