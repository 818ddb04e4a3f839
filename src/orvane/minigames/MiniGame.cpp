/*
 * Ties the game's controllers together and does the root object's own work: starting the boot,
 * disposing, reading the configuration and opening web pages. The constructor gives the
 * controllers it makes a pointer back to the game; init then hands the game's hooks to the boot,
 * and setConfig stores the configuration that serverId, isTestingAllowed, goSupport and goForum
 * read. Both page visits go through openLater, which may wait, to goUrl, where the address is
 * checked before the stage opens it. The two static selections need no game, just a container to
 * show their alert in.
 */
#include "orvane/minigames/MiniGame.h"

#include "orvane/display/Alert.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/MiniGameAssets.h"
#include "orvane/minigames/MiniGameBoot.h"
#include "orvane/minigames/MiniGameErrors.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGamePolling.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/MiniGameSound.h"
#include "orvane/minigames/seams/NullMiniGameFacebook.h"
#include "orvane/minigames/seams/NullMiniGameMessages.h"
#include "orvane/minigames/seams/NullMiniGamePayments.h"
#include "orvane/minigames/seams/NullMiniGamePush.h"
#include "orvane/minigames/seams/NullMiniGameRanking.h"
#include "orvane/minigames/seams/NullThemeHost.h"
#include "orvane/minigames/seams/NullUiHost.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/config/ConfigAPIApp.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "orvane/utils/StringUtils.h"
#include "runtime/classic/Stage.h"
#include "runtime/loop/Loop.h"
#include "runtime/net/FormBody.h"

#include <stdexcept>
#include <string_view>
#include <vector>

