// The rich text layout editor; the desktop has none, so it runs on the native editor.
#pragma once

#include "orvane/scene/text/renderers/TextFieldRendererNative.h"

namespace orvane {

class TextFieldRendererRich : public TextFieldRendererNative {};

} // namespace orvane
