#include "accessible_views.h"

#include <QAccessibleWidget>
#include <QPointer>

#include "control_views.h"
#include "form_window.h"

namespace brinemark {

namespace {

// A label is a button when it has a click handler and a Tab stop; a label's handlers never
// change, but its interface may be asked for before the first sync, so the role is read each time.
class LabelAccessible final : public QAccessibleWidget {
public:
    explicit LabelAccessible(LabelView* view) : QAccessibleWidget(view, QAccessible::StaticText), view_(view) {}

    QAccessible::Role role() const override
    {
        return pressable() ? QAccessible::Button : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && view_)
            return view_->spokenName();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (view_ && view_->highlighted())
            state.focusable = state.focused = true;
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (pressable())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& action) override
    {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (!pressable())
            return;
        if (auto* window = qobject_cast<FormWindow*>(view_->window()))
            window->press(*view_);
    }

private:
    bool pressable() const { return view_ && view_->pressable(); }

    QPointer<LabelView> view_;
};

QAccessibleInterface* accessibleView(const QString&, QObject* object)
{
    if (auto* label = dynamic_cast<LabelView*>(object))
        return new LabelAccessible(label);
    if (auto* notice = dynamic_cast<ReaderNotice*>(object))
        return new QAccessibleWidget(notice, QAccessible::Notification);
    // A screen is a window to a screen reader, not a pane inside one.
    if (auto* window = qobject_cast<FormWindow*>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    return nullptr;
}

}  // namespace

ReaderNotice::ReaderNotice(QWidget& window) : QWidget(&window)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    hide();
}

void ReaderNotice::say(const QString& text)
{
    hide();
    setAccessibleName(text);
    show();
    lower();
}

QString spokenTogether(const QStringList& texts)
{
    QString message;
    for (const QString& text : texts) {
        if (!message.isEmpty())
            message += message.back().isPunct() ? QStringLiteral(" ") : QStringLiteral(". ");
        message += text;
    }
    return message;
}

void installAccessibleViews()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleView);
        return true;
    }();
    (void)installed;
}

}  // namespace brinemark
