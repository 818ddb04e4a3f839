// The operating system's native text input as the editor; fonts are the system's own, so
// embedFonts is ignored.
#pragma once

#include "orvane/scene/text/renderers/TextFieldRenderer.h"

namespace orvane {

class TextFieldRendererNative : public TextFieldRenderer {
public:
    bool embedFonts() const override { return false; }
    void setEmbedFonts(bool) override {}
};

} // namespace orvane
