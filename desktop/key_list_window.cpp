#include "key_list_window.h"

#include <algorithm>
#include <set>
#include <tuple>

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace brinemark {

KeyListWindow::KeyListWindow(const KeyList& keys, QWidget* screen) : QDialog(screen)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromStdString(keys.title));
    setAccessibleName(windowTitle());
    // Compact, to find room beside the board or in its free space.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(2);
    int row = 0;
    for (const auto& [key, does] : keys.rows) {
        auto* what = new QLabel(QString::fromStdString(does));
        what->setTextFormat(Qt::PlainText);
        if (key.empty()) {
            QFont heading = what->font();
            heading.setBold(true);
            what->setFont(heading);
            // Space above every heading but the first.
            if (row > 0)
                what->setContentsMargins(0, 8, 0, 0);
            grid->addWidget(what, row++, 0, 1, 2);
            continue;
        }
        auto* which = new QLabel(QString::fromStdString(key));
        which->setTextFormat(Qt::PlainText);
        grid->addWidget(which, row, 0);
        grid->addWidget(what, row++, 1);
    }
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(6);
    layout->addLayout(grid);
    layout->addWidget(close);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The keys go back to the screen, wherever the desktop would put them.
    connect(this, &QDialog::finished, screen, [screen] { screen->activateWindow(); });
}

void KeyListWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

namespace {

// Pixels between the positions tried; the edges of the free area and of the window beside are
// tried too.
constexpr int PlacementStep = 8;

std::int64_t area(const QRect& rect) { return rect.isEmpty() ? 0 : std::int64_t(rect.width()) * rect.height(); }

// The positions from first to last that a length fits, in steps, with the given ones among them.
std::set<int> positions(int first, int last, std::initializer_list<int> wanted)
{
    std::set<int> found;
    for (int at = first; at <= last; at += PlacementStep)
        found.insert(at);
    for (int at : wanted)
        if (at >= first && at <= last)
            found.insert(at);
    found.insert(std::max(first, last));
    return found;
}

}  // namespace

QRect placeBeside(QSize size, const QRect& available, const QRect& beside, const std::vector<QRect>& keptClear)
{
    const auto xs = positions(available.left(), available.right() + 1 - size.width(),
                              {beside.right() + 1, beside.left() - size.width()});
    const auto ys = positions(available.top(), available.bottom() + 1 - size.height(),
                              {beside.top(), beside.bottom() + 1 - size.height(), beside.bottom() + 1,
                               beside.top() - size.height()});
    QRect best;
    std::tuple<std::int64_t, std::int64_t, std::int64_t> bestCost{-1, 0, 0};
    for (int y : ys)
        for (int x : xs) {
            const QRect placed(QPoint(x, y), size);
            std::int64_t covered = 0;
            for (const QRect& kept : keptClear)
                covered += area(placed & kept);
            const QPoint apart = placed.center() - beside.center();
            const std::tuple cost{covered, area(placed & beside), std::int64_t(apart.manhattanLength())};
            if (std::get<0>(bestCost) < 0 || cost < bestCost) {
                bestCost = cost;
                best = placed;
            }
        }
    return best;
}

}  // namespace brinemark
