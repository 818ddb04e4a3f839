/*
 * Connects the purchase flow to the game's shop and shows a verified credit as flying coins. The
 * rise in the balance is worked out when the credit arrives but applied when the coins land,
 * against whatever the balance is then. One landing step serves both the animated and the
 * unanimated path, and the returned promise resolves from it.
 */
#include "match3/controller/payments/CPayments.h"

#include "match3/controller/app/CMain.h"
#include "match3/view/theme/Match3Theme.h"
#include "match3/viewcontroller/shop/VCShop.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/promise/Deferred.h"
#include "runtime/tween/Animatable.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace match3 {

namespace {

orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.controller.payments.CPayments"));
    return log;
}

// The balance is a 32-bit unsigned count. Doubles are clamped to this bound before conversion,
// because converting an out-of-range double to an integer type is undefined.
constexpr double MAX_PREMIUM = static_cast<double>(std::numeric_limits<std::uint32_t>::max());

} // namespace

CPayments::CPayments(CMain* cmain) : MiniGamePayments(cmain), cmain(cmain) {}

orvane::Promise<void> CPayments::showItems(const Items& items) {
    const auto shop = std::dynamic_pointer_cast<VCShop>(cmain->vcshop);
    if (!shop)
        return orvane::Promise<void>::rejectedWith("payments: the app has no shop");
    return shop->showShop(items).then([](bool) {});
}

orvane::Promise<void> CPayments::showPurchaseCredit(const orvane::Value& data,
                                                    const std::shared_ptr<rt::DisplayObject>& from) {
    if (!data.is_object() || !data.contains("premium") || !data["premium"].is_number())
        return orvane::Promise<void>::resolvedWith();
    const auto total = static_cast<std::int64_t>(std::clamp(data["premium"].get<double>(), 0.0, MAX_PREMIUM));
    // Signed, because the server's total may be lower than the balance: a total of 500 against 620
    // gives -120, which is applied on landing like a rise.
    const std::int64_t difference = total - static_cast<std::int64_t>(cmain->member->me()->premium());
    log().info("showPurchaseCredit: total", total, "difference", difference);

    auto done = std::make_shared<orvane::Deferred<void>>();
    orvane::MiniGame* owner = cmain;
    const std::weak_ptr<void> life = lifeToken();
    // Adds the difference to the balance as it is now instead of writing the total: 100 held and a
    // total of 150 give 50, so 30 spent in flight ends at 70 + 50 = 120. When the controller or
    // member is gone the balance is left alone, but the promise still resolves so that nobody
    // waits on it forever.
    auto land = [owner, life, difference, done] {
        if (!life.expired() && owner->member && owner->member->hasMe()) {
            orvane::Member& me = *owner->member->me();
            const double now = static_cast<double>(me.premium()) + static_cast<double>(difference);
            me.setPremium(static_cast<std::uint32_t>(std::clamp(now, 0.0, MAX_PREMIUM)));
            me.signalChanged.dispatch();
        }
        done->resolve();
    };
    const auto theme = std::dynamic_pointer_cast<Match3Theme>(cmain->themeM3);
    Match3Theme::Animation flight;
    if (theme) {
        Match3Theme::Place start;
        if (from)
            start = from;
        try {
            // A fall in the balance asks for 0 coins, since a negative count would wrap to a huge
            // one in the unsigned cast. An exception here costs the animation, not the credit.
            flight = theme->flyCoinsTo(static_cast<std::uint32_t>(std::max<std::int64_t>(difference, 0)), start);
        } catch (const std::exception& error) {
            log().warn("showPurchaseCredit: no flight:", error.what());
        }
    }
    if (!flight) {
        land();
        return done->promise();
    }
    // The theme's own completion handler is moved into the new one before being replaced, and runs
    // after the balance has changed.
    flight->onComplete = [landed = std::move(flight->onComplete), land] {
        land();
        if (landed)
            landed();
    };
    return done->promise();
}

} // namespace match3
