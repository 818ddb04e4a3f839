// Shared by the promise tests: a manual-clock loop that records uncaught errors, and a probe
// that records how a promise settled.
#pragma once

#include "common/ManualLoop.h"
#include "common/PromiseOutcome.h"
#include "orvane/promise/Deferred.h"
#include "orvane/promise/Promise.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace promise_testing {

using orvane::Promise;
using orvane::Reason;

using testing_support::Outcome;
using testing_support::watch;

class PromiseTest : public ::testing::Test {
protected:
    PromiseTest() {
        loop.loop().setUncaughtErrorHandler([this](std::exception_ptr e) { uncaught.push_back(e); });
    }
    void flush() { loop.flush(); }
    void advance(double ms) { loop.advance(ms); }

    // The text of each uncaught error: what() of an exception, the thrown text otherwise.
    std::vector<std::string> uncaughtTexts() const {
        std::vector<std::string> texts;
        for (const auto& e : uncaught) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& error) {
                texts.push_back(error.what());
            } catch (const std::string& text) {
                texts.push_back("text:" + text);
            } catch (...) {
                texts.push_back("other");
            }
        }
        return texts;
    }

    testing_support::ManualLoop loop;
    std::vector<std::exception_ptr> uncaught;
};

} // namespace promise_testing
