// Fonts registered at run time under a name, beside the system's own: the classic text layer looks
// a font name up here first. One registry for the process; the loop's thread only.
#pragma once

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class FontRegistry {
public:
    struct Font {
        std::string name;
        std::filesystem::path file;
        // The face within the file (collections hold several).
        unsigned faceIndex = 0;
        std::string family;
    };

    FontRegistry() = delete;

    // Replaces a font registered earlier under the same name.
    static void add(Font font) {
        auto& all = fonts();
        const auto same = std::find_if(all.begin(), all.end(), [&](const Font& f) { return f.name == font.name; });
        if (same != all.end())
            *same = std::move(font);
        else
            all.push_back(std::move(font));
    }

    static std::optional<Font> find(std::string_view name) {
        for (const Font& font : fonts())
            if (font.name == name)
                return font;
        return std::nullopt;
    }

    // In order of registration.
    static std::vector<std::string> names() {
        std::vector<std::string> out;
        out.reserve(fonts().size());
        for (const Font& font : fonts())
            out.push_back(font.name);
        return out;
    }

    static void clear() { fonts().clear(); }

private:
    static std::vector<Font>& fonts() {
        static std::vector<Font> registered;
        return registered;
    }
};

} // namespace rt
