// The stand-in server's request handling in-process, no socket: the input is the path below
// "/rest" (or "/_test/..."), a line break, the query, a line break, then the form body. "$SID" in
// the body becomes a live member session and "$ESID" an editor's, so member saves (with their
// difference), content keys and the envelope are all reached. A request gets a reply of 200 (a
// refusal in the envelope) or 400/404 on the test routes; a 500 is the server failing on input.
#include "devserver/ContentStore.h"
#include "devserver/Database.h"
#include "devserver/Payments.h"
#include "devserver/RestApi.h"
#include "devserver/Settings.h"
#include "runtime/net/Amf3Decoder.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void fault(const std::string& what) {
    std::fprintf(stderr, "devserver_request: %s\n", what.c_str());
    std::abort();
}

struct Server {
    Server() {
        settings.contentDir = std::string(ORVANE_SOURCE_ROOT) + "/content";
        settings.dbPath = ":memory:";
        settings.editorCredential = "fuzz-editor";
        settings.testMode = true;
        db = std::make_unique<devserver::Database>(settings.dbPath);
        payments = std::make_unique<devserver::Payments>(*db, settings, settings.contentDir);
        rest = std::make_unique<devserver::RestApi>(*db, settings, *payments);
        devserver::ContentStore(*db).importFolder(settings.contentDir);
        memberSid = sidOf(rest->handle("/connect", "method=POST&deviceId=fuzz&lang=fr", "", "127.0.0.1"));
        editorSid = sidOf(rest->handle("/connect", "method=POST&c=fuzz-editor", "", "127.0.0.1"));
    }
    static std::string sidOf(const devserver::RestApi::Reply& reply) {
        const Json envelope = Json::parse(reply.body);
        return envelope.at("data").at("sid").get<std::string>();
    }

    devserver::Settings settings;
    std::unique_ptr<devserver::Database> db;
    std::unique_ptr<devserver::Payments> payments;
    std::unique_ptr<devserver::RestApi> rest;
    std::string memberSid;
    std::string editorSid;
};

std::string replaced(std::string text, std::string_view token, const std::string& by) {
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + by.size()))
        text.replace(at, token.size(), by);
    return text;
}

// The reply as the client reads it: the envelope's JSON text, or AMF3 for amf=1.
void checkReply(const devserver::RestApi::Reply& reply) {
    if (reply.contentType == "application/x-amf") {
        try {
            (void)rt::Amf3Decoder().decode(reply.body);
        } catch (const std::exception& e) {
            fault(std::string("an AMF3 reply the client cannot read: ") + e.what());
        }
    } else if (!reply.body.empty() && !Json::accept(reply.body)) {
        fault("a JSON reply that is no JSON: " + reply.body);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The database grows with every request; a long run starts it afresh now and then.
    static std::unique_ptr<Server> server;
    static unsigned requests = 0;
    if (!server || ++requests % 20000 == 0)
        server = std::make_unique<Server>();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t first = input.find('\n');
    if (first == std::string_view::npos)
        return 0;
    const std::size_t second = input.find('\n', first + 1);
    const std::string path(input.substr(0, first));
    const std::string query(
        input.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1));
    std::string body(second == std::string_view::npos ? std::string_view() : input.substr(second + 1));
    body = replaced(replaced(std::move(body), "$ESID", server->editorSid), "$SID", server->memberSid);

    devserver::RestApi::Reply reply;
    if (path.rfind("/_test", 0) == 0) {
        reply = server->rest->handleTest(path.substr(6), body);
        if (reply.status != 200 && reply.status != 400 && reply.status != 404)
            fault("status " + std::to_string(reply.status) + " on " + path);
    } else {
        reply = server->rest->handle(path, body, query, "127.0.0.1");
        if (reply.status != 200)
            fault("status " + std::to_string(reply.status) + " on " + path);
    }
    checkReply(reply);
    return 0;
}
