// The HTTP library's view of one request on a gated connection: it reads the request from the bytes the
// gate buffered (and, for a request handed on with its head only, from the socket until the request's
// deadline), never past a refused body, and writes the reply within its own deadline.
#pragma once

#include "devserver/ConnectionGate.h"

#include <httplib.h>

namespace devserver {

class ConnectionStream : public httplib::Stream {
public:
    ConnectionStream(ConnectionGate::Connection& connection, const ConnectionGate& gate)
        : c_(connection), gate_(gate), writeMs_(gate.limits().writeMs) {}

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return c_.fd; }

private:
    // Waits for the socket until the deadline; false when it passed.
    bool waitFor(short events, std::int64_t deadline) const;

    ConnectionGate::Connection& c_;
    const ConnectionGate& gate_;
    std::int64_t writeMs_;
};

} // namespace devserver
