/*
 * Gives the editor's text its font, size and height by overriding the defaults of the base theme.
 */
#include "match3/controller/editor/EditorTheme.h"

#include "orvane/scene/text/InputSettings.h"
#include "orvane/scene/text/TextSettings.h"

namespace match3 {

std::shared_ptr<orvane::TextSettings> EditorTheme::createTextDefaultSettings() {
    auto settings = MiniGameTheme::createTextDefaultSettings();
    settings->setFont(FONT);
    settings->setSize(TEXT_SIZE);
    settings->height = TEXT_HEIGHT;
    return settings;
}

void EditorTheme::init() {
    MiniGameTheme::init();
    // Runs after the base's init, so these sizes replace whatever it set; missing settings are
    // skipped.
    for (const auto& input : {textInputSettings, textAreaSettings})
        if (input && input->textSettings)
            input->textSettings->setSize(TEXT_SIZE);
}

} // namespace match3
