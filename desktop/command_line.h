#pragma once

#include <QStringList>

namespace brinemark {

// The arguments without the toolkit's standard options and their values (-platform NAME,
// -display, -geometry, -style=NAME, -reverse, -sync, ...): those are Qt's, never the program's.
QStringList withoutToolkitOptions(const QStringList& arguments);

// Whether the arguments give a window size for this run alone (-geometry, -qwindowgeometry).
bool givesWindowSize(const QStringList& arguments);
bool givesWindowSize(int argc, char** argv);

}  // namespace brinemark
