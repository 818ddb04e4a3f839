// Shared by the asset folder tests: a manual-clock loop, an application folder and a storage folder
// of their own, and a probe that records how a load settled.
#pragma once

#include "common/ManualLoop.h"
#include "common/PromiseOutcome.h"
#include "common/TempDir.h"
#include "orvane/Err.h"
#include "orvane/loading/AssetFolder.h"
#include "orvane/promise/Promise.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace loading_testing {

using testing_support::describe;
using testing_support::Outcome;
using testing_support::watch;

class LoadingTest : public ::testing::Test {
protected:
    LoadingTest() { orvane::AssetFolder::setApplicationDirectory(app.path()); }
    ~LoadingTest() override { orvane::AssetFolder::setApplicationDirectory({}); }

    static void write(const std::filesystem::path& path, std::string_view bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    static std::string read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A file of the application's folder.
    void put(const std::string& relative, std::string_view bytes) { write(app.path() / relative, bytes); }

    // Runs zero-delay work until done; file loads need nothing more.
    bool settle(const std::function<bool()>& done) {
        for (int i = 0; i < 100 && !done(); ++i)
            loop.flush();
        return done();
    }
    // Drives the loop while real time passes for the server thread; bounded so a hang fails.
    bool runUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 40000 && !done(); ++i) {
            loop.advance(4);
            std::this_thread::sleep_for(std::chrono::microseconds(250));
        }
        return done();
    }
    template <class T> bool settle(const std::shared_ptr<Outcome<T>>& outcome) {
        return settle([&] { return outcome->settled(); });
    }
    template <class T> bool runUntil(const std::shared_ptr<Outcome<T>>& outcome) {
        return runUntil([&] { return outcome->settled(); });
    }

    testing_support::ManualLoop loop;
    testing_support::TempDir app;
    testing_support::TempDir data;
};

} // namespace loading_testing
