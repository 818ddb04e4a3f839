/*
 * Turns a signed store purchase into premium balance for one member. The constructor builds the
 * product catalogue once; verify then checks the signature, the record's fields and the catalogue
 * before it opens a transaction that records the order, raises the balance and queues a message
 * with the new total. A failed check ends the request with an error code, so the order of the
 * checks decides which code a client sees when several things are wrong.
 */
#include "devserver/Payments.h"

#include "devserver/ApiError.h"
#include "devserver/Clock.h"
#include "devserver/JsonInput.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

// Takes the text between the first underscore and the second, or the end, and drops its last three
// characters without looking at them. For "gold_4.99usd" start is 4 and end is 12, so the four
// characters from 5 on give 4.99. An id without an underscore gives 0.
double priceFromId(const std::string& id) {
    const std::size_t start = id.find('_');
    if (start == std::string::npos)
        return 0;
    std::size_t end = id.find('_', start + 1);
    if (end == std::string::npos)
        end = id.size();
    if (end - start - 1 <= 3)
        return 0;
    const std::string digits = id.substr(start + 1, end - start - 1 - 3);
    char* stop = nullptr;
    const double value = std::strtod(digits.c_str(), &stop);
    // Text left over after the number, as in "4x", makes the whole price 0.
    return stop && *stop == '\0' ? value : 0;
}

// The store lists sit under items.prices, one list per store type (or per currency below it).
void collect(const Json& node, std::map<std::string, Payments::Item>& out) {
    if (node.is_array()) {
        for (const Json& item : node) {
            if (!item.is_object() || !item.contains("id") || !item["id"].is_string())
                continue;
            Payments::Item entry;
            // A missing quantity or bonus counts as 0; a string there throws a Json exception,
            // which the constructor turns into its runtime_error.
            entry.quantity = item.value("quantity", std::int64_t(0));
            entry.bonus = item.value("bonus", std::int64_t(0));
            const std::string id = item["id"].get<std::string>();
            entry.priceUsd = priceFromId(id);
            // An id found in several lists keeps the entry read last.
            out[id] = entry;
        }
    } else if (node.is_object()) {
        for (const auto& [key, child] : node.items())
            collect(child, out);
    }
}

Json refusal(const char* code) {
    return {{"error", code}};
}

} // namespace

std::int64_t Payments::memberOfKey(const std::string& key, const std::string& serverId) {
    // The size test demands at least one character after the dash, so digits[0] below exists. With
    // serverId "eu1", the key "eu1-42" gives 42 and "eu1-" gives 0.
    if (key.size() <= serverId.size() + 1 || key.compare(0, serverId.size(), serverId) != 0 ||
        key[serverId.size()] != '-')
        return 0;
    const std::string digits = key.substr(serverId.size() + 1);
    // Eighteen digits fit in 64 bits, so stoll cannot overflow; refusing a leading zero also
    // leaves 0 free to mean no member.
    if (digits.size() > 18 || digits[0] == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return std::stoll(digits);
}

// db and settings are kept by reference and must outlive this object.
Payments::Payments(Database& db, const Settings& settings, const std::filesystem::path& contentDir)
    : db_(db), settings_(settings), store_(settings.storePublicKeyPem) {
    const std::filesystem::path file = contentDir / "config" / "config.json";
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return;
    std::ostringstream text;
    text << in.rdbuf();
    try {
        const Json config = Json::parse(text.str());
        if (config.contains("items") && config["items"].is_object() && config["items"].contains("prices"))
            collect(config["items"]["prices"], catalogue_);
    } catch (const Json::exception& e) {
        throw std::runtime_error("payments: " + file.string() + ": " + e.what());
    }
}

Json Payments::verify(const FormFields& query, const FormFields& body) {
    const std::string key = body.text("key");
    const std::string productId = body.text("productId");
    const std::string signedData = body.text("signedData");
    const std::string signature = body.text("signature");
    if (!store_.configured())
        return refusal("not_configured");
    // Only signed purchase records can be checked here; the other forms are refused.
    if (key.empty() || productId.empty() || signedData.empty() || signature.empty())
        return refusal("invalid_request");
    // The signature is checked against the text as posted, before parsing: a record written out
    // again from JSON could differ in spacing and no longer match.
    if (!store_.verify(signedData, signature))
        return refusal("invalid_signature");

    Json record;
    try {
        record = JsonInput::parse(signedData, "signedData");
    } catch (const ApiError&) {
        return refusal("invalid_request");
    }
    // Gives an empty string for a missing field, a value that is not a string, or a record that is
    // not an object, so the checks below need no separate case for these.
    const auto textOf = [&](const char* name) {
        return record.is_object() && record.contains(name) && record[name].is_string() ? record[name].get<std::string>()
                                                                                       : std::string();
    };
    const std::string orderId = textOf("orderId");
    if (orderId.empty())
        return refusal("invalid_request");
    if (textOf("appId") != settings_.applicationId)
        return refusal("invalid_application");
    if (textOf("productId") != productId)
        return refusal("invalid_product");
    const auto item = catalogue_.find(productId);
    if (item == catalogue_.end())
        return refusal("unknown_product");

    const std::int64_t memberId = memberOfKey(key, settings_.serverId);
    if (memberId == 0)
        return refusal("invalid_key");
    // The store signed the buyer into the record: the order is credited to that member or to nobody.
    if (textOf("accountId") != std::to_string(memberId))
        return refusal("invalid_account");

    const std::int64_t amount = item->second.quantity + item->second.bonus;
    const double eurosTTC = item->second.priceUsd;
    const std::string provider = query.text("provider");
    const std::string option = query.text("option");
    const std::int64_t now = Clock::nowMs();
    // The order's row and the credit belong in one transaction: a crash between them would
    // otherwise leave an order marked as used but not credited.
    return db_.transaction([&]() -> Json {
        Members members(db_);
        if (!members.exists(memberId))
            return refusal("unknown_member");
        auto seen = db_.prepare("SELECT 1 FROM payments WHERE order_id = ?");
        seen.bind(1, orderId);
        if (seen.step())
            return refusal("already_validated");
        db_.prepare("INSERT INTO payments (order_id, member_id, product_id, amount, euros_ttc, provider, option, "
                    "created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
            .bind(1, orderId)
            .bind(2, memberId)
            .bind(3, productId)
            .bind(4, amount)
            .bind(5, eurosTTC)
            .bindOptional(6, provider.empty() ? std::optional<std::string>() : provider)
            .bindOptional(7, option.empty() ? std::optional<std::string>() : option)
            .bind(8, now)
            .run();
        std::int64_t total = 0;
        if (__builtin_add_overflow(members.premium(memberId), amount, &total))
            return refusal("invalid_request");
        members.setPremium(memberId, total);
        members.markPayer(memberId);
        Messages(db_).queue(memberId, "payment", {{"premium", total}});
        Json reply = {{"memberId", std::to_string(memberId)},
                      {"serverId", settings_.serverId},
                      {"date", now},
                      {"amount", amount},
                      {"eurosNET", eurosTTC * 0.5},
                      {"eurosTTC", eurosTTC},
                      {"type", provider},
                      {"txn", orderId}};
        // An empty option leaves "pack" out, while an empty provider still appears as an empty
        // "type".
        if (!option.empty())
            reply["pack"] = option;
        return reply;
    });
}

} // namespace devserver
