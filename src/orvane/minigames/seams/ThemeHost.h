// What the shell asks of a theme: the language it serves and its two initialisation steps, run
// once the GPU display's root exists. The theme library implements it and fills the hook through
// which the installed-app entry adds the runtime's modifier to the themes' global list.
#pragma once

#include <functional>
#include <string>

namespace orvane {

class ThemeHost {
public:
    ThemeHost() = default;
    virtual ~ThemeHost() = default;
    ThemeHost(const ThemeHost&) = delete;
    ThemeHost& operator=(const ThemeHost&) = delete;

    virtual const std::string& lang() const = 0;
    virtual void init() = 0;
    virtual void initModifiers() = 0;

    // Adds one installed-app modifier per call through the hook; without a hook it logs and does nothing.
    static void addAppModifier();
    // Null takes the hook away.
    static void setAppModifierHook(std::function<void()> hook) { appModifierHook_ = std::move(hook); }

private:
    static inline std::function<void()> appModifierHook_;
};

} // namespace orvane
