// The root object of a game built on the shell: the classic root container and its stage, the
// option and testing records, the configuration, the language table, the platform facade and one
// of every shell controller. A game subclasses it, replaces controllers in its own constructor and
// overrides the hooks the boot calls. Build it with create<T>, which makes the first theme through
// the most derived createTheme once the constructors have run.
#pragma once

#include "orvane/localization/Lang.h"
#include "orvane/minigames/MiniGameOptions.h"
#include "orvane/minigames/MiniGameTesting.h"
#include "orvane/promise/Promise.h"
#include "orvane/utils/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace rt::classic {
class DisplayObjectContainer;
class Stage;
} // namespace rt::classic

namespace orvane {

class ExternalAPI;
class IMiniGameFacebook;
class IMiniGameMessages;
class IMiniGamePayments;
class IMiniGamePush;
class IMiniGameRanking;
class MiniGameBoot;
class MiniGameAssets;
class MiniGameController;
class MiniGameErrors;
class MiniGameMember;
class MiniGamePolling;
class MiniGameScene;
class MiniGameServer;
class MiniGameSound;
class ThemeHost;
class UiHost;

class MiniGame {
public:
    // Builds the services and the game from nothing; set by the entry before the first boot, run
    // again by every reboot.
    static inline std::function<void()> boot;
    // Selectable servers, each an object with a "name"; null while unset.
    static inline Value servers;
    // Set by a host running under a debugger: reboots then wait 1000 ms instead of 10.
    static inline bool debugRuntime = false;
    // Opened by goSupport and goForum when the configuration names no page.
    static constexpr const char* DEFAULT_SUPPORT_URL = "https://www.kelvadro.com/support";
    static constexpr const char* DEFAULT_FORUM_URL = "https://www.kelvadro.com/forum";
    static constexpr double APP_URL_DELAY_MS = 500;

    // Constructs T, then gives it its first theme, createTheme("en"), unless its constructor made one,
    // then runs its initObjects.
    template <class T, class... A> static std::shared_ptr<T> create(A&&... arguments);

    // The sprite must be given; a facade too. Throws std::logic_error otherwise, and when
    // MiniGame::boot is unset.
    MiniGame(double build, std::shared_ptr<rt::classic::DisplayObjectContainer> sprite,
             std::shared_ptr<ExternalAPI> external, std::string name = "Game");
    virtual ~MiniGame();
    MiniGame(const MiniGame&) = delete;
    MiniGame& operator=(const MiniGame&) = delete;

    // The application's root container of the classic display list, and its stage (null when the
    // sprite is on none).
    const std::shared_ptr<rt::classic::DisplayObjectContainer> sprite;
    const std::shared_ptr<rt::classic::Stage> stage;
    MiniGameOptions options;
    MiniGameTesting testing;
    // Shown by the privacy prompt.
    std::string name;
    const std::string developer = "Kelvadro";
    double build;
    // The game's build label; none by default.
    std::string buildHash;
    Lang lang;
    // Written by the entry before the boot, then replaced by the merged configuration.
    Value config = Value::object();

    std::shared_ptr<MiniGamePolling> polling;
    std::shared_ptr<MiniGameMember> member;
    std::shared_ptr<MiniGameBoot> booter;
    std::shared_ptr<MiniGameScene> scene;
    std::shared_ptr<MiniGameAssets> assets;
    std::shared_ptr<MiniGameSound> sounds;
    std::shared_ptr<UiHost> ui;
    // The REST client; none in the shell, the game makes its own.
    std::shared_ptr<MiniGameServer> server;
    std::shared_ptr<IMiniGameRanking> ranking;
    std::shared_ptr<IMiniGamePayments> payments;
    std::shared_ptr<IMiniGameFacebook> facebook;
    std::shared_ptr<IMiniGamePush> push;
    // None in the shell; the game puts its tutorial controller here.
    std::shared_ptr<MiniGameController> tutorial;
    std::shared_ptr<IMiniGameMessages> messages;
    // None in the shell: a game that enables guilds puts its guild client here. The shell neither
    // makes nor disposes it.
    std::shared_ptr<MiniGameController> guilds;
    std::shared_ptr<MiniGameErrors> errors;

    const std::shared_ptr<ExternalAPI>& external() const { return external_; }
    const std::shared_ptr<ThemeHost>& theme() const { return theme_; }
    // Once the display's root exists, the new theme's init and initModifiers run at once;
    // before, the UI's scene set-up runs them later.
    void setTheme(std::shared_ptr<ThemeHost> theme);
    // A new theme for the language; the game returns its own.
    virtual std::shared_ptr<ThemeHost> createTheme(const std::string& lang);

    // The boot with this game's hooks (setConfig, loadConnected, ready): true once ready; never
    // settles after a failure, whose path reboots.
    Promise<bool> init();

    // The facade, then the controllers, in the shell's order; then logs "dispose".
    virtual void dispose();

    // The configuration's serverId as text; empty without one.
    std::string serverId() const;
    // True for a member listed in the configuration's testing.members, else the switch open to
    // everyone.
    bool isTestingAllowed() const;
    // Logs "save" and saves the member.
    Promise<Value> save();

    // The configuration's supportUrl or the maker's help page, in a browser window (500 ms later
    // on an installed app), with the member's id as the query parameter "id" when it has one.
    void goSupport();
    // The same with forumUrl or the maker's forum.
    void goForum();
    // Opens an https address, or http on this machine, in a browser window; any other address
    // opens nothing and is logged. False when nothing was opened.
    bool goUrl(const std::string& url);

    // No servers: null; one: it; several: the one at forceSelection when in the list, else the one
    // picked in an alert on the stage.
    static Promise<Value> serverSelection(rt::classic::DisplayObjectContainer& stage, int forceSelection = -1);
    // A code beginning with "Rbo": asks on the stage whether to log in with it and gives it on
    // "Yes"; anything else gives none at once.
    static Promise<std::optional<std::string>> accountSelection(rt::classic::DisplayObjectContainer& stage,
                                                                const std::string& c);

protected:
    // The boot's hooks: the merged configuration, the game's own loading once logged in, and the
    // hand-over when the boot completes.
    virtual void setConfig(const Value& cfg);
    virtual Promise<bool> loadConnected();
    virtual void ready();

    // The second phase of construction, run once by create after the constructors and the first
    // theme: a game makes its controllers here through factories that its subclasses override,
    // which a constructor could not reach. Nothing in the shell.
    virtual void initObjects() {}

    std::weak_ptr<void> lifeToken() const { return life_; }

private:
    friend class MiniGameBoot;

    void openLater(const std::string& url);

    std::shared_ptr<ExternalAPI> external_;
    std::shared_ptr<ThemeHost> theme_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

template <class T, class... A> std::shared_ptr<T> MiniGame::create(A&&... arguments) {
    static_assert(std::is_base_of_v<MiniGame, T>, "MiniGame::create makes games");
    auto game = std::make_shared<T>(std::forward<A>(arguments)...);
    if (!game->theme())
        game->setTheme(game->createTheme("en"));
    static_cast<MiniGame&>(*game).initObjects();
    return game;
}

} // namespace orvane
