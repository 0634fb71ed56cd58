#pragma once

#include <QIcon>
#include <QImage>

namespace brinemark {

// The program's icon, painted afresh from its shapes at every size so that small ones stay sharp.
QImage drawIcon(int size);
// The icon every window carries, at the sizes window managers ask for. Needs a QGuiApplication.
QIcon programIcon();

}  // namespace brinemark
