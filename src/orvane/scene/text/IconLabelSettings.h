// The style record of an icon label: its text settings, the icon's side, the gap, and an optional
// fixed size.
#pragma once

#include "orvane/scene/text/TextSettings.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace orvane {

class IconLabelSettings {
public:
    explicit IconLabelSettings(std::shared_ptr<TextSettings> textSettings);

    // The text settings cloned, the other fields copied.
    std::shared_ptr<IconLabelSettings> clone() const;

    // The record's alignment is its text's alignment.
    std::string_view horizontalAlign() const;
    void setHorizontalAlign(std::string_view align);

    std::shared_ptr<TextSettings> textSettings;
    std::string iconAlign = "left";
    std::uint32_t gap = 0;
    // 0 or more becomes the row's fixed size; negative leaves it natural.
    double width = -1;
    double height = -1;
};

} // namespace orvane
