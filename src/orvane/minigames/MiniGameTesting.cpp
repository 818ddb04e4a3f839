/*
 * Fills a new testing record with six simulated purchase items and reports which switches have
 * moved from their defaults. getUnsafeValues builds a second, untouched record and compares the
 * two through differs, one name of RELEASE_ATTRIBUTES at a time. The item lists are compared by
 * content, because every record builds items of its own. The forced texture definition is static
 * and so the same in both records, which is why it is tested for presence and not compared.
 */
#include "orvane/minigames/MiniGameTesting.h"

#include "orvane/multiplatform/payment/PaymentItem.h"

#include <string_view>
#include <utility>

namespace orvane {

namespace {

std::shared_ptr<PaymentItem> simulatedItem(std::string id, std::uint32_t quantity, std::uint32_t bonus,
                                           std::string price) {
    auto item = std::make_shared<PaymentItem>();
    item->id = std::move(id);
    item->quantity = quantity;
    item->bonus = bonus;
    item->price = std::move(price);
    return item;
}

// Equal when both lists have the same length and the items match field by field at the same index.
// Comparing the pointers would not do, since two fresh records hold separate items with the same
// contents.
bool sameItems(const std::vector<std::shared_ptr<PaymentItem>>& a, const std::vector<std::shared_ptr<PaymentItem>>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Two nulls in the same place count as equal; a null against an item does not. Handling
        // this here keeps the field comparison below from dereferencing a null.
        if (!a[i] || !b[i]) {
            if (a[i] != b[i])
                return false;
            continue;
        }
        if (a[i]->id != b[i]->id || a[i]->quantity != b[i]->quantity || a[i]->bonus != b[i]->bonus ||
            a[i]->price != b[i]->price)
            return false;
    }
    return true;
}

// Whether a switch, named as in the release list, differs between two records; unknown names never do.
bool differs(std::string_view name, const MiniGameTesting& t, const MiniGameTesting& fresh) {
    if (name == "serverSelected")
        return t.serverSelected != fresh.serverSelected;
    if (name == "loginC")
        return t.loginC != fresh.loginC;
    if (name == "memberLanguage")
        return t.memberLanguage != fresh.memberLanguage;
    if (name == "adsTesting")
        return t.adsTesting != fresh.adsTesting;
    if (name == "adsShowOnStart")
        return t.adsShowOnStart != fresh.adsShowOnStart;
    if (name == "adsOverrideConfig")
        return t.adsOverrideConfig != fresh.adsOverrideConfig;
    if (name == "adsIsPayer")
        return t.adsIsPayer != fresh.adsIsPayer;
    if (name == "adsCountry")
        return t.adsCountry != fresh.adsCountry;
    if (name == "adsRegistrationTime")
        return t.adsRegistrationTime != fresh.adsRegistrationTime;
    if (name == "adsConfig")
        return t.adsConfig != fresh.adsConfig;
    if (name == "pushTesting")
        return t.pushTesting != fresh.pushTesting;
    if (name == "pushDelay")
        return t.pushDelay != fresh.pushDelay;
    if (name == "deeplink")
        return t.deeplink != fresh.deeplink;
    if (name == "paymentsSimulated")
        return t.paymentsSimulated != fresh.paymentsSimulated;
    if (name == "paymentsSimulatedItems")
        return !sameItems(t.paymentsSimulatedItems, fresh.paymentsSimulatedItems);
    // A name added to RELEASE_ATTRIBUTES without a branch above ends here and is left out of the
    // report.
    return false;
}

} // namespace

MiniGameTesting::MiniGameTesting()
    : paymentsSimulatedItems{simulatedItem("mapple_0.99usd", 10, 0, "$0.99"),
                             simulatedItem("mapple_4.99usd", 50, 5, "$4.99"),
                             simulatedItem("mapple_9.99usd", 100, 20, "9.99€"),
                             simulatedItem("mapple_19.99usd", 200, 50, "19.99EUR"),
                             simulatedItem("mapple_49.99usd", 500, 150, "£49.99"),
                             simulatedItem("mapple_99.99usd", 1000, 500, "$99.99")} {}

std::vector<std::string> MiniGameTesting::getUnsafeValues() const {
    std::vector<std::string> unsafe;
    if (assetsDefinition_)
        unsafe.emplace_back("assetsDefinition");
    // Built on each call, so the defaults are the member initialisers and the constructor's items,
    // with no second list of them to keep in step.
    const MiniGameTesting fresh;
    for (const std::string& name : RELEASE_ATTRIBUTES) {
        if (differs(name, *this, fresh))
            unsafe.push_back(name);
    }
    return unsafe;
}

} // namespace orvane
