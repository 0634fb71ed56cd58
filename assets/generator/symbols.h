#pragma once

#include <QRectF>

class QPainter;

namespace brinemark::assets {

enum class Symbol { Ship, Captain, Mate, Crew, Cargo };

inline constexpr Symbol kSymbolsTopToBottom[] = {Symbol::Ship, Symbol::Captain, Symbol::Mate, Symbol::Crew,
                                                 Symbol::Cargo};

// A symbol on its parchment tile, filling rect.
void drawSymbolTile(QPainter& painter, const QRectF& rect, Symbol symbol);

// The game's badge: a ship at sea in a rope ring above the name.
void drawLogo(QPainter& painter, const QRectF& rect);

}  // namespace brinemark::assets
