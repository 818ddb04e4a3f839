/*
 * Takes a game from its first start to ready, and through shutdown to the next start. load()
 * chains the stages: setup with the configuration, network check, build check, four loads in
 * parallel, then what needs the login. A failure ends in onLoadError(), which tells the player and
 * reboots. Callbacks hold a weak life token beside this and test it first, because a reboot can
 * destroy the object while promises still run. An endless promise halts the chain without taking
 * the error path, and stages registered with addPending() move the splash bar.
 */
#include "orvane/minigames/MiniGameBoot.h"

#include "orvane/Err.h"
#include "orvane/communication/Http.h"
#include "orvane/loading/AssetFolder.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameAssets.h"
#include "orvane/minigames/MiniGameAuthentificator.h"
#include "orvane/minigames/MiniGameErrors.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGamePolling.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/MiniGameServer.h"
#include "orvane/minigames/MiniGameSound.h"
#include "orvane/minigames/seams/IMiniGameFacebook.h"
#include "orvane/minigames/seams/IMiniGamePayments.h"
#include "orvane/minigames/seams/IMiniGamePush.h"
#include "orvane/minigames/seams/ThemeHost.h"
#include "orvane/minigames/seams/UiHost.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/ads/AdsAPI.h"
#include "orvane/multiplatform/analytics/AnalyticsAPI.h"
#include "orvane/multiplatform/config/ConfigAPI.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "orvane/multiplatform/facebook/FacebookAPI.h"
#include "orvane/multiplatform/network/NetworkAPI.h"
#include "orvane/multiplatform/offerwall/OfferWallAPI.h"
#include "orvane/multiplatform/privacy/PrivacyAPI.h"
#include "orvane/multiplatform/videos/VideosAPI.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/display/SyncClickListener.h"
#include "orvane/utils/JSONUtils.h"
#include "orvane/utils/ObjectUtils.h"
#include "orvane/utils/StringUtils.h"
#include "orvane/utils/TimeUtils.h"
#include "runtime/classic/Stage.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/Juggler.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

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
    // Called through a copy, so a procedure that assigns MiniGame.boot while it runs does not
    // destroy itself.
    const auto boot = MiniGame::boot;
    boot();
}

// The value under the key, or a shared null when the object is no object or lacks the key. That
// lets lookups be nested without checks between them, as in member(member(config, "builds"),
// "urls"). The result is a reference into the object and lives no longer than it does.
const Value& member(const Value& object, const char* key) {
    static const Value none;
    if (!object.is_object())
        return none;
    const auto found = object.find(key);
    return found == object.end() ? none : *found;
}

std::optional<std::string> textAt(const Value& object, const char* key) {
    const Value& value = member(object, key);
    // Strict about the type: a number gives none. An empty string is returned as it is, so callers
    // that mind it test for it.
    if (!value.is_string())
        return std::nullopt;
    return value.get<std::string>();
}

// A build number of a per-device table; 0 when absent or not a number.
double buildAt(const Value& table, const std::string& subType) {
    // With 0 for an absent entry, validateBuild() sees no demand for this kind of device.
    const Value& value = member(table, subType.c_str());
    return value.is_number() ? value.get<double>() : 0;
}

// The code of an error; empty when it has none.
std::string codeOf(const Reason& error) {
    return MiniGameErrors::getErrorType(error).value_or("");
}

// The cause of a failure, as the data of the error that wraps it.
Value causeOf(const Reason& reason) {
    if (const Err* err = reason.as<Err>())
        return err->toString();
    if (reason.isError() && reason.as<std::exception>())
        return Err::textOf(*reason.as<std::exception>());
    return reason.toString();
}

} // namespace

MiniGameBoot::MiniGameBoot(MiniGame* game) : MiniGameController(game) {
    if (!MiniGame::boot)
        throw std::logic_error("MiniGameBoot: MiniGame.boot cannot be null");
    // Kept as a pointer of its own, so dispose() can remove the two listeners without going
    // through the game. Without a device there is nothing to listen to, and later steps test
    // device_ before they use it.
    device_ = game->external() ? game->external()->device() : nullptr;
    if (device_) {
        deactivateSlot_ = device_->signalDeactivated.add([this] { onDeactivate(); });
        activateSlot_ = device_->signalActivated.add([this] { onActivate(); });
    }
}

MiniGameBoot::~MiniGameBoot() {
    dispose();
}

// A null device_ marks the work as done, so an explicit call followed by the destructor removes
// the listeners once.
void MiniGameBoot::dispose() {
    if (!device_)
        return;
    device_->signalDeactivated.remove(deactivateSlot_);
    device_->signalActivated.remove(activateSlot_);
    device_.reset();
}

