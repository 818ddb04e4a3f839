// The installed app's modifier: input fields use the operating system's native editor. Run after
// the language modifier, it decides the renderer whenever it is registered.
#pragma once

#include "orvane/minigames/view/MiniGameThemeModifier.h"

namespace orvane {

class MiniGameThemeModifierApp : public MiniGameThemeModifier {
public:
    MiniGameThemeModifierApp();

    void init(MiniGameTheme& theme) override;
};

} // namespace orvane
