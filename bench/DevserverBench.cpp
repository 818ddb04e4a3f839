// Saves per second through the whole REST envelope of the stand-in server (form body, session, qid kept,
// difference applied, action stored, server messages checked, AMF3 reply, a durable commit before the reply)
// for 1, 16 and 64 clients at once, next to bare HTTP round trips of a body of the same size to a trivial
// handler on the same loopback, with the same client and the same number of clients. Then the p99 of 16
// normal clients' saves while one more client sends large saves (objects of many members), next to the
// same 16 clients alone.
#include "devserver/DevServer.h"
#include "devserver/Settings.h"

#include "runtime/net/Amf3Decoder.h"
#include "runtime/net/FormBody.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <vector>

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

std::string loginOf(httplib::Client& client, const std::string& device) {
    const auto login =
        client.Post("/rest/connect", "method=POST&deviceId=" + device + "&amf=1", rt::FormBody::contentType);
    if (!login || login->status != 200)
        return {};
    const Json reply = rt::Amf3Decoder().decode(login->body);
    return reply.contains("data") ? reply["data"]["sid"].get<std::string>() : std::string();
}

// A difference of `objects` objects of `members` members each (the most one object may hold), as JSON text.
std::string largeDifference(int objects, int members) {
    Json diff = Json::object();
    for (int o = 0; o < objects; ++o) {
        Json object = Json::object();
        Json::object_t& list = object.get_ref<Json::object_t&>();
        for (int m = 0; m < members; ++m)
            list.emplace_back("k" + std::to_string(m), m);
        diff["o" + std::to_string(o)] = std::move(object);
    }
    return diff.dump();
}

std::string largeSaveBody(const std::string& sid, std::int64_t qid, const std::string& difference) {
    rt::FormBody body;
    body.add("method", "POST").add("sid", sid).add("qid", std::to_string(qid)).add("pid", "0");
    body.add("data", difference).add("amf", "1");
    return body.str();
}

// The latencies of the normal clients of one run, and the client that sends large saves meanwhile.
struct Crowd {
    std::mutex mutex;
    std::vector<double> latenciesMs;
    std::atomic<bool> done{false};
    std::atomic<int> largeSaves{0};
    std::thread large;
};
std::mutex crowdMutex;
std::unique_ptr<Crowd> crowd;

void NormalSaves(benchmark::State& state, bool beside) {
    StandIn& server = standIn.join();
    if (state.thread_index() == 0) {
        std::lock_guard lock(crowdMutex);
        crowd = std::make_unique<Crowd>();
        if (beside) {
            crowd->large = std::thread([port = server.port, c = crowd.get()] {
                auto client = clientOf(port);
                const std::string sid = loginOf(*client, "large");
                const std::string difference = largeDifference(6, 10000);
                for (std::int64_t qid = 1; !sid.empty() && !c->done; ++qid) {
                    client->Post("/rest/save", largeSaveBody(sid, qid, difference), rt::FormBody::contentType);
                    ++c->largeSaves;
                }
            });
        }
    }
    auto client = clientOf(server.port);
    const std::string sid = loginOf(*client, "normal");
    std::vector<double> mine;
    std::int64_t qid = 0;
    for (auto _ : state) {
        if (sid.empty()) {
            state.SkipWithError("login failed");
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        const auto res = client->Post("/rest/save", saveBody(sid, ++qid), rt::FormBody::contentType);
        mine.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (!res || res->status != 200) {
            state.SkipWithError("save failed");
            break;
        }
    }
    {
        std::lock_guard lock(crowd->mutex);
        crowd->latenciesMs.insert(crowd->latenciesMs.end(), mine.begin(), mine.end());
    }
    // Every thread has passed the loop's closing barrier once the last one is here.
    static std::atomic<int> finished{0};
    if (++finished == state.threads()) {
        finished = 0;
        crowd->done = true;
        if (crowd->large.joinable())
            crowd->large.join();
        std::vector<double>& all = crowd->latenciesMs;
        std::sort(all.begin(), all.end());
        const double p99 = all.empty() ? 0 : all[std::min(all.size() - 1, all.size() * 99 / 100)];
        const double p50 = all.empty() ? 0 : all[all.size() / 2];
        state.counters["p99_ms"] = p99;
        state.counters["p50_ms"] = p50;
        state.counters["large_saves"] = crowd->largeSaves.load();
    }
    state.SetItemsProcessed(state.iterations());
    client.reset();
    standIn.leave();
}

void NormalSavesBesideLargeSaves(benchmark::State& state) {
    NormalSaves(state, true);
}

void BaselineNormalSavesAlone(benchmark::State& state) {
    NormalSaves(state, false);
}

} // namespace

// items_per_second is the whole run's rate: saves (or round trips) per second over all clients.
BENCHMARK(BaselineBareRoundTrip)->Threads(1)->Threads(16)->Threads(64)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveThroughEnvelope)->Threads(1)->Threads(16)->Threads(64)->UseRealTime()->Unit(benchmark::kMicrosecond);
// 16 clients of 300 saves each; p99_ms and p50_ms are over all their saves, large_saves counts those that
// the seventeenth client sent meanwhile (each a difference of six objects of 10000 members).
BENCHMARK(BaselineNormalSavesAlone)->Threads(16)->Iterations(300)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(NormalSavesBesideLargeSaves)->Threads(16)->Iterations(300)->UseRealTime()->Unit(benchmark::kMillisecond);
