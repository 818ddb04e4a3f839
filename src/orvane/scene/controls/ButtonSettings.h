// The style record the theme builds buttons from: paddings, gap, offsets, size, the label's text
// settings and a background that each button gets a clone of.
#pragma once

#include "orvane/scene/controls/IButtonBackground.h"
#include "orvane/scene/text/TextSettings.h"

#include <memory>

namespace orvane {

template <class T> class SetterTable;

class ButtonSettings {
public:
    void setPadding(int value) { paddingL = paddingR = paddingT = paddingB = value; }

    std::shared_ptr<ButtonSettings> clone() const;
    // Numbers and flags always; text settings and background only when this record has them.
    ButtonSettings& copyTo(ButtonSettings& target) const;

    // The fields a setup record may give the record by name; the background is not one of them.
    static const SetterTable<ButtonSettings>& fields();

    int paddingL = 0;
    int paddingR = 0;
    int paddingT = 0;
    int paddingB = 0;
    int gap = 10;
    int offsetX = 0;
    int offsetY = 0;
    bool iconInLayout = true;
    int iconOffsetX = 0;
    int iconOffsetY = 0;
    // -1 leaves the button's size alone.
    double w = -1;
    double h = -1;
    std::shared_ptr<TextSettings> textSettings;
    std::shared_ptr<IButtonBackground> background;
};

} // namespace orvane
