#include "match3/view/story/dialogue/StoryViewMakers.h"

#include "match3/view/story/dialogue/VDialogueBubble.h"
#include "match3/view/theme/Match3Theme.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/TextSettings.h"
#include "runtime/display/Quad.h"

namespace match3 {

namespace {

constexpr std::uint32_t LINE_COLOR = 0x333333;
constexpr std::uint32_t PLATE_COLOR = 0x2E9A3A;
constexpr double PLATE_W = 200;
constexpr double PLATE_H = 30;

// A white body with a dark line, and a green name plate with a white name.
std::shared_ptr<VDialogueBubble> engineBubble(Match3Theme& theme, bool left) {
    auto bubble = std::make_shared<VDialogueBubble>(theme.cmain, left);
    bubble->addBackground(std::make_shared<rt::Quad>(100, 100, 0xFFFFFF));
    auto lineSettings = theme.textSettingsDefault->cloneSettings();
    lineSettings->setColor(LINE_COLOR);
    lineSettings->setHorizontalAlign("left");
    lineSettings->setVerticalAlign("top");
    bubble->addText(theme.createText(lineSettings));
    bubble->addTitleBackground(std::make_shared<rt::Quad>(PLATE_W, PLATE_H, PLATE_COLOR));
    auto titleSettings = theme.textSettingsDefault->cloneSettings();
    titleSettings->setColor(0xFFFFFF);
    titleSettings->setBold(true);
    titleSettings->width = static_cast<std::int32_t>(PLATE_W);
    titleSettings->height = static_cast<std::int32_t>(PLATE_H);
    bubble->addTitle(theme.createText(titleSettings));
    return bubble;
}

} // namespace

void StoryViewMakers::install() {
    auto& makers = Match3Theme::viewMakers();
    if (!makers.dialogueBubble)
        makers.dialogueBubble = engineBubble;
}

} // namespace match3
