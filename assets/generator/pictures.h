#pragma once

#include <QDir>
#include <QString>

namespace brinemark::assets {

// Pictures are rendered at twice their logical size and say so in their density.
inline constexpr int kPictureScale = 2;
inline constexpr int kPictureDotsPerInch = 96 * kPictureScale;

class Wording;

// "start.jpg" drawn in German is "start.de.jpg"; English keeps the name.
QString pictureName(const QString& name, const QString& language);

// Writes into folder every picture, in English, or in another language the pictures that show
// words; false with error set when one cannot be written.
bool writePictures(const QDir& folder, const Wording& words, QString& error);

}  // namespace brinemark::assets
