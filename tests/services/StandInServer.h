// Shared by the tests that talk to the stand-in server: one in this process on a free loopback port,
// over a fresh database in the given folder and empty content there (or the given content folder),
// with its test switch on.
#pragma once

#include "devserver/DevServer.h"

#include <filesystem>
#include <memory>

namespace services_testing {

inline std::unique_ptr<devserver::DevServer> startStandIn(const std::filesystem::path& dir, unsigned threads = 2,
                                                          const std::filesystem::path& content = {}) {
    devserver::Settings settings;
    settings.contentDir = content.empty() ? dir / "content" : content;
    if (content.empty())
        std::filesystem::create_directories(settings.contentDir);
    settings.assetsDir = dir / "assets";
    std::filesystem::create_directories(settings.assetsDir);
    settings.dbPath = dir / "server.sqlite";
    settings.threads = threads;
    settings.testMode = true;
    auto server = std::make_unique<devserver::DevServer>(settings);
    server->start();
    return server;
}

} // namespace services_testing