// ---- The pipeline ----

Promise<bool> MiniGameBoot::load(SetConfig setConfig, LoadConnected loadConnected, Ready ready) {
    // This timer runs until onLoadComplete() ends it, after the ready hook.
    log().time("ready");
    // The hooks are kept for later stages; where one is empty, the game's own method runs in its
    // place.
    gameSetConfig_ = std::move(setConfig);
    gameLoadConnected_ = std::move(loadConnected);
    gameReady_ = std::move(ready);

    const std::vector<std::string> unsafe = game->testing.getUnsafeValues();
    if (!unsafe.empty() && device_) {
        std::string names;
        for (const std::string& name : unsafe)
            names += (names.empty() ? "" : ", ") + name;
        // Not awaited: the developer is warned and the boot goes on.
        device_->showAlert("WARNING: release build with dangerous testing values: " + names).silent();
    }
    if (const auto& analytics = game->external()->analytics())
        analytics->event("boot", "load");

    std::weak_ptr<void> life = lifeToken();
    // Run at the head of a stage, before this is touched. The throw skips the stages after it and
    // lands in the last handler, which finds the token expired and stays silent.
    auto alive = [life] {
        if (life.expired())
            throw Reason(Err::REBOOTING);
    };
    Promise<void> started;
    // loadInit() can throw before it returns a promise. Turned into a rejection, such a failure
    // takes the same way to onLoadError() as a later one.
    try {
        started = loadInit();
    } catch (...) {
        started = Promise<void>::rejectedWith(Reason::fromCurrentException());
    }
    return started
        .then([this, alive] {
            alive();
            return withNetwork();
        })
        .then([this, alive] {
            alive();
            // The minimum build numbers come with the configuration, so this check has to follow
            // loadInit().
            return validateBuild();
        })
        .then([this, alive] {
            alive();
            // All four together: a failure of any fails the boot.
            std::vector<Promise<void>> parallel{loadLanguage(), addPending("ui", loadAssetsUI()),
                                                addPending("login", loadLogin()), addPending("game", loadAssetsGame())};
            return Promise<void>::all(std::move(parallel));
        })
        .then([this, alive] {
            alive();
            // Waits for the login, since ads, theme and language are set from the member it
            // brings.
            return addPending("logged", loadLogged());
        })
        .then([this, alive] {
            alive();
            return onLoadComplete();
        })
        .then([] { return true; },
              [this, life](const Reason& error) -> Promise<bool> {
                  // The promise of an abandoned boot stays pending, so its caller acts on neither
                  // success nor failure.
                  if (life.expired())
                      return Promise<bool>::endless();
                  return onLoadError(error).then([] { return false; });
              });
}

