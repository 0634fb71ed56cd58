#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>

namespace brinemark::assets {

// Turns the rules' plain-text source into RTF, embedding the pictures it names from pictureFolder.
//   # title          % subtitle         ## heading
//   * bullet point   [picture name.jpg]
// Other lines are text; a blank line ends a paragraph.
bool rulesToRtf(const QString& source, const QDir& pictureFolder, QByteArray& rtf, QString& error);

}  // namespace brinemark::assets
