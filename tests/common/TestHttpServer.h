// Test helper: an HTTP (or self-signed HTTPS) server on a free port of 127.0.0.1 serving scripted replies
// (status, body, headers, delay) per path and recording what it received. It stops when it goes out of scope.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testing_support {

class TestHttpServer {
public:
    struct Reply {
        Reply(int status = 200, std::string body = {}, int delayMs = 0)
            : status(status), body(std::move(body)), delayMs(delayMs) {}
        Reply& type(std::string value) {
            contentType = std::move(value);
            return *this;
        }
        Reply& header(std::string name, std::string value) {
            headers.emplace_back(std::move(name), std::move(value));
            return *this;
        }

        int status = 200;
        std::string body;
        int delayMs = 0; // real time; cut short when the server stops
        std::string contentType = "text/plain";
        std::vector<std::pair<std::string, std::string>> headers;
    };
    struct Received {
        std::string method;
        std::string path; // without the query
        std::string query;
        std::string body;
        std::map<std::string, std::string> headers; // names in lower case
    };

    enum class Scheme {
        Http,
        HttpsSelfSigned, // a certificate made for this server alone, which no client trusts
    };

    explicit TestHttpServer(Scheme scheme = Scheme::Http);
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    // Any method on that path gets this reply; unknown paths get 404.
    void serve(const std::string& path, Reply reply);
    int port() const;
    std::string url(std::string_view path) const;
    int hits(const std::string& path) const;
    std::vector<Received> received(const std::string& path) const;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

} // namespace testing_support