Promise<void> MiniGameBoot::loadInit() {
    log().info("loadInit");
    // On a value that can be changed, [] creates a missing key with null. The erase after this
    // block takes such an empty query out again.
    Value& query = game->config["query"];
    if (query.is_object() && query.contains("c")) {
        const Value code = query["c"];
        // Taken out whatever its type, so the configuration that is logged and merged later no
        // longer holds the code. The copy above is needed because erase destroys the element.
        query.erase("c");
        if (code.is_string() && !code.get<std::string>().empty())
            game->options.loginC = code.get<std::string>();
    }
    if (query.is_null())
        game->config.erase("query");
    // The developer's code wins; the login handler tells the two apart.
    if (game->testing.loginC)
        game->options.loginC = game->testing.loginC;
    // Started this early so that a platform sign-in runs beside the loading; the handler's login()
    // waits for it later.
    if (game->server && game->server->authentificator)
        game->server->authentificator->init();

    game->scene->init();
    // The asset folder is chosen here, before the configuration is known. A staticUrl found in it
    // is put on the folder chain further down.
    assetsInit();
    soundsInit();
    game->ui->setup();
    game->ui->showSplash();
    if (const auto& analytics = game->external()->analytics())
        analytics->launch(game->build);
    if (device_)
        device_->preventSystemIdle();

    std::weak_ptr<void> life = lifeToken();
    // The display and the configuration are started one after the other without waiting, so they
    // load side by side. Sounds that need the scene are set up once the display is there.
    Promise<void> display;
    try {
        display = game->scene->setup().then([this, life] {
            if (!life.expired())
                soundsInitScene();
        });
    } catch (...) {
        display = Promise<void>::rejectedWith(Reason::fromCurrentException());
    }
    display = display.otherwise([](const Reason& cause) -> Promise<void> {
        // A start given up by a reboot stays what it is: nothing is shown for it.
        if (codeOf(cause) == Err::REBOOTING)
            throw cause;
        // The cause becomes the data of an error with a code of its own, so the message can name
        // the stage that failed and still carry the reason.
        log().error("loadInit: scene failed", cause.toString());
        throw Err(Err::LOAD_SCENE_FAILED, causeOf(cause));
    });

    Promise<void> configuration;
    try {
        const auto& service = game->external()->config();
        if (!service)
            throw std::logic_error("loadInit: no configuration service");
        configuration = service->load().then([this, life](const Value& results) {
            if (life.expired())
                throw Reason(Err::REBOOTING);
            // The order matters: initServer() reads its addresses from the configuration that
            // initConfig() has just put in place.
            initConfig(results);
            return initServer();
        });
    } catch (...) {
        configuration = Promise<void>::rejectedWith(Reason::fromCurrentException());
    }
    configuration = configuration.otherwise([](const Reason& cause) -> Promise<void> {
        if (codeOf(cause) == Err::REBOOTING)
            throw cause;
        log().error("loadInit: init config/server failed", cause.toString());
        // A missing server address thrown by initServer() also arrives here, and goes on as
        // LOAD_CONFIG_INIT_FAILED with its text as data.
        throw Err(Err::LOAD_CONFIG_INIT_FAILED, causeOf(cause));
    });

    std::vector<Promise<void>> both{display, configuration};
    // What follows needs both halves: the services below take their settings from the finished
    // configuration, and a display that failed must stop them.
    return addPending("config", Promise<void>::all(std::move(both)).then([this, life] {
        if (life.expired())
            throw Reason(Err::REBOOTING);
        const Value& config = game->config;
        if (LOG_CONFIG)
            log().info("config:", config);

        const auto staticUrl = textAt(config, "staticUrl");
        if (staticUrl && game->options.assetsCustomFolder) {
            // Plain http only on this machine, as for every other address of the configuration.
            if (Http::isAllowedUrl(*staticUrl)) {
                AssetFolder* last = game->options.assetsCustomFolder.get();
                // The address belongs to the end of the fallback chain; folders before it keep
                // theirs. With A falling back to B and B to C, C gets the address.
                while (last->fallback())
                    last = last->fallback().get();
                last->setUrl(*staticUrl);
            } else {
                log().error("loadInit: staticUrl refused (https, or http on this machine only)");
            }
        }
        const auto& external = game->external();
        // A key missing from the configuration sets its field to none, replacing what was there.
        // This runs before game->facebook->init() below, which comes last.
        if (const auto& facebook = external->facebook()) {
            facebook->appId = textAt(config, "fbAppId");
            facebook->appName = textAt(config, "fbAppName");
            facebook->graphPrefix = textAt(config, "fbGraphPrefix");
        }
        if (const auto& videos = external->videos(); videos && member(config, "videos").is_object())
            videos->applyConfig(config["videos"]);
        if (const auto& offerwall = external->offerwall(); offerwall && device_)
            offerwall->applyConfig(member(config, "offerwall"), device_->subType());
        errorsInit();
        game->payments->init();
        game->facebook->init();
    }));
}

// Merges the loaded results into one configuration, later parts over earlier ones: "config" first,
// then the other results, then what the game already held. If these give a key the values 1, 2 and
// 3 in that order, the game ends with 3. The other results are folded in by their content, so
// their own names do not show up as keys.
void MiniGameBoot::initConfig(Value results) {
    if (!results.is_object())
        results = Value::object();
    // The version table goes to the assets and is removed, so it does not end up in the game's
    // configuration.
    if (results.contains("versions")) {
        assetsSetVersions(results["versions"]);
        results.erase("versions");
    }
    Value merged = results.contains("config") && results["config"].is_object() ? results["config"] : Value::object();
    for (const auto& item : results.items()) {
        if (item.key() != "config")
            ObjectUtils::extend(true, merged, item.value());
    }
    // What the entry object set before the boot wins over every file.
    if (game->config.is_object())
        ObjectUtils::extend(true, merged, game->config);
    if (gameSetConfig_)
        gameSetConfig_(merged);
    else
        game->setConfig(merged);
}

// Chooses the server address and hands it to the server, made here when the game brought none.
// Throwing is how a bad configuration stops the boot, since the caller turns it into a load error.
Promise<void> MiniGameBoot::initServer() {
    if (!game->server)
        game->server = std::make_shared<MiniGameServer>(game);
    const Value& config = game->config;
    // Plain http is for this machine only: an address elsewhere must be https.
    std::optional<std::string> url;
    // restUrl is tried where the device handles https, or where there is no device. When it is
    // absent or refused, restUrlHttp is the second choice and passes the same test.
    if (!device_ || device_->handlesHTTPS()) {
        if (auto rest = textAt(config, "restUrl"); rest && Http::isAllowedUrl(*rest))
            url = rest;
    }
    if (!url) {
        if (auto plain = textAt(config, "restUrlHttp"); plain && Http::isAllowedUrl(*plain))
            url = plain;
    }
    if (!url)
        throw std::runtime_error("initServer: missing restUrlHttp in config");
    // An absent dataUrl is accepted, but one that is present and refused fails the boot instead of
    // being ignored.
    if (const auto dataUrl = textAt(config, "dataUrl"); dataUrl && !Http::isAllowedUrl(*dataUrl))
        throw std::runtime_error("initServer: dataUrl in config is refused (https, or http to this machine only)");
    game->server->initHttpServer(*url);
    return memberInitShared();
}

