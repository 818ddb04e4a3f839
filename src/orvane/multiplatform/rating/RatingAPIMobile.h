// The rating prompt over the native rater: its own dialog, or the platform's in-app review, which
// gives no answer and so counts as "later". Where the rater is not available the device's option
// list asks instead.
#pragma once

#include "orvane/multiplatform/rating/RatingAPI.h"
#include "runtime/native/DeviceExtension.h"
#include "runtime/native/NativeRater.h"

#include <memory>
#include <set>
#include <string>

namespace orvane {

class RatingAPIMobile : public RatingAPI {
public:
    // Our runtime packages Android apps under this prefix; any other id is taken for iOS.
    static constexpr const char* ANDROID_PREFIX = "orvane.";

    // Sets the rater up once per process (init).
    explicit RatingAPIMobile(std::string appId = "", std::shared_ptr<rt::NativeRater> rater = rt::NativeRater::shared(),
                             std::shared_ptr<rt::DeviceExtension> device = rt::DeviceExtension::shared());
    ~RatingAPIMobile() override;

    // Message and title go to the rater; the button labels are the rater's own.
    Promise<std::string> show(const std::string& title, const std::string& message, const std::string& rate,
                              const std::string& later, const std::string& never) override;
    // Stops waiting for the rater's answers.
    void dispose() override;

    // The first call in the process gives the rater the id and platform, switches its automatic
    // prompt off, and on every later invocation of the app counts a launch and switches it off
    // again. Later calls do nothing; an unsupported rater is left alone.
    static void init(const std::string& appId, const std::shared_ptr<rt::NativeRater>& rater,
                     const std::shared_ptr<rt::DeviceExtension>& device);
    static bool raterSetUp() { return setUp_; }
    // Forgets the set-up and drops its invocation listener (tests).
    static void resetForTesting();

protected:
    Log& log() const override;

private:
    bool raterAvailable() const;
    void stopListening(rt::SlotId id);

    std::shared_ptr<rt::NativeRater> rater_;
    std::set<rt::SlotId> listeners_;

    static inline bool setUp_ = false;
};

} // namespace orvane
