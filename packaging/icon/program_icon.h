#pragma once

#include <QImage>

namespace brinemark {

// The program's icon, painted afresh from its shapes at every size so that small ones stay sharp.
QImage drawIcon(int size);

}  // namespace brinemark
