// The boot controller: takes a freshly built game from nothing to a playable, logged-in game. It starts
// the display, loads and merges the configuration, opens the REST endpoint, checks the network and the
// build, loads the language and the assets, logs in, runs the game's own loading and hands over to the
// game, showing the stages' progress on the splash. Any failure becomes an error alert and a reboot.
// It also owns shutdown and reboot, and reboots after a long stay in the background when asked to.
#pragma once

#include "orvane/minigames/MiniGameController.h"
#include "orvane/promise/Promise.h"
#include "orvane/utils/Value.h"
#include "runtime/signal/Signal.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace orvane {

class DeviceAPI;
class Member;

class MiniGameBoot : public MiniGameController {
public:
    static constexpr double REBOOT_DELAY_MS = 10;
    static constexpr double REBOOT_DELAY_DEBUG_MS = 1000;
    // Logs the merged configuration as JSON.
    static inline bool LOG_CONFIG = true;

    using SetConfig = std::function<void(const Value&)>;
    using LoadConnected = std::function<Promise<bool>()>;
    using Ready = std::function<void()>;

    // Throws std::logic_error when MiniGame::boot is unset. Watches the device's moves to the
    // background and back.
    explicit MiniGameBoot(MiniGame* game);
    ~MiniGameBoot() override;

    // The whole boot with the game's three hooks: true once ready; never settles after a failure
    // (the failure path reboots).
    virtual Promise<bool> load(SetConfig setConfig, LoadConnected loadConnected, Ready ready);

    // Stops every animation and delayed call of the shared juggler, drops the buttons' shared click
    // listener, disposes the game and then stops the display host; settles with the display's stop.
    Promise<bool> shutdown();
    // The first call shuts down after the delay and then runs MiniGame::boot; later ones only log.
    void reboot();
    bool rebooting() const { return rebooting_; }

    // Deep-merges json into the configuration (its values win), hands the result to the game's
    // setConfig and has the payments read it again.
    void addConfig(const Value& json);
    // Listed in the options' languages.
    bool isValidLang(const std::string& lang) const;
    // The configuration's lang, else the member's saved data.language, else its language (without a
    // member the class default); the testing memberLanguage overrides; an invalid one becomes the
    // options' langFallback (none when unset).
    std::optional<std::string> getMemberLanguage(const Member* member = nullptr) const;
    // The options' langFallback, else the first of the languages, else "en".
    std::string getLangFallback() const;
    // The given language, else the member's; an invalid one becomes the fallback. Loads its file
    // unless the table holds it already; a missing file tries the fallback once (with canFallback),
    // else leaves the table as it is. Never fails.
    Promise<void> loadLanguage(std::optional<std::string> language = std::nullopt, bool canFallback = true);
    // The splash with that text.
    void close(const std::string& text);

    // The splash progress: the weighted sum of the registered stages' progress.
    double progress() const;

    // Stops watching the device.
    void dispose() override;

protected:
    // Stage "config": the game's set-up, the display start and the configuration with the REST
    // endpoint, then the services that read the configuration.
    Promise<void> loadInit();
    // Merges the loaded configuration files (results: name without extension -> content, plus
    // "versions") under the values the entry object set, and hands the result to setConfig.
    void initConfig(Value results);
    // The REST client on the configuration's address, then the member's local copy.
    Promise<void> initServer();
    // Passes when the network is not required or connected; else asks until it is, then reboots.
    Promise<void> withNetwork();
    // Passes unless the configuration requires or recommends a newer build for this device.
    Promise<void> validateBuild();
    Promise<void> loadAssetsUI();
    Promise<void> loadAssetsGame();
    Promise<void> loadLogin();
    Promise<void> loadLogged();
    Promise<void> onLoadComplete();
    // Shows the failure and reboots when it is closed; never settles.
    Promise<void> onLoadError(const Reason& error);

    // Registers a stage's promise for the splash progress; returns it unchanged.
    Promise<void> addPending(const std::string& stage, Promise<void> promise);

private:
    struct Stage {
        const char* name;
        // The weight in tenths, so that the finished stages sum to exactly 1.
        unsigned tenths;
        bool registered = false;
        double progress = 0;
    };

    bool connected() const;
    // The language the table holds, else the fallback: what the member and the theme are given.
    std::string effectiveLanguage() const;
    void stageProgress(Stage& stage, double progress);
    void onDeactivate();
    void onActivate();
    void openUpdatePage(const std::string& subType);

    // The shell's own parts that the boot drives.
    void assetsInit();
    void assetsSetVersions(const Value& versions);
    Promise<void> assetsLoadStart();
    Promise<void> assetsLoadGame();
    Promise<void> assetsLoadConnected();
    Promise<Value> assetsLoadLanguage(const std::string& lang);
    void soundsInit();
    void soundsInitScene();
    void errorsInit();
    std::string errorMessage(const Reason& error) const;
    // Uploads the log with the error's stack (its code when it has none) as the last error.
    void reportLog(const Reason& error, const std::string& type);
    Promise<void> memberInitShared();

    SetConfig gameSetConfig_;
    LoadConnected gameLoadConnected_;
    Ready gameReady_;
    std::array<Stage, 5> pending_{{{"config", 2}, {"ui", 1}, {"game", 4}, {"login", 2}, {"logged", 1}}};
    double deactivateTime_ = 0;
    bool inBackground_ = false;
    bool rebooting_ = false;
    std::shared_ptr<DeviceAPI> device_;
    rt::SlotId deactivateSlot_ = 0;
    rt::SlotId activateSlot_ = 0;
};

} // namespace orvane
