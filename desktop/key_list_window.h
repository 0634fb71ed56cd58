#pragma once

#include <QDialog>

#include "form.h"

namespace brinemark {

// A small window over a screen listing its keys; Escape or Close takes it away. It does not stop
// the game: the screen goes on behind it, as it does while the player looks elsewhere.
class KeyListWindow final : public QDialog {
    Q_OBJECT
public:
    KeyListWindow(const KeyList& keys, QWidget* screen);
};

}  // namespace brinemark
