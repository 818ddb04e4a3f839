// Saves per second through the whole REST envelope of the stand-in server (form body, session, qid kept,
// difference applied, action stored, server messages checked, AMF3 reply, one durable transaction), next to
// bare HTTP round trips of a body of the same size to a trivial handler on the same loopback and client.
#include "devserver/DevServer.h"
#include "devserver/Settings.h"

#include "runtime/net/Amf3Decoder.h"
#include "runtime/net/FormBody.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <stdlib.h>
#include <string>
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

void SaveThroughEnvelope(benchmark::State& state) {
    TempFolder dir;
    devserver::Settings settings;
    settings.contentDir = dir.path / "content";
    settings.assetsDir = dir.path;
    settings.dbPath = dir.path / "bench.sqlite";
    devserver::DevServer server(settings);
    httplib::Client client("127.0.0.1", server.start());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);

    const auto login = client.Post("/rest/connect", "method=POST&deviceId=bench&amf=1", rt::FormBody::contentType);
    const std::string sid = rt::Amf3Decoder().decode(login->body)["data"]["sid"].get<std::string>();
    std::int64_t qid = 0;
    for (auto _ : state) {
        const auto res = client.Post("/rest/save", saveBody(sid, ++qid), rt::FormBody::contentType);
        if (!res || res->status != 200 || !rt::Amf3Decoder().decode(res->body).contains("data")) {
            state.SkipWithError("save failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    server.stop();
}

void BaselineBareRoundTrip(benchmark::State& state) {
    httplib::Server http;
    http.set_tcp_nodelay(true);
    http.Post("/ping", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.body.empty() ? "" : "ok", "text/plain");
    });
    const int port = http.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { http.listen_after_bind(); });
    while (!http.is_running())
        std::this_thread::yield();
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    const std::string body = saveBody(std::string(32, 'f'), 1);
    for (auto _ : state) {
        const auto res = client.Post("/ping", body, rt::FormBody::contentType);
        if (!res || res->status != 200) {
            state.SkipWithError("round trip failed");
            break;
        }
        benchmark::DoNotOptimize(res->body);
    }
    state.SetItemsProcessed(state.iterations());
    http.stop();
    serving.join();
}

} // namespace

BENCHMARK(BaselineBareRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveThroughEnvelope)->UseRealTime()->Unit(benchmark::kMicrosecond);
