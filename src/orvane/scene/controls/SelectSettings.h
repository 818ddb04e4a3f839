// The style record of a select: the button and option styles, the option spacing handed to every
// option, the chooser's row gap, the chooser arrow texture and whether the chooser is a callout.
#pragma once

#include "orvane/scene/containers/Spacing.h"

#include <cstdint>
#include <memory>

namespace rt {
class Texture;
}

namespace orvane {

template <class T> class SetterTable;

class ButtonSettings;
class TextSettings;

class SelectSettings {
public:
    // A deep copy; both buttonSettings and optionTextSettings must be set.
    std::shared_ptr<SelectSettings> clone() const;

    // The fields a setup record may give the record by name; the icon texture is not one of them.
    static const SetterTable<SelectSettings>& fields();

    std::shared_ptr<ButtonSettings> buttonSettings;
    std::shared_ptr<TextSettings> optionTextSettings;
    // Shared by every option of the select that holds this record.
    std::shared_ptr<Spacing> optionSpacing = std::make_shared<Spacing>();
    std::uint32_t optionGap = 0;
    std::shared_ptr<rt::Texture> iconTexture;
    bool isCallout = false;
};

} // namespace orvane
