// The game on this machine: the settings file and the command line, the game server (the stand-in
// in this process on a free loopback port unless --server names one), the store that sells the
// coins, the installed app's package and records in the user's data folder, the window and the
// loop, and the entry. Exits at ready or with a screenshot when asked.
#pragma once

#include "pwk/entry/Main.h"
#include "pwk/entry/PWKConfig.h"
#include "pwk/entry/ProgramOptions.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace devserver {
class DevServer;
class Settings;
} // namespace devserver

namespace rt {
class DesktopStoreBilling;
class Loop;
class ManualClock;
class Window;
} // namespace rt

namespace pwk {

class GameProgram {
public:
    static constexpr int EXIT_READY = 0;
    static constexpr int EXIT_BOOT_FAILED = 1;
    static constexpr int EXIT_BAD_START = 2;
    // The stand-in's settings, beside the repository's content and assets.
    static constexpr const char* STAND_IN_SETTINGS = "tools/devserver/settings.sample.json";

    // root: the repository whose content/ and assets/ the game and the stand-in use.
    GameProgram(ProgramOptions options, std::filesystem::path root);
    ~GameProgram();

    // The whole run; the exit status.
    int run();

    // The settings file merged into the program's table and the server's addresses set; throws
    // SettingError naming the setting or the file. Starts the stand-in when there is no --server.
    PWKConfig prepare();

    // Merges the settings file into the process's table; a relative "billingPrivateKey" names a file
    // beside it. Throws SettingError naming the file or the fault.
    static void mergeSettings(const std::filesystem::path& file);
    // The store on this machine, from the table: its catalogue, its test key and how a purchase is
    // confirmed (the game's purchase sheet unless "billingConfirm" says). Throws SettingError.
    static std::shared_ptr<rt::DesktopStoreBilling> makeBilling();

    // The user's data folder of the game (records, package, the stand-in's database).
    static std::filesystem::path dataFolder();

    // Runs before the entry is built; a test adjusts the wiring here.
    std::function<void(Main&)> mainMade;
    // Another program on the same start-up (the story editor): its name in messages, its window
    // at scale 1, the stand-in's settings before it starts, and the entry's wiring before it is built.
    std::string name = "game";
    int windowWidth = 540;
    int windowHeight = 960;
    std::function<void(devserver::Settings&)> standInMade;
    std::function<void(Main::Wiring&)> wiringMade;

    // What a driver has of the running program: its loop, its window and its entry.
    struct Session {
        rt::Loop& loop;
        rt::Window& window;
        Main& entry;

        // Runs the loop as the program does (frames, timers, the window's events) until `done` holds
        // after a frame or the window is closed; whether `done` holds. On a manual clock each turn
        // handles the window's events and moves time by one frame, never ahead of the real time.
        bool runUntil(const std::function<bool()>& done);

        // On a manual clock: the real time, in steady milliseconds, at which the loop's time was 0.
        double startedMs = -1;
    };
    // Called in place of running the loop until the window closes; when it returns the program ends
    // as when its window is closed. A road test plays the game through it; the game leaves it unset.
    std::function<void(Session&)> drive;
    // The loop's time; the real clock when unset. With a manual clock every frame lasts exactly one
    // frame period however long the machine takes to draw it (and the time waits for the real time
    // when drawing is quicker), so the game's rules see the same frames on any machine.
    std::shared_ptr<rt::ManualClock> clock;

    const std::unique_ptr<devserver::DevServer>& standIn() const { return standIn_; }

private:
    void preparePackage(const std::filesystem::path& package) const;

    ProgramOptions options_;
    std::filesystem::path root_;
    std::unique_ptr<devserver::DevServer> standIn_;
};

} // namespace pwk
