// The base of shell views that need the game object and its theme (the theme current when the view
// was made).
#pragma once

#include "orvane/scene/containers/Container.h"

#include <memory>

namespace orvane {

class MiniGame;
class MiniGameTheme;

class VMiniGameView : public Container {
public:
    explicit VMiniGameView(MiniGame* game);

    MiniGame* const game;
    // None when the game's theme is not a MiniGameTheme.
    const std::shared_ptr<MiniGameTheme> theme;
};

} // namespace orvane
