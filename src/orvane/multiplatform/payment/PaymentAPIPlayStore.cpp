#include "orvane/multiplatform/payment/PaymentAPIPlayStore.h"

#include "runtime/native/Settings.h"

namespace orvane {

PaymentAPIPlayStore::PaymentAPIPlayStore(std::optional<std::string> storeKey, std::shared_ptr<rt::StoreBilling> billing,
                                         std::shared_ptr<rt::SharedRecordStore> store)
    : PaymentAPINative("mplay", "mobile_play", storeKey ? *storeKey : rt::Settings::shared().get(KEY_SETTING, ""),
                       std::move(billing), std::move(store)) {}

Log& PaymentAPIPlayStore::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.payment.PaymentAPIPlayStore"));
    return log;
}

} // namespace orvane
