/*
 * Builds the server's parts from the settings, registers their HTTP routes on one listener and
 * runs that listener on its own thread. The constructor does the checking, importing and routing,
 * start() binds and serves, and stop() ends the thread while the parts still exist. Route handlers
 * hold references into Parts, so they share its one database and must not outlive it. Requests
 * under /rest and for files pass through TestControls whether or not test mode is on.
 */
#include "devserver/DevServer.h"

#include "devserver/BodyLimit.h"
#include "devserver/ContentStore.h"
#include "devserver/Database.h"
#include "devserver/Envelope.h"
#include "devserver/Graph.h"
#include "devserver/InstallSource.h"
#include "devserver/Listener.h"
#include "devserver/Loopback.h"
#include "devserver/Payments.h"
#include "devserver/RestApi.h"
#include "devserver/SignatureVerifier.h"
#include "devserver/StaticFiles.h"
#include "devserver/TestControls.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace devserver {

namespace {

// The buffer budget grows with the body limit but has a floor of 16 MiB: a limit of 1 MiB gives 32
// MiB, while 256 KiB would give 8 MiB and is raised to 16.
ConnectionGate::Limits gateLimits(const Settings& s) {
    ConnectionGate::Limits limits;
    limits.requestReadMs = s.requestReadMs;
    limits.idleMs = s.idleMs;
    limits.maxBodyBytes = s.maxBodyBytes;
    limits.maxConnections = s.maxConnections;
    limits.maxConnectionsPerPeer = s.maxConnectionsPerPeer;
    // Enough for a few dozen whole bodies at the limit at once.
    limits.bufferBudgetBytes = std::max<std::size_t>(s.maxBodyBytes * 32, std::size_t(16) << 20);
    return limits;
}

} // namespace

// Declaration order matters. Members are built top to bottom, so db must come before payments and
// rest, which take it, and payments before rest. They are destroyed bottom to top, so the listener
// goes first, while everything its handlers refer to still exists.
struct DevServer::Parts {
    explicit Parts(const Settings& s)
        : db(s.dbPath), payments(db, s, s.contentDir), rest(db, s, payments), config(s.contentDir / "config"),
          lang(s.contentDir / "lang"), assets(s.assetsDir), controls(s.testMode),
          http(gateLimits(s), static_cast<std::size_t>(s.threads)) {}

    Database db;
    Payments payments;
    RestApi rest;
    StaticFiles config;
    StaticFiles lang;
    StaticFiles assets;
    Graph graph;
    InstallSource installSource;
    TestControls controls;
    Listener http;
};

namespace {

void serveFiles(httplib::Server& http, const std::string& prefix, const StaticFiles& files, TestControls& controls) {
    // The prefix becomes part of a regular expression. "(.+)" wants at least one character, so
    // "/config/" alone does not match, and "/config/a/b.json" asks files for "a/b.json".
    http.Get(prefix + "(.+)", [&files, &controls](const httplib::Request& req, httplib::Response& res) {
        controls.noteFile(req.path);
        const auto file = files.get(req.matches[1].str());
        if (!file) {
            res.status = 404;
            return;
        }
        res.set_content(file->body, file->contentType.c_str());
    });
}

} // namespace

DevServer::DevServer(Settings settings) : settings_(std::move(settings)) {
    // Broken keys or a missing content folder stop the start before any file is made.
    SignatureVerifier{settings_.storePublicKeyPem};
    SignatureVerifier{settings_.verifPublicKeyPem};
    if (!std::filesystem::is_directory(settings_.contentDir))
        throw std::runtime_error("content: " + settings_.contentDir.string() + " is not a folder");
    parts_ = std::make_unique<Parts>(settings_);
    ContentStore(parts_->db).importFolder(settings_.contentDir);

    httplib::Server& http = parts_->http;
    http.set_tcp_nodelay(true);
    const std::size_t limit = settings_.maxBodyBytes;

    parts_->graph.attach(http, settings_.testMode, limit);
    parts_->rest.useGraph(&parts_->graph);
    parts_->installSource.attach(http, settings_.testMode, limit);
    parts_->controls.attach(http, limit);
    RestApi& rest = parts_->rest;
    TestControls& controls = parts_->controls;
    http.Post("/rest(/.*)",
              BodyLimit::reading(limit, [&rest, &controls](const httplib::Request& req, const std::string& body,
                                                           httplib::Response& res) {
                  // The match keeps its leading slash: "/rest/a/b" gives "/a/b".
                  const std::string path = req.matches[1].str();
                  controls.serve(path, body, res, [&] {
                      // The path carries no query, so it is cut from the raw target: "/rest/a?x=1"
                      // gives "x=1", and a target without '?' gives an empty text.
                      const std::size_t q = req.target.find('?');
                      const std::string query = q == std::string::npos ? std::string() : req.target.substr(q + 1);
                      RestApi::Reply reply = rest.handle(path, body, query, req.remote_addr);
                      res.status = reply.status;
                      res.set_content(std::move(reply.body), reply.contentType.c_str());
                  });
              }));
    if (settings_.testMode) {
        http.Post("/_test(/.*)", BodyLimit::reading(limit, [&rest](const httplib::Request& req, const std::string& body,
                                                                   httplib::Response& res) {
                      // The route exists only in test mode, and even then a caller from another
                      // machine gets a bare 404.
                      if (!Loopback::is(req.remote_addr)) {
                          res.status = 404;
                          return;
                      }
                      RestApi::Reply reply = rest.handleTest(req.matches[1].str(), body);
                      res.status = reply.status;
                      res.set_content(std::move(reply.body), reply.contentType.c_str());
                  }));
    }
    BodyLimit::refuseOthers(http, limit);
    serveFiles(http, "/config/", parts_->config, controls);
    // The language files are content; routes are tried in order, so this one comes first.
    serveFiles(http, "/assets/lang/", parts_->lang, controls);
    serveFiles(http, "/assets/", parts_->assets, controls);

    // An over-long body is refused; the client still gets an envelope.
    http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // httplib calls this for any status from 400 up. Only 413 is rewritten; a missing file's
        // 404 keeps its empty body.
        if (res.status == 413) {
            res.status = 200;
            res.set_content(Envelope::encode(Envelope::error("request.tooLarge"), false), "application/json");
        }
    });
}

// Destroying a std::thread that is still joinable ends the process, so the thread has to be joined
// before the members go.
DevServer::~DevServer() {
    stop();
}

int DevServer::start() {
    Listener& http = parts_->http;
    if (settings_.port == 0) {
        port_ = http.bind_to_any_port("127.0.0.1");
        if (port_ < 0)
            throw std::runtime_error("devserver: cannot bind a port on 127.0.0.1");
    } else {
        if (!http.bind_to_port("127.0.0.1", settings_.port))
            throw std::runtime_error("devserver: cannot bind 127.0.0.1:" + std::to_string(settings_.port));
        port_ = settings_.port;
    }
    http.widenBacklog();
    // The port is already bound at this point, so a failed bind is thrown to the caller of start()
    // and not lost on the thread.
    thread_ = std::thread([&http] { http.listen_after_bind(); });
    // stop() only reaches a server that has begun to listen.
    while (!http.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port_;
}

void DevServer::stop() {
    if (!parts_)
        return;
    parts_->http.stop();
    if (thread_.joinable())
        thread_.join();
    // Comes after the join, when the listening loop has returned.
    parts_->http.stopGate();
}

} // namespace devserver
