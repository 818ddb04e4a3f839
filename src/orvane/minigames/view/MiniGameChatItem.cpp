/*
 * Implements a chat entry's type, its time relative to now, its title, and the description through
 * which replies fill it. Only the absolute date is stored, so the age grows by itself between
 * reads.
 */
#include "orvane/minigames/view/MiniGameChatItem.h"

#include "orvane/meta/MetaBuilder.h"
#include "orvane/utils/TimeUtils.h"

#include <cmath>

namespace orvane {

void MiniGameChatItem::setType(std::optional<std::string> value) {
    // Empty text becomes no type, so a message has a single representation.
    if (value && value->empty())
        value.reset();
    type_ = std::move(value);
}

double MiniGameChatItem::t() const {
    return TimeUtils::now() - date;
}

void MiniGameChatItem::setT(double value) {
    // A NaN or infinite offset counts as 0, which dates the item now.
    date = TimeUtils::now() + (std::isfinite(value) ? value : 0);
}

std::string MiniGameChatItem::getText(const MiniGame&) const {
    return {};
}

std::string MiniGameChatItem::getTitle(const MiniGame&) const {
    const double when = std::isfinite(date) ? date : 0;
    // Tests elapsed time, not the calendar day: an item from 23:00 read at 01:00 still shows only
    // its time, as does one dated in the future.
    const bool today = TimeUtils::now() - when < TimeUtils::DAY;
    return p + " " + TimeUtils::date(when, today ? "H:i" : "d/m/Y H:i");
}

const MetaClass& MiniGameChatItem::metaClass() {
    // Built on the first call and shared afterwards. The type and t entries use accessors so that
    // filling an item runs the setters' normalisation.
    static const MetaClass& cls = MetaBuilder<MiniGameChatItem>("orvane.minigames.MiniGameChatItem")
                                      .field("id", &MiniGameChatItem::id)
                                      .field("id2", &MiniGameChatItem::id2)
                                      .field("i", &MiniGameChatItem::i)
                                      .field("p", &MiniGameChatItem::p)
                                      .field("m", &MiniGameChatItem::m)
                                      .field("date", &MiniGameChatItem::date)
                                      .accessor("type", &MiniGameChatItem::type, &MiniGameChatItem::setType)
                                      .accessor("t", &MiniGameChatItem::t, &MiniGameChatItem::setT)
                                      .build();
    return cls;
}

} // namespace orvane
