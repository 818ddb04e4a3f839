/*
 * Decides whether the player must still accept the terms or the privacy policy, asks through
 * alerts and keeps the answers in a local record. init merges the game's configuration over
 * defaults, and stored versions are then compared with configured ones. A prompt runs through
 * checkAndPrompt and dialog to consent, which writes version and date. A deletion mark overrides
 * the stored versions until consent clears it. prompt also keeps the stage and language table that
 * showDeleted draws on.
 */
#include "orvane/multiplatform/privacy/PrivacyAPI.h"

#include "orvane/display/Alert.h"
#include "orvane/localization/Lang.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/network/NetworkAPI.h"
#include "orvane/utils/ObjectUtils.h"
#include "orvane/utils/TimeUtils.h"
#include "runtime/classic/MouseEvent.h"
#include "runtime/classic/Stage.h"
#include "runtime/classic/SystemBrowser.h"
#include "runtime/native/Settings.h"

namespace orvane {

namespace {

const char* const KINDS[] = {"both", "tou", "pp"};

// Versions of 0 ask nothing on a fresh record: the stored 0 is not below the configured 0, so the
// kind counts as accepted. A game must configure a version above 0 to get a prompt.
Value defaults() {
    const std::string site = rt::Settings::shared().get(PrivacyAPI::SITE_SETTING, PrivacyAPI::DEFAULT_SITE);
    return Value{{"mode", "both"},
                 {"buttons", false},
                 {"delete", false},
                 {"both", {{"version", 0}, {"url", site + "/tou.php"}}},
                 {"tou", {{"version", 0}, {"url", site + "/tou.php"}}},
                 {"pp", {{"version", 0}, {"url", site + "/policy.php"}}}};
}

double numberOr0(const Value& value) {
    return value.is_number() ? value.get<double>() : 0;
}

} // namespace

PrivacyAPI::PrivacyAPI(int initialTouVersion, int initialPPVersion, std::shared_ptr<rt::SharedRecordStore> store)
    : store_(std::move(store)) {
    if (initialTouVersion > 0)
        initialConsent("tou", initialTouVersion);
    if (initialPPVersion > 0)
        initialConsent("pp", initialPPVersion);
}

PrivacyAPI::~PrivacyAPI() = default;

LocalData& PrivacyAPI::record() const {
    // Opened on first use: the facade makes this service before the app has set up its record store.
    if (!record_) {
        // record_ is set before record() is called again below, so the inner call returns at once
        // instead of recursing.
        record_ = std::make_unique<LocalData>(RECORD, store_ ? store_ : LocalData::sharedStore());
        Value& data = record().data();
        for (const char* kind : KINDS) {
            if (!data.contains(kind) || !data[kind].is_object())
                data[kind] = Value{{"version", 0}, {"date", 0}};
        }
    }
    return *record_;
}

void PrivacyAPI::init(const Value& cfg) {
    if (!cfg.is_object())
        return;
    // The raw entry is kept because the merged one also holds the default addresses, and linkUrl
    // must know whether the game gave its own.
    _given = cfg;
    Value merged = defaults();
    ObjectUtils::extend(true, merged, cfg);
    _config = std::move(merged);
    _enabled = true;
}

// Returns a reference into the live record, so a caller's write changes the stored data. Although
// const, it may first create a missing or malformed entry.
Value& PrivacyAPI::entry(const std::string& type) const {
    Value& data = record().data();
    if (!data.contains(type) || !data[type].is_object())
        data[type] = Value{{"version", 0}, {"date", 0}};
    return data[type];
}

double PrivacyAPI::storedVersion(const std::string& type) const {
    Value& kind = entry(type);
    if (!kind["version"].is_number())
        kind["version"] = 0;
    return kind["version"].get<double>();
}

double PrivacyAPI::configuredVersion(const std::string& type) const {
    if (!_config.is_object() || !_config.contains(type) || !_config[type].is_object())
        return 0;
    return numberOr0(_config[type].value("version", Value()));
}

std::string PrivacyAPI::configuredUrl(const std::string& type) const {
    if (!_config.is_object() || !_config.contains(type) || !_config[type].is_object())
        return {};
    const Value& url = _config[type].value("url", Value());
    return url.is_string() ? url.get<std::string>() : std::string();
}

// If the game gives an address for "both" and "pp" but none for "tou", the combined dialog's terms
// button opens the "both" document and its policy button the "pp" one.
std::string PrivacyAPI::linkUrl(const std::string& type, const std::string& document) const {
    // The combined consent falls back on its own document where the game configured no separate one.
    const bool given = _given.contains(document) && _given[document].is_object() && _given[document].contains("url");
    if (type == "both" && !given) {
        const std::string both = configuredUrl("both");
        if (!both.empty())
            return both;
    }
    return configuredUrl(document);
}

bool PrivacyAPI::isDeleted() const {
    return settings().contains("deleted") && !settings()["deleted"].is_null();
}

// Stored 2 against configured 3 asks again; stored 3 against configured 2 stays accepted.
bool PrivacyAPI::isUpdated(const std::string& type) const {
    return storedVersion(type) < configuredVersion(type);
}

// The mark on the single kind matters after deleteData: consent to "tou" clears the record's own
// mark, yet "pp" must still be asked because its mark remains.
bool PrivacyAPI::isAccepted(const std::string& type) const {
    return !isDeleted() && !entry(type).contains("deleted") && !isUpdated(type);
}

bool PrivacyAPI::isConnected() const {
    const ExternalAPI* facade = external();
    return facade && facade->network() && facade->network()->isConnected();
}

bool PrivacyAPI::requiresConsent() const {
    if (!_enabled)
        return false;
    // A deleted player without a connection needs the offline dialog whatever the mode. With a
    // connection the mode decides, and the deletion mark makes isAccepted false.
    if (isDeleted() && !isConnected())
        return true;
    const Value& mode = _config.value("mode", Value());
    if (!mode.is_string() || mode.get<std::string>().empty())
        return false;
    if (mode.get<std::string>() == "separate")
        return !isAccepted("both") || !isAccepted("tou") || !isAccepted("pp");
    return !isAccepted("both");
}

bool PrivacyAPI::consent(const std::string& type, double version) {
    // Consent to both covers each document too, and the call then goes on to write "both" itself.
    // Consent to one document leaves "both" as it was.
    if (type == "both") {
        consent("tou", version);
        consent("pp", version);
    }
    log().info("consent:", type, version);
    Value& data = record().data();
    data.erase("deleted");
    Value& kind = entry(type);
    kind.erase("deleted");
    // An older version does not lower the record: with 3 stored, a consent to 2 keeps 3 but renews
    // the date.
    const double kept = std::max(storedVersion(type), version);
    const double date = TimeUtils::now();
    kind["version"] = kept;
    kind["date"] = date;
    log().info("consent: written", type, kept, date);
    record().save();
    return true;
}

bool PrivacyAPI::initialConsent(const std::string& type, double version) {
    const Value& data = record().data();
    // A consent given elsewhere must not undo a deletion, since consent() clears the marks.
    // record() has already created the three kinds, so for them the deletion mark alone decides.
    if (!data.contains(type) || !isDeleted()) {
        consent(type, version);
        return true;
    }
    log().info("initialContent: was revoked");
    return false;
}

void PrivacyAPI::deleteData() {
    const double now = TimeUtils::now();
    Value& data = record().data();
    data["deleted"] = now;
    // Versions and dates stay in the record; the marks are what makes isAccepted fail.
    for (const char* kind : KINDS)
        entry(kind)["deleted"] = now;
    record().save();
}

std::string PrivacyAPI::text(const std::string& key, const Value& params) const {
    return _lang ? _lang->t(key, params) : key;
}

Promise<bool> PrivacyAPI::checkLegacy(rt::classic::Stage& stage, const Value& cfg, const Lang& lang, Action goSupport,
                                      std::string gameName, std::string developerName) {
    init(cfg);
    return prompt(stage, lang, std::move(goSupport), std::move(gameName), std::move(developerName));
}

Promise<bool> PrivacyAPI::prompt(rt::classic::Stage& stage, const Lang& lang, Action goSupport, std::string gameName,
                                 std::string developerName) {
    // Kept as a bare pointer past this call, so the stage, like the language table, has to outlive
    // the dialogs.
    _stage = &stage;
    _lang = &lang;
    _gameName = std::move(gameName);
    _developerName = std::move(developerName);
    try {
        if (isDeleted() && !isConnected()) {
            showDeletedOffline(std::move(goSupport));
            // The start-up goes no further in this run.
            return Deferred<bool>().promise();
        }
        const Value& mode = _config.value("mode", Value());
        const std::string modeText = mode.is_string() ? mode.get<std::string>() : std::string();
        if (modeText == "separate") {
            // The service can be gone by the time the first dialog is answered, so the token is
            // tested before the object is used. The policy is asked for whatever the first answer
            // was.
            std::weak_ptr<void> life = lifeToken();
            return promptTou().then(
                [this, life](bool) { return life.expired() ? Promise<bool>::resolvedWith(false) : promptPp(); });
        }
        if (modeText == "both")
            return prompBoth();
        return Promise<bool>::resolvedWith(false);
    } catch (...) {
        log().error("prompt: failed", Log::uncaughtText(std::current_exception()));
        return Promise<bool>::resolvedWith(false);
    }
}

Promise<bool> PrivacyAPI::checkAndPrompt(const std::string& type) {
    if (isAccepted(type))
        return Promise<bool>::resolvedWith(false);
    const std::string prefix = "lib.privacy." + type;
    // The update title only for a player who accepted an older version.
    const bool hadOlder = storedVersion(type) > 0 && isUpdated(type);
    // Stored 1 against configured 2 takes the update title. Stored 0 takes the first title, and so
    // does a deleted consent whose stored version is still current.
    const std::string title = prefix + (hadOlder ? ".titleUpdate" : ".titleFirst");
    // Escaped because the finished message is shown as markup, where a "<" in a name could be read
    // as a tag.
    const Value params = Markup::escaped(Value{{"developer", _developerName}, {"game", _gameName}});
    return dialog(type, text(title), text(prefix + ".message", params), text(prefix + ".accept"));
}

// Throws until a prompt has kept a stage. dialog turns that into a false answer, while showDeleted
// lets it reach its caller.
std::shared_ptr<Alert> PrivacyAPI::makeAlert(unsigned width, unsigned height) {
    if (!_stage)
        throw std::logic_error("no stage to show the dialog on");
    auto alert = std::make_shared<Alert>(width, height);
    alert->addTo(*_stage);
    return alert;
}

void PrivacyAPI::openLink(const std::string& url) {
    try {
        rt::SystemBrowser::open(url);
    } catch (...) {
        // A link that cannot be opened is ignored.
    }
}

Promise<bool> PrivacyAPI::dialog(const std::string& type, const std::string& title, const std::string& text,
                                 const std::string& accept) {
    try {
        auto alert = makeAlert(400, type == "pp" ? 280 : 180);
        const bool buttons = _config.value("buttons", Value()).is_boolean() && _config["buttons"].get<bool>();
        if (buttons) {
            if (type == "tou" || type == "both") {
                const std::string url = linkUrl(type, "tou");
                alert->addButton(this->text("lib.privacy.tou.button"), [this, url] { openLink(url); });
            }
            if (type == "pp" || type == "both") {
                const std::string url = linkUrl(type, "pp");
                alert->addButton(this->text("lib.privacy.pp.button"), [this, url] { openLink(url); });
            }
        }
        Promise<bool> shown = alert->show(Markup::trusted(text), Markup::trusted(title), accept);
        if (!buttons && alert->labelMessage) {
            const std::string url = configuredUrl(type);
            alert->labelMessage->addEventListener(rt::classic::MouseEvent::CLICK,
                                                  [this, url](rt::Event&) { openLink(url); });
        }
        // Read when the dialog opens, so an init in the meantime does not change which version the
        // player is recorded as accepting.
        const double version = configuredVersion(type);
        std::weak_ptr<void> life = lifeToken();
        // The alert's own answer is not looked at: once its promise resolves, the consent is
        // written. If the service has gone by then, nothing is written and the answer is false.
        return shown.then([this, life, type, version](bool) {
            if (life.expired())
                return false;
            consent(type, version);
            return true;
        });
    } catch (...) {
        log().error("dialog: failed", type, Log::uncaughtText(std::current_exception()));
        return Promise<bool>::resolvedWith(false);
    }
}

Promise<bool> PrivacyAPI::showDeletedOffline(Action goSupport) {
    auto alert = makeAlert(400, 180);
    // Without a language table text() would caption the button with the bare key, so a plain word
    // stands in.
    const std::string support = _lang && _lang->has("lib.general.support") ? text("lib.general.support") : "Support";
    return alert
        ->show(Markup::trusted(text("lib.privacy.deleted.textOffline")),
               Markup::trusted(text("lib.privacy.deleted.title")), support)
        .then([goSupport](bool) {
            if (goSupport)
                goSupport();
            return true;
        });
}

Promise<bool> PrivacyAPI::showDeleted(const std::string& /*sid*/, double time, Action restore, Action goSupport) {
    auto alert = makeAlert(400, 180);
    const std::string support = _lang && _lang->has("lib.general.support") ? text("lib.general.support") : "Support";
    std::string message;
    // Restoring is offered only with both an action and time left. For 90,061,000 ms the parts are
    // 1 day, 1 hour, 1 minute and 1 second.
    if (restore && time > 0) {
        const Value params = Markup::escaped(Value{{"time", TimeUtils::time(time, "{d}d {h}:{m}:{s}")}});
        message = text("lib.privacy.deleted.textRestorable", params);
        // A bare pointer, as a shared one held by the alert's own button would keep the alert
        // alive through itself. The restore action waits until the alert is hidden.
        Alert* shown = alert.get();
        alert->addButton(text("lib.privacy.deleted.restore"),
                         [shown, restore] { shown->hide().then([restore](bool) { restore(); }); });
    } else {
        message = text("lib.privacy.deleted.textPermanent");
    }
    return alert->show(Markup::trusted(message), Markup::trusted(text("lib.privacy.deleted.title")), support)
        .then([goSupport](bool) {
            if (goSupport)
                goSupport();
            return true;
        });
}

Log& PrivacyAPI::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.privacy.PrivacyAPI"));
    return log;
}

} // namespace orvane
