/*
 * Fills a reusable list row with a guild. The list passes a value to setData, guildOf turns it
 * into a guild, and setGuild writes the texts, sets up the button and lays the row out. Whoever
 * makes the row supplies guildOf, joinFn and requestFn; without guildOf the row stays blank, and
 * without the others a tap leads nowhere.
 */
#include "orvane/minigames/community/view/VMiniGameGuildFound.h"

#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameGuild.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/text/Text.h"
#include "runtime/display/Quad.h"

#include <algorithm>

namespace orvane {

VMiniGameGuildFound::VMiniGameGuildFound(MiniGame* game) : game(game) {
    spacing.setPadding(20);
    spacing.gap = 4;
    const auto theme = std::dynamic_pointer_cast<MiniGameTheme>(game->theme());
    background = std::make_shared<rt::Quad>(100, 100, 0x555555);
    addChild(background);
    // A game whose theme is of another type gets a bare background, which is why later code tests
    // name, details and action for null.
    if (!theme)
        return;
    for (auto* part : {&name, &details}) {
        *part = theme->createText(theme->guildFoundTextSettings);
        addChild(*part);
    }
    action = theme->createButtonMain(game->lang.t("lib.guilds.join"));
    action->click = [this] {
        // Ends the tap at the button, so it does not travel on to what contains it.
        action->stopPropagation();
        if (!guild)
            return;
        // Decided from the guild's state at the time of the tap, not from the label; being open
        // comes before taking requests.
        if (guild->isOpen() && joinFn)
            joinFn(guild);
        else if (guild->requiresRequest && requestFn)
            requestFn(guild);
    };
    addChild(action);
}

void VMiniGameGuildFound::setData(const Value& item) {
    setGuild(guildOf ? guildOf(item) : nullptr);
}

void VMiniGameGuildFound::setGuild(const std::shared_ptr<MiniGameGuild>& shown) {
    guild = shown;
    if (name)
        name->setText(guild ? guild->name : std::string());
    if (details) {
        details->setText(guild ? game->lang.t("lib.guilds.found.details",
                                              Value{{"members", guild->membersTotal}, {"max", guild->membersMax}})
                               : std::string());
    }
    // With no guild the button keeps its last look, and its click does nothing.
    if (action && guild) {
        const std::string method = guild->recruitingMethod();
        action->setVisible(method != MiniGameGuild::RECRUITING_INVITATION);
        action->setTextLabel(
            game->lang.t(method == MiniGameGuild::RECRUITING_REQUEST ? "lib.guilds.request" : "lib.guilds.join"));
    }
    place();
}

void VMiniGameGuildFound::setW(double value) {
    InfiniteContainerItem::setW(value);
    place();
}

void VMiniGameGuildFound::setH(double value) {
    InfiniteContainerItem::setH(value);
    place();
}

// Works from the right edge inwards. With a width of 500, padding of 20, a gap of 4 and a button
// of 120, the button stands at 360 and the texts get 356 - 20 = 336. The button's width is taken
// off even when it is hidden.
void VMiniGameGuildFound::place() {
    Container::setWidth(*background, w());
    Container::setHeight(*background, h());
    double right = w() - spacing.paddingR;
    if (action) {
        right -= action->w();
        action->setPosition(right, Spacing::integerHalf(h() - action->h()));
        right -= spacing.gap;
    }
    const double textW = std::max(0.0, right - spacing.paddingL);
    double y = spacing.paddingT;
    for (const auto& part : {name, details}) {
        if (!part)
            continue;
        // Set before the height is read, since a narrower text may wrap onto more lines.
        part->setWidth(textW);
        part->setPosition(spacing.paddingL, y);
        y += part->height() + spacing.gap;
    }
}

} // namespace orvane
