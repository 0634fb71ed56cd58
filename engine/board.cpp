#include "board.h"

#include <algorithm>
#include <cmath>

#include "palette.h"
#include "presentation.h"
#include "publisher.h"
#include "saved_game.h"
#include "screen_registry.h"

namespace brinemark {

namespace {

using palette::BoardBlue;
using palette::Yellow;
constexpr std::array<const char*, SymbolCount> SymbolPictures{"Images\\wheel2.jpg", "Images\\sextant.jpg",
                                                    "Images\\compass.jpg", "Images\\anchor.jpg",
                                                    "Images\\cargo2.jpg"};
static_assert(everyEntryGiven(SymbolPictures));
constexpr const char* ThrowSound = "wav\\cupdice.wav";

Font arial(float points, bool bold = false) { return Font{"Arial", points, bold}; }

// A transparent label showing text.
Control& textLabel(Control& label, std::string caption, Font font, Rgb colour, Align alignment)
{
    label.Caption = std::move(caption);
    label.font = std::move(font);
    label.ForeColor = colour;
    label.Alignment = alignment;
    // Handing back the same control lets callers set Visible in the same statement or keep its
    // address.
    return label;
}

// Rounds down, so a draw of 0.5 over a range of 6 gives 3; callers that want a die face add 1,
// making it 4.
int roundedDraw(RandomSource& random, int range) { return static_cast<int>(std::floor(random.draw() * range)); }

}  // namespace

Board::Board(Platform& platform, GlobalState& state, std::string screenName, const layout::BoardLayout& layout)
    : Screen(platform, state),
      logo(addImage("Image2", layout.logo)),
      symbolPanel(addPlaced(ControlKind::Shape, "Shape1", layout.symbolPanel)),
      turnBanner(addLabel("Label1", layout.turnBanner)),
      roundBanner(addLabel("Label6", layout.roundBanner)),
      throwBanner(addLabel("Label8", layout.throwBanner)),
      hint(addLabel("Label10", layout.hint)),
      turnResult(addLabel("Label9", layout.turnResult)),
      nextTurnTimer(addTimer(4000, [this] { nextTurnStep(); })),
      winnerFlashTimer(addTimer(250, [this] { winnerFlash(); })),
      revealTimer(addTimer(1000, [this] { revealStep(); })),
      rollTimer(addTimer(250, [this] { rollingStep(); })),
      screenName_(std::move(screenName))
{
    Caption = "Brinemark";
    Width = StandardScreenWidth;
    Height = StandardScreenHeight;
    BackColor = BoardBlue;

    logo.Stretch = true;
    logo.Description = translate("Board", "Brinemark logo");
    symbolPanel.BackColor = palette::PanelRed;
    symbolPanel.BorderColor = palette::PanelBrown;
    symbolPanel.Opaque = true;

    const Rgb orange = Seats[0].colour;
    textLabel(turnBanner, translate("Board", Seats[0].banner), arial(36), orange, Align::Center);
    textLabel(roundBanner, roundOf(1), arial(24), orange, Align::Center);
    textLabel(throwBanner, "", arial(30, true), orange, Align::Center).Visible = false;
    textLabel(hint, translate("Board", "Drag the dice onto the ship symbols."), arial(15.75f), White, Align::Center)
        .Visible = false;
    textLabel(turnResult, "", arial(30), White, Align::Center).Visible = false;

    for (int k = 0; k < SymbolCount; ++k) {
        Control& symbol = addImage(indexedName("Image1", k), layout.symbol(k));
        symbol.Stretch = true;
        symbol.Description = translate("Board", SymbolNames[k]);
        symbols[k] = &symbol;
        symbolNames[k] = &textLabel(addLabel(indexedName("Label3", k), layout.symbolName(k)),
                                    translate("Board", SymbolNames[k]), arial(24), White, Align::Right);
    }
    // The officers' faces are numbered from the last of the labels down.
    for (int k = 0; k < OfficerCount; ++k)
        officerFaces[k] = &textLabel(addLabel(indexedName("Label3", 9 - k), layout.officerFace(k)),
                                     std::to_string(officerFace(k)), arial(24), White, Align::Left);

    for (int seat = 0; seat < SeatCount; ++seat) {
        Control& box = addLabel(indexedName("Label5", seat), layout.scoreBox(seat));
        box.Caption = "0";
        box.font = arial(27.75f);
        box.Alignment = Align::Center;
        box.Border = true;
        box.Opaque = true;
        box.BackColor = Seats[seat].colour;
        box.ForeColor = Black;
        scoreBoxes[seat] = &box;
    }

    notice = &textLabel(addLabel("Label2(0)", layout.notice), translate("Publisher", PublisherNotice), arial(12, true),
                        Yellow, Align::Center);
    notice->TabStop = false;  // a click on it does nothing
    const Font tahoma{"Tahoma", 15.75f, true};
    newGameButton = &addButton("Label2(4)", translate("Board", "New Game"), layout.newGameButton, tahoma, Yellow);
    exitButton = &addButton("Label2(2)", translate("Board", "Exit"), layout.exitButton, tahoma, Yellow);
    throwButton =
        &addButton("Label2(3)", translate("Board", "Throw Dice"), layout.throwButton, arial(24, true), orange);
    notice->onClick = [] {};  // takes clicks as the buttons beside it do, and answers none
    exitButton->onClick = [this] { whenNotWaiting(&Board::exitBoard); };
    throwButton->onClick = [this] { whenNotWaiting(&Board::throwClick); };
    newGameButton->onClick = [this] { whenNotWaiting(&Board::newGame); };

    for (int i = 0; i < DiceCount; ++i) {
        Control& home = addLabel(indexedName("Label7", i), layout.home(i));
        home.Border = true;
        home.Description = fillPattern(translate("Board", "Home of die %1"), i + 1);
        homeSquares[i] = &home;
    }
    for (int i = 0; i < DiceCount; ++i) {
        Control& die = addLabel(indexedName("Label4", i), layout.home(i));
        die.font = arial(39.75f);
        die.Alignment = Align::Center;
        die.Border = true;
        die.Opaque = true;
        die.BackColor = orange;
        die.ForeColor = Black;
        die.onMouseMove = [this, i](int buttons, float x, float y) { dragStep(i, buttons, x, y); };
        die.onMouseUp = [this, i](int, float, float) { dropAt(i, dice[i]->Left, dice[i]->Top); };
        dice[i] = &die;
    }
    for (int i = 0; i < DiceCount; ++i)
        places_[i] = placeOf(i);
}

void Board::load()
{
    fitScreen(*this, platform);
    BackColor = BoardBlue;
    loadPicture(logo, "Images\\logo3.jpg");
    for (int k = 0; k < SymbolCount; ++k)
        loadPicture(*symbols[k], SymbolPictures[k]);

    arrangeScoreBoxes();

    phase_ = TurnPhase::BeforeFirstThrow;
    if (state.resuming == 0) {
        state.round = 1;
        state.currentPlayer = 0;
        state.savedTotals = {};
    }
    for (int seat = 0; seat < SeatCount; ++seat)
        setScoreBox(seat, state.savedTotals[seat]);
    throwCount_ = 0;
    flashCount_ = 0;
    if (state.resuming == 1) {
        const int seat = state.currentPlayer % SeatCount;
        if (seat >= 0) {
            turnBanner.Caption = translate("Board", Seats[seat].banner);
            turnBanner.ForeColor = Seats[seat].colour;
            showSeatColours(Seats[seat].colour);
        }
        roundBanner.Caption = roundOf(state.round);
    }
}

void Board::arrangeScoreBoxes()
{
    // With a count outside 2 to SeatCount the boxes stay visible where the constructor put them.
    const int seats = state.playerCount;
    if (seats < 2 || seats > SeatCount)
        return;
    // Boxes are evenly spaced from the first: a spacing of 100 and a first left of 50 put seat 2
    // at 250.
    const layout::ScoreBoxRow row = layout::scoreBoxRow(seats);
    for (int seat = 0; seat < SeatCount; ++seat) {
        scoreBoxes[seat]->Visible = seat < seats;
        if (seat < seats)
            scoreBoxes[seat]->Left = row.spacing * seat + row.firstLeft;
    }
}

// A die lies at home, or on a symbol, only when its corner is exactly that square's corner.
DiePlace Board::placeOf(int die) const
{
    // The comparison has no tolerance, so a die must be given a square's own coordinates to count
    // as on it. Only the die's own home is tested; on another die's home it is loose.
    const Control& label = *dice[die];
    auto at = [&label](const Control& square) { return label.Left == square.Left && label.Top == square.Top; };
    if (at(*homeSquares[die]))
        return DiePlace::home();
    for (int symbol = 0; symbol < SymbolCount; ++symbol)
        if (at(*symbols[symbol]))
            return DiePlace::on(symbol);
    return DiePlace::loose();
}

std::string Board::roundOf(int round) const
{
    return fillPattern(translate("Board", "ROUND %1 OF %2"), std::to_string(round), std::to_string(RoundCount));
}

void Board::moveDie(int die, float left, float top)
{
    refusal_.clear();
    dice[die]->Left = left;
    dice[die]->Top = top;
    places_[die] = placeOf(die);
}

// Skips placeOf, so a die whose corner happens to match a symbol's exactly still counts as loose,
// unlike after moveDie.
void Board::moveDieLoose(int die, float left, float top)
{
    dice[die]->Left = left;
    dice[die]->Top = top;
    places_[die] = DiePlace::loose();
}

// Face 0 means blank. This records what the die shows now, which during a roll differs from the
// outcome waiting in thrownFaces_.
void Board::showFace(int die, int face)
{
    faces_[die] = face;
    dice[die]->Caption = face == 0 ? std::string() : std::to_string(face);
}

// Leaves turnBanner alone; callers that change the seat colour that banner themselves.
void Board::showSeatColours(Rgb colour)
{
    throwButton->ForeColor = colour;
    throwButton->BackColor = Black;
    for (Control* die : dice)
        die->BackColor = colour;
    roundBanner.ForeColor = colour;
    throwBanner.ForeColor = colour;
}

// Keeps the number and its caption together. positionToSave takes totals_, so a score written only
// to the caption would not be saved.
void Board::setScoreBox(int seat, std::int16_t total)
{
    totals_[seat] = total;
    scoreBoxes[seat]->Caption = std::to_string(total);
}

// An action asked for while waiting is dropped, not queued for later.
void Board::whenNotWaiting(void (Board::*action)())
{
    if (!waiting())
        (this->*action)();
}

void Board::throwClick()
{
    // Once the game has ended (a win or a draw) only New Game starts play again.
    if (phase_ == TurnPhase::Rolling || phase_ == TurnPhase::GameOver || humanLockedOut())
        return;
    // throwDice makes none of the checks above, so another caller must make sure a throw is
    // allowed.
    throwDice();
}

void Board::throwDice()
{
    hint.Visible = true;
    phase_ = TurnPhase::Rolling;
    RandomSource& random = platform.random;
    random.reseed();
    for (int i = 0; i < DiceCount; ++i) {
        // Repeats run from 0 to 99 and the last draw counts. With 0 repeats, or away from home, a
        // die keeps its earlier thrown face.
        const int repeats = roundedDraw(random, 100);
        for (int n = 0; n < repeats; ++n)
            if (atHome(i))
                thrownFaces_[i] = roundedDraw(random, HighestFace) + 1;
        // A die with no face yet gets 1, since 0 would be shown as blank.
        if (thrownFaces_[i] == 0)
            thrownFaces_[i] = 1;
    }
    // Both timers read this, so it is reset before they start.
    nextToReveal_ = 0;
    revealTimer.start();
    rollTimer.start();
    ++throwCount_;
    throwBanner.Caption = fillPattern(translate("Board", "THROW %1"), throwCount_);
    throwBanner.Visible = true;
    if (throwCount_ == ThrowsPerTurn)
        throwButton->Enabled = false;
    sound(ThrowSound);
}

void Board::rollingStep()
{
    rollTimer.setInterval(5);
    // Starts at the first unsettled die: with nextToReveal_ at 2, dice 0 and 1 hold their faces
    // while the later ones at home flicker.
    for (int j = nextToReveal_; j < DiceCount; ++j)
        if (atHome(j))
            showFace(j, roundedDraw(platform.random, HighestFace) + 1);
    // revealStep moves the count here, but the phase changes only on this timer's next tick; until
    // then throwClick still sees Rolling and refuses.
    if (nextToReveal_ == DiceCount) {
        rollTimer.stop();
        // The third throw's reveal may have ended the turn already.
        if (phase_ == TurnPhase::Rolling)
            phase_ = TurnPhase::Choosing;
    }
}

void Board::revealStep()
{
    revealTimer.setInterval(250);
    const int k = nextToReveal_;
    if (k >= 0 && k < DiceCount && atHome(k))
        showFace(k, thrownFaces_[k]);
    nextToReveal_ = k + 1;
    if (nextToReveal_ >= DiceCount) {
        revealTimer.stop();
        announceThrow();
        if (throwCount_ == ThrowsPerTurn)
            checkTurnOver();
        revealEnded();
    }
}

void Board::nextTurnStep()
{
    nextTurnTimer.setInterval(4000);
    turnResult.Visible = false;
    for (int i = 0; i < DiceCount; ++i) {
        showFace(i, 0);
        moveOnto(i, *homeSquares[i]);
        thrownFaces_[i] = 0;
    }
    const int seat = state.currentPlayer % SeatCount;
    if (seat >= 0) {
        turnBanner.Caption = translate("Board", Seats[seat].banner);
        turnBanner.ForeColor = Seats[seat].colour;
        showSeatColours(Seats[seat].colour);
    }
    if (seat == 0) {
        ++state.round;
        if (state.round > RoundCount) {
            nextTurnTimer.stop();
            endGame();
            return;
        }
        roundBanner.Caption = roundOf(state.round);
    }
    announce(turnBanner.Caption);
    if (seat == 0)
        announce(roundBanner.Caption);
    throwButton->Enabled = true;
    nextTurnTimer.stop();
    phase_ = TurnPhase::BeforeFirstThrow;
    turnHandedOver();
}

void Board::newGame()
{
    winnerFlashTimer.stop();
    // A roll left running would settle its remaining dice on the reset value 0.
    revealTimer.stop();
    rollTimer.stop();
    // Zero, not 1, because nextTurnStep adds one when it finds seat 0, which brings the first
    // round to 1.
    state.round = 0;
    state.currentPlayer = 0;
    throwCount_ = 0;
    state.savedTotals = {};
    flashCount_ = 0;
    phase_ = TurnPhase::NewGame;
    pickDie(-1);
    for (int seat = 0; seat < state.playerCount && seat < SeatCount; ++seat)
        setScoreBox(seat, 0);
    newGameStarting();
    // The board is cleared by nextTurnStep on the timer's next tick, so a new game and an ordinary
    // change of turn share the same steps.
    nextTurnTimer.setInterval(1);
    nextTurnTimer.start();
    sound("wav\\shipbell.wav");
}

// Totals come from totals_, the figures in the score boxes, in place of those savedGameOf took
// from state. Neither the board nor state is changed.
SavedGame Board::positionToSave() const
{
    SavedGame record = savedGameOf(state);
    std::copy(totals_.begin(), totals_.end(), record.totals.begin());
    return record;
}

void Board::saveGame()
{
    writeSavedGame(positionToSave(), platform.files);
}

void Board::exitBoard()
{
    // A finished game is not written, so leaving after the end does not store it as one to resume.
    if (phase_ != TurnPhase::GameOver)
        saveGame();
    ScreenRegistry& screens = platform.screens;
    screens.show(screen::Title);
    screens.unload(screenName_);
    sound("wav\\click1.wav");
}

void Board::closeRequested()
{
    // Closing follows the same path as the Exit button, including the save, and is ignored while
    // the board is waiting.
    whenNotWaiting(&Board::exitBoard);
}

}  // namespace brinemark
