#pragma once

#include <vector>

#include <QDialog>
#include <QRect>

#include "form.h"

namespace brinemark {

// A small window beside a screen listing its keys; F1, Escape or Close takes it away. It does not
// stop the game: the screen goes on beside it, as it does while the player looks elsewhere.
class KeyListWindow final : public QDialog {
    Q_OBJECT
public:
    KeyListWindow(const KeyList& keys, QWidget* screen);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Where a window of the given size (its frame included) stands on the screen's free area: covering
// none of the areas kept clear if it can, then as little of the screen beside it as it can, then
// as near it as it can. Exposed for the tests.
QRect placeBeside(QSize size, const QRect& available, const QRect& beside, const std::vector<QRect>& keptClear);

}  // namespace brinemark
