/*
 * Speaks HTTP as raw bytes over one blocking TCP socket, so a test decides how a request is cut up
 * and from which loopback address it comes. The constructor connects, send() writes, and the
 * reading methods differ in where they stop: at the end of one reply or at the end of the
 * connection. The socket belongs to the object and closes with it.
 */
#include "devserver/support/RawClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace devserver_test {

RawClient::RawClient(int port, const std::string& from) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0)
        throw std::runtime_error("RawClient: no socket");
    // Never a wait without end: a reply that does not come fails the read after 30 s.
    timeval tv{30, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    // Binding before connecting fixes the source address. The local port is left at zero, so the
    // system picks a free one.
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(fd_, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
        ::close(fd_);
        throw std::runtime_error("RawClient: cannot connect from " + from);
    }
}

RawClient::~RawClient() {
    ::close(fd_);
}

bool RawClient::send(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take a part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a
        // closed connection into an error instead of a SIGPIPE that would end the test process.
        const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

std::string RawClient::readToEnd() {
    std::string out;
    char buffer[65536];
    while (true) {
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0)
            return out;
        out.append(buffer, static_cast<std::size_t>(n));
    }
}

std::string RawClient::readReply() {
    std::string out;
    char c = 0;
    while (out.find("\r\n\r\n") == std::string::npos) {
        // The head is read byte by byte so that nothing after the blank line is taken by mistake.
        // What the body read leaves stays in the socket for the next call.
        if (::recv(fd_, &c, 1, 0) != 1)
            return out;
        out += c;
    }
    std::size_t length = 0;
    // The search is case-sensitive, and 16 is the length of "Content-Length: ". Without that
    // header the length stays 0 and the head alone is returned.
    const std::size_t at = out.find("Content-Length: ");
    if (at != std::string::npos)
        length = std::strtoul(out.c_str() + at + 16, nullptr, 10);
    std::string body(length, '\0');
    std::size_t got = 0;
    while (got < length) {
        const ssize_t n = ::recv(fd_, body.data() + got, length - got, 0);
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    // A body cut short by a close or a timeout is returned as far as it came.
    body.resize(got);
    return out + body;
}

bool RawClient::closedByServer() {
    char buffer[4096];
    while (true) {
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n == 0)
            return true;
        // A reset also counts as closed, while a timeout sets another errno and gives false.
        if (n < 0)
            return errno == ECONNRESET;
    }
}

std::string RawClient::post(const std::string& path, const std::string& body, const std::string& contentType) {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " + contentType +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

} // namespace devserver_test
