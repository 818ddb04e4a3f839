// The member's premium currency and its purchase through the store. The balance is the server's:
// spending and earning change the shown balance at once and go to the server as "/premium" claims,
// and a purchase credits nothing on the device; the server's "payment" message brings the new
// total, shown after the purchase-complete dialog.
#pragma once

#include "orvane/minigames/seams/IMiniGamePayments.h"
#include "orvane/promise/Promise.h"
#include "orvane/utils/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {
class DisplayObject;
}

namespace orvane {

class Pack;
class PaymentItem;
class VMiniGameDialog;

class MiniGamePayments : public IMiniGamePayments {
public:
    using Item = std::shared_ptr<PaymentItem>;
    using Items = std::vector<Item>;

    explicit MiniGamePayments(MiniGame* game);

    std::string premiumLangKey = "general.premium";
    // Milliseconds between the first confirmation poll and the second.
    double confirmDelayMs = 3000;

    void init() override;
    void initAfterConnect() override;
    void setIAPs(const Value& json);

    bool checkPremium(std::uint32_t quantity);
    bool consumePremium(std::uint32_t quantity, const std::string& type,
                        const std::optional<std::string>& opt = std::nullopt, bool dispatch = true) override;
    void earnPremium(std::uint32_t quantity, const std::string& type,
                     const std::optional<std::string>& opt = std::nullopt, bool dispatch = true) override;

    Promise<void> showPayments() override;
    bool isOpen() const { return open_; }
    // Settles once the store purchase is accepted; rejects with the failure's code.
    Promise<void> purchaseItem(const Item& item, const std::optional<std::string>& option = std::nullopt);
    Promise<void> purchasePack(const std::shared_ptr<Pack>& pack);
    Promise<std::vector<std::shared_ptr<Pack>>> loadPacks();
    void onReceivePacks(const Value& message);
    void onReceiveIAPS(const Value& message);

    void showOfferwall();
    Promise<bool> getVideo(const std::string& placement);
    Promise<bool> showVideo(const std::string& placement);

    void dispose() override;

protected:
    // The shop: the theme's currency shop dialog; settles when it has left the screen.
    virtual Promise<void> showItems(const Items& items);
    // Sets the balance to the server's total.
    virtual Promise<void> showPurchaseCredit(const Value& data, const std::shared_ptr<rt::DisplayObject>& from);
    // One poll of the server's messages now and one later; settles with the first, which may fail.
    Promise<void> confirmPurchase();
    void onReceivePayment(const Value& message);
    // The purchase-complete dialog; settles with its button when it has left.
    Promise<std::shared_ptr<rt::DisplayObject>> showPurchaseComplete();
    void onNetworkChanged(bool available);
    // A purchase paid now whose verification is refused or unanswered: the alert that its coins
    // come once the server has accepted it.
    void onPaymentUnverified(const Reason& why);
    Promise<void> offerwallItemsReceived();

private:
    void record(const char* category, std::int64_t quantity, const std::string& type,
                const std::optional<std::string>& opt);
    void checkTransactions();

    bool open_ = false;
    bool connected_ = false;
    bool offerwallListening_ = false;
};

} // namespace orvane
