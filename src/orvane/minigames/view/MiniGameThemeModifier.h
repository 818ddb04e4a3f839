// Adapts a theme to a language or to the runtime: it answers to a list of keys (language codes,
// "default", or the runtime's "app"), sets the theme's right-to-left flag when the theme is built
// and chooses the renderer of the input fields made afterwards when the theme is initialised.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace orvane {

class MiniGameTheme;

class MiniGameThemeModifier {
public:
    // Font families by script, in order of preference, for language modifiers that want them.
    static const std::map<std::string, std::vector<std::string>> FONTS;

    explicit MiniGameThemeModifier(std::vector<std::string> langs, bool isRTL = false);
    virtual ~MiniGameThemeModifier() = default;
    MiniGameThemeModifier(const MiniGameThemeModifier&) = delete;
    MiniGameThemeModifier& operator=(const MiniGameThemeModifier&) = delete;

    // Exact, case-sensitive membership of the key in langs.
    virtual bool matches(const std::string& search) const;
    // Sets the theme's right-to-left flag to this modifier's.
    virtual void create(MiniGameTheme& theme);
    // The right-to-left editor when isRTL, else the classic editable field.
    virtual void init(MiniGameTheme& theme);

    std::vector<std::string> langs;
    bool isRTL = false;
};

} // namespace orvane
