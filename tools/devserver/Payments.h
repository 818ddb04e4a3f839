// Verification of store purchases posted to "/rest/action/payment". The purchase record (`signedData`,
// JSON text with "orderId", "appId", "productId", "purchaseTime" and "accountId", the buyer's member id)
// must carry a valid `signature` from the store's key, name this application, the posted product and the
// member the posted `key` names; an order is credited once, to its buyer. The amount comes from the
// server's own catalogue (the "items" of the served configuration).
#pragma once

#include "devserver/Database.h"
#include "devserver/FormFields.h"
#include "devserver/Members.h"
#include "devserver/Messages.h"
#include "devserver/Settings.h"
#include "devserver/SignatureVerifier.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace devserver {

class Payments {
public:
    struct Item {
        std::int64_t quantity = 0;
        std::int64_t bonus = 0;
        double priceUsd = 0; // read from the product id: name "_" price "usd"
    };

    // Reads the catalogue from config/config.json under the content folder; a missing file gives an empty
    // one, a broken file throws std::runtime_error.
    Payments(Database& db, const Settings& settings, const std::filesystem::path& contentDir);

    // The reply is plain JSON: the credited payment, or {"error": code}.
    nlohmann::ordered_json verify(const FormFields& query, const FormFields& body);

    const std::map<std::string, Item>& catalogue() const { return catalogue_; }

    // The member id of a key serverId + "-" + decimal digits (no sign, blank or leading zero); 0 for any other.
    static std::int64_t memberOfKey(const std::string& key, const std::string& serverId);

private:
    Database& db_;
    const Settings& settings_;
    SignatureVerifier store_;
    std::map<std::string, Item> catalogue_;
};

} // namespace devserver
