// The privacy consent service of the facade's `privacy` slot: the player's consent to the terms of
// use ("tou") and the privacy policy ("pp"), or to both at once ("both"), with the version of each
// document accepted and when. At start-up a newer configured version asks again through a
// blocking alert on the classic stage; a deletion of the player's data shows its own dialogs.
#pragma once

#include "orvane/multiplatform/ExternalBaseAPI.h"
#include "orvane/promise/Promise.h"
#include "orvane/utils/LocalData.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace rt::classic {
class Stage;
}

namespace orvane {

class Alert;
class Lang;

class PrivacyAPI : public ExternalBaseAPI {
public:
    using Action = std::function<void()>;

    static constexpr const char* RECORD = "privacy";
    // The maker's web site, whose "/tou.php" and "/policy.php" pages are the default documents.
    static constexpr const char* SITE_SETTING = "makerSiteUrl";
    static constexpr const char* DEFAULT_SITE = "https://www.kelvadro.com";

    // Opens the record and fills what it lacks; positive versions are consents given elsewhere.
    explicit PrivacyAPI(int initialTouVersion = 0, int initialPPVersion = 0,
                        std::shared_ptr<rt::SharedRecordStore> store = LocalData::sharedStore());
    ~PrivacyAPI() override;

    // The record's data.
    const Value& settings() const { return record().data(); }
    // Merges the configuration's "privacy" entry over the defaults and enables the service; without
    // an entry nothing changes.
    void init(const Value& cfg);
    bool enabled() const { return _enabled; }
    const Value& config() const { return _config; }

    bool requiresConsent() const;
    // init(cfg), then the prompt. The language table must outlive the dialogs.
    Promise<bool> checkLegacy(rt::classic::Stage& stage, const Value& cfg, const Lang& lang, Action goSupport,
                              std::string gameName, std::string developerName = "Kelvadro");

    bool isDeleted() const;
    bool isAccepted(const std::string& type) const;
    bool isUpdated(const std::string& type) const;
    void deleteData();
    bool initialConsent(const std::string& type, double version);
    bool consent(const std::string& type, double version);

    Promise<bool> prompBoth() { return checkAndPrompt("both"); }
    Promise<bool> promptTou() { return checkAndPrompt("tou"); }
    Promise<bool> promptPp() { return checkAndPrompt("pp"); }

    // The deleted-account dialog on the stage and language table of the last prompt; `time` is the
    // remaining time in ms before the deletion becomes final.
    Promise<bool> showDeleted(const std::string& sid, double time, Action restore, Action goSupport);

    // Settles when the record is on disk (tests and shutdown).
    Promise<bool> flush() { return record().save(false); }

    // The prompt, given its stage, language table (which must outlive the dialogs), support action
    // and names. Never rejects: a dialog that cannot be built answers false.
    Promise<bool> prompt(rt::classic::Stage& stage, const Lang& lang, Action goSupport, std::string gameName,
                         std::string developerName = "Kelvadro");

protected:
    Promise<bool> checkAndPrompt(const std::string& type);
    Promise<bool> dialog(const std::string& type, const std::string& title, const std::string& text,
                         const std::string& accept);
    Promise<bool> showDeletedOffline(Action goSupport);

    // The alert the dialogs use, added to the kept stage.
    virtual std::shared_ptr<Alert> makeAlert(unsigned width, unsigned height);
    // Opens a document in a new browser window; a failure is ignored.
    virtual void openLink(const std::string& url);
    // Whether the facade's network service reports a connection.
    virtual bool isConnected() const;

    Log& log() const override;

    bool _enabled = false;
    Value _config;
    rt::classic::Stage* _stage = nullptr;
    const Lang* _lang = nullptr;
    std::string _gameName;
    std::string _developerName;

private:
    Value& entry(const std::string& type) const;
    double storedVersion(const std::string& type) const;
    double configuredVersion(const std::string& type) const;
    std::string configuredUrl(const std::string& type) const;
    std::string linkUrl(const std::string& type, const std::string& document) const;
    std::string text(const std::string& key, const Value& params = nullptr) const;

    Value _given; // the configuration entry as the game gave it
    LocalData& record() const;

    std::shared_ptr<rt::SharedRecordStore> store_;
    mutable std::unique_ptr<LocalData> record_;
};

} // namespace orvane
