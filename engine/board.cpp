#include "board.h"

#include <cctype>
#include <cmath>

#include "presentation.h"
#include "publisher.h"
#include "saved_game.h"
#include "screen_names.h"
#include "screen_registry.h"

namespace brinemark {

namespace {

constexpr Rgb BoardBlue = rgb(41, 65, 137);
constexpr Rgb Yellow = rgb(255, 255, 0);
constexpr std::array<const char*, 5> SymbolPictures{"Images\\wheel2.jpg", "Images\\sextant.jpg",
                                                    "Images\\compass.jpg", "Images\\anchor.jpg",
                                                    "Images\\cargo2.jpg"};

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

int numericValue(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = std::min(value * 10 + (text[i] - '0'), 1'000'000L);
    return static_cast<int>(negative ? -value : value);
}

Board::Board(Platform& platform, GlobalState& state, std::string screenName, float diceTop)
    : Screen(platform, state),
      Image2(addImage("Image2", 120, 120, 915, 1260)),
      Shape1(addPlaced(ControlKind::Shape, "Shape1", 2520, 1200, 1455, 6255)),
      Label1(addLabel("Label1", 4440, 120, 7455, 1095)),
      Label6(addLabel("Label6", 4440, 1320, 7455, 735)),
      Label8(addLabel("Label8", 6480, diceTop - 1800, 3375, 735)),
      Label10(addLabel("Label10", 5280, diceTop + 1080, 5775, 375)),
      Label9(addLabel("Label9", 5160, diceTop + 1680, 6015, 735)),
      Timer1(addTimer(4000, [this] { nextTurnStep(); })),
      Timer2(addTimer(250, [this] { winnerFlash(); })),
      Timer5(addTimer(1000, [this] { revealStep(); })),
      Timer8(addTimer(250, [this] { rollingStep(); })),
      screenName_(std::move(screenName))
{
    Caption = "Brinemark";
    Width = StandardScreenWidth;
    Height = StandardScreenHeight;
    BackColor = BoardBlue;

    Image2.Stretch = true;
    Image2.Description = "Brinemark logo";
    Shape1.BackColor = rgb(128, 0, 0);
    Shape1.BorderColor = rgb(128, 64, 0);
    Shape1.Opaque = true;

    const Rgb orange = Seats[0].colour;
    textLabel(Label1, Seats[0].banner, arial(36), orange, Align::Center);
    textLabel(Label6, "ROUND 1 OF 4", arial(24), orange, Align::Center);
    textLabel(Label8, "", arial(30, true), orange, Align::Center).Visible = false;
    textLabel(Label10, "Drag the dice onto the ship symbols.", arial(15.75f), White, Align::Center).Visible = false;
    textLabel(Label9, "", arial(30), White, Align::Center).Visible = false;

    for (int k = 0; k < 5; ++k) {
        Control& symbol = addImage(indexedName("Image1", k), 2760, 1440 + 1200.0f * k, 975, 975);
        symbol.Stretch = true;
        symbol.Description = SymbolNames[k];
        Image1[k] = &symbol;
        Label3[k] = &textLabel(addLabel(indexedName("Label3", k), 120, 1680 + 1200.0f * k, 2175, 735), SymbolNames[k],
                               arial(24), White, Align::Right);
    }
    const std::array<const char*, 3> accepted{"6", "5", "4"};
    for (int k = 0; k < 3; ++k)
        Label3[9 - k] = &textLabel(addLabel(indexedName("Label3", 9 - k), 4200, 1680 + 1200.0f * k, 495, 735),
                                   accepted[k], arial(24), White, Align::Left);

    const std::array<float, 4> designLefts{5160, 6720, 8280, 9840};
    for (int seat = 0; seat < 4; ++seat) {
        Control& box = addLabel(indexedName("Label5", seat), designLefts[seat], diceTop + 2520, 1335, 675);
        box.Caption = "0";
        box.font = arial(27.75f);
        box.Alignment = Align::Center;
        box.Border = true;
        box.Opaque = true;
        box.BackColor = Seats[seat].colour;
        box.ForeColor = Black;
        Label5[seat] = &box;
    }

    Control& notice = textLabel(addLabel(indexedName("Label2", Notice), 2280, 8160, 8175, 285),
                                PublisherNotice, arial(12, true), Yellow, Align::Center);
    Label2[Notice] = &notice;
    const Font tahoma{"Tahoma", 15.75f, true};
    Label2[NewGameButton] = &addButton(indexedName("Label2", NewGameButton), "New Game", 120, 7920, 2085, 495, tahoma, Yellow);
    Label2[ExitButton] = &addButton(indexedName("Label2", ExitButton), "Exit", 10560, 7920, 1245, 495, tahoma, Yellow);
    Label2[ThrowButton] =
        &addButton(indexedName("Label2", ThrowButton), "Throw Dice", 5280, diceTop - 840, 5805, 615, arial(24, true), orange);
    for (int index : {Notice, ExitButton, ThrowButton, NewGameButton})
        Label2[index]->onClick = [this, index] { buttonClick(index); };

    for (int i = 0; i < 5; ++i) {
        Control& home = addLabel(indexedName("Label7", i), 5280 + 1200.0f * i, diceTop, 975, 975);
        home.Border = true;
        home.Description = "Home of die " + std::to_string(i + 1);
        Label7[i] = &home;
    }
    for (int i = 0; i < 5; ++i) {
        Control& die = addLabel(indexedName("Label4", i), Label7[i]->Left, Label7[i]->Top, 975, 975);
        die.font = arial(39.75f);
        die.Alignment = Align::Center;
        die.Border = true;
        die.Opaque = true;
        die.BackColor = orange;
        die.ForeColor = Black;
        die.onMouseMove = [this, i](int buttons, float x, float y) { dragStep(i, buttons, x, y); };
        die.onMouseUp = [this, i](int, float, float) { drop(i); };
        Label4[i] = &die;
    }
    for (int i = 0; i < DiceCount; ++i)
        places_[i] = placeOf(i);
}

void Board::load()
{
    fitscreen(*this, platform);
    BackColor = BoardBlue;
    loadPicture(Image2, "Images\\logo3.jpg");
    for (int k = 0; k < 5; ++k)
        loadPicture(*Image1[k], SymbolPictures[k]);

    arrangeScoreBoxes();

    DiceCount = 5;
    GameOver = 0;
    if (state.Resuming == 0) {
        state.Round = 1;
        state.CurrentPlayer = 0;
        state.SavedTotals = {};
    }
    for (int seat = 0; seat < 4; ++seat)
        setScoreBox(seat, state.SavedTotals[seat]);
    ThrowCount = 0;
    FlashCount = 0;
    if (state.Resuming == 1) {
        const int seat = state.CurrentPlayer % 4;
        if (seat >= 0) {
            Label1.Caption = Seats[seat].banner;
            Label1.ForeColor = Seats[seat].colour;
            showSeatColours(Seats[seat].colour);
        }
        Label6.Caption = "ROUND " + std::to_string(state.Round) + " OF 4";
    }
}

void Board::arrangeScoreBoxes()
{
    auto place = [this](int seats, float spacing, float offset) {
        for (int seat = 0; seat < 4; ++seat) {
            Label5[seat]->Visible = seat < seats;
            if (seat < seats)
                Label5[seat]->Left = spacing * seat + offset;
        }
    };
    switch (state.PlayerCount) {
    case 2: place(2, 1900, 1900 * 0.5f + 5590); break;
    case 3: place(3, 1780, 5710); break;
    case 4: place(4, 1660, 5160); break;
    default: break;
    }
}

// A die lies at home, or on a symbol, only when its corner is exactly that square's corner.
DiePlace Board::placeOf(int die) const
{
    const Control& label = *Label4[die];
    auto at = [&label](const Control& square) { return label.Left == square.Left && label.Top == square.Top; };
    if (at(*Label7[die]))
        return DiePlace::home();
    for (int symbol = 0; symbol < SymbolCount; ++symbol)
        if (at(*Image1[symbol]))
            return DiePlace::on(symbol);
    return DiePlace::loose();
}

void Board::moveDie(int die, float left, float top)
{
    Label4[die]->Left = left;
    Label4[die]->Top = top;
    places_[die] = placeOf(die);
}

void Board::showFace(int die, int face)
{
    faces_[die] = face;
    Label4[die]->Caption = face == 0 ? std::string() : std::to_string(face);
}

void Board::showSeatColours(Rgb colour)
{
    Label2[ThrowButton]->ForeColor = colour;
    Label2[ThrowButton]->BackColor = Black;
    for (Control* die : Label4)
        die->BackColor = colour;
    Label6.ForeColor = colour;
    Label8.ForeColor = colour;
}

void Board::setScoreBox(int seat, std::int16_t total)
{
    totals_[seat] = total;
    Label5[seat]->Caption = std::to_string(total);
}

void Board::buttonClick(int index)
{
    if (Timer1.enabled())
        return;
    switch (index) {
    case ThrowButton: throwClick(); break;
    case NewGameButton: newGame(); break;
    case ExitButton: exitBoard(); break;
    default: break;
    }
}

void Board::throwClick()
{
    if (Timer2.enabled() || Timer5.enabled() || Timer8.enabled())
        return;
    // Once the game has ended (a win or a draw) only New Game starts play again.
    if (state.Round > 4 || humanLockedOut())
        return;
    throwdice();
}

void Board::throwdice()
{
    Label10.Visible = true;
    PlacedCount = 0;
    RandomSource& random = platform.random;
    random.reseed();
    for (int i = 0; i < DiceCount && i < 5; ++i) {
        const int repeats = roundedDraw(random, 100);
        for (int n = 0; n < repeats; ++n)
            if (atHome(i))
                DieValues[i] = static_cast<std::int16_t>(roundedDraw(random, 6) + 1);
        if (DieValues[i] == 0)
            DieValues[i] = 1;
        RevealIndex = 0;
        Timer5.start();
        Timer8.start();
    }
    ++ThrowCount;
    Label8.Caption = "THROW " + std::to_string(ThrowCount);
    Label8.Visible = true;
    if (ThrowCount == 3)
        Label2[ThrowButton]->Enabled = false;
    sound("wav\\cupdice.wav");
}

void Board::rollingStep()
{
    Timer8.setInterval(5);
    for (int j = RevealIndex; j < 5; ++j)
        if (atHome(j))
            showFace(j, roundedDraw(platform.random, 6) + 1);
    if (RevealIndex == DiceCount)
        Timer8.stop();
}

void Board::revealStep()
{
    Timer5.setInterval(250);
    const int k = RevealIndex;
    if (k >= 0 && k < 5 && atHome(k))
        showFace(k, DieValues[k]);
    RevealIndex = static_cast<std::int16_t>(k + 1);
    if (RevealIndex >= DiceCount) {
        Timer5.stop();
        if (ThrowCount == 3)
            checkturnover();
        revealEnded();
    }
}

void Board::nextTurnStep()
{
    Timer1.setInterval(4000);
    DiceCount = 5;
    TurnOver = 0;
    Label9.Visible = false;
    for (int i = 0; i < 5; ++i) {
        showFace(i, 0);
        moveOnto(i, *Label7[i]);
        DieValues[i] = 0;
    }
    const int seat = state.CurrentPlayer % 4;
    if (seat >= 0) {
        Label1.Caption = Seats[seat].banner;
        Label1.ForeColor = Seats[seat].colour;
        showSeatColours(Seats[seat].colour);
    }
    if (seat == 0) {
        ++state.Round;
        if (state.Round == 5) {
            Timer1.stop();
            endofgame();
            return;
        }
        Label6.Caption = "ROUND " + std::to_string(state.Round) + " OF 4";
    }
    Label2[ThrowButton]->Enabled = true;
    Timer1.stop();
    turnHandedOver();
}

void Board::newGame()
{
    Timer2.stop();
    // A roll left running would settle its remaining dice on the reset value 0.
    Timer5.stop();
    Timer8.stop();
    DiceCount = 5;
    state.Round = 0;
    state.CurrentPlayer = 0;
    ThrowCount = 0;
    state.SavedTotals = {};
    FlashCount = 0;
    for (int seat = 0; seat < state.PlayerCount && seat < SeatCount; ++seat)
        setScoreBox(seat, 0);
    newGameStarting();
    Timer1.setInterval(1);
    Timer1.start();
    sound("wav\\shipbell.wav");
}

void Board::saveGame()
{
    SavedGame record;
    record.PlayerCount = state.PlayerCount;
    record.CurrentPlayer = state.CurrentPlayer;
    record.Round = state.Round;
    record.ComputerOpponent = state.ComputerOpponent;
    for (int seat = 0; seat < 4; ++seat)
        record.Totals[seat] = totals_[seat];
    record.SoundOn = state.SoundOn;
    record.HideDesktop = state.HideDesktop;
    writeSavedGame(record, platform.workingDirectory);
}

void Board::exitBoard()
{
    if (GameOver == 0)
        saveGame();
    ScreenRegistry& screens = platform.screens;
    screens.show(screen::Title);
    screens.unload(screenName_);
    sound("wav\\click1.wav");
}

void Board::closeRequested()
{
    buttonClick(ExitButton);
}

}  // namespace brinemark
