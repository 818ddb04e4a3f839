/*
 * Replaces only the init step with one that installs the native renderer; key matching and the
 * left-to-right flag still come from the base class.
 */
#include "orvane/minigames/view/MiniGameThemeModifierApp.h"

#include "orvane/scene/text/InputTextField.h"
#include "orvane/scene/text/renderers/TextFieldRendererNative.h"

#include <memory>

namespace orvane {

MiniGameThemeModifierApp::MiniGameThemeModifierApp() : MiniGameThemeModifier({"app"}, false) {}

void MiniGameThemeModifierApp::init(MiniGameTheme&) {
    InputTextField::RENDERER_CLASS = [] { return std::make_unique<TextFieldRendererNative>(); };
}

} // namespace orvane
