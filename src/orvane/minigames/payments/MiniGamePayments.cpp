/*
 * Ties the member's premium currency to the store, the server's polled messages and the shop
 * dialogs. Items enter through setIAPs, which needs the member to be in place, and showPayments
 * offers them in the shop. A chosen item goes through purchaseItem to the store, after which
 * confirmPurchase polls the server until its "payment" message reaches onReceivePayment, and the
 * balance is set there. Callbacks that capture the controller test a weak life token first,
 * because signals, timers and promises can outlast it.
 */
#include "orvane/minigames/payments/MiniGamePayments.h"

#include "orvane/Err.h"
#include "orvane/communication/Http.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameErrors.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGamePolling.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/Pack.h"
#include "orvane/minigames/community/MiniGameCommunityViews.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/minigames/view/VMiniGameDialogMessage.h"
#include "orvane/minigames/view/VMiniGamePaymentDialog.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/analytics/AnalyticsAPI.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "orvane/multiplatform/network/NetworkAPI.h"
#include "orvane/multiplatform/offerwall/OfferWallAPI.h"
#include "orvane/multiplatform/payment/PaymentAPI.h"
#include "orvane/multiplatform/videos/VideosAPI.h"
#include "orvane/promise/Deferred.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/utils/JSONUtils.h"

#include <algorithm>
#include <limits>