// A missing service and a check that throws both count as not connected, so callers need no
// handling of their own.
bool MiniGameBoot::connected() const {
    const auto& network = game->external()->network();
    try {
        return network && network->isConnected();
    } catch (...) {
        log().error("isConnected failed", Log::uncaughtText(std::current_exception()));
        return false;
    }
}

// Holds the boot until there is a connection, when the game requires one. The player is asked, and
// closing the alert checks again: still offline asks once more, online starts the game over.
Promise<void> MiniGameBoot::withNetwork() {
    if (!game->options.networkRequired || connected())
        return Promise<void>::resolvedWith();
    log().info("withNetwork: not connected");
    std::weak_ptr<void> life = lifeToken();
    // Loaded first so the alert can be shown in the player's language. loadLanguage() resolves
    // even when no file can be had, so being offline does not break this step.
    return loadLanguage().then([this, life]() -> Promise<void> {
        if (life.expired())
            return Promise<void>::endless();
        const std::string text = game->lang.st("Internet is required to continue.", "lib.error.network.notConnected");
        const std::string ok = game->lang.st("Ok", "lib.general.ok");
        if (!device_) {
            log().error("withNetwork: no device to ask on");
            return Promise<void>::endless();
        }
        Promise<bool> closed = device_->showAlert(text, "", ok, false);
        auto next = [this, life]() -> Promise<void> {
            if (life.expired())
                return Promise<void>::endless();
            if (connected()) {
                // A new boot is started instead of going on, as loadInit() ran before the
                // connection was there. The endless promise keeps the old chain still until the
                // reboot takes over.
                reboot();
                return Promise<void>::endless();
            }
            return withNetwork();
        };
        // A dialog that failed is treated like one that was closed.
        return closed.then([next](bool) { return next(); }, [next](const Reason&) { return next(); });
    });
}

// Compares the build with two numbers for this kind of device. Build 12 with required 10 and
// recommended 14 gets a notice and goes on; with required 13 it stops at the update alert. Outside
// an app both numbers stay 0.
Promise<void> MiniGameBoot::validateBuild() {
    double required = 0;
    double recommended = 0;
    const Value& builds = member(game->config, "builds");
    const std::string subType = device_ ? device_->subType() : std::string();
    if (builds.is_object() && device_ && device_->isApp()) {
        required = buildAt(member(builds, "required"), subType);
        recommended = buildAt(member(builds, "recommended"), subType);
    }
    const double build = game->build;
    if (required <= build && recommended <= build)
        return Promise<void>::resolvedWith();
    log().info("validateBuild: build", build, "required", required, "recommended", recommended);
    // The splash makes way for a plain background while the alert is open.
    game->ui->showSimpleBackground();
    game->ui->hideSplash();
    std::weak_ptr<void> life = lifeToken();
    return loadLanguage().then([this, life, required, build, subType]() -> Promise<void> {
        if (life.expired())
            return Promise<void>::endless();
        const Lang& lang = game->lang;
        // Tested first, so when both numbers are above the build, the stricter answer is given.
        if (required > build) {
            const std::string text = lang.st("Update required to continue.", "lib.update.required.text") + " (v" +
                                     StringUtils::numberToText(build) + " / v" + StringUtils::numberToText(required) +
                                     ")";
            Promise<bool> closed = device_->showAlert(text, lang.st("Update required", "lib.update.required.title"),
                                                      lang.st("Update", "lib.update.button"));
            // Runs however the alert ends, so dismissing it opens the update page as well. The
            // splash then comes back with the reason on it.
            auto update = [this, life, subType] {
                if (life.expired())
                    return;
                openUpdatePage(subType);
                close(game->lang.st("Update required", "lib.update.required.title"));
            };
            closed.then([update](bool) { update(); }, [update](const Reason&) { update(); });
            // This build goes no further.
            return Promise<void>::endless();
        }
        Promise<bool> closed = device_->showAlert(lang.st("A new version is available", "lib.update.recommended.text"),
                                                  lang.st("Update available", "lib.update.recommended.title"));
        // The notice holds nothing back: once it is closed, the background goes and the returned
        // promise lets the boot continue.
        auto pass = [this, life] {
            if (!life.expired())
                game->ui->hideSimpleBackground();
        };
        return closed.then([pass](bool) { pass(); }, [pass](const Reason&) { pass(); });
    });
}

