// The desktop clipboard through SDL (needs SDL's video subsystem, which the window starts).
#pragma once

#include "runtime/native/Clipboard.h"

namespace rt {

class SdlClipboard : public Clipboard {
public:
    bool hasText() override;
    std::string text() override;
    bool setText(const std::string& text) override;
};

} // namespace rt
