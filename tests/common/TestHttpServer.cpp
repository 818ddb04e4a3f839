/*
 * Runs an httplib server on a background thread and answers from a table of replies that the test
 * fills in while it runs. Requests arrive on the server's own threads, so the routes, the log and
 * the stop flag are shared under one mutex. A request is logged first, then matched by exact path,
 * then delayed if its reply asks for it. The constructor returns with the port bound, and the
 * destructor wakes delayed replies before it joins the thread.
 */
#include "common/TestHttpServer.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace testing_support {

namespace {

// Issuer and subject are the same name and the certificate is signed with its own key, which is
// what makes it self-signed.
std::unique_ptr<httplib::Server> selfSignedServer() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    if (!key || !cert)
        throw std::runtime_error("TestHttpServer: key generation failed");
    // The field counts from zero, so 2 means X.509 version 3, which extensions require.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Starts an hour in the past, so a small clock difference does not make the certificate "not
    // yet valid"; it ends a day from now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(cert, name);
    // Right name, wrong trust: only verification of the issuer can refuse it.
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    // Clients that connect by IP address look for it among the subject alternative names, not just
    // in the common name.
    if (X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1")) {
        X509_add_ext(cert, san, -1);
        X509_EXTENSION_free(san);
    }
    X509_sign(cert, key, EVP_sha256());
    auto server = std::make_unique<httplib::SSLServer>(cert, key);
    // The TLS context holds its own references to both, so these can be dropped.
    X509_free(cert);
    EVP_PKEY_free(key);
    if (!server->is_valid())
        throw std::runtime_error("TestHttpServer: TLS set-up failed");
    return server;
}

} // namespace

struct TestHttpServer::Impl {
    std::unique_ptr<httplib::Server> owned;
    httplib::Server& server;
    std::string scheme;
    std::thread thread;
    int port = -1;
    mutable std::mutex mutex;

    Impl(std::unique_ptr<httplib::Server> s, httplib::Server& r, std::string sc)
        : owned(std::move(s)), server(r), scheme(std::move(sc)) {}
    std::condition_variable wake;
    bool stopping = false;
    std::map<std::string, Reply> routes;
    std::map<std::string, std::vector<Received>> log;

    void handle(const httplib::Request& req, httplib::Response& res) {
        Received got;
        got.method = req.method;
        got.path = req.path;
        got.body = req.body;
        for (const auto& [name, value] : req.headers) {
            std::string lower = name;
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
            // emplace keeps the first value when a header is repeated.
            got.headers.emplace(lower, value);
        }
        // Rebuilt from the parsed parameters, so it need not match the raw query text character
        // for character.
        for (const auto& [name, value] : req.params) {
            if (!got.query.empty())
                got.query += '&';
            got.query += name + "=" + value;
        }
        Reply reply;
        bool known = false;
        {
            std::unique_lock lock(mutex);
            // Logged before the lookup and the delay, so hits() also counts unknown paths and
            // requests still waiting for their reply.
            log[req.path].push_back(std::move(got));
            auto it = routes.find(req.path);
            if (it != routes.end()) {
                // A copy, so a later serve() on this path cannot change a reply already under way.
                reply = it->second;
                known = true;
            }
            if (known && reply.delayMs > 0) {
                // Waiting releases the mutex, so other requests and the test's own calls go on
                // during the delay. The predicate ends the wait early on shutdown and ignores
                // spurious wake-ups.
                wake.wait_for(lock, std::chrono::milliseconds(reply.delayMs), [this] { return stopping; });
            }
        }
        if (!known) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        res.status = reply.status;
        for (const auto& [name, value] : reply.headers)
            res.set_header(name, value);
        res.set_content(reply.body, reply.contentType.c_str());
    }
};

TestHttpServer::TestHttpServer(Scheme scheme) {
    auto server = scheme == Scheme::Http ? std::make_unique<httplib::Server>() : selfSignedServer();
    // Moving the unique_ptr leaves the server at the same address, so this reference stays good.
    httplib::Server& ref = *server;
    impl_ = std::make_shared<Impl>(std::move(server), ref, scheme == Scheme::Http ? "http" : "https");
    Impl* impl = impl_.get();
    auto handler = [impl](const httplib::Request& req, httplib::Response& res) { impl->handle(req, res); };
    impl->server.Get(".*", handler);
    impl->server.Post(".*", handler);
    impl->server.Put(".*", handler);
    impl->server.set_keep_alive_timeout(1);
    // Binding happens here rather than on the thread, so the port is known, and a failure can
    // throw, before anything runs.
    impl->port = impl->server.bind_to_any_port("127.0.0.1");
    if (impl->port <= 0)
        throw std::runtime_error("TestHttpServer: no free port on 127.0.0.1");
    impl->thread = std::thread([impl] { impl->server.listen_after_bind(); });
    // stop() is only heard once the accept loop runs.
    for (int i = 0; i < 5000 && !impl->server.is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TestHttpServer::~TestHttpServer() {
    {
        // Setting the flag under the mutex means that a handler about to wait cannot miss the
        // wake-up.
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
    impl_->server.stop();
    if (impl_->thread.joinable())
        impl_->thread.join();
}

// Replaces an earlier reply for the same path; requests may already be arriving.
void TestHttpServer::serve(const std::string& path, Reply reply) {
    std::lock_guard lock(impl_->mutex);
    impl_->routes[path] = std::move(reply);
}

int TestHttpServer::port() const {
    return impl_->port;
}

std::string TestHttpServer::url(std::string_view path) const {
    return impl_->scheme + "://127.0.0.1:" + std::to_string(impl_->port) + std::string(path);
}

// Looks up with find, as operator[] would add an empty entry to the log.
int TestHttpServer::hits(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->log.find(path);
    return it == impl_->log.end() ? 0 : static_cast<int>(it->second.size());
}

// Returns a copy, which the test can read without the lock while more requests come in.
std::vector<TestHttpServer::Received> TestHttpServer::received(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->log.find(path);
    return it == impl_->log.end() ? std::vector<Received>{} : it->second;
}

} // namespace testing_support