// The address configured for this kind of device comes first; with none, or an empty one, the
// device opens its store.
void MiniGameBoot::openUpdatePage(const std::string& subType) {
    const auto url = textAt(member(member(game->config, "builds"), "urls"), subType.c_str());
    if (url && !url->empty()) {
        game->goUrl(*url);
        return;
    }
    if (device_)
        device_->goToStore();
}

// This gives a language in any case. Without langFallback, the languages "fr" and "en" give "fr",
// the first of the list; with no list it is "en".
std::string MiniGameBoot::getLangFallback() const {
    if (game->options.langFallback)
        return *game->options.langFallback;
    if (!game->options.languages.empty())
        return game->options.languages.front();
    return "en";
}

// Puts a language into the game's table. A failed file is retried once with the fallback, and the
// promise resolves even if that fails too, so a missing translation does not stop the boot. For
// "de" without a file: "de" fails, the fallback is tried with canFallback false, and a second
// failure leaves the table as it was.
Promise<void> MiniGameBoot::loadLanguage(std::optional<std::string> language, bool canFallback) {
    std::optional<std::string> l = language ? language : getMemberLanguage(game->member->me().get());
    if (!l || !isValidLang(*l))
        l = getLangFallback();
    // Several stages call this method; when the table already holds the language, the call costs
    // no load.
    if (game->lang.language() == *l)
        return Promise<void>::resolvedWith();
    std::weak_ptr<void> life = lifeToken();
    Promise<Value> file;
    try {
        file = assetsLoadLanguage(*l);
    } catch (...) {
        file = Promise<Value>::rejectedWith(Reason::fromCurrentException());
    }
    return file.then(
        [this, life, l](const Value& data) {
            if (life.expired())
                return;
            // The table changes only once the file is there, so texts stay readable while it
            // loads.
            game->lang.change(*l, data);
            game->lang.filters(game->options.langFilters);
        },
        [this, life, l, canFallback](const Reason& error) -> Promise<void> {
            if (life.expired())
                return Promise<void>::resolvedWith();
            log().warn("loadLanguage: no file for", *l, error.toString());
            if (canFallback)
                return loadLanguage(getLangFallback(), false);
            return Promise<void>::resolvedWith();
        });
}

Promise<void> MiniGameBoot::loadAssetsUI() {
    std::weak_ptr<void> life = lifeToken();
    // The interface's scene is built after its assets have arrived.
    return assetsLoadStart().then([this, life] {
        if (!life.expired())
            game->ui->initScene();
    });
}

Promise<void> MiniGameBoot::loadAssetsGame() {
    return assetsLoadGame();
}

Promise<void> MiniGameBoot::loadLogin() {
    log().info("loadLogin");
    // Only the JSON value true counts; a missing key, 1 or "true" give false. It is set before the
    // connection below because the source sent with the login depends on it.
    game->options.loginInFacebook = member(game->config, "inFacebook") == true;
    std::weak_ptr<void> life = lifeToken();

    // Already resolved, so the login starts without delay when no consent has to be asked.
    Promise<void> consent = Promise<void>::resolvedWith();
    const auto& privacy = game->external()->privacy();
    if (privacy) {
        privacy->init(member(game->config, "privacy"));
        if (privacy->requiresConsent()) {
            consent = loadLanguage().then([this, life, privacy]() -> Promise<void> {
                if (life.expired())
                    return Promise<void>::endless();
                if (!game->stage) {
                    log().error("loadLogin: no stage for the privacy prompt");
                    return Promise<void>::resolvedWith();
                }
                MiniGame* owner = game;
                return privacy
                    ->prompt(
                        *game->stage, game->lang,
                        [owner, life] {
                            if (!life.expired())
                                owner->goSupport();
                        },
                        game->name, game->developer)
                    .then([](bool) {});
            });
        }
    }

    // The server is contacted after the privacy prompt has closed. A failed connection fails the
    // boot only where the network is required; otherwise the game goes on without a login.
    Promise<void> login = consent.then([this, life]() -> Promise<void> {
        if (life.expired())
            return Promise<void>::endless();
        return game->server->connection().then([](const Value&) {},
                                               [this, life](const Reason& error) {
                                                   if (life.expired())
                                                       throw Reason(Err::REBOOTING);
                                                   if (game->options.networkRequired) {
                                                       // A lost connection gets a code of its own, which
                                                       // onLoadError() does not report. While the network
                                                       // is up, the server's error is passed on unchanged.
                                                       if (!connected())
                                                           throw Reason(Err::NETWORK_NOT_CONNECTED);
                                                       throw error;
                                                   }
                                                   log().info("relogin: connection failed but network not required");
                                               });
    });

    // The analytics login once the login and the device id are both known.
    if (device_) {
        // The id is requested at once and read once the login has resolved. This branch hangs
        // beside the returned promise, so neither a slow id nor a failed one delays the boot.
        // After a login skipped for lack of network, the member id may be empty.
        Promise<Value> deviceId = device_->getDeviceId();
        login
            .then([this, life, deviceId] {
                deviceId.then([this, life](const Value& id) {
                    if (life.expired())
                        return;
                    const auto& me = game->member->me();
                    if (const auto& analytics = game->external()->analytics())
                        analytics->login(game->serverId(), me->memberId.value_or(""), JSONUtils::toText(id));
                });
            })
            .silent();
    }
    return login;
}

