// Store billing on the desktop: sells from a local catalogue, asks the buyer to confirm each purchase
// (through the app's purchase sheet, or by a setting for runs nobody watches), signs each purchase
// record (order id, product id, purchase time, token, package name, the buyer's account) with a test
// private key and checks it with the public key given at set-up, as the store's extension does. Owned
// products stay owned until consumed, so buying one again answers "already owned" (code "7"). The
// messages of its failures are dotted codes ("payment.alreadyOwned"), which an app can put in words.
#pragma once

#include "runtime/native/StoreBilling.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace rt {

class DesktopStoreBilling : public StoreBilling {
public:
    static constexpr const char* CODE_ALREADY_OWNED = "7";
    static constexpr const char* CODE_CANCELLED = "-1005";
    static constexpr const char* CODE_UNAVAILABLE = "4";
    static constexpr const char* CODE_NOT_OWNED = "8";
    static constexpr const char* CODE_VERIFICATION = "-1003";
    static constexpr const char* CODE_SETUP = "3";

    // How a purchase is confirmed: by the purchase sheet (every purchase goes through while the app
    // has none), or by the setting alone, yes or no.
    enum class Confirm { Ask, Accept, Cancel };
    // Shows the sheet for the product; the answer (true: buy) may come later, at most once.
    using Sheet = std::function<void(const Product& product, std::function<void(bool)> answer)>;

    struct Options {
        std::vector<Product> catalogue;
        std::string privateKeyPem;
        std::string packageName = "orvane.pwk";
        // The account of purchases made without one.
        std::string accountId;
        Confirm confirm = Confirm::Ask;
    };

    // Settings: "billingCatalogue" (a JSON list of {id, price, currency, localizedPrice}),
    // "billingPrivateKey" (a PEM file), "billingPackage", "billingAccount", "billingConfirm"
    // ("ask", "accept" or "cancel"). Throws std::runtime_error naming the setting that cannot be read.
    static Options fromSettings();

    explicit DesktopStoreBilling(Options options);
    ~DesktopStoreBilling() override;

    bool isSupported() override { return true; }
    bool setup(const std::string& publicKey) override;
    void queryProducts(const std::vector<std::string>& productIds) override;
    void purchase(const std::string& productId, int quantity, const std::string& accountId) override;
    void finishPurchase(const Purchase& purchase) override;
    void queryPurchases() override;
    void consume(const std::string& productId) override;

    // The app's purchase sheet; none takes every purchase as confirmed.
    void setSheet(Sheet sheet) { sheet_ = std::move(sheet); }
    bool hasSheet() const { return static_cast<bool>(sheet_); }

    const std::set<std::string>& owned() const { return ownedIds_; }
    std::size_t finishedCount() const { return finished_; }

    // The public key of a PEM private key as base64 DER, the form the store hands to apps.
    static std::string publicKeyOf(const std::string& privateKeyPem);

protected:
    // Runs the step after the current loop event, while this object lives.
    void later(std::function<void()> step);
    Purchase makePurchase(const std::string& productId, const std::string& accountId);
    const Product* product(const std::string& productId) const;

private:
    // The purchase once the buyer has said yes, as a loop event.
    void deliver(const std::string& productId, const std::string& accountId);

    struct Keys;

    Options options_;
    std::unique_ptr<Keys> keys_;
    bool setUp_ = false;
    std::map<std::string, Purchase> ownedPurchases_;
    std::set<std::string> ownedIds_;
    std::size_t finished_ = 0;
    Sheet sheet_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace rt
