// The theme of every editor panel: the bitmap font "arial_32_bitmap" at size 32, 36 high, and
// inputs and text areas at size 32 once initialised.
#pragma once

#include "match3/controller/assets/CAssets.h"
#include "orvane/minigames/view/MiniGameTheme.h"

namespace match3 {

class EditorTheme : public orvane::MiniGameTheme {
public:
    static constexpr const char* FONT = CAssets::EDITOR_FONT;
    static constexpr double TEXT_SIZE = 32;
    static constexpr int TEXT_HEIGHT = 36;

    std::shared_ptr<orvane::TextSettings> createTextDefaultSettings() override;
    // The base's, then the text size of inputs and text areas.
    void init() override;

protected:
    friend class orvane::MiniGameTheme;
    EditorTheme(orvane::MiniGame* game, std::string lang) : MiniGameTheme(game, std::move(lang)) {}
};

} // namespace match3
