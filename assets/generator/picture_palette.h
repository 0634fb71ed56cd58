#pragma once

#include <QColor>

#include "palette.h"

namespace brinemark::assets {

inline QColor qColor(Rgb colour) { return QColor(colour.r, colour.g, colour.b); }

// The game's own colours, as the pictures draw them.
inline const QColor kBoardBlue = qColor(palette::BoardBlue);
inline const QColor kTitleNavy = qColor(palette::Navy);
inline const QColor kOrange = qColor(palette::Orange);
inline const QColor kMagenta = qColor(palette::Magenta);
inline const QColor kYellow = qColor(palette::Yellow);
inline const QColor kGreen = qColor(palette::Green);
inline const QColor kPanelRed = qColor(palette::PanelRed);
inline const QColor kPanelBrown = qColor(palette::PanelBrown);
// The pictures' own.
inline const QColor kGold(232, 184, 72);
inline const QColor kDarkGold(120, 80, 20);

// The board names Arial; Liberation Sans has the same metrics.
inline constexpr const char* kBoardFontFamily = "Liberation Sans";

}  // namespace brinemark::assets
