// Shared by the services tests: a manual-clock loop, the log's lines as they are written, and the
// process-wide native set-up forgotten between tests.
#pragma once

#include "common/ManualLoop.h"
#include "orvane/log/Log.h"
#include "orvane/multiplatform/CoreMobileIntializer.h"
#include "runtime/native/NativeCore.h"

#include <gtest/gtest.h>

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

    testing_support::ManualLoop loop;
    std::vector<std::string> lines;
};

} // namespace services_testing
