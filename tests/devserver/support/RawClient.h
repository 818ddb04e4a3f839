// Test helper: a plain TCP connection to the stand-in server from a chosen loopback address, for requests
// the HTTP client will not send (slow, chunked by hand, from another peer).
#pragma once

#include <string>

namespace devserver_test {

class RawClient {
public:
    // Connects from `from` (any address of 127.0.0.0/8); throws std::runtime_error when it cannot.
    RawClient(int port, const std::string& from = "127.0.0.1");
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    // False when the server has closed the connection.
    bool send(const std::string& bytes);
    // Everything until the server closes the connection (or 30 s pass without a byte).
    std::string readToEnd();
    // One reply: its head and as many body bytes as its Content-Length says.
    std::string readReply();
    // True when the server closed the connection (reads and drops anything before the end).
    bool closedByServer();

    static std::string post(const std::string& path, const std::string& body,
                            const std::string& contentType = "application/x-www-form-urlencoded");

private:
    int fd_ = -1;
};

} // namespace devserver_test
