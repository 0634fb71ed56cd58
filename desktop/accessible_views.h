#pragma once

#include <QStringList>
#include <QWidget>

namespace brinemark {

// Lets assistive tools see a label that has a click handler as a button they can press.
// Installing more than once has no further effect.
void installAccessibleViews();

// Where a window tells screen readers what has just happened, without moving the focus: readers
// present a notification as it shows, and ignore a label's new name. It draws nothing and takes
// no input.
class ReaderNotice final : public QWidget {
public:
    explicit ReaderNotice(QWidget& window);
    void say(const QString& text);
};

// The texts as one message, each a sentence of its own.
QString spokenTogether(const QStringList& texts);

}  // namespace brinemark
