#pragma once

#include <QIcon>

namespace brinemark {

// The icon every window carries, at the sizes window managers ask for: drawn when the program is
// built, so that starting it paints none of it. Needs a QGuiApplication.
QIcon programIcon();

}  // namespace brinemark
