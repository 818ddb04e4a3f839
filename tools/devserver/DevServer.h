// The whole stand-in server on one loopback port: "/rest/…" (members, content store, payments),
// "/config/…" and "/assets/…" (plain files), and, with the test switch, "/_test/…" for loopback callers.
#pragma once

#include "devserver/Settings.h"

#include <memory>
#include <thread>

namespace devserver {

class DevServer {
public:
    // Opens the database, imports the content and reads the catalogue; throws std::runtime_error with a
    // clear message when any of it fails.
    explicit DevServer(Settings settings);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Binds 127.0.0.1 on the settings' port (0: a free one) and serves from a thread; returns the port.
    int start();
    // Stops serving and waits for the thread; safe to call twice.
    void stop();

    int port() const { return port_; }
    const Settings& settings() const { return settings_; }

private:
    struct Parts;

    Settings settings_;
    std::unique_ptr<Parts> parts_;
    std::thread thread_;
    int port_ = 0;
};

} // namespace devserver
