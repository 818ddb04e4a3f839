// The push service of this game's devices: the mobile service with the push sender id (a setting)
// and the one notification channel.
#pragma once

#include "orvane/multiplatform/push/PushAPIMobile.h"

namespace orvane {

class PushAPIAndroid : public PushAPIMobile {
public:
    static constexpr const char* SENDER_SETTING = "pushSenderId";

    // The sender id from the settings ("pushSenderId") when none is given.
    explicit PushAPIAndroid(std::optional<std::string> id = std::nullopt,
                            std::shared_ptr<rt::PushNotifications> push = rt::PushNotifications::shared(),
                            std::shared_ptr<rt::LocalNotifications> local = rt::LocalNotifications::shared());

protected:
    Log& log() const override;
};

} // namespace orvane
