// The makers of the app controller's objects, given to the app when it is made. The game program
// fills the entries of the objects that libraries above the app provide (story, track, tasks,
// board views, the social network, payments, push); an empty entry leaves the app's own object
// or its explicit null one. Each entry is typed by the seam its caller drives, so a maker of an
// object that lacks the seam does not compile; a maker that runs and makes nothing stops the
// start. Each maker runs once per app, in the app's fixed order.
#pragma once

#include "match3/controller/app/seams/SeamedView.h"

#include <functional>
#include <memory>
#include <string>

namespace orvane {
class Container;
class IMiniGameFacebook;
class IMiniGamePayments;
class MiniGameMember;
class MiniGameServer;
class MiniGameTheme;
class UiHost;
} // namespace orvane

namespace match3 {

class CAssets;
class CController;
class CPlayer;
class ICPush;
class IVCPlayer;
class CDataStore;
class CMain;
class CSounds;
class CGameRun;
class ICEpisodes;
class ICGame;
class ICLevels;
class ICPlayerBoosters;
class ICStory;
class ICTasks;
class ICTrack;
class ICTutorialScripts;
class IVCLevels;
class IVCMainScreen;
class IVCStory;
class IVCTasks;
class IVCTrack;
class IVDialogue;
class IVTrackView;
class VCController;

struct CMainFactories {
    template <class T> using Maker = std::function<std::shared_ptr<T>(CMain&)>;
    template <class Seam> using ViewMaker = std::function<SeamedView<Seam>(CMain&)>;

    // The theme of a language.
    std::function<std::shared_ptr<orvane::MiniGameTheme>(CMain&, const std::string&)> theme;

    Maker<orvane::MiniGameMember> member;
    Maker<orvane::IMiniGameFacebook> facebook;
    Maker<orvane::MiniGameServer> server;
    Maker<orvane::UiHost> ui;
    Maker<CAssets> assets;
    Maker<CPlayer> player;
    Maker<ICLevels> levels;
    Maker<ICEpisodes> episodes;
    Maker<ICGame> game;
    Maker<ICPlayerBoosters> boosters;
    Maker<ICStory> story;
    Maker<ICTasks> tasks;
    Maker<ICTrack> track;
    Maker<CDataStore> dataStore;
    Maker<ICTutorialScripts> tutorial;
    Maker<CSounds> sounds;
    Maker<orvane::IMiniGamePayments> payments;
    Maker<ICPush> push;

    Maker<IVCMainScreen> vcMain;
    Maker<IVCPlayer> vcPlayer;
    Maker<IVCLevels> vcLevels;
    Maker<VCController> vcEpisodes;
    Maker<VCController> vcBoosters;
    Maker<IVCTrack> vcTrack;
    Maker<IVCStory> vcStory;
    Maker<IVCTasks> vcTasks;
    Maker<VCController> vcShop;

    // The main screen's story views, made when the main screen is built; none gives the null
    // views, which show nothing, so the HUD is alone on the main screen.
    ViewMaker<IVTrackView> vTrack;
    ViewMaker<IVDialogue> vDialogue;

    // Gives a new level run the board presentation's view-controllers of its kind, before the
    // run's init; without it a run keeps its null ones, as headless runs do.
    std::function<void(CGameRun&)> runViewControllers;
};

} // namespace match3
