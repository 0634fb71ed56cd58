#include "board.h"

#include <algorithm>
#include <cmath>

#include "palette.h"
#include "presentation.h"
#include "publisher.h"
#include "saved_game.h"
#include "screen_names.h"
#include "screen_registry.h"

namespace brinemark {

namespace {

using palette::BoardBlue;
using palette::Yellow;
constexpr std::array<const char*, 5> SymbolPictures{"Images\\wheel2.jpg", "Images\\sextant.jpg",
                                                    "Images\\compass.jpg", "Images\\anchor.jpg",
                                                    "Images\\cargo2.jpg"};
constexpr const char* ThrowSound = "wav\\cupdice.wav";

Font arial(float points, bool bold = false) { return Font{"Arial", points, bold}; }

// A transparent label showing text.
Control& textLabel(Control& label, std::string caption, Font font, Rgb colour, Align alignment)
{
    label.Caption = std::move(caption);
    label.font = std::move(font);
    label.ForeColor = colour;
    label.Alignment = alignment;
    return label;
}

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
    textLabel(roundBanner, fillPattern(translate("Board", "ROUND %1 OF 4"), 1), arial(24), orange, Align::Center);
    textLabel(throwBanner, "", arial(30, true), orange, Align::Center).Visible = false;
    textLabel(hint, translate("Board", "Drag the dice onto the ship symbols."), arial(15.75f), White, Align::Center)
        .Visible = false;
    textLabel(turnResult, "", arial(30), White, Align::Center).Visible = false;

    for (int k = 0; k < 5; ++k) {
        Control& symbol = addImage(indexedName("Image1", k), layout.symbol(k));
        symbol.Stretch = true;
        symbol.Description = translate("Board", SymbolNames[k]);
        symbols[k] = &symbol;
        symbolLabels[k] = &textLabel(addLabel(indexedName("Label3", k), layout.symbolName(k)),
                                     translate("Board", SymbolNames[k]), arial(24), White, Align::Right);
    }
    const std::array<const char*, 3> accepted{"6", "5", "4"};
    for (int k = 0; k < 3; ++k)
        symbolLabels[9 - k] = &textLabel(addLabel(indexedName("Label3", 9 - k), layout.officerFace(k)), accepted[k],
                                         arial(24), White, Align::Left);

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

