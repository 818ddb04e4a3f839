// The game's entry: it stores its boot procedure as the shell's global boot function and runs it
// once; every reboot runs it again. Each run builds a fresh platform facade with the store's
// services, the edition's app controller over the factory table of every library above the app,
// sets the REST endpoint (which downloaded configuration cannot move) and starts the installed
// app's boot.
#pragma once

#include "match3/controller/app/CMainFactories.h"
#include "pwk/entry/PWKConfig.h"

#include <functional>
#include <memory>

namespace rt {
class DeviceExtension;
class StoreBilling;
namespace classic {
class DisplayObjectContainer;
}
} // namespace rt

namespace orvane {
class DeviceDialogs;
class DisplaySurface;
class ExternalAPI;
class MiniGameGuildsFeature;
} // namespace orvane

namespace pwk {

class CMainPWK;

class Main {
public:
    struct Wiring {
        // The document object, on the classic stage.
        std::shared_ptr<rt::classic::DisplayObjectContainer> sprite;
        // Where the GPU display draws; none draws nothing.
        std::shared_ptr<orvane::DisplaySurface> surface;
        PWKConfig config;
        // The native device; the desktop one when none.
        std::shared_ptr<rt::DeviceExtension> device;
        // The store's billing; the process's when none. The desktop one confirms each purchase
        // on the game's purchase sheet.
        std::shared_ptr<rt::StoreBilling> billing;
        // The device service's dialogs for each boot; alerts on the stage when unset.
        std::function<std::shared_ptr<orvane::DeviceDialogs>()> dialogs;
        // Seen once every slot is wired, before the game is built.
        std::function<void(orvane::ExternalAPI&)> servicesWired;
        // Run on each boot's factory table before the game is built.
        std::function<void(match3::CMainFactories&)> adjustFactories;
        // Seen once the game is built, before its boot starts.
        std::function<void(CMainPWK&)> gameMade;
    };

    // The factory table of the libraries above the app: the board views of a level run, the story
    // and the track controllers, the track view-controller with the main screen's track view, and
    // the dialogue overlay.
    static match3::CMainFactories factories();

    // Sets the global boot function, then boots.
    explicit Main(Wiring wiring);
    // Saves the logged-in member's local copy, disposes the game and clears the global boot function.
    ~Main();
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;

    const std::shared_ptr<CMainPWK>& game() const { return game_; }
    int boots() const { return boots_; }
    // The guild feature of the running game (its dialog is what a guild button opens); none before
    // the first boot.
    orvane::MiniGameGuildsFeature* guilds() const { return guilds_.get(); }

private:
    void boot();

    Wiring wiring_;
    std::shared_ptr<CMainPWK> game_;
    std::unique_ptr<orvane::MiniGameGuildsFeature> guilds_;
    int boots_ = 0;
};

} // namespace pwk
