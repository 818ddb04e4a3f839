// The base of every meta-game view: a toolkit container that knows the app and the theme that was
// current when it was made.
#pragma once

#include "orvane/scene/containers/Container.h"

#include <memory>

namespace orvane {
class MiniGameTheme;
}

namespace match3 {

class CMain;

class VContainer : public orvane::Container {
public:
    // Throws std::logic_error without an app.
    explicit VContainer(CMain* cmain);

    CMain* const cmain;
    // The app's theme when it is the meta-game's; null otherwise.
    const std::shared_ptr<orvane::MiniGameTheme> theme;
};

} // namespace match3
