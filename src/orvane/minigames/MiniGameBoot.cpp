#include "orvane/minigames/MiniGameBoot.h"

#include "orvane/log/Log.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/seams/IMiniGamePayments.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/display/SyncClickListener.h"
#include "runtime/loop/Loop.h"

#include "orvane/utils/JSONUtils.h"
#include "orvane/utils/ObjectUtils.h"
#include "runtime/tween/Juggler.h"

#include <algorithm>
#include <stdexcept>

namespace orvane {

namespace {

Log& log() {
    static Log& log = Log::use(LogClass("orvane.minigames.MiniGameBoot"));
    return log;
}

// The entry's procedure, called outside of any object of the old game.
void runBoot() {
    if (!MiniGame::boot) {
        log().error("No boot handler, MiniGame.boot is null");
        return;
    }
    const auto boot = MiniGame::boot;
    boot();
}

} // namespace

MiniGameBoot::MiniGameBoot(MiniGame* game) : MiniGameController(game) {
    if (!MiniGame::boot)
        throw std::logic_error("MiniGameBoot: MiniGame.boot cannot be null");
}

Promise<bool> MiniGameBoot::shutdown() {
    rt::Loop::current().juggler().purge();
    if (Button::syncClickListener) {
        Button::syncClickListener->dispose();
        Button::syncClickListener.reset();
    }
    game->dispose();
    if (!game->scene)
        return Promise<bool>::resolvedWith(true);
    return game->scene->stop();
}

void MiniGameBoot::reboot() {
    if (rebooting_) {
        log().info("reboot already started");
        return;
    }
    log().info("reboot in 10ms");
    rebooting_ = true;
    const double delay = MiniGame::debugRuntime ? REBOOT_DELAY_DEBUG_MS : REBOOT_DELAY_MS;
    std::weak_ptr<void> life = lifeToken();
    rt::Loop::current().setTimeout(delay, [this, life] {
        if (life.expired())
            return;
        Promise<bool> stopped;
        try {
            stopped = shutdown();
        } catch (...) {
            log().error("reboot: shutdown failed", Log::uncaughtText(std::current_exception()));
            stopped = Promise<bool>::rejectedWith(Reason::fromCurrentException());
        }
        // The old game may be gone by the time the display has stopped: nothing of it is touched.
        stopped.always(runBoot);
    });
}

void MiniGameBoot::addConfig(const Value& json) {
    Value merged = game->config.is_object() ? game->config : Value::object();
    ObjectUtils::extend(true, merged, json);
    game->setConfig(merged);
    if (game->payments)
        game->payments->init();
}

bool MiniGameBoot::isValidLang(const std::string& lang) const {
    const auto& languages = game->options.languages;
    return std::find(languages.begin(), languages.end(), lang) != languages.end();
}

std::optional<std::string> MiniGameBoot::getMemberLanguage(const Member* member) const {
    const auto text = [](const Value& object, const char* key) -> std::optional<std::string> {
        if (!object.is_object() || !object.contains(key) || !object[key].is_string())
            return std::nullopt;
        std::string value = object[key].get<std::string>();
        return value.empty() ? std::nullopt : std::optional<std::string>(value);
    };
    std::optional<std::string> lang = text(game->config, "lang");
    if (!lang && member) {
        lang = text(member->data, "language");
        if (!lang)
            lang = member->language;
    } else if (!lang) {
        lang = Member::DEFAULT_LANGUAGE;
    }
    if (game->testing.memberLanguage)
        lang = game->testing.memberLanguage;
    if (!lang || !isValidLang(*lang))
        lang = game->options.langFallback;
    return lang;
}

} // namespace orvane
