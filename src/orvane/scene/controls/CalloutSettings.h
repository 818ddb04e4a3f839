// The style record of a callout; every callout gets its own copy to change freely.
#pragma once

#include "runtime/display/Rectangle.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace rt {
class Texture;
}

namespace orvane {

template <class T> class SetterTable;

class Callout;
class TextSettings;

class CalloutSettings {
public:
    using Factory = std::function<std::shared_ptr<Callout>()>;

    // The texture, grid and factory are shared; the text settings are cloned.
    std::shared_ptr<CalloutSettings> clone() const;

    // The fields a setup record may give the record by name; the textures and the factory are not
    // among them.
    static const SetterTable<CalloutSettings>& fields();

    // What the theme instantiates for this style; null stands for a plain Callout.
    Factory constr;
    // "n", "s", "e" or "w"; anything else is automatic.
    std::string placement = "auto";
    std::shared_ptr<rt::Texture> backgroundTexture;
    std::optional<rt::Rectangle> backgroundScale9Grid;
    std::shared_ptr<rt::Texture> arrowTexture;
    // Between the bubble's edge and the arrow's base; negative overlaps.
    double arrowOffset = 0;
    // Least distance of the arrow's centre line from either end of its edge.
    double arrowPadding = 0;
    double padding = 20;
    // Least distance from the screen's edges.
    double margin = 10;
    double minWidth = 0;
    double minHeight = 0;
    // Seconds, used for an animation asked with -1.
    double animationDuration = 0.3;
    std::shared_ptr<TextSettings> textSettings;
    // Added after placement and clamping.
    double offsetX = 0;
    double offsetY = 0;
};

} // namespace orvane
