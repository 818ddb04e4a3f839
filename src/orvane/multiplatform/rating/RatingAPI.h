// The rating prompt of the facade's `rating` slot: asks the player to rate the app, remembers the
// answer ("rate", "later" or "never") on the device and decides whether to ask again. This base
// asks through the device's option list.
#pragma once

#include "orvane/multiplatform/ExternalBaseAPI.h"
#include "orvane/promise/Promise.h"
#include "orvane/utils/LocalData.h"

#include <memory>
#include <string>

namespace orvane {

class RatingAPI : public ExternalBaseAPI {
public:
    static constexpr const char* CHOICE_RATE = "rate";
    static constexpr const char* CHOICE_LATER = "later";
    static constexpr const char* CHOICE_NEVER = "never";
    // After a "later" the question waits this long (3 days), and after this many it is never asked again.
    static constexpr double REJECT_INTERVAL = 259200000;
    static constexpr int MAX_REJECTS = 3;
    static constexpr const char* RECORD = "rating";

    // Opens the record "rating" of the shared store.
    explicit RatingAPI(std::string appId = "");

    // The store application id.
    std::string appId;

    // Neither rated nor refused for good, fewer than 3 "later" answers, and more than 3 days since the last.
    bool canRate() const;
    // Asks with the three button labels and records the answer. A question never answered stays pending.
    virtual Promise<std::string> show(const std::string& title, const std::string& message, const std::string& rate,
                                      const std::string& later, const std::string& never);

protected:
    // Sends ("rating", answer), updates and saves the record; returns the answer.
    std::string saveSelectedOption(const std::string& opt);
    Log& log() const override;

    std::shared_ptr<LocalData> _shared;
};

} // namespace orvane
