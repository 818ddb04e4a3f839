/*
 * Moves the member's premium balance down or up, capping a credit at the top of the 32-bit range.
 * Both moves keep one order: the balance is set, record queues the action and reports the event,
 * and the change signal goes out last, so listeners read the new balance with the move already
 * recorded. A refused spend leaves before the first of these steps.
 */
#include "match3/controller/player/CPremiumLedger.h"

#include "orvane/log/Log.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/analytics/AnalyticsAPI.h"

#include <limits>

namespace match3 {

namespace {

orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.controller.player.CPremiumLedger"));
    return log;
}

orvane::Value optValue(const std::optional<std::string>& opt) {
    return opt ? orvane::Value(*opt) : orvane::Value(nullptr);
}

} // namespace

bool CPremiumLedger::consumePremium(std::uint32_t quantity, const std::string& type,
                                    const std::optional<std::string>& opt, bool dispatch) {
    orvane::Member& me = *game->member->me();
    if (me.premium() < quantity) {
        log().info("consumePremium: not enough", me.premium(), "for", quantity, type);
        showPayments().done();
        return false;
    }
    // The check above keeps this unsigned subtraction from wrapping: 5 from 5 leaves 0.
    me.setPremium(me.premium() - quantity);
    // Widened before the minus sign, because negating the unsigned value 5 itself would give
    // 4294967291 instead of -5.
    record("premium.spend", -static_cast<std::int64_t>(quantity), type, opt);
    if (dispatch)
        me.signalChanged.dispatch();
    log().info("consumePremium:", quantity, type, "total", me.premium());
    return true;
}

void CPremiumLedger::earnPremium(std::uint32_t quantity, const std::string& type, const std::optional<std::string>& opt,
                                 bool dispatch) {
    orvane::Member& me = *game->member->me();
    // The balance is a 32-bit count; a credit past it stops at the top rather than wrapping.
    const std::uint64_t total = static_cast<std::uint64_t>(me.premium()) + quantity;
    // A balance of 4294967290 and a credit of 10 add up to 4294967300, which fits the 64-bit sum
    // and is stored as 4294967295.
    me.setPremium(
        static_cast<std::uint32_t>(std::min<std::uint64_t>(total, std::numeric_limits<std::uint32_t>::max())));
    record("premium.earn", quantity, type, opt);
    if (dispatch)
        me.signalChanged.dispatch();
    log().info("earnPremium:", quantity, type, "total", me.premium());
}

void CPremiumLedger::record(const char* category, std::int64_t quantity, const std::string& type,
                            const std::optional<std::string>& opt) {
    game->member->addAction("/premium", {{"type", type}, {"quantity", quantity}, {"opt", optValue(opt)}});
    // Analytics may be absent; the member action above is queued either way.
    if (const auto& analytics = game->external()->analytics())
        analytics->event(category, type, {{"quantity", quantity}, {"opt", optValue(opt)}});
}

} // namespace match3
