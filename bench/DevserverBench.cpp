// Saves per second through the whole REST envelope of the stand-in server (form body, session, qid kept,
// difference applied, action stored, server messages checked, AMF3 reply, a durable commit before the reply)
// for 1, 16 and 64 clients at once, next to bare HTTP round trips of a body of the same size to a trivial
// handler on the same loopback, with the same client and the same number of clients.
#include "devserver/DevServer.h"
#include "devserver/Settings.h"

#include "runtime/net/Amf3Decoder.h"
#include "runtime/net/FormBody.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <sys/socket.h>
#include <thread>

namespace {

using Json = nlohmann::ordered_json;

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "devserver-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        path = pattern;
        std::filesystem::create_directories(path / "content" / "config");
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

std::string saveBody(const std::string& sid, std::int64_t qid) {
    const Json diff = {{"counter", qid}, {"lives", {{"nb", 5}, {"date", 1700000000000 + qid}}}};
    const Json actions = Json::array(
        {{{"_a", "booster/use"}, {"_d", 1700000000000 + qid}, {"_t", 12}, {"type", "bomb"}, {"level", "001-0003"}}});
    rt::FormBody body;
    body.add("method", "POST").add("sid", sid).add("qid", std::to_string(qid)).add("pid", "0");
    body.add("data", diff.dump()).add("dataTime", "0").add("actions", actions.dump()).add("amf", "1");
    return body.str();
}

std::unique_ptr<httplib::Client> clientOf(int port) {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", port);
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
    client->set_read_timeout(60, 0);
    return client;
}

// One server for all the threads of a run: the first thread to arrive makes it, the last to leave stops it.
template <class Server> class SharedServer {
public:
    Server& join() {
        std::lock_guard lock(mutex_);
        if (users_++ == 0)
            server_ = std::make_unique<Server>();
        return *server_;
    }
    void leave() {
        std::lock_guard lock(mutex_);
        if (--users_ == 0)
            server_.reset();
    }

private:
    std::mutex mutex_;
    int users_ = 0;
    std::unique_ptr<Server> server_;
};

struct StandIn {
    StandIn() {
        devserver::Settings settings;
        settings.contentDir = dir.path / "content";
        settings.assetsDir = dir.path;
        settings.dbPath = dir.path / "bench.sqlite";
        settings.threads = 80;           // every client of the widest run gets a thread of its own
        settings.newMembers = {1000, 1}; // every client logs in as a new member
        server = std::make_unique<devserver::DevServer>(settings);
        port = server->start();
    }
    TempFolder dir;
    std::unique_ptr<devserver::DevServer> server;
    int port = 0;
};

// The library listens with a backlog of 5, too short for many clients connecting at once.
class WideListener : public httplib::Server {
public:
    void widenBacklog() { ::listen(svr_sock_, SOMAXCONN); }
};

struct Bare {
    Bare() {
        http.new_task_queue = [] { return new httplib::ThreadPool(80); };
        http.set_tcp_nodelay(true);
        http.set_keep_alive_max_count(1000000);
        http.Post("/ping", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body.empty() ? "" : "ok", "text/plain");
        });
        port = http.bind_to_any_port("127.0.0.1");
        http.widenBacklog();
        serving = std::thread([this] { http.listen_after_bind(); });
        while (!http.is_running())
            std::this_thread::yield();
    }
    ~Bare() {
        http.stop();
        serving.join();
    }
    WideListener http;
    std::thread serving;
    int port = 0;
};

SharedServer<StandIn> standIn;
SharedServer<Bare> bare;

void SaveThroughEnvelope(benchmark::State& state) {
    StandIn& server = standIn.join();
    auto client = clientOf(server.port);
    const auto login = client->Post("/rest/connect", "method=POST&deviceId=bench&amf=1", rt::FormBody::contentType);
    std::string sid;
    if (login && login->status == 200) {
        const Json reply = rt::Amf3Decoder().decode(login->body);
        if (reply.contains("data"))
            sid = reply["data"]["sid"].get<std::string>();
    }
    std::int64_t qid = 0;
    for (auto _ : state) {
        if (sid.empty()) {
            state.SkipWithError("login failed");
            break;
        }
        const auto res = client->Post("/rest/save", saveBody(sid, ++qid), rt::FormBody::contentType);
        if (!res || res->status != 200 || !rt::Amf3Decoder().decode(res->body).contains("data")) {
            state.SkipWithError("save failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    client.reset();
    standIn.leave();
}

void BaselineBareRoundTrip(benchmark::State& state) {
    Bare& server = bare.join();
    auto client = clientOf(server.port);
    const std::string body = saveBody(std::string(32, 'f'), 1);
    for (auto _ : state) {
        const auto res = client->Post("/ping", body, rt::FormBody::contentType);
        if (!res || res->status != 200) {
            state.SkipWithError("round trip failed");
            break;
        }
        benchmark::DoNotOptimize(res->body);
    }
    state.SetItemsProcessed(state.iterations());
    client.reset();
    bare.leave();
}

} // namespace

// items_per_second is the whole run's rate: saves (or round trips) per second over all clients.
BENCHMARK(BaselineBareRoundTrip)->Threads(1)->Threads(16)->Threads(64)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveThroughEnvelope)->Threads(1)->Threads(16)->Threads(64)->UseRealTime()->Unit(benchmark::kMicrosecond);
