// A store purchase as the device would report it, signed with the test store's key and verified by
// the stand-in, so the member's balance on the server grows by the product's coins.
#pragma once

#include "devserver/DevServer.h"

#include <string>

namespace app_testing {

// Fails the running test when the stand-in does not take the purchase.
void verifyPurchase(devserver::DevServer& standIn, const std::string& memberId, const std::string& product,
                    const std::string& orderId);

} // namespace app_testing
