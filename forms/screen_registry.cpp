/*
 * Builds screens from named factories the first time they are shown and keeps them in a map until
 * they are unloaded. Parting with a form takes two steps: unload() moves it from the loaded map to
 * a waiting list, and collect() destroys what waits there. The listener is told between the two,
 * so it still receives a living form.
 */
#include "screen_registry.h"

#include <stdexcept>
#include <utility>

namespace brinemark {

ScreenRegistry::~ScreenRegistry()
{
    for (auto& [name, form] : loaded_)
        form->stopTimers();
}

void ScreenRegistry::define(const std::string& name, Factory factory)
{
    factories_[name] = std::move(factory);
}

Form& ScreenRegistry::show(const std::string& name)
{
    auto it = loaded_.find(name);
    if (it == loaded_.end()) {
        auto factory = factories_.find(name);
        if (factory == factories_.end())
            throw std::logic_error("no screen named " + name);
        // The factory finishes before the name enters the map, so find() does not see a
        // half-loaded screen.
        it = loaded_.emplace(name, factory->second()).first;
    }
    Form& form = *it->second;
    if (listener_)
        listener_->formShown(form);
    return form;
}

void ScreenRegistry::unload(const std::string& name)
{
    auto it = loaded_.find(name);
    if (it == loaded_.end())
        return;
    std::unique_ptr<Form> form = std::move(it->second);
    loaded_.erase(it);
    form->stopTimers();
    if (listener_)
        listener_->formUnloaded(*form);
    // A form may be unloaded from one of its own handlers, which still needs it until the handler
    // returns.
    unloaded_.push_back(std::move(form));
}

Form* ScreenRegistry::find(const std::string& name) const
{
    auto it = loaded_.find(name);
    return it == loaded_.end() ? nullptr : it->second.get();
}

std::vector<std::string> ScreenRegistry::loadedNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, form] : loaded_)
        names.push_back(name);
    return names;
}

void ScreenRegistry::unloadAll()
{
    // Walks a copy of the names, because unload() erases from the map.
    for (const std::string& name : loadedNames())
        unload(name);
}

void ScreenRegistry::quit()
{
    // Set first, so that an endSession() or keepBeforeEnd() arriving while the screens close does
    // nothing.
    quitting_ = true;
    unloadAll();
    if (listener_)
        listener_->quitRequested();
}

void ScreenRegistry::endSession()
{
    if (quitting_)
        return;
    keepBeforeEnd();
    quit();
}

void ScreenRegistry::keepBeforeEnd()
{
    if (quitting_)
        return;
    // Each name is looked up again, as one screen's sessionEnding() could unload another.
    for (const std::string& name : loadedNames())
        if (Form* form = find(name))
            form->sessionEnding();
}

void ScreenRegistry::collect()
{
    unloaded_.clear();
}

}  // namespace brinemark
