#pragma once

#include <QDir>
#include <QString>

namespace brinemark::assets {

// Pictures are rendered at twice their logical size and say so in their density.
inline constexpr int kPictureScale = 2;
inline constexpr int kPictureDotsPerInch = 96 * kPictureScale;

// Writes every picture into folder; false with error set when one cannot be written.
bool writePictures(const QDir& folder, QString& error);

}  // namespace brinemark::assets
