#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>

namespace brinemark::assets {

// Turns the rules' plain-text source into RTF tagged with its language ("de"; empty for English),
// embedding the pictures it names from pictureFolder, each drawn in that language when it is.
//   # title          % subtitle         ## heading
//   * bullet point   [picture name.jpg]
// Other lines are text; a blank line ends a paragraph.
bool rulesToRtf(const QString& source, const QDir& pictureFolder, const QString& language, QByteArray& rtf,
                QString& error);

}  // namespace brinemark::assets
