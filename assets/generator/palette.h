#pragma once

#include <QColor>

namespace brinemark::assets {

inline const QColor kBoardNavy(41, 65, 137);
inline const QColor kTitleNavy(0, 0, 128);
inline const QColor kOrange(255, 128, 0);
inline const QColor kMagenta(255, 0, 255);
inline const QColor kYellow(255, 255, 0);
inline const QColor kGreen(0, 255, 0);
inline const QColor kPanelRed(128, 0, 0);
inline const QColor kPanelBrown(128, 64, 0);
inline const QColor kGold(232, 184, 72);
inline const QColor kDarkGold(120, 80, 20);

// The board names Arial; Liberation Sans has the same metrics.
inline constexpr const char* kBoardFontFamily = "Liberation Sans";

}  // namespace brinemark::assets
