// The store payment service of the facade's `payment` slot and the base of the store flavours: the
// catalogue, priced by the store, looked up by product id or price, limited-time packs, and the
// payment server's verification address. This base sells nothing.
#pragma once

#include "orvane/multiplatform/ExternalBaseAPI.h"
#include "orvane/multiplatform/payment/Payment.h"
#include "orvane/multiplatform/payment/PaymentItem.h"
#include "orvane/promise/Promise.h"
#include "orvane/utils/LocalData.h"
#include "runtime/signal/Signal.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {
class HttpClient;
}

namespace orvane {

class PaymentAPI : public ExternalBaseAPI {
public:
    using Item = std::shared_ptr<PaymentItem>;
    using Items = std::vector<Item>;

    static constexpr const char* PACKS_RECORD = "paymentPacks";
    // The maker's web site of the default verification and pack pages.
    static constexpr const char* SITE_SETTING = "paymentSiteUrl";
    static constexpr const char* DEFAULT_SITE = "https://www.kelvadro.com";
    static constexpr const char* PAYMENT_PATH = "/en/payment2/return/callback.php";
    static constexpr const char* PACK_PATH = "/en/payment2/pack.php";

    explicit PaymentAPI(std::shared_ptr<rt::SharedRecordStore> store = LocalData::sharedStore());
    ~PaymentAPI() override;

    // Credit a store purchase on the device at once and verify it afterwards.
    bool acceptLocalPayment = false;

    // Throws "Invalid url in PaymentAPI" for an empty url; the previous one stays.
    void setPaymentUrl(const std::string& url);
    const std::string& paymentUrl() const { return _urlPayment; }
    void setItems(const Value& json);
    const Items& items() const { return _items; }
    const std::map<std::string, Item>& iaps() const { return _iaps; }
    // Drops the store's cached data of a product, so it is asked for again.
    void forgetStoreData(const std::string& productId) { _iaps.erase(productId); }
    const Items& packs() const { return _packs; }
    const std::string& provider() const { return _provider; }
    bool hhAvailable() const { return _hh; }
    void setHH(bool hh) { _hh = hh; }

    // The same items, store-priced and sorted by quantity. Never rejects.
    Promise<Items> getItems(Items items);
    // Null when none has the id; rejects with false in a web-page flavour.
    Promise<Item> getItemByProductId(const std::string& productId, Items items);
    // The first ordinary item whose id holds "_" + price or "-" + price.
    Promise<Item> getItemByPrice(const std::string& price, Items items);
    // Keeps the packs not bought yet, inside their window and for this device type.
    void setPacks(const Value& json);
    Promise<Items> getPacks() { return getItems(_packs); }

    virtual bool isExternal() const { return false; }
    virtual Promise<bool> openExternal(const std::string& serverId = {}, const std::string& memberId = {},
                                       const std::string& credits = {});
    virtual Promise<bool> checkPurchaseAllowed(const Item& item);
    virtual Promise<Payment> purchase(const std::string& serverId, const std::string& memberId,
                                      const std::string& itemId,
                                      const std::optional<std::string>& option = std::nullopt);
    virtual void checkTransactions(const std::string& serverId, const std::string& memberId);
    // Buys a pack admitted by the pack page; rejects "payment.packAlreadyBought" when the page says no.
    Promise<bool> purchasePack(const std::string& serverId, const std::string& memberId, const std::string& packId);

    // A purchase credited with no caller waiting for it.
    rt::Signal<const Payment&> signalPaymentReceived;
    // The payment server accepted a transaction and returned its amounts.
    rt::Signal<const Payment&> signalPaymentVerified;
    // A purchase of this run, credited on the device, that the payment server refused or could not
    // be asked about: the code of the refusal, or "request.failed". It stays stored for the next check.
    rt::Signal<const Reason&> signalPaymentUnverified;

    void dispose() override;

    // The query text "?k=v&k=v" with every key and value percent-encoded.
    static std::string query(const std::vector<std::pair<std::string, std::string>>& params);

protected:
    // The product ids, for the log.
    static std::string idsOf(const Items& items);
    static void sortByQuantity(Items& items);
    // The items the store priced; the base resolves with what it was given.
    virtual Promise<Items> loadItems(Items items);
    // The device type of the facade's device service ("" without one).
    std::string deviceType() const;
    rt::HttpClient& http();
    // "paymentPacks": pack id -> true once bought through purchasePack.
    LocalData& sharedPacks();
    Log& log() const override;

    Items _items;
    std::map<std::string, Item> _iaps;
    Items _packs;
    bool _hh = false;
    std::string _provider;
    std::string _urlPayment;
    std::string _urlPack;
    std::unique_ptr<LocalData> _sharedPacks;

private:
    std::shared_ptr<rt::SharedRecordStore> packsStore_;
    std::unique_ptr<rt::HttpClient> http_;
};

} // namespace orvane