// The table calls itself "none" until a language has been put in, and then the fallback stands in
// for it.
std::string MiniGameBoot::effectiveLanguage() const {
    const std::string& held = game->lang.language();
    return held == "none" ? getLangFallback() : held;
}

Promise<void> MiniGameBoot::loadLogged() {
    log().info("loadLogged");
    const auto& me = game->member->me();
    const Value& config = game->config;
    const MiniGameTesting& testing = game->testing;
    if (const auto& ads = game->external()->ads()) {
        // With the override on, configuration, payer state, country and registration time are
        // replaced together, so a test does not mix its own values with the member's.
        const bool override = testing.adsOverrideConfig;
        ads->init(override ? testing.adsConfig : member(config, "ads"), game->serverId(), me->memberId.value_or(""),
                  override ? testing.adsIsPayer : me->isPayer, override ? testing.adsCountry : me->country,
                  override ? testing.adsRegistrationTime : me->registrationTime,
                  device_ ? device_->subType() : std::string(), game->build);
        if (testing.adsTesting)
            ads->testing = true;
    }
    game->payments->initAfterConnect();

    // The language the table holds, so the member and the theme never get none.
    const std::string language = effectiveLanguage();
    me->language = language;
    // The theme is made for one language, so it is rebuilt when there is none yet or when the
    // language differs.
    if (!game->theme() || game->theme()->lang() != language)
        game->setTheme(game->createTheme(language));

    std::weak_ptr<void> life = lifeToken();
    return loadLanguage()
        .then([this, life]() -> Promise<void> {
            if (life.expired())
                return Promise<void>::endless();
            // The hook given to load() takes the place of the game's own method; the two do not
            // both run.
            Promise<bool> hook = gameLoadConnected_ ? gameLoadConnected_() : game->loadConnected();
            return hook.then([](bool) {});
        })
        .then([this, life]() -> Promise<void> {
            if (life.expired())
                return Promise<void>::endless();
            // The language is asked for again because the hook may have changed what the member or
            // the configuration says. When it has not, the call returns at once if the table holds
            // that language.
            std::vector<Promise<void>> both{loadLanguage(), assetsLoadConnected()};
            return Promise<void>::all(std::move(both));
        });
}

Promise<void> MiniGameBoot::onLoadComplete() {
    game->ui->initAllAssets();
    game->ui->hideSplash();
    if (const auto& analytics = game->external()->analytics())
        analytics->event("boot", "ready");
    std::weak_ptr<void> life = lifeToken();
    // Called on either outcome of the login handler's onReady(), so a failure there does not keep
    // the game from starting. Push and polling begin after the ready hook, so what they bring
    // meets a game that has already run it.
    auto onAuthReady = [this, life] {
        if (life.expired())
            return;
        game->ui->showPendingPopups().silent();
        log().info("ready");
        if (gameReady_)
            gameReady_();
        else
            game->ready();
        game->push->start();
        game->polling->release();
        log().timeEnd("ready");
    };
    Promise<void> authReady = game->server && game->server->authentificator ? game->server->authentificator->onReady()
                                                                            : Promise<void>::resolvedWith();
    return authReady.then([onAuthReady] { onAuthReady(); }, [onAuthReady](const Reason&) { onAuthReady(); });
}

