/*
 * Each modifier acts in two steps: create marks the theme it is given, while init touches no theme
 * and installs a factory in the static InputTextField::RENDERER_CLASS. That factory is common to
 * all input fields, so the last init to run decides for every theme.
 */
#include "orvane/minigames/view/MiniGameThemeModifier.h"

#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/scene/text/InputTextField.h"
#include "orvane/scene/text/renderers/TextFieldRenderer.h"
#include "orvane/scene/text/renderers/TextFieldRendererRTL.h"

#include <algorithm>
#include <memory>

namespace orvane {

const std::map<std::string, std::vector<std::string>> MiniGameThemeModifier::FONTS{
    {"default", {"Roboto", "Noto Sans", "Arial"}},    {"ja", {"Noto Sans CJK", "Hiragino Kaku Gothic Pro"}},
    {"ko", {"Noto Sans CJK", "Apple SD Gothic Neo"}}, {"zh", {"Noto Sans CJK", "PingFangSC-Medium"}},
    {"tw", {"Noto Sans CJK", "PingFangTC-Medium"}},
};

MiniGameThemeModifier::MiniGameThemeModifier(std::vector<std::string> langs, bool isRTL)
    : langs(std::move(langs)), isRTL(isRTL) {}

bool MiniGameThemeModifier::matches(const std::string& search) const {
    return std::find(langs.begin(), langs.end(), search) != langs.end();
}

void MiniGameThemeModifier::create(MiniGameTheme& theme) {
    theme.isRTL = isRTL;
}

void MiniGameThemeModifier::init(MiniGameTheme&) {
    // Both directions assign the factory, so a left-to-right modifier also replaces a
    // right-to-left renderer installed earlier.
    if (isRTL)
        InputTextField::RENDERER_CLASS = [] { return std::make_unique<TextFieldRendererRTL>(); };
    else
        InputTextField::RENDERER_CLASS = [] { return std::make_unique<TextFieldRenderer>(); };
}

} // namespace orvane
