#include "shell/support/ServerShellTest.h"

#include "common/SourceRoot.h"
#include "devserver/Database.h"
#include "devserver/ErrorReports.h"
#include "devserver/Members.h"
#include "orvane/loading/AssetFolder.h"
#include "orvane/minigames/MiniGameApp.h"
#include "orvane/minigames/MiniGameServer.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/config/ConfigAPIApp.h"
#include "orvane/multiplatform/privacy/PrivacyAPI.h"
#include "orvane/utils/LocalData.h"
#include "runtime/net/FormBody.h"
#include "services/StandInServer.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace shell_testing {

namespace {

std::string form(const std::map<std::string, std::string>& fields) {
    rt::FormBody body;
    for (const auto& [name, value] : fields)
        body.add(name, value);
    return body.str();
}

} // namespace

// A missing file throws with its name, so it does not turn into an empty key that fails somewhere
// less obvious.
std::string ServerShellTest::fixture(const std::string& name) {
    std::ifstream in(testsupport::fixturesRoot() / "devserver" / name, std::ios::binary);
    if (!in)
        throw std::runtime_error("fixture: no " + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// An empty path stands for the source tree's own content. Each start uses the same server
// directory under the test's data path.
void ServerShellTest::startServer(const std::filesystem::path& content) {
    standIn = services_testing::startStandIn(data.path() / "server", 4,
                                             content.empty() ? testsupport::sourceRoot() / "content" : content,
                                             [](devserver::Settings& settings) {
                                                 settings.verifPublicKeyPem = fixture("test_verif_public.pem");
                                                 // Store purchases signed with the test store key are verified.
                                                 settings.storePublicKeyPem = fixture("test_store_public.pem");
                                             });
}

ServerShellTest::ServerShellTest() {
    startServer();
    native->scriptAdvertisingId("5f0c1e2a-test-device");
    // The hook is static but captures this fixture, so it must not be called after the fixture is
    // gone. It replaces the game, either with a plain one on the server or, once bootOnReboot is
    // set, with one that goes through the whole boot.
    orvane::MiniGame::boot = [this] {
        ++boots;
        if (!bootOnReboot) {
            game = makeServerGame();
            return;
        }
        game = makeBootGame();
        startBoot(*game);
    };
}

// The game goes first, so it does not outlive the server it talks to. The application directory is
// static and is cleared so that it does not carry over to the next test.
ServerShellTest::~ServerShellTest() {
    game.reset();
    standIn->stop();
    orvane::AssetFolder::setApplicationDirectory({});
}

std::string ServerShellTest::restUrl() const {
    return "http://127.0.0.1:" + std::to_string(standIn->port()) + "/rest";
}

std::string ServerShellTest::standInUrl() const {
    return "http://127.0.0.1:" + std::to_string(standIn->port());
}

std::shared_ptr<TestGame> ServerShellTest::makeBootGame() {
    packageApp();
    auto facade = makeFacade();
    facade->setConfig(std::make_shared<orvane::ConfigAPIApp>(TestGame::BUILD, standInUrl() + "/config/"));
    facade->setAnalytics(std::make_shared<RecordingAnalytics>(analytics));
    facade->privacy()->consent("both", 1);
    auto made = orvane::MiniGame::create<TestGame>(sprite, facade);
    // Set between creation and the start of the boot, and before prepareBoot, which can therefore
    // still change these entries.
    made->config["restUrl"] = restUrl();
    made->config["dataUrl"] = restUrl();
    if (prepareBoot)
        prepareBoot(*made);
    return made;
}

std::filesystem::path ServerShellTest::packageApp() {
    const std::filesystem::path app = data.path() / "app";
    // Packages once per test. A reboot finds the folder and leaves it alone, so files a test has
    // changed there stay changed, and the application directory remains as the first call set it.
    if (std::filesystem::exists(app / "config"))
        return app;
    std::filesystem::create_directories(app / "config");
    std::filesystem::create_directories(app / "assets");
    std::filesystem::copy_file(testsupport::sourceRoot() / "content/config/config.json", app / "config/config.json");
    std::filesystem::copy(testsupport::sourceRoot() / "content/lang", app / "assets/lang");
    std::ofstream(app / "config/versions_light.json") << R"({"config": {"config.json": 1}})";
    orvane::AssetFolder::setApplicationDirectory(app);
    return app;
}

void ServerShellTest::startBoot(TestGame& made) {
    orvane::MiniGameApp::init(made, remoteAssets.empty() ? standInUrl() + "/assets/" : remoteAssets).done();
}

void ServerShellTest::bootGame() {
    // Set before the boot starts, so that a reboot during it runs the full boot again and does not
    // fall back to a plain server game.
    bootOnReboot = true;
    game = makeBootGame();
    startBoot(*game);
}

bool ServerShellTest::runUntilReady() {
    // Looks at the member afresh on each turn, because a reboot puts another game in its place; it
    // may also be empty.
    return runUntil([&] { return game && game->readyRuns > 0; });
}

std::filesystem::path ServerShellTest::copyContent() {
    const std::filesystem::path copy = data.path() / "content";
    // Removing the old copy first makes a repeated call start again from the source tree, without
    // edits from before.
    std::filesystem::remove_all(copy);
    std::filesystem::copy(testsupport::sourceRoot() / "content", copy, std::filesystem::copy_options::recursive);
    return copy;
}

void ServerShellTest::restartStandIn(const std::filesystem::path& content) {
    // The old server is stopped and destroyed before the new one opens the same directory. Games
    // made earlier keep the address they were given, while restUrl() and standInUrl() follow the
    // new port.
    standIn->stop();
    standIn.reset();
    startServer(content);
}

std::int64_t ServerShellTest::memberCount() {
    devserver::Database db(standIn->settings().dbPath);
    return db.transaction([&] {
        auto count = db.prepare("SELECT count(*) FROM members");
        // The single result row has to be stepped to before its column can be read.
        count.step();
        return count.integer(0);
    });
}

std::shared_ptr<TestGame> ServerShellTest::makeServerGame() {
    auto made = makeGame();
    made->server = std::make_shared<orvane::MiniGameServer>(made.get());
    made->server->initHttpServer(restUrl());
    return made;
}

bool ServerShellTest::runUntil(const std::function<bool()>& done) {
    // Gives up after 20000 turns, which is 20000 on the manual clock and at least 4 seconds of
    // real time. The condition is evaluated on every turn and once more at the end, so it must
    // bear being repeated.
    for (int i = 0; i < 20000 && !done(); ++i) {
        loop.advance(1);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
}

void ServerShellTest::login(TestGame& target) {
    auto reply = settle(target.server->connection());
    // A fatal check leaves only this function, so a test that calls it carries on after a failed
    // login. An unsettled reply has no reason to describe and is reported as "pending".
    ASSERT_TRUE(reply->value) << (reply->reason ? testing_support::describe(*reply->reason) : "pending");
}

void ServerShellTest::fail(const Fields& fields) {
    httplib::Client client("127.0.0.1", standIn->port());
    const auto res = client.Post("/_test/fail", form(fields), rt::FormBody::contentType);
    // Throws if the server refuses the script, since a test would otherwise run without the
    // failure it relies on.
    if (!res || res->status != 200)
        throw std::runtime_error("fail: refused " + (res ? res->body : std::string("(no answer)")));
}

ServerShellTest::Json ServerShellTest::requests(bool clear) {
    httplib::Client client("127.0.0.1", standIn->port());
    const auto res = client.Get(clear ? "/_test/requests?clear=1" : "/_test/requests");
    if (!res || res->status != 200)
        throw std::runtime_error("requests: no answer");
    return Json::parse(res->body);
}

// Reads the log without clearing it, so counts keep growing until requests(true), and the order of
// arrival is kept.
ServerShellTest::Json ServerShellTest::requestsTo(const std::string& path) {
    Json out = Json::array();
    for (const Json& request : requests())
        if (request["path"] == path)
            out.push_back(request);
    return out;
}

std::int64_t ServerShellTest::queueMessage(const std::string& memberId, const std::string& type, const Json& data) {
    httplib::Client client("127.0.0.1", standIn->port());
    const auto res =
        client.Post("/_test/message", form({{"memberId", memberId}, {"type", type}, {"data", data.dump()}}),
                    rt::FormBody::contentType);
    if (!res || res->status != 200)
        throw std::runtime_error("queueMessage: refused");
    // This is the id the message later carries to the game, so a test can compare it with the
    // polling id or the acknowledgement.
    return Json::parse(res->body)["id"].get<std::int64_t>();
}

void ServerShellTest::expire(const std::string& sid) {
    httplib::Client client("127.0.0.1", standIn->port());
    const auto res = client.Post("/_test/expire", form({{"sid", sid}}), rt::FormBody::contentType);
    // An answer that expired nothing is an error too; otherwise a wrong session id would let a
    // test go on with a live session.
    if (!res || res->status != 200 || !Json::parse(res->body)["expired"].get<bool>())
        throw std::runtime_error("expire: refused");
}

ServerShellTest::Json ServerShellTest::record(const std::string& memberId) {
    // Opens the server's database file itself, so the read leaves no trace in the request log. The
    // id must be numeric, as std::stoll throws on anything else.
    devserver::Database db(standIn->settings().dbPath);
    return db.transaction([&] { return devserver::Members(db).record(std::stoll(memberId)); });
}

ServerShellTest::Json ServerShellTest::reports() {
    devserver::Database db(standIn->settings().dbPath);
    return db.transaction([&] { return devserver::ErrorReports(db).list(); });
}

} // namespace shell_testing