// Ends a failed boot: the splash shows an error, an alert gives the details, and the game reboots
// when the alert closes. The returned promise is endless, so the failed chain does nothing more.
Promise<void> MiniGameBoot::onLoadError(const Reason& error) {
    log().error("onLoadError", error.toString());
    if (const auto& analytics = game->external()->analytics())
        analytics->event("boot", "error");
    // A start given up by a reboot shows nothing, as the next start is on its way.
    const std::string type = codeOf(error);
    if (type == Err::REBOOTING)
        return Promise<void>::endless();
    const std::string message = errorMessage(error);
    // Failures of the connection, of a request or of the login code are left out of the report;
    // other types are sent.
    if (type != Err::NETWORK_NOT_CONNECTED && type != Err::REQUEST_FAILED && type != Err::BAD_LOGIN)
        reportLog(error, type);
    close("Error loading game");
    const auto& me = game->member->me();
    const std::string text = "ID: " + me->memberId.value_or("null") + "\n" + "Error: " + message;
    std::weak_ptr<void> life = lifeToken();
    auto restart = [this, life] {
        if (!life.expired())
            reboot();
    };
    // Without a device, the rejected promise runs the restart with no alert in between.
    Promise<bool> closed =
        device_ ? device_->showAlert(text, "Loading error") : Promise<bool>::rejectedWith(Err::CANCELLED);
    closed.then([restart](bool) { restart(); }, [restart](const Reason&) { restart(); });
    return Promise<void>::endless();
}

// This does not end the program: it puts the splash, with the text, over the game.
void MiniGameBoot::close(const std::string& text) {
    game->ui->showSplash(text);
}

// ---- Splash progress ----

Promise<void> MiniGameBoot::addPending(const std::string& name, Promise<void> promise) {
    // The stages and their weights are a fixed list, so an unknown name is a programming error and
    // throws. The callbacks below keep a reference to the entry, so the list's elements must stay
    // in place while a stage runs.
    auto found = std::find_if(pending_.begin(), pending_.end(), [&](const Stage& s) { return name == s.name; });
    if (found == pending_.end())
        throw std::logic_error("addPending: unknown stage " + name);
    Stage& stage = *found;
    stage.registered = true;
    stage.progress = 0;
    const std::string timer = "boot:" + name;
    log().time(timer);
    std::weak_ptr<void> life = lifeToken();
    // These handlers only watch. The promise returned is the one passed in, so a failure still
    // reaches the chain that waits for it.
    promise.then(
        [this, life, &stage, timer] {
            if (life.expired())
                return;
            log().timeEnd(timer);
            stageProgress(stage, 1);
        },
        [life, timer](const Reason&) {
            // A failed stage keeps the progress it had.
            if (!life.expired())
                log().timeEnd(timer);
        },
        [this, life, &stage](double progress) {
            if (!life.expired())
                stageProgress(stage, progress);
        });
    return promise;
}

void MiniGameBoot::stageProgress(Stage& stage, double value) {
    // An unchanged value does not redraw the splash.
    if (stage.progress == value)
        return;
    stage.progress = value;
    game->ui->progressSplash(progress());
}

// The share of the boot that is done, from 0 to 1 when the weights add up to 10. A stage of weight
// 2 that is finished and one of weight 3 at half give (2 + 1.5) / 10 = 0.35. Stages not yet
// registered add nothing.
double MiniGameBoot::progress() const {
    double total = 0;
    for (const Stage& stage : pending_) {
        if (stage.registered)
            total += stage.tenths * stage.progress;
    }
    return total / 10;
}

// ---- Inactivity ----

void MiniGameBoot::onDeactivate() {
    inBackground_ = true;
    deactivateTime_ = TimeUtils::now();
}

void MiniGameBoot::onActivate() {
    // An activation with no deactivation before it has no start time to measure from.
    if (!inBackground_)
        return;
    inBackground_ = false;
    const int limit = game->options.rebootAfterInactivityMs;
    // A limit of -1 switches the reboot off, and it applies to apps alone.
    if (!device_ || !device_->isApp() || limit == -1)
        return;
    // The absolute difference also counts a clock that was set back: with a limit of 600000 ms, a
    // clock moved back by an hour gives 3600000 and reboots.
    const double away = std::fabs(TimeUtils::now() - deactivateTime_);
    if (away >= limit) {
        log().info("reboot after inactivity of", away, "ms");
        reboot();
    }
}

// ---- Shutdown and reboot ----

Promise<bool> MiniGameBoot::shutdown() {
    // Tweens go first, so that none of them runs on an object the steps below dispose of. The
    // click listener is static and would outlive this game, so it is cleared for the next one.
    rt::Loop::current().juggler().purge();
    if (Button::syncClickListener) {
        Button::syncClickListener->dispose();
        Button::syncClickListener.reset();
    }
    // The game is disposed before its scene is stopped, and the scene is still read afterwards.
    // The promise returned follows the display's stop.
    game->dispose();
    if (!game->scene)
        return Promise<bool>::resolvedWith(true);
    return game->scene->stop();
}

