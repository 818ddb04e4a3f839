// The shell tests that talk to the game server: the stand-in in this process on a free loopback
// port, over the repository's content/ and a database in the fixture's temporary folder (with the
// test key that checks link tokens), and games whose REST client points at it. Helpers run the
// manual loop while the server answers, script its failures and read what it received and what it
// holds.
#pragma once

#include "devserver/DevServer.h"
#include "orvane/minigames/MiniGameServer.h"
#include "shell/support/ShellTest.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace shell_testing {

class ServerShellTest : public ShellTest {
protected:
    using Json = nlohmann::ordered_json;
    using Fields = std::map<std::string, std::string>;

    ServerShellTest();
    ~ServerShellTest() override;

    // A TestGame whose REST client is on the stand-in; reboots make another one.
    std::shared_ptr<TestGame> makeServerGame();
    std::string restUrl() const;
    // "http://127.0.0.1:PORT".
    std::string standInUrl() const;

    // The installed app's package in the temporary folder, made the application's folder: "config/"
    // with content/'s config.json at the packaged version 1, and "assets/lang/" with its language
    // files. Made once; returns the folder.
    std::filesystem::path packageApp();
    // A TestGame wired as the entry wires the game, on the package: the configuration service on the stand-in's
    // "/config/", restUrl and dataUrl on its "/rest", the analytics recorded and the privacy terms
    // already accepted, then prepareBoot. Not started.
    std::shared_ptr<TestGame> makeBootGame();
    // Starts the boot as the entry does: MiniGameApp.init with remoteAssets, else the stand-in's
    // "/assets/".
    void startBoot(TestGame& made);
    // Makes that game the fixture's and starts its boot; from then on every reboot does the same.
    void bootGame();
    // Runs the loop until the game's ready hook has run; false when it never does.
    bool runUntilReady();
    // The repository's content/ copied into the temporary folder, for a test to change.
    std::filesystem::path copyContent();
    // Stops the stand-in and starts it again on the same database, over that content folder (the
    // repository's when empty), on a new port.
    void restartStandIn(const std::filesystem::path& content = {});
    // The number of members the stand-in's database holds.
    std::int64_t memberCount();

    // Turns the manual loop 1 ms at a time while real time passes for the server; bounded.
    bool runUntil(const std::function<bool()>& done);
    template <class T> std::shared_ptr<testing_support::Outcome<T>> settle(const orvane::Promise<T>& promise) {
        auto outcome = testing_support::watch(promise);
        runUntil([&] { return outcome->settled(); });
        return outcome;
    }
    // The game's first login, which must succeed.
    void login(TestGame& game);

    // POST "/_test/fail" with these fields.
    void fail(const Fields& fields);
    // GET "/_test/requests": [{path, fields}]; clear empties the list after reading it.
    Json requests(bool clear = false);
    // Those of one path.
    Json requestsTo(const std::string& path);
    // Queues a server message; returns its id.
    std::int64_t queueMessage(const std::string& memberId, const std::string& type, const Json& data = Json::object());
    void expire(const std::string& sid);
    // What the server's database holds for the member, as `devserver member ID` prints it.
    Json record(const std::string& memberId);
    // The stored error reports, as `devserver reports` prints them.
    Json reports();
    // A file of tests/fixtures/devserver, such as a test key.
    static std::string fixture(const std::string& name);
    // A new stand-in over the same database and that content (the repository's when empty), after
    // standIn->stop(), on a new port.
    void startServer(const std::filesystem::path& content = {});

    std::unique_ptr<devserver::DevServer> standIn;
    // The analytics events of the boot games, "category/name".
    std::shared_ptr<std::vector<std::string>> analytics = std::make_shared<std::vector<std::string>>();
    bool bootOnReboot = false;
    std::string remoteAssets;
    // Run on every boot game before its boot starts.
    std::function<void(TestGame&)> prepareBoot;
};

} // namespace shell_testing