namespace orvane {

namespace {

// The function-local static is looked up at the first call and then kept, so logging does not
// depend on the order in which globals are initialised.
Log& log() {
    static Log& instance = Log::use(LogClass("orvane.minigames.payments.MiniGamePayments"));
    return instance;
}

// An absent option becomes an explicit null, so the "opt" key is present in each claim and event
// whether or not the caller gave one.
Value optValue(const std::optional<std::string>& opt) {
    return opt ? Value(*opt) : Value(nullptr);
}

// Must name the same types the constructor registers: a type missing here would not be cleared of
// its earlier receiver.
const char* const FILTERS[] = {"payment", "packs", "iaps"};

} // namespace

// Without a polling object no handler is registered and the controller hears no server messages;
// confirmPurchase allows for that and settles at once.
MiniGamePayments::MiniGamePayments(MiniGame* game) : IMiniGamePayments(game) {
    MiniGameCommunityViews::install();
    if (!game->polling)
        return;
    // The controller made last is the only receiver of these messages.
    for (const char* name : FILTERS)
        game->polling->unregister(name);
    // The token is held weakly, so the handlers do not prolong its life, and a message that comes
    // too late is dropped before any member is touched.
    const std::weak_ptr<void> life = lifeToken();
    game->polling->registerByType("payment", true).add([this, life](const Value& message) {
        if (!life.expired())
            onReceivePayment(message);
    });
    game->polling->registerByType("packs", false).add([this, life](const Value& message) {
        if (!life.expired())
            onReceivePacks(message);
    });
    game->polling->registerByType("iaps", false).add([this, life](const Value& message) {
        if (!life.expired())
            onReceiveIAPS(message);
    });
}

void MiniGamePayments::init() {
    const auto& external = game->external();
    // The conditional yields a temporary, which the const reference keeps alive until the function
    // ends.
    const auto& payment = external ? external->payment() : nullptr;
    const Value& config = game->config;
    if (payment && config.contains("paymentUrl") && config["paymentUrl"].is_string()) {
        // Named under the REST endpoint, so the route follows the server the game talks to.
        const std::string url = config["paymentUrl"].get<std::string>();
        const bool rest = config.contains("restUrl") && config["restUrl"].is_string();
        // An empty address is passed on as it is, and so is any address when the config holds no
        // string "restUrl" to resolve it under.
        payment->setPaymentUrl(url.empty() || !rest ? url
                                                    : Http::resolveUnder(config["restUrl"].get<std::string>(), url));
    }
    if (config.contains("items") && config["items"].is_object() && config["items"].contains("prices")) {
        const Value& prices = config["items"]["prices"];
        const bool kongregate =
            config.contains("kongregate") && config["kongregate"].is_boolean() && config["kongregate"].get<bool>();
        // The key into "prices": the kongregate flag wins over the device's own type. When the
        // table has no array under that key, setIAPs is not called and the member's items stay as
        // they were.
        const std::string device = kongregate                       ? "kongregate"
                                   : external && external->device() ? external->device()->type()
                                                                    : std::string();
        if (prices.is_object() && prices.contains(device) && prices[device].is_array())
            setIAPs(prices[device]);
    }
    // Comes after the configured prices because setIAPs replaces the whole list: with simulation
    // on, only the simulated items remain.
    if (game->testing.paymentsSimulated) {
        Value simulated = Value::array();
        for (const auto& item : game->testing.paymentsSimulatedItems)
            if (item)
                simulated.push_back({{"id", item->id},
                                     {"quantity", item->quantity},
                                     {"bonus", item->bonus},
                                     {"price", item->price},
                                     {"tag", item->tag},
                                     {"special", item->special},
                                     {"uses", item->uses}});
        setIAPs(simulated);
    }
    const auto& offerwall = external ? external->offerwall() : nullptr;
    // The flag keeps a repeated init from adding a second listener, which would reload the member
    // twice for one signal. A wall that is unavailable now is left unsubscribed, and the flag
    // stays clear for a later call.
    if (offerwall && offerwall->isAvailable() && !offerwallListening_) {
        offerwallListening_ = true;
        const std::weak_ptr<void> life = lifeToken();
        offerwall->signalUpdateRequired.add([this, life] {
            if (!life.expired())
                offerwallItemsReceived().done();
        });
    }
}

void MiniGamePayments::initAfterConnect() {
    const auto& external = game->external();
    const auto& payment = external ? external->payment() : nullptr;
    if (!payment || connected_)
        return;
    // Set only once a payment service exists, so a call made before that can be repeated.
    // Afterwards a second call returns early, which keeps doubled listeners from reporting the
    // same revenue twice.
    connected_ = true;
    const std::weak_ptr<void> life = lifeToken();
    // The one place revenue is reported: purchases of this run and stored ones verified later alike.
    payment->signalPaymentVerified.add([this, life](const Payment& verified) {
        if (life.expired())
            return;
        log().info("payment verified", verified.txn, verified.amount);
        if (const auto& analytics = game->external()->analytics())
            analytics->revenue("payment", verified.eurosNETCents(), verified.trackingData());
        // The server has queued its "payment" message by now: fetch it rather than wait for a reply.
        if (game->polling)
            game->polling->get().otherwise([](const Reason&) { return Value(); }).done();
    });
    payment->signalPaymentUnverified.add([this, life](const Reason& why) {
        if (!life.expired())
            onPaymentUnverified(why);
    });
    // Nothing is credited here. The poll asks for the server's message, and its failure is dropped
    // because confirmPurchase has a second poll under way.
    payment->signalPaymentReceived.add([this, life](const Payment& received) {
        if (life.expired())
            return;
        log().info("payment received", received.txn, received.amount);
        confirmPurchase().otherwise([](const Reason&) {}).done();
    });
    // Runs after the three listeners above are added, so an outcome it signals at once is still
    // heard.
    checkTransactions();
    if (const auto& network = external->network())
        network->signalChanged.add([this, life](bool available) {
            if (!life.expired())
                onNetworkChanged(available);
        });
}

// Unlike the methods that need a member, this one tolerates its absence and does nothing. It runs
// after connecting and again whenever the network comes back.
void MiniGamePayments::checkTransactions() {
    const auto& payment = game->external()->payment();
    const auto& me = game->member ? game->member->me() : nullptr;
    if (payment && me)
        payment->checkTransactions(game->serverId(), me->memberId.value_or(""));
}

void MiniGamePayments::onPaymentUnverified(const Reason& why) {
    const std::string code = why.message();
    log().warn("a purchase is not verified yet:", code);
    if (!game->ui)
        return;
    // Paid and kept: the player learns that the coins come later, never the server's code.
    const bool unanswered = code == Err::REQUEST_FAILED;
    // The pending text is chosen for Err::REQUEST_FAILED alone; each other code gets the refused
    // one. A failure of the alert itself is turned into false, so it goes no further.
    game->ui
        ->showAlert(game->lang.t(unanswered ? "lib.payments.error.pending" : "lib.payments.error.refused"),
                    game->lang.t("lib.payments.error.title"))
        .otherwise([](const Reason&) { return false; })
        .done();
}

// Losing the network needs no action; its return gives stored purchases another attempt at
// verification.
void MiniGamePayments::onNetworkChanged(bool available) {
    if (available)
        checkTransactions();
}

// Replaces the whole list but keeps the object of an item already known by its product id. With
// items a and b held and records for b and c coming in, the result is the same b object, updated,
// and a new c, while a is dropped. Input that is not an array empties the list.
void MiniGamePayments::setIAPs(const Value& json) {
    Member& me = *game->member->me();
    const Items previous = me.iaps;
    Items next;
    if (json.is_array()) {
        for (const Value& entry : json) {
            if (!entry.is_object())
                continue;
            Item item;
            if (entry.contains("productId") && entry["productId"].is_string()) {
                const std::string productId = entry["productId"].get<std::string>();
                // Object identity matters beyond this method: packs hold pointers to these items,
                // and purchaseItem removes a bought item by comparing pointers. Two records with
                // one product id therefore share a single object, and the later record is applied
                // last.
                const auto same = std::find_if(previous.begin(), previous.end(),
                                               [&](const Item& old) { return old && old->id == productId; });
                if (same != previous.end())
                    item = *same;
            }
            if (item)
                JSONUtils::fromJSON(*item, entry);
            else
                item = PaymentItem::read(entry);
            next.push_back(item);
        }
    }
    me.iaps = std::move(next);
    // The service gets the raw records, not the parsed items, and an empty array for unusable
    // input, so it is told of an emptied list as well.
    if (const auto& payment = game->external()->payment())
        payment->setItems(json.is_array() ? json : Value::array());
}

// Tests without spending, and opens the shop on a shortage. A balance equal to the price is
// enough: 50 held for 50 returns true, 49 returns false.
bool MiniGamePayments::checkPremium(std::uint32_t quantity) {
    if (game->member->me()->premium() < quantity) {
        showPayments().done();
        return false;
    }
    return true;
}

bool MiniGamePayments::consumePremium(std::uint32_t quantity, const std::string& type,
                                      const std::optional<std::string>& opt, bool dispatch) {
    Member& me = *game->member->me();
    if (me.premium() < quantity) {
        log().info("consumePremium: not enough", me.premium(), "for", quantity, type);
        showPayments().done();
        return false;
    }
    // The check above must come first because the balance is unsigned: 30 - 50 would wrap round to
    // more than four billion.
    me.setPremium(me.premium() - quantity);
    // Widened to a signed type before the minus sign is applied; negating 50 as an unsigned 32-bit
    // number would give 4294967246 instead of -50.
    record("premium.spend", -static_cast<std::int64_t>(quantity), type, opt);
    // With dispatch false the balance changes silently, and the caller has to fire signalChanged
    // itself if listeners are to learn of it.
    if (dispatch)
        me.signalChanged.dispatch();
    log().info("consumePremium:", quantity, type, "total", me.premium());
    return true;
}

void MiniGamePayments::earnPremium(std::uint32_t quantity, const std::string& type,
                                   const std::optional<std::string>& opt, bool dispatch) {
    Member& me = *game->member->me();
    // The shown balance stops at the top of its count; the server keeps the real one.
    const std::uint64_t total = static_cast<std::uint64_t>(me.premium()) + quantity;
    // The sum is taken in 64 bits so that it can be capped instead of wrapping: 4294967290 + 10
    // gives 4294967300, shown as 4294967295.
    me.setPremium(
        static_cast<std::uint32_t>(std::min<std::uint64_t>(total, std::numeric_limits<std::uint32_t>::max())));
    // The claim carries the full quantity even when the shown balance was capped.
    record("premium.earn", quantity, type, opt);
    if (dispatch)
        me.signalChanged.dispatch();
    log().info("earnPremium:", quantity, type, "total", me.premium());
}

// Shared by spending and earning. The category goes to analytics only, so in the claim the sign of
// the quantity tells the two apart: -50 for a spend, 50 for an earning.
void MiniGamePayments::record(const char* category, std::int64_t quantity, const std::string& type,
                              const std::optional<std::string>& opt) {
    // A claim: the server applies or refuses it by its own rules.
    game->member->addAction("/premium", {{"type", type}, {"quantity", quantity}, {"opt", optValue(opt)}});
    if (const auto& analytics = game->external()->analytics())
        analytics->event(category, type, {{"quantity", quantity}, {"opt", optValue(opt)}});
}

Promise<void> MiniGamePayments::showPayments() {
    const auto& payment = game->external()->payment();
    const auto& me = game->member->me();
    // A service with its own shop takes over completely. The returned promise does not wait for
    // that shop; the confirmation polls are started separately afterwards.
    if (payment && payment->isExternal()) {
        const std::weak_ptr<void> life = lifeToken();
        payment->openExternal(game->serverId(), me->memberId.value_or(""), game->lang.t(premiumLangKey))
            .after([this, life] {
                if (!life.expired())
                    confirmPurchase().otherwise([](const Reason&) {}).done();
            })
            .done();
        return Promise<void>::resolvedWith();
    }
    // Keeps a second shop from opening over the first, as when two purchases fall short in a row.
    // The later caller's promise resolves at once and does not wait for the open dialog.
    if (open_)
        return Promise<void>::resolvedWith();
    open_ = true;
    Items items;
    // Special items are held back from the general shop but stay in the member's list, where
    // loadPacks can still match them to packs.
    for (const auto& item : me->iaps)
        if (item && !item->special)
            items.push_back(item);
    const std::weak_ptr<void> life = lifeToken();
    // Without a payment service the known items are listed as they are, though choosing one is
    // then rejected by purchaseItem.
    Promise<Items> loaded = payment ? payment->getItems(items) : Promise<Items>::resolvedWith(items);
    if (game->ui)
        game->ui->withLoadingModal(loaded, 1);
    // The second handler sees only a failed item load, which it shows and passes on; a rejection
    // from showItems goes past it to the caller. As the last step waits for the dialog's promise,
    // open_ stays true while the shop is on screen and is cleared after a failure too.
    return loaded
        .then(
            [this, life](const Items& got) -> Promise<void> {
                if (life.expired())
                    return Promise<void>::resolvedWith();
                return showItems(got);
            },
            [this, life](const Reason& reason) -> Promise<void> {
                if (!life.expired() && game->errors)
                    game->errors->handleError(reason, game->lang.t("lib.payments.error.items"));
                return Promise<void>::rejectedWith(reason);
            })
        .always([this, life] {
            if (!life.expired())
                open_ = false;
        });
}

Promise<void> MiniGamePayments::showItems(const Items& items) {
    auto ui = std::dynamic_pointer_cast<MiniGameUI>(game->ui);
    auto theme = std::dynamic_pointer_cast<MiniGameTheme>(game->theme());
    if (!ui || !theme)
        return Promise<void>::rejectedWith("payments: no theme to show the shop");
    auto dialog = theme->createPaymentDialog();
    const std::weak_ptr<void> life = lifeToken();
    // The dialog stores purchaseFn, so a strong pointer captured there would make the dialog own
    // itself and never be freed.
    const std::weak_ptr<VMiniGamePaymentDialog> weakDialog = dialog;
    VMiniGamePaymentDialog::Setup setup;
    setup.items = items;
    const auto& offerwall = game->external()->offerwall();
    // Left empty when no wall is available; the dialog takes the empty function as the sign to
    // hide its free-credits button.
    if (offerwall && offerwall->isAvailable())
        setup.offerwallFn = [this, life] {
            if (!life.expired())
                showOfferwall();
        };
    setup.purchaseFn = [this, life, weakDialog](const Item& item) -> Promise<void> {
        if (life.expired())
            return Promise<void>::rejectedWith("cancelled");
        // Only success closes the shop. A failed or cancelled purchase skips this step and leaves
        // the dialog open for another choice. The lock fails if the dialog was already destroyed
        // while the store was busy.
        return purchaseItem(item).then([this, life, weakDialog] {
            const auto shown = weakDialog.lock();
            auto shownUi = life.expired() ? nullptr : std::dynamic_pointer_cast<MiniGameUI>(game->ui);
            if (shown && shownUi)
                shownUi->hideDialog(shown, true).done();
        });
    };
    dialog->setupShop(setup);
    ui->showDialog(dialog, true).done();
    // The dialog's answer is dropped, so leaving the shop without buying resolves just as buying
    // does.
    return dialog->promise().then([](bool) {});
}

Promise<void> MiniGamePayments::purchaseItem(const Item& item, const std::optional<std::string>& option) {
    const auto& payment = game->external()->payment();
    // Rejected before the loading modal appears and before the error handler below is attached, so
    // the caller gets the code and no message is shown here.
    if (!item || !payment)
        return Promise<void>::rejectedWith("payment.itemNotLoaded");
    log().info("purchaseItem", item->id, option.value_or(""));
    if (game->ui)
        game->ui->showLoadingModal();
    const std::weak_ptr<void> life = lifeToken();
    // Ids and service are copied into the purchase step, which therefore needs nothing from the
    // controller and still runs if the controller goes away during the check.
    const std::string serverId = game->serverId();
    const std::string memberId = game->member->me()->memberId.value_or("");
    return payment->checkPurchaseAllowed(item)
        .then([payment, serverId, memberId, item, option](bool) {
            return payment->purchase(serverId, memberId, item->id, option);
        })
        .then([this, life, item](const Payment&) {
            if (life.expired())
                return;
            log().info("purchaseItem: success", item->id);
            // A unique item can be bought once, so it leaves both the member's list and the
            // service's store data; otherwise the next shop would offer it again.
            if (item->unique()) {
                auto& iaps = game->member->me()->iaps;
                std::erase(iaps, item);
                if (const auto& payment = game->external()->payment())
                    payment->forgetStoreData(item->id);
            }
            // A paid purchase is done: the confirmation polls only bring the credit sooner.
            confirmPurchase()
                .otherwise([](const Reason& reason) {
                    log().warn("purchaseItem: confirmation poll failed", reason.message());
                })
                .done();
        })
        .otherwise([this, life](const Reason& reason) -> Promise<void> {
            if (!life.expired() && game->errors) {
                const std::string code = reason.message();
                // A store or server code without words of the language reaches the log, not the screen.
                const bool worded = game->lang.has("error." + code) || game->lang.has("lib.error." + code);
                if (!worded)
                    log().warn("purchaseItem: failed", code);
                // A code such as "abc" is shown as it is only if the language has "error.abc" or
                // "lib.error.abc"; otherwise the player sees the general unknown error.
                const Reason shown = worded ? reason : Reason(Err(Err::UNKNOWN_ERROR));
                // An item that is not loaded earns a warning, a cancelled purchase shows nothing,
                // and any other failure is shown as an error.
                if (code == "payment.itemNotLoaded")
                    game->errors->handleWarning(shown);
                else if (code != "cancelled" && !reason.isCancellation())
                    game->errors->handleError(shown, game->lang.t("lib.error.payment.failed"));
            }
            // Passes on the original reason, not the one shown, so callers can still tell the
            // codes apart and purchasePack keeps its pack.
            return Promise<void>::rejectedWith(reason);
        })
        .always([this, life] {
            // Reached on success and failure alike; without it a failed purchase would leave the
            // game behind the loading modal.
            if (!life.expired() && game->ui)
                game->ui->hideLoadingModal();
        });
}

Promise<void> MiniGamePayments::confirmPurchase() {
    if (!game->polling)
        return Promise<void>::resolvedWith();
    const std::weak_ptr<void> life = lifeToken();
    // The second poll catches a message the first came too early for. With the delay at 3000, a
    // message queued one second after the purchase is missed at once and fetched at three seconds.
    // Its failure is swallowed, and the returned promise does not wait for it.
    Promise<bool>::delay(true, confirmDelayMs)
        .then([this, life](bool) {
            if (!life.expired())
                game->polling->get().otherwise([](const Reason&) { return Value(); }).done();
        })
        .done();
    return game->polling->get().then([](const Value&) {});
}

void MiniGamePayments::onReceivePayment(const Value& message) {
    log().info("onReceivePayment", message.dump());
    // Only a real boolean true counts as offline; a missing field or another type is treated as a
    // live message.
    const bool offline =
        message.contains("isOffline") && message["isOffline"].is_boolean() && message["isOffline"].get<bool>();
    // Copied because it is used after the dialog has left, when the message reference may no
    // longer be valid.
    const Value data = message.contains("data") ? message["data"] : Value::object();
    const std::weak_ptr<void> life = lifeToken();
    showPurchaseComplete()
        .then([this, life, offline, data](const std::shared_ptr<rt::DisplayObject>& button) -> Promise<void> {
            // The login reply already carried the balance.
            if (life.expired() || offline)
                return Promise<void>::resolvedWith();
            return showPurchaseCredit(data, button);
        })
        .otherwise([](const Reason& reason) { log().warn("onReceivePayment:", reason.message()); })
        .done();
}

Promise<std::shared_ptr<rt::DisplayObject>> MiniGamePayments::showPurchaseComplete() {
    using Answer = std::shared_ptr<rt::DisplayObject>;
    auto ui = std::dynamic_pointer_cast<MiniGameUI>(game->ui);
    auto theme = std::dynamic_pointer_cast<MiniGameTheme>(game->theme());
    // Resolves with no button instead of rejecting, so the balance is still updated when there is
    // no dialog to show.
    if (!ui || !theme)
        return Promise<Answer>::resolvedWith(Answer());
    auto dialog = theme->createPaymentCompleteDialog();
    Answer button;
    // If the first child is missing or is not a Button, no click handler is set and the credit
    // step receives a null button.
    if (dialog->buttons && dialog->buttons->numChildren() > 0) {
        auto first = std::dynamic_pointer_cast<Button>(dialog->buttons->getChildAt(0));
        button = first;
        // The handler is stored on a child of the dialog, so a strong pointer here would keep the
        // dialog alive through its own button.
        const std::weak_ptr<VMiniGameDialog> weakDialog = dialog;
        const std::weak_ptr<void> life = lifeToken();
        if (first)
            first->click = [this, life, weakDialog] {
                auto shown = weakDialog.lock();
                auto shownUi = life.expired() ? nullptr : std::dynamic_pointer_cast<MiniGameUI>(game->ui);
                if (shown && shownUi)
                    shownUi->hideDialog(shown).done();
            };
    }
    theme->dialogAutoSize(*dialog);
    ui->showDialog(dialog, true).done();
    // The captured pointer keeps the button alive after its dialog is gone, for an override of
    // showPurchaseCredit that wants it.
    return dialog->promise().then([button](bool) { return button; });
}

Promise<void> MiniGamePayments::showPurchaseCredit(const Value& data, const std::shared_ptr<rt::DisplayObject>&) {
    // A message without a numeric "premium" leaves the balance alone and signals nothing.
    if (!data.is_object() || !data.contains("premium") || !data["premium"].is_number())
        return Promise<void>::resolvedWith();
    Member& me = *game->member->me();
    const double total = data["premium"].get<double>();
    // The total replaces the balance, so the same message received twice does no harm: 100 becomes
    // 600 and stays 600. It is clamped before the cast because converting an out-of-range double
    // to an unsigned integer is undefined; -5 becomes 0.
    me.setPremium(static_cast<std::uint32_t>(
        std::clamp(total, 0.0, static_cast<double>(std::numeric_limits<std::uint32_t>::max()))));
    me.signalChanged.dispatch();
    log().info("showPurchaseCredit: total", me.premium());
    return Promise<void>::resolvedWith();
}

Promise<std::vector<std::shared_ptr<Pack>>> MiniGamePayments::loadPacks() {
    using Packs = std::vector<std::shared_ptr<Pack>>;
    Member& me = *game->member->me();
    const auto& payment = game->external()->payment();
    if (me.packs.empty() || !payment)
        return Promise<Packs>::resolvedWith(me.packs);
    std::vector<Promise<bool>> lookups;
    for (const auto& pack : me.packs) {
        // Packs that already have their item are skipped, so a repeated call looks up only the
        // ones still unresolved.
        if (!pack || pack->item)
            continue;
        // The product id decides when there is one; the price is only the fallback for packs
        // without it.
        auto found = pack->productId.empty() ? payment->getItemByPrice(pack->price, me.iaps)
                                             : payment->getItemByProductId(pack->productId, me.iaps);
        lookups.push_back(found.then([pack](const Item& item) {
            pack->item = item;
            return true;
        }));
    }
    const std::weak_ptr<void> life = lifeToken();
    // Returns the member's packs as they are when the lookups end. A "packs" message may have
    // replaced them meanwhile, so some can still lack an item, and purchasePack rejects those.
    return Promise<bool>::all(lookups).then(
        [this, life](const std::vector<bool>&) { return life.expired() ? Packs() : game->member->me()->packs; });
}

Promise<void> MiniGamePayments::purchasePack(const std::shared_ptr<Pack>& pack) {
    if (!pack || !pack->item)
        return Promise<void>::rejectedWith("payment.itemNotLoaded");
    const std::weak_ptr<void> life = lifeToken();
    return purchaseItem(pack->item, pack->name).then([this, life, pack] {
        if (life.expired())
            return;
        // Reached only after a successful purchase. The pack is removed before the signal, so
        // listeners that read the list no longer find it.
        std::erase(game->member->me()->packs, pack);
        pack->signalPurchased.dispatch();
    });
}

void MiniGamePayments::onReceivePacks(const Value& message) {
    log().info("onReceivePacks", message.dump());
    Member& me = *game->member->me();
    // The list is rebuilt from new objects, so items found for earlier packs are not carried over
    // and loadPacks has to run again. A message without a data array leaves the list empty.
    me.packs.clear();
    if (message.contains("data") && message["data"].is_array())
        for (const Value& record : message["data"])
            if (record.is_object()) {
                auto pack = std::make_shared<Pack>();
                JSONUtils::fromJSON(*pack, record);
                me.packs.push_back(pack);
            }
    // An offline message updates the list silently; a live one signals even when the list has
    // become empty.
    if (!(message.contains("isOffline") && message["isOffline"].is_boolean() && message["isOffline"].get<bool>()))
        me.signalPacksChanged.dispatch();
}

void MiniGamePayments::onReceiveIAPS(const Value& message) {
    log().info("onReceiveIAPS", message.dump());
    // A message without "data" clears the items, since an empty array replaces the list.
    setIAPs(message.contains("data") ? message["data"] : Value::array());
    if (!(message.contains("isOffline") && message["isOffline"].is_boolean() && message["isOffline"].get<bool>()))
        game->member->me()->signalIAPsChanged.dispatch();
}

void MiniGamePayments::showOfferwall() {
    const auto& offerwall = game->external()->offerwall();
    // Tested again because the wall may have become unavailable since the shop's button was set
    // up.
    if (!offerwall || !offerwall->isAvailable())
        return;
    if (const auto& analytics = game->external()->analytics())
        analytics->event("offerwall", "show");
    offerwall->open(game->serverId(), game->member->me()->memberId.value_or(""));
}

Promise<void> MiniGamePayments::offerwallItemsReceived() {
    if (const auto& analytics = game->external()->analytics())
        analytics->event("offerwall", "credited");
    // The credited amount is not known here, so the whole member is reloaded instead of adding to
    // the balance.
    return game->member->reload().then([](const Value&) {});
}

Promise<bool> MiniGamePayments::getVideo(const std::string& placement) {
    const auto& videos = game->external()->videos();
    // No video provider: nothing to offer.
    if (!videos || !videos->hasProviders())
        return Promise<bool>::resolvedWith(false);
    // A preloaded video is answered at once, without asking the service to find one.
    if (videos->isPreloaded(placement))
        return Promise<bool>::resolvedWith(true);
    return videos->getVideos(game->serverId(), game->member->me()->memberId.value_or(""), placement);
}

Promise<bool> MiniGamePayments::showVideo(const std::string& placement) {
    log().info("showVideo", placement);
    const std::weak_ptr<void> life = lifeToken();
    Promise<bool> available = getVideo(placement);
    if (game->ui)
        game->ui->withLoadingModal(available, 0.5);
    return available.then([this, life, placement](bool has) -> Promise<bool> {
        if (life.expired() || !has)
            return Promise<bool>::resolvedWith(false);
        // A true answer comes only from a service that getVideo has found, so the pointer is not
        // tested a second time.
        return game->external()->videos()->showVideo(placement);
    });
}

void MiniGamePayments::dispose() {
    // The filters stay: a later controller may own them now, and ours are cut off by the life token.
    IMiniGamePayments::dispose();
}

} // namespace orvane