void MiniGameBoot::reboot() {
    // The flag is not cleared again, so this object starts one reboot at most, however many
    // callers ask: a closed alert, an inactivity check or the network question.
    if (rebooting_) {
        log().info("reboot already started");
        return;
    }
    log().info("reboot in 10ms");
    rebooting_ = true;
    const double delay = MiniGame::debugRuntime ? REBOOT_DELAY_DEBUG_MS : REBOOT_DELAY_MS;
    std::weak_ptr<void> life = lifeToken();
    // Deferred, so that the caller's own code, often a callback of the game about to go, has
    // returned before anything is disposed.
    rt::Loop::current().setTimeout(delay, [this, life] {
        if (life.expired())
            return;
        Promise<bool> stopped;
        // A shutdown that throws must not keep the next game from starting, so it becomes a
        // rejection, and the boot procedure runs on either outcome.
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

// Merges more settings over the current ones, the new values winning, and passes the result
// through the same hook as the first configuration. Payments are then initialised again, as after
// the first load.
void MiniGameBoot::addConfig(const Value& json) {
    Value merged = game->config.is_object() ? game->config : Value::object();
    ObjectUtils::extend(true, merged, json);
    if (gameSetConfig_)
        gameSetConfig_(merged);
    else
        game->setConfig(merged);
    if (game->payments)
        game->payments->init();
}

bool MiniGameBoot::isValidLang(const std::string& lang) const {
    const auto& languages = game->options.languages;
    // With an empty list no language is valid, so callers end up with their fallback.
    return std::find(languages.begin(), languages.end(), lang) != languages.end();
}

// Picks the language by rank: the configuration's "lang", the member's data, the member's own
// field, or the default when there is no member. The testing record replaces whatever was found.
// With "en" and "fr" offered, "de" gives way to langFallback, which may be none; the connection
// fields then carry no language, and loadLanguage() uses its own fallback.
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
    // Runs after the testing record is applied, so a language forced there must be an offered one
    // too.
    if (!lang || !isValidLang(*lang))
        lang = game->options.langFallback;
    return lang;
}

// ---- The shell's parts ----

void MiniGameBoot::assetsInit() {
    if (game->assets)
        game->assets->init();
}

void MiniGameBoot::assetsSetVersions(const Value& versions) {
    if (game->assets)
        game->assets->setVersions(versions);
}

namespace {

// Drops the value and keeps the failure: a load that resolves with false still counts as done.
Promise<void> done(const Promise<bool>& loaded) {
    return loaded.then([](bool) {});
}

} // namespace

Promise<void> MiniGameBoot::assetsLoadStart() {
    return game->assets ? done(game->assets->loadStart()) : Promise<void>::resolvedWith();
}

Promise<void> MiniGameBoot::assetsLoadGame() {
    return game->assets ? done(game->assets->loadGame()) : Promise<void>::resolvedWith();
}

Promise<void> MiniGameBoot::assetsLoadConnected() {
    return game->assets ? done(game->assets->loadConnected()) : Promise<void>::resolvedWith();
}

Promise<Value> MiniGameBoot::assetsLoadLanguage(const std::string& lang) {
    // loadLanguage() takes this rejection for a missing file, so a game without assets still
    // boots, with the texts given in the code.
    if (!game->assets)
        return Promise<Value>::rejectedWith(Err::NOT_FOUND);
    return game->assets->loadLanguage(lang).then([](const Asset& file) -> Value {
        // The file may arrive as text or already parsed. Text that does not parse fails the
        // promise, and the fallback language is tried as for a missing file.
        if (file.kind() == Asset::Kind::TEXT)
            return JSONUtils::parse(file.text());
        return file.value();
    });
}

void MiniGameBoot::soundsInit() {
    if (game->sounds)
        game->sounds->init();
}

void MiniGameBoot::soundsInitScene() {
    if (game->sounds)
        game->sounds->initScene();
}

void MiniGameBoot::errorsInit() {
    if (game->errors)
        game->errors->init();
}

std::string MiniGameBoot::errorMessage(const Reason& error) const {
    // Without an error handler, the player sees the bare code, which is empty for an error that
    // has none.
    return game->errors ? game->errors->formatErrorMessage(error) : codeOf(error);
}

void MiniGameBoot::reportLog(const Reason& error, const std::string& type) {
    // The message is set before the report is sent: the stack trace when there is one, else the
    // code. A report that fails is ignored, so it does not disturb the alert that follows.
    Log::setErrorMessage(MiniGameErrors::getStackTrace(error).value_or(type));
    if (game->errors)
        game->errors->reportLog().silent();
}

Promise<void> MiniGameBoot::memberInitShared() {
    return game->member->initShared();
}

} // namespace orvane
