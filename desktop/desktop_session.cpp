#include "desktop_session.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace brinemark {

DesktopSession::DesktopSession(ScreenRegistry& screens) : screens_(screens)
{
    screens_.setListener(this);
}

DesktopSession::~DesktopSession()
{
    screens_.setListener(nullptr);
    for (auto& [form, window] : windows_)
        delete window;
}

void DesktopSession::formShown(Form& form)
{
    FormWindow*& window = windows_[&form];
    if (!window)
        window = new FormWindow(form, [this] { settle(); });
    else
        window->sync();
    window->show();
    if (window->takesInput()) {
        window->raise();
        window->activateWindow();
    }
    keepBackdropsBehind();
}

void DesktopSession::formUnloaded(Form& form)
{
    auto it = windows_.find(&form);
    if (it == windows_.end())
        return;
    FormWindow* window = it->second;
    windows_.erase(it);
    window->detach();
    window->hide();
    // The window may be delivering the very event that unloaded its form.
    window->deleteLater();
}

void DesktopSession::quitRequested()
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

void DesktopSession::settle()
{
    for (auto& [form, window] : windows_)
        window->sync();
    screens_.collect();
}

FormWindow* DesktopSession::windowOf(const Form& form) const
{
    auto it = windows_.find(&form);
    return it == windows_.end() ? nullptr : it->second;
}

void DesktopSession::keepBackdropsBehind()
{
    for (auto& [form, window] : windows_)
        if (!window->takesInput())
            window->lower();
}

}  // namespace brinemark
