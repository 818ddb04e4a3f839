// The style record of inputs and text areas: the text style, the box the theme gives new inputs,
// the inner paddings, the gap before the clear button and how that button is placed.
#pragma once

#include <cstdint>
#include <memory>

namespace orvane {

template <class T> class SetterTable;

class TextSettings;

class InputSettings {
public:
    void setPadding(std::int32_t value) { paddingL = paddingR = paddingT = paddingB = value; }
    // The text settings are cloned.
    std::shared_ptr<InputSettings> clone() const;

    // The fields a setup record may give the record by name.
    static const SetterTable<InputSettings>& fields();

    std::shared_ptr<TextSettings> textSettings;
    // The classic editor draws with fonts of the app (false: the device's).
    bool textFontEmbedded = false;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::int32_t paddingL = 0;
    std::int32_t paddingR = 0;
    std::int32_t paddingT = 0;
    std::int32_t paddingB = 0;
    std::int32_t gap = 0;
    // Centred at its own size; false: it fills the inner height.
    bool cancelCentered = true;
};

} // namespace orvane