    for (int i = 0; i < 5; ++i) {
        Control& home = addLabel(indexedName("Label7", i), layout.home(i));
        home.Border = true;
        home.Description = fillPattern(translate("Board", "Home of die %1"), i + 1);
        homeSquares[i] = &home;
    }
    for (int i = 0; i < 5; ++i) {
        Control& die = addLabel(indexedName("Label4", i), layout.home(i));
        die.font = arial(39.75f);
        die.Alignment = Align::Center;
        die.Border = true;
        die.Opaque = true;
        die.BackColor = orange;
        die.ForeColor = Black;
        die.onMouseMove = [this, i](int buttons, float x, float y) { dragStep(i, buttons, x, y); };
        die.onMouseUp = [this, i](int, float, float) { drop(i); };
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
    for (int k = 0; k < 5; ++k)
        loadPicture(*symbols[k], SymbolPictures[k]);

    arrangeScoreBoxes();

    diceInPlay = 5;
    gameOver = false;
    if (state.resuming == 0) {
        state.round = 1;
        state.currentPlayer = 0;
        state.savedTotals = {};
    }
    for (int seat = 0; seat < 4; ++seat)
        setScoreBox(seat, state.savedTotals[seat]);
    throwCount = 0;
    flashCount = 0;
    if (state.resuming == 1) {
        const int seat = state.currentPlayer % 4;
        if (seat >= 0) {
            turnBanner.Caption = translate("Board", Seats[seat].banner);
            turnBanner.ForeColor = Seats[seat].colour;
            showSeatColours(Seats[seat].colour);
        }
        roundBanner.Caption = fillPattern(translate("Board", "ROUND %1 OF 4"), state.round);
    }
}

void Board::arrangeScoreBoxes()
{
    const int seats = state.playerCount;
    if (seats < 2 || seats > SeatCount)
        return;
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
    const Control& label = *dice[die];
    auto at = [&label](const Control& square) { return label.Left == square.Left && label.Top == square.Top; };
    if (at(*homeSquares[die]))
        return DiePlace::home();
    for (int symbol = 0; symbol < SymbolCount; ++symbol)
        if (at(*symbols[symbol]))
            return DiePlace::on(symbol);
    return DiePlace::loose();
}

void Board::moveDie(int die, float left, float top)
{
    dice[die]->Left = left;
    dice[die]->Top = top;
    places_[die] = placeOf(die);
}

void Board::moveDieLoose(int die, float left, float top)
{
    dice[die]->Left = left;
    dice[die]->Top = top;
    places_[die] = DiePlace::loose();
}

void Board::showFace(int die, int face)
{
    faces_[die] = face;
    dice[die]->Caption = face == 0 ? std::string() : std::to_string(face);
}

void Board::showSeatColours(Rgb colour)
{
    throwButton->ForeColor = colour;
    throwButton->BackColor = Black;
    for (Control* die : dice)
        die->BackColor = colour;
    roundBanner.ForeColor = colour;
    throwBanner.ForeColor = colour;
}

void Board::setScoreBox(int seat, std::int16_t total)
{
    totals_[seat] = total;
    scoreBoxes[seat]->Caption = std::to_string(total);
}

void Board::whenNotWaiting(void (Board::*action)())
{
    if (!nextTurnTimer.enabled())
        (this->*action)();
}

void Board::throwClick()
{
    if (winnerFlashTimer.enabled() || revealTimer.enabled() || rollTimer.enabled())
        return;
    // Once the game has ended (a win or a draw) only New Game starts play again.
    if (state.round > 4 || humanLockedOut())
        return;
    throwDice();
}

void Board::throwDice()
{
    hint.Visible = true;
    placedCount = 0;
    RandomSource& random = platform.random;
    random.reseed();
    for (int i = 0; i < diceInPlay && i < 5; ++i) {
        const int repeats = roundedDraw(random, 100);
        for (int n = 0; n < repeats; ++n)
            if (atHome(i))
                thrownFaces[i] = static_cast<std::int16_t>(roundedDraw(random, 6) + 1);
        if (thrownFaces[i] == 0)
            thrownFaces[i] = 1;
        nextToReveal = 0;
        revealTimer.start();
        rollTimer.start();
    }
    ++throwCount;
    throwBanner.Caption = fillPattern(translate("Board", "THROW %1"), throwCount);
    throwBanner.Visible = true;
    if (throwCount == 3)
        throwButton->Enabled = false;
    sound(ThrowSound);
}

void Board::rollingStep()
{
    rollTimer.setInterval(5);
    for (int j = nextToReveal; j < 5; ++j)
        if (atHome(j))
            showFace(j, roundedDraw(platform.random, 6) + 1);
    if (nextToReveal == diceInPlay)
        rollTimer.stop();
}

void Board::revealStep()
{
    revealTimer.setInterval(250);
    const int k = nextToReveal;
    if (k >= 0 && k < 5 && atHome(k))
        showFace(k, thrownFaces[k]);
    nextToReveal = static_cast<std::int16_t>(k + 1);
    if (nextToReveal >= diceInPlay) {
        revealTimer.stop();
        if (throwCount == 3)
            checkTurnOver();
        revealEnded();
    }
}

void Board::nextTurnStep()
{
    nextTurnTimer.setInterval(4000);
    diceInPlay = 5;
    turnOver = false;
    turnResult.Visible = false;
    for (int i = 0; i < 5; ++i) {
        showFace(i, 0);
        moveOnto(i, *homeSquares[i]);
        thrownFaces[i] = 0;
    }
    const int seat = state.currentPlayer % 4;
    if (seat >= 0) {
        turnBanner.Caption = translate("Board", Seats[seat].banner);
        turnBanner.ForeColor = Seats[seat].colour;
        showSeatColours(Seats[seat].colour);
    }
    if (seat == 0) {
        ++state.round;
        if (state.round == 5) {
            nextTurnTimer.stop();
            endGame();
            return;
        }
        roundBanner.Caption = fillPattern(translate("Board", "ROUND %1 OF 4"), state.round);
    }
    throwButton->Enabled = true;
    nextTurnTimer.stop();
    turnHandedOver();
}

void Board::newGame()
{
    winnerFlashTimer.stop();
    // A roll left running would settle its remaining dice on the reset value 0.
    revealTimer.stop();
    rollTimer.stop();
    diceInPlay = 5;
    state.round = 0;
    state.currentPlayer = 0;
    throwCount = 0;
    state.savedTotals = {};
    flashCount = 0;
    for (int seat = 0; seat < state.playerCount && seat < SeatCount; ++seat)
        setScoreBox(seat, 0);
    newGameStarting();
    nextTurnTimer.setInterval(1);
    nextTurnTimer.start();
    sound("wav\\shipbell.wav");
}

SavedGame Board::positionToSave() const
{
    SavedGame record = savedGameOf(state);
    std::copy(totals_.begin(), totals_.end(), record.totals.begin());
    return record;
}

void Board::saveGame()
{
    writeSavedGame(positionToSave(), platform.workingDirectory);
}

void Board::exitBoard()
{
    if (!gameOver)
        saveGame();
    ScreenRegistry& screens = platform.screens;
    screens.show(screen::Title);
    screens.unload(screenName_);
    sound("wav\\click1.wav");
}

void Board::closeRequested()
{
    whenNotWaiting(&Board::exitBoard);
}

}  // namespace brinemark
