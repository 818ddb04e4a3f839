// The HTTP library's server with the connection gate in front of it: the library accepts and answers,
// the gate holds the connections and reads each request whole before a worker of its own lets the
// library answer it.
#pragma once

#include "devserver/ConnectionGate.h"

#include <httplib.h>

namespace devserver {

class Listener : public httplib::Server {
public:
    Listener(ConnectionGate::Limits limits, std::size_t workers);
    ~Listener() override;

    // The library listens with a backlog of 5, which drops connections when many clients arrive at once.
    void widenBacklog();
    // After stop(): closes the held connections and waits for the workers.
    void stopGate() { gate_.stop(); }

private:
    bool process_and_close_socket(socket_t sock) override;
    bool serve(ConnectionGate::Connection& c);

    ConnectionGate gate_;
};

} // namespace devserver
