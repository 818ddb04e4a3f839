/*
 * Restarts a pack's two countdowns from millisecond values and binds its members to named fields.
 * The two times are bound through their setters, so values arriving through the metadata pass the
 * same NaN check as direct calls.
 */
#include "orvane/minigames/Pack.h"

#include "orvane/meta/MetaBuilder.h"
#include "orvane/multiplatform/payment/PaymentItem.h"

#include <cmath>

namespace orvane {

// NaN leaves the countdown as it was, so an unreadable time can't wipe out one set earlier; zero
// and negative values are accepted.
void Pack::setStartTime(double ms) {
    if (!std::isnan(ms))
        startTimeListener.setMilliseconds(ms);
}

void Pack::setEndTime(double ms) {
    if (!std::isnan(ms))
        endTimeListener.setMilliseconds(ms);
}

const MetaClass& Pack::metaClass() {
    // Built on the first call; later calls return the same object.
    static const MetaClass& cls = MetaBuilder<Pack>("orvane.minigames.Pack")
                                      .field("productId", &Pack::productId)
                                      .field("name", &Pack::name)
                                      .field("title", &Pack::title)
                                      .field("theme", &Pack::theme)
                                      .field("price", &Pack::price)
                                      .field("content", &Pack::content)
                                      .field("isNew", &Pack::isNew)
                                      .field("item", &Pack::item)
                                      .accessor("startTime", &Pack::startTime, &Pack::setStartTime)
                                      .accessor("endTime", &Pack::endTime, &Pack::setEndTime)
                                      .build();
    return cls;
}

} // namespace orvane
