#pragma once

#include <map>

#include "form_window.h"
#include "screen_registry.h"

namespace brinemark {

// Gives every loaded screen a window: creates and raises it when the screen is shown, takes it
// away when the screen is unloaded, and ends the event loop when the program quits.
class DesktopSession final : public ScreenRegistry::Listener {
public:
    explicit DesktopSession(ScreenRegistry& screens);
    ~DesktopSession() override;
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    void formShown(Form& form) override;
    void formUnloaded(Form& form) override;
    void quitRequested() override;

    // After an event or a tick: every window brought up to date, closed screens destroyed.
    void settle();

    FormWindow* windowOf(const Form& form) const;

private:
    void keepBackdropsBehind();

    ScreenRegistry& screens_;
    std::map<const Form*, FormWindow*> windows_;
};

}  // namespace brinemark
