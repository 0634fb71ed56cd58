#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "form.h"

namespace brinemark {

// Opens and closes screens by name. A screen that has been unloaded loads afresh when shown.
class ScreenRegistry {
public:
    using Factory = std::function<std::unique_ptr<Form>()>;

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void formShown(Form& form) = 0;     // loaded now or before; bring it to the top
        virtual void formUnloaded(Form& form) = 0;  // its window goes away; the form dies later
        virtual void quitRequested() = 0;
    };

    ~ScreenRegistry();

    void define(const std::string& name, Factory factory);
    bool defined(const std::string& name) const { return factories_.contains(name); }
    void setListener(Listener* listener) { listener_ = listener; }

    // Loads the screen when it is not loaded (its load runs to completion first), then shows it
    // above the others.
    Form& show(const std::string& name);
    void unload(const std::string& name);
    bool loaded(const std::string& name) const { return loaded_.contains(name); }
    Form* find(const std::string& name) const;
    std::vector<std::string> loadedNames() const;
    void unloadAll();
    // Ends the program: every screen closes.
    void quit();
    // Ends the program as the desktop session ends: keepBeforeEnd(), then quit(). Once the
    // program is quitting, nothing more happens.
    void endSession();
    // Every screen keeps what the player would lose, for a program about to end by other means
    // than its own Exit; nothing once the program is quitting.
    void keepBeforeEnd();
    bool quitting() const { return quitting_; }

    // Destroys screens unloaded by an event once that event has run to its end.
    void collect();

private:
    std::map<std::string, Factory> factories_;
    std::map<std::string, std::unique_ptr<Form>> loaded_;
    std::vector<std::unique_ptr<Form>> unloaded_;
    Listener* listener_ = nullptr;
    bool quitting_ = false;
};

}  // namespace brinemark
