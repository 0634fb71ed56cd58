#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "rules.h"
#include "screen.h"

namespace brinemark {

struct Seat {
    const char* banner;
    const char* winner;
    Rgb colour;
};

inline constexpr std::array<Seat, 4> Seats{{
    {"ORANGE TO PLAY", "ORANGE HAS WON!", rgb(255, 128, 0)},
    {"MAGENTA TO PLAY", "MAGENTA HAS WON!", rgb(255, 0, 255)},
    {"YELLOW TO PLAY", "YELLOW HAS WON!", rgb(255, 255, 0)},
    {"GREEN TO PLAY", "GREEN HAS WON!", rgb(0, 255, 0)},
}};

inline constexpr std::array<const char*, SymbolCount> SymbolNames{"SHIP", "CAPTAIN", "MATE", "CREW", "CARGO"};

// The numeric value of a caption: its leading whole number, 0 when it does not start with one.
int numericValue(const std::string& text);

// The board on which the seats take turns: dice, symbols, score boxes, banners and buttons.
// Both boards share it; the computer's board adds its differences through the hooks below.
class Board : public Screen {
public:
    // Button indices of Label2.
    static constexpr int Notice = 0, ExitButton = 2, ThrowButton = 3, NewGameButton = 4;

    // Opening the board: runs once, right after construction.
    virtual void load();

    void throwdice();
    void checkturnover();
    void endofgame();

    // The game as the board keeps it; the controls show it.
    int face(int die) const { return faces_[die]; }
    const Faces& faces() const { return faces_; }
    DiePlace place(int die) const { return places_[die]; }
    const Places& places() const { return places_; }
    std::int16_t total(int seat) const { return totals_[seat]; }
    bool atHome(int die) const { return places_[die].isHome(); }
    bool onSymbol(int die, int symbol) const { return places_[die].isOn(symbol); }

    // Keyboard play: 1-5 pick a die, S C M R G set it on a symbol, H sends it home, Space or T
    // throws, N is New Game, Escape is Exit. Every key acts as the mouse would.
    bool keyPress(int key) override;
    // Drags the die with the left button to just inside the target's corner and lets it go there.
    void placeWithKeyboard(int die, const Control& target);
    int pickedDie() const { return pickedDie_; }
    void describe() override;

    // Controls
    Control& Image2;                  // logo
    Control& Shape1;                  // panel behind the symbol column
    std::array<Control*, 5> Image1{};  // symbols SHIP, CAPTAIN, MATE, CREW, CARGO
    std::array<Control*, 10> Label3{};  // symbol names 0-4; accepted values 9 (SHIP), 8, 7
    Control& Label1;                  // turn banner
    Control& Label6;                  // round banner
    Control& Label8;                  // throw banner
    std::array<Control*, 5> Label2{};  // buttons and captions, indexed as above
    std::array<Control*, 5> Label7{};  // home squares of the dice
    Control& Label10;                 // hint
    Control& Label9;                  // turn result
    std::array<Control*, 4> Label5{};  // score boxes of seats 0 to 3
    std::array<Control*, 5> Label4{};  // the dice

    Timer& Timer1;  // next-turn wait
    Timer& Timer2;  // winner flash
    Timer& Timer5;  // reveal of the rolled values
    Timer& Timer8;  // rolling faces

    // Board variables
    std::int16_t DiceCount = 0;
    std::array<std::int16_t, 6> DieValues{};
    std::int16_t RevealIndex = 0;
    std::int16_t ThrowCount = 0;
    std::int16_t PlacedCount = 0;
    std::int16_t TurnOver = 0;
    std::int16_t TurnScore = 0;
    std::int16_t Winner = 0;
    std::int16_t IsDraw = 0;
    std::int16_t FlashCount = 0;
    std::int16_t GameOver = 0;

protected:
    // screenName: the board's name in the screen registry; middleColumnTop: Top of the dice row.
    Board(Platform& platform, GlobalState& state, std::string screenName, float diceTop);

    // True while the human may not throw or move dice (the computer's turn).
    virtual bool humanLockedOut() const { return false; }
    // Called by checkturnover as the turn ends, and by New Game before the next turn is started.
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
    void showFace(int die, int face);
    void setScoreBox(int seat, std::int16_t total);
    void closeRequested() override;

private:
    void buttonClick(int index);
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
    void saveGame();

    void pickDie(int die);

    DiePlace placeOf(int die) const;

    std::string screenName_;
    int pickedDie_ = -1;
    Faces faces_{};
    Places places_{};
    std::array<std::int16_t, SeatCount> totals_{};
};

}  // namespace brinemark
