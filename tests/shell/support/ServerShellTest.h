// The shell tests that talk to the game server: the stand-in in this process on a free loopback
// port, over the repository's content/ and a database in the fixture's temporary folder, and games
// whose REST client points at it. Helpers run the manual loop while the server answers, script its
// failures and read what it received and what it holds.
#pragma once

#include "devserver/DevServer.h"
#include "orvane/minigames/MiniGameServer.h"
#include "shell/support/ShellTest.h"

#include <nlohmann/json.hpp>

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

    std::unique_ptr<devserver::DevServer> standIn;
};

} // namespace shell_testing
