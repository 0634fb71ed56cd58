#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game_size.h"
#include "global_state.h"
#include "platform.h"
#include "screen.h"

namespace brinemark {

namespace screen {
inline constexpr const char* RulesPage1 = "Vorparules";
inline constexpr const char* RulesPage2 = "Vorparules2";
inline constexpr const char* RulesPage3 = "Vorparules2b";
}  // namespace screen

// What the three rules pages share: the blue bordered window, the heading, the page number,
// the navigation buttons and one picture shown at its own size.
class RulesPage : public Screen {
public:
    // Indices of the navigation buttons.
    static constexpr int ExitButton = 0, NextButton = 1, PreviousButton = 2;

    // Opening the page: runs once, right after construction.
    void load();
    // The platform's close control does what "Exit" does.
    void closeRequested() override { navigate(ExitButton); }
    // The page's texts in their order, the heading and page number first.
    void announceContents() override;

    Control& frame;                     // the window's one-pixel border
    Control* heading = nullptr;
    Control* pageNumber = nullptr;
    std::vector<Control*> texts;        // every text of the page, in the order added
    std::array<Control*, 3> navigation{};      // navigation, indexed as above; empty where a page has none
    Control* picture = nullptr;             // the page's picture

protected:
    struct Page {
        const char* screenName;
        const char* previousPage;  // nullptr: no "<< Previous Page"
        const char* nextPage;      // nullptr: ">> Next Page" is hidden
        int pageNumberIndex;
        const char* pageNumber;
        const char* picture;
        layout::Box picturePlace;
        const char* pictureDescription;
    };
    RulesPage(Platform& platform, GlobalState& state, const Page& page);

    // A yellow text of the page: bold for headings, wrapped regular text for paragraphs. The page
    // numbers its texts in its own way, which only their names keep.
    Control& text(int index, const char* caption, const layout::Box& box, bool bold);
    void addNavigation();

private:
    void navigate(int button);

    Page page_;
};

// Page 1: a summary of the rules and how to start a game.
class RulesSummaryPage final : public RulesPage {
public:
    RulesSummaryPage(Platform& platform, GlobalState& state);
};

// Page 2: throwing and setting dice aside, with a throwing demonstration of its own.
class ThrowingRulesPage final : public RulesPage {
public:
    ThrowingRulesPage(Platform& platform, GlobalState& state);

    Control* throwButton = nullptr;  // "Throw Dice" of the demonstration
    std::array<Control*, DiceCount> dice{};  // the demonstration dice
    Timer& revealTimer;                    // reveals one die at a time
    Timer& rollTimer;                    // rolls the faces of the dice not yet revealed

    // Dice already revealed, 0 to DiceCount.
    int revealed() const { return revealed_; }

private:
    void throwDemonstration();
    void rollingStep();
    void revealStep();

    std::array<int, DiceCount> thrownFaces_{};  // the thrown values, 0 before the first throw
    int revealed_ = 0;
};

// Page 3: scoring, an example turn and the printable rules document.
class ScoringRulesPage final : public RulesPage {
public:
    ScoringRulesPage(Platform& platform, GlobalState& state);

    Control* documentButton = nullptr;  // "Open Rules Document for Printing"

private:
    void openRulesDocument();
};

inline constexpr const char* RulesDocumentFile = "Brinemark Rules.doc";
// The printable rules in a language other than English: "Brinemark Rules.de.doc".
std::string rulesDocumentFile(const std::string& language);

// Teaches the registry the three rules pages.
void defineRulesPages(Platform& platform, GlobalState& state);

}  // namespace brinemark
