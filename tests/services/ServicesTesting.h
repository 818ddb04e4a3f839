// Shared by the services tests: a manual-clock loop, the log's lines as they are written, and the
// process-wide native set-up forgotten between tests.
#pragma once

#include "common/ManualLoop.h"
#include "common/PromiseOutcome.h"
#include "orvane/log/Log.h"
#include "orvane/multiplatform/CoreMobileIntializer.h"
#include "runtime/native/NativeCore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include <string>
#include <string_view>
#include <vector>

namespace services_testing {

class ServicesTest : public ::testing::Test {
protected:
    ServicesTest() {
        orvane::Log::resetForTesting();
        orvane::Log::setLogListener([this](const std::string& line) { lines.push_back(line); });
        orvane::CoreMobileIntializer::resetForTesting();
    }
    ~ServicesTest() override {
        orvane::Log::resetForTesting();
        rt::NativeCore::setShared(nullptr);
    }

    // The lines written at error level that contain every one of the texts.
    std::vector<std::string> errorLines(std::initializer_list<std::string_view> texts = {}) const {
        std::vector<std::string> found;
        for (const auto& line : lines) {
            bool match = line.find(" ERROR ") != std::string::npos;
            for (auto text : texts)
                match = match && line.find(text) != std::string::npos;
            if (match)
                found.push_back(line);
        }
        return found;
    }

    // Turns the manual loop 1 ms at a time while real time passes for servers on other threads;
    // bounded, so a reply that never comes fails the test instead of hanging it.
    bool runUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 20000 && !done(); ++i) {
            loop.advance(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }
    // Watches the promise and runs the loop until it settles.
    template <class T> std::shared_ptr<testing_support::Outcome<T>> settle(const orvane::Promise<T>& promise) {
        auto outcome = testing_support::watch(promise);
        runUntil([&] { return outcome->settled(); });
        return outcome;
    }
    // A little more real time, so that a stray second request or signal would show.
    void linger(int turns = 100) {
        for (int i = 0; i < turns; ++i) {
            loop.advance(1);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    // True when some line of the log holds the text.
    bool logHolds(std::string_view text) const {
        for (const auto& line : lines) {
            if (line.find(text) != std::string::npos)
                return true;
        }
        return false;
    }

    testing_support::ManualLoop loop;
    std::vector<std::string> lines;
};

} // namespace services_testing
