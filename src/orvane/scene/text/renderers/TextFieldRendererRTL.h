// The rich editor set to right-to-left text; on the desktop it runs on the native editor.
#pragma once

#include "orvane/scene/text/renderers/TextFieldRendererRich.h"

namespace orvane {

class TextFieldRendererRTL : public TextFieldRendererRich {};

} // namespace orvane
