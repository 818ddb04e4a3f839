// The store flavour of this game's devices: provider "mplay", full provider "mobile_play", and the
// app's billing public key (a setting).
#pragma once

#include "orvane/multiplatform/payment/PaymentAPINative.h"

namespace orvane {

class PaymentAPIPlayStore : public PaymentAPINative {
public:
    static constexpr const char* KEY_SETTING = "billingPublicKey";

    // The key from the settings ("billingPublicKey") when none is given.
    explicit PaymentAPIPlayStore(std::optional<std::string> storeKey = std::nullopt,
                                 std::shared_ptr<rt::StoreBilling> billing = rt::StoreBilling::shared(),
                                 std::shared_ptr<rt::SharedRecordStore> store = LocalData::sharedStore());

protected:
    Log& log() const override;
};

} // namespace orvane
