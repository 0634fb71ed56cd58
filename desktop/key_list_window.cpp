/*
 * Turns the list's rows into a two-column grid of labels over a Close button, in a dialog fixed to
 * the size its contents need.
 */
#include "key_list_window.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace brinemark {

KeyListWindow::KeyListWindow(const KeyList& keys, QWidget* screen) : QDialog(screen)
{
    // Closing deletes the window, so it must be created with new, and a kept pointer must clear
    // itself, as FormWindow's QPointer does.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromStdString(keys.title));
    setAccessibleName(windowTitle());
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    int row = 0;
    for (const auto& [key, does] : keys.rows) {
        auto* what = new QLabel(QString::fromStdString(does));
        what->setTextFormat(Qt::PlainText);
        // An empty key marks a heading across both columns: a heading and two keys take rows 0, 1
        // and 2.
        if (key.empty()) {
            QFont heading = what->font();
            heading.setBold(true);
            what->setFont(heading);
            // Space above every heading but the first.
            if (row > 0)
                what->setContentsMargins(0, 12, 0, 0);
            grid->addWidget(what, row++, 0, 1, 2);
            continue;
        }
        auto* which = new QLabel(QString::fromStdString(key));
        which->setTextFormat(Qt::PlainText);
        grid->addWidget(which, row, 0);
        grid->addWidget(what, row++, 1);
    }
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close);
    // Close has the reject role, so it ends the dialog as Escape does.
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(close);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The keys go back to the screen, wherever the desktop would put them.
    connect(this, &QDialog::finished, screen, [screen] { screen->activateWindow(); });
}

}  // namespace brinemark
