#include "shell/support/ServerShellTest.h"

#include "common/SourceRoot.h"
#include "devserver/Database.h"
#include "devserver/Members.h"
#include "orvane/minigames/MiniGameServer.h"
#include "runtime/net/FormBody.h"
#include "services/StandInServer.h"

#include <httplib.h>

#include <chrono>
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

ServerShellTest::ServerShellTest() {
    standIn = services_testing::startStandIn(data.path() / "server", 4, testsupport::sourceRoot() / "content");
    native->scriptAdvertisingId("5f0c1e2a-test-device");
    orvane::MiniGame::boot = [this] {
        ++boots;
        game = makeServerGame();
    };
}

ServerShellTest::~ServerShellTest() {
    game.reset();
    standIn->stop();
}

std::string ServerShellTest::restUrl() const {
    return "http://127.0.0.1:" + std::to_string(standIn->port()) + "/rest";
}

std::shared_ptr<TestGame> ServerShellTest::makeServerGame() {
    auto made = makeGame();
    made->server = std::make_shared<orvane::MiniGameServer>(made.get());
    made->server->initHttpServer(restUrl());
    return made;
}

bool ServerShellTest::runUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 20000 && !done(); ++i) {
        loop.advance(1);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
}

void ServerShellTest::login(TestGame& target) {
    auto reply = settle(target.server->connection());
    ASSERT_TRUE(reply->value) << (reply->reason ? testing_support::describe(*reply->reason) : "pending");
}

void ServerShellTest::fail(const Fields& fields) {
    httplib::Client client("127.0.0.1", standIn->port());
    const auto res = client.Post("/_test/fail", form(fields), rt::FormBody::contentType);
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
    return Json::parse(res->body)["id"].get<std::int64_t>();
}

void ServerShellTest::expire(const std::string& sid) {
    httplib::Client client("127.0.0.1", standIn->port());
    const auto res = client.Post("/_test/expire", form({{"sid", sid}}), rt::FormBody::contentType);
    if (!res || res->status != 200 || !Json::parse(res->body)["expired"].get<bool>())
        throw std::runtime_error("expire: refused");
}

ServerShellTest::Json ServerShellTest::record(const std::string& memberId) {
    devserver::Database db(standIn->settings().dbPath);
    return db.transaction([&] { return devserver::Members(db).record(std::stoll(memberId)); });
}

} // namespace shell_testing
