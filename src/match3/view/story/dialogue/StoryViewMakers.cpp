/*
 * Gives the theme a function that builds a dialogue bubble from the parts the theme has drawn.
 * install must run before the first bubble is requested.
 */
#include "match3/view/story/dialogue/StoryViewMakers.h"

#include "match3/view/story/dialogue/VDialogueBubble.h"
#include "match3/view/theme/Match3Theme.h"
#include "orvane/scene/text/Text.h"

namespace match3 {

namespace {

// Takes the parts by value and moves each into the bubble, which then holds them.
std::shared_ptr<VDialogueBubble> bubble(Match3Theme& theme, bool left, DialogueBubbleParts parts) {
    auto made = std::make_shared<VDialogueBubble>(theme.cmain, left);
    made->titleOffsetY = parts.titleOffsetY;
    made->addBackground(std::move(parts.background));
    made->addText(std::move(parts.text));
    made->addTitleBackground(std::move(parts.titleBackground));
    made->addTitle(std::move(parts.title));
    return made;
}

} // namespace

void StoryViewMakers::install() {
    auto& makers = Match3Theme::viewMakers();
    // Repeated calls are harmless to a maker set elsewhere, since only an empty one is filled.
    if (!makers.dialogueBubble)
        makers.dialogueBubble = bubble;
}

} // namespace match3
