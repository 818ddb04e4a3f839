/*
 * Joins the HTTP library's accept loop to the connection gate. An accepted socket passes through
 * Handover to the gate, whose workers call serve() for the library to answer one request.
 */
#include "devserver/Listener.h"

#include "devserver/ConnectionStream.h"

#include <sys/socket.h>

namespace devserver {

namespace {

// Accepted sockets go straight to the gate, on the accepting thread.
class Handover : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> fn) override { fn(); }
    void shutdown() override {}
};

} // namespace

Listener::Listener(ConnectionGate::Limits limits, std::size_t workers)
    : gate_(limits, workers, [this](ConnectionGate::Connection& c) { return serve(c); }) {
    new_task_queue = [] { return new Handover; };
    set_payload_max_length(limits.maxBodyBytes);
}

Listener::~Listener() {
    // Runs before the members are destroyed, because the workers call back into this object.
    gate_.stop();
}

void Listener::widenBacklog() {
    ::listen(svr_sock_, SOMAXCONN);
}

bool Listener::process_and_close_socket(socket_t sock) {
    gate_.admit(sock);
    return true;
}

bool Listener::serve(ConnectionGate::Connection& c) {
    ConnectionStream stream(c, gate_);
    // With a limit of 3, the request that finds served at 2 is the last.
    const bool last = c.served + 1 >= gate_.limits().maxRequestsPerConnection;
    bool closed = false;
    const bool ok = process_request(stream, last, closed, nullptr);
    return ok && !closed && !last;
}

} // namespace devserver