namespace orvane {

namespace {

// The local static asks for the logger at the first call, so logging does not depend on the order
// in which source files initialise their globals.
Log& log() {
    static Log& log = Log::use(LogClass("orvane.minigames.MiniGame"));
    return log;
}

// Runs inside the constructor's initialiser list, so a null sprite throws before stageOf
// dereferences it.
std::shared_ptr<rt::classic::DisplayObjectContainer>
required(std::shared_ptr<rt::classic::DisplayObjectContainer> sprite) {
    if (!sprite)
        throw std::logic_error("MiniGame: a sprite is required");
    return sprite;
}

std::shared_ptr<rt::classic::Stage> stageOf(const rt::classic::DisplayObjectContainer& sprite) {
    rt::classic::Stage* stage = sprite.stage();
    if (!stage)
        return nullptr;
    // The container gives a bare pointer; locking its weak reference yields shared ownership, or
    // null where shared_from_this would throw.
    return std::static_pointer_cast<rt::classic::Stage>(stage->weak_from_this().lock());
}

// The scheme of an address for a log line: the address itself may hold a login code.
std::string schemeOf(std::string_view url) {
    const std::size_t colon = url.find(':');
    // The limit keeps a long piece of a malformed address out of the log: a first colon at index 5
    // gives the five characters before it, one at index 40 gives "none".
    if (colon == std::string_view::npos || colon > 32)
        return "none";
    return std::string(url.substr(0, colon));
}

// A missing key, a value that is not a string and a configuration that is not an object all read
// as empty, which goSupport and goForum take as "use the default page".
std::string configText(const Value& config, const char* key) {
    if (!config.is_object())
        return {};
    const auto found = config.find(key);
    if (found == config.end() || !found->is_string())
        return {};
    return found->get<std::string>();
}

} // namespace

// The stage is read from this->sprite because the parameter of the same name has already been
// moved from. This relies on sprite being declared before stage in the class, since members are
// initialised in that order.
MiniGame::MiniGame(double build, std::shared_ptr<rt::classic::DisplayObjectContainer> sprite,
                   std::shared_ptr<ExternalAPI> external, std::string name)
    : sprite(required(std::move(sprite))), stage(stageOf(*this->sprite)), name(std::move(name)), build(build),
      external_(std::move(external)) {
    log().info("build:", build, "debug:", debugRuntime);
    if (!external_)
        throw std::logic_error("MiniGame: a facade is required");
    // Each controller gets a game still under construction: fields assigned further down are null
    // while its constructor runs, and a virtual call on the game reaches MiniGame's version, not
    // the subclass's.
    polling = std::make_shared<MiniGamePolling>(this);
    member = std::make_shared<MiniGameMember>(this);
    booter = std::make_shared<MiniGameBoot>(this);
    scene = std::make_shared<MiniGameScene>(this);
    assets = std::make_shared<MiniGameAssets>(this);
    sounds = std::make_shared<MiniGameSound>(this);
    ui = std::make_shared<NullUiHost>(this);
    ranking = std::make_shared<NullMiniGameRanking>(this);
    payments = std::make_shared<NullMiniGamePayments>(this);
    facebook = std::make_shared<NullMiniGameFacebook>(this);
    push = std::make_shared<NullMiniGamePush>(this);
    messages = std::make_shared<NullMiniGameMessages>(this);
    errors = std::make_shared<MiniGameErrors>(this);
    // The device's banners in the player's language.
    if (const auto& device = external_->device())
        device->texts = [this](const std::string& key) -> std::optional<std::string> {
            // The table is consulted at each call, so banners follow a later change of language;
            // no value tells the device that the key has no text.
            if (!lang.has(key))
                return std::nullopt;
            return lang.t(key);
        };
}

// The facade is shared and may outlive the game, so the callback holding a bare this has to be
// removed here.
MiniGame::~MiniGame() {
    if (const auto& device = external_->device())
        device->texts = nullptr;
}

void MiniGame::setTheme(std::shared_ptr<ThemeHost> theme) {
    theme_ = std::move(theme);
    // Before the root exists the theme is just stored. A null theme is accepted and clears the
    // current one.
    if (theme_ && scene && scene->root()) {
        theme_->init();
        theme_->initModifiers();
    }
}

std::shared_ptr<ThemeHost> MiniGame::createTheme(const std::string& lang) {
    return std::make_shared<NullThemeHost>(lang);
}

Promise<bool> MiniGame::init() {
    // The lambdas go through the virtual hooks, so a subclass's overrides run; wrapping them here
    // also lets the boot call protected methods.
    return booter->load([this](const Value& cfg) { setConfig(cfg); }, [this] { return loadConnected(); },
                        [this] { ready(); });
}

void MiniGame::dispose() {
    external_->dispose();
    // The array holds shared pointers, so a controller stays alive through the loop even if an
    // earlier disposal drops it from the game. The tutorial may be null, hence the check.
    const std::shared_ptr<MiniGameController> controllers[] = {booter,   scene, sounds,  ui,       ranking, payments,
                                                               facebook, push,  polling, tutorial, errors};
    for (const auto& controller : controllers) {
        if (controller)
            controller->dispose();
    }
    log().info("dispose");
}

std::string MiniGame::serverId() const {
    if (!config.is_object() || !config.contains("serverId") || config["serverId"].is_null())
        return {};
    return StringUtils::valueToText(config["serverId"]);
}

// The list can grant testing but not withhold it: a missing or wrongly typed list, a member
// without an id and an unlisted id all fall through to the switch at the end.
bool MiniGame::isTestingAllowed() const {
    const Value* members = nullptr;
    if (config.is_object()) {
        const auto testing = config.find("testing");
        if (testing != config.end() && testing->is_object()) {
            const auto found = testing->find("members");
            if (found != testing->end() && found->is_array())
                members = &*found;
        }
    }
    if (members && member) {
        const std::optional<std::string>& id = member->me()->memberId;
        if (id && !id->empty()) {
            for (const Value& listed : *members) {
                // Both sides are compared as text, so an id listed as a number can match the
                // member's string id; entries of other types are skipped.
                if ((listed.is_string() || listed.is_number()) && StringUtils::valueToText(listed) == *id)
                    return true;
            }
        }
    }
    return MiniGameTesting::ENABLED;
}

Promise<Value> MiniGame::save() {
    log().info("save");
    return member->save();
}

// The log report is started but not awaited, so the page opens whether or not the report succeeds.
void MiniGame::goSupport() {
    log().info("goSupport");
    // The log goes with the visit, so support can read what the player saw.
    if (errors)
        errors->reportLog().otherwise(
            [](const Reason& reason) { log().warn("goSupport: could not report the log", reason.toString()); });
    std::string url = configText(config, "supportUrl");
    if (url.empty())
        url = DEFAULT_SUPPORT_URL;
    // The member's id, never its login code: the page is outside the game.
    if (member) {
        // An address that already has a query is continued with "&id=", otherwise "?id=" starts
        // one. Encoding keeps an "&" inside the id from reading as a further parameter.
        if (const std::optional<std::string>& id = member->me()->memberId; id && !id->empty())
            url += (url.find('?') == std::string::npos ? "?id=" : "&id=") + rt::FormBody::encode(*id);
    }
    openLater(url);
}

void MiniGame::goForum() {
    log().info("goForum");
    std::string url = configText(config, "forumUrl");
    openLater(url.empty() ? DEFAULT_FORUM_URL : url);
}

void MiniGame::openLater(const std::string& url) {
    const auto& device = external_->device();
    if (!device || !device->isApp()) {
        goUrl(url);
        return;
    }
    // The timer can fire after the game is gone, so it tests the life token before touching this.
    // It copies the address because the reference may point at a caller's local.
    std::weak_ptr<void> life = lifeToken();
    rt::Loop::current().setTimeout(APP_URL_DELAY_MS, [this, life, url] {
        if (!life.expired())
            goUrl(url);
    });
}

bool MiniGame::goUrl(const std::string& url) {
    // Addresses come from the configuration and the server: only web pages open, never a script,
    // a file, another app's link or plain http across the network.
    if (!ConfigAPIApp::isAllowedRemoteUrl(url)) {
        log().warn("goUrl: refused an address of scheme", schemeOf(url));
        return false;
    }
    const auto& device = external_->device();
    // Exceptions end here as a logged false, because the delayed call from openLater has no caller
    // that could catch them.
    try {
        if (device && device->stage() && device->stage()->openUrl(url))
            return true;
        log().error("goUrl: the address was not opened");
    } catch (...) {
        log().error("goUrl: failed", Log::uncaughtText(std::current_exception()));
    }
    return false;
}

// Replaces the whole configuration rather than merging. An override has to call this or assign
// config itself, or the lookups keep reading the earlier value.
void MiniGame::setConfig(const Value& cfg) {
    config = cfg;
}

Promise<bool> MiniGame::loadConnected() {
    return Promise<bool>::resolvedWith(true);
}

void MiniGame::ready() {
    log().info("ready: ABSTRACT, override me!");
}

// The forced index counts only with two or more servers: index 5 is ignored when there is one
// server, which is returned, and with three servers it is out of range, so the alert asks.
Promise<Value> MiniGame::serverSelection(rt::classic::DisplayObjectContainer& stage, int forceSelection) {
    if (!servers.is_array() || servers.empty())
        return Promise<Value>::resolvedWith(nullptr);
    if (servers.size() == 1)
        return Promise<Value>::resolvedWith(servers[0]);
    if (forceSelection >= 0 && static_cast<std::size_t>(forceSelection) < servers.size())
        return Promise<Value>::resolvedWith(servers[static_cast<std::size_t>(forceSelection)]);
    // A copy, so the answer is looked up in the list the player was shown even if servers is
    // replaced while the alert is open.
    const Value listed = servers;
    std::vector<std::string> names;
    for (const Value& server : listed)
        names.push_back(server.is_object() ? configText(server, "name") : std::string());
    auto alert = std::make_shared<Alert>(400, 100);
    alert->addTo(stage);
    return alert->showOptions(names, Markup("Select a server"), Markup("Servers"))
        .then([listed](const std::string& picked) -> Value {
            // The alert answers with a name, not an index, so names must be distinct for each
            // server to be reachable. A name that matches nothing gives null.
            for (const Value& server : listed) {
                if (server.is_object() && configText(server, "name") == picked) {
                    log().info("selectServer:", server);
                    return server;
                }
            }
            log().info("selectServer:", nullptr);
            return nullptr;
        });
}

Promise<std::optional<std::string>> MiniGame::accountSelection(rt::classic::DisplayObjectContainer& stage,
                                                               const std::string& c) {
    using Answer = std::optional<std::string>;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test: "Rbo1" passes and "xRbo1" does not.
    if (c.rfind("Rbo", 0) != 0)
        return Promise<Answer>::resolvedWith(Answer{});
    auto alert = std::make_shared<Alert>(400, 400);
    alert->addTo(stage);
    return alert->showOptions({"Yes", "No"}, Markup("Login with?\r" + c), Markup("Account"))
        .then([c](const std::string& picked) { return picked == "Yes" ? Answer(c) : Answer{}; });
}

} // namespace orvane
