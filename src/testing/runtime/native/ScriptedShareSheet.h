// Test double of the share sheet: support set by the test, the outcome of each share scripted
// (delivered on the loop's clock), and a record of every share with its text and image.
#pragma once

#include "runtime/native/ShareSheet.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class ScriptedShareSheet : public ShareSheet {
public:
    struct Shared {
        std::string text;
        std::shared_ptr<const BitmapData> image;
    };

    explicit ScriptedShareSheet(bool supported = true) : supported_(supported) {}

    bool isSupported() override { return supported_; }
    void share(const std::string& text, std::shared_ptr<const BitmapData> image) override;

    // The outcome of the next share, delayMs after it; without one the sheet stays open.
    void scriptOutcome(Outcome outcome, double delayMs = 0) { outcomes_.push_back({std::move(outcome), delayMs}); }

    const std::vector<Shared>& shares() const { return shares_; }

private:
    struct Scripted {
        Outcome outcome;
        double delayMs;
    };

    bool supported_;
    std::deque<Scripted> outcomes_;
    std::vector<Shared> shares_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace rt
