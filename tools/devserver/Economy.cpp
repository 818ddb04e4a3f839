#include "devserver/Economy.h"

#include "devserver/ApiError.h"
#include "devserver/Clock.h"
#include "devserver/Secrets.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

enum RunState : int { Started = 0, Won = 1, Ended = 2, Paid = 3 };

[[noreturn]] void invalid(const char* field) {
    throw ApiError("request.invalidData", {{"field", field}});
}

std::string textField(const Json& action, const char* key) {
    const auto it = action.find(key);
    if (it == action.end() || it->is_null())
        return {};
    if (!it->is_string())
        invalid(key);
    return it->get<std::string>();
}

std::optional<std::int64_t> integerField(const Json& action, const char* key) {
    const auto it = action.find(key);
    if (it == action.end() || it->is_null())
        return std::nullopt;
    if (it->is_number_integer())
        return it->get<std::int64_t>();
    if (it->is_number_float()) {
        const double d = it->get<double>();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15)
            return static_cast<std::int64_t>(d);
    }
    invalid(key);
}

// "booster.killOne.3" is the spend on a pack of 3 "killOne".
bool boosterSpend(const std::string& type, std::string& booster, std::int64_t& packSize) {
    if (type.rfind("booster.", 0) != 0)
        return false;
    const std::size_t dot = type.rfind('.');
    if (dot <= 8 || dot + 1 >= type.size())
        return false;
    booster = type.substr(8, dot - 8);
    const std::string n = type.substr(dot + 1);
    if (!std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; }) || n.size() > 6)
        return false;
    packSize = std::stoll(n);
    return true;
}

} // namespace

struct Economy::Save {
    std::vector<PricedSpend> pricedSpends;
};

std::string Economy::levelId(const std::string& trackingId) {
    const std::size_t mark = trackingId.rfind(" #");
    return mark == std::string::npos ? trackingId : trackingId.substr(mark + 2);
}

void Economy::apply(std::int64_t memberId, const Json& actions) {
    Save save;
    for (const Json& action : actions) {
        if (!action.is_object())
            invalid("actions");
        const auto name = action.find("_a");
        const auto date = action.find("_d");
        if (name == action.end() || !name->is_string() || name->get_ref<const std::string&>().empty() ||
            date == action.end() || !date->is_number())
            invalid("actions");
        if (store(memberId, action))
            effect(memberId, action, save);
    }
}

bool Economy::store(std::int64_t memberId, const Json& action) {
    // The same record sent again keeps every field but its age; sorted keys make one text of it.
    nlohmann::json identity = action;
    identity.erase("_t");
    auto st = db_.prepare("INSERT OR IGNORE INTO actions (member_id, fingerprint, name, date, body, stored_at) "
                          "VALUES (?, ?, ?, ?, ?, ?)");
    st.bind(1, memberId);
    st.bind(2, Secrets::sha256Hex(identity.dump()));
    st.bind(3, action["_a"].get_ref<const std::string&>());
    st.bind(4, action["_d"].get<double>());
    st.bind(5, action.dump());
    st.bind(6, Clock::nowMs());
    st.run();
    return db_.changes() > 0;
}

void Economy::effect(std::int64_t memberId, const Json& action, Save& save) {
    const std::string& name = action["_a"].get_ref<const std::string&>();
    if (name == "/premium") {
        premium(memberId, action, save);
    } else if (name == "booster/add") {
        boosterAdd(memberId, action, save);
    } else if (name == "booster/use") {
        const std::string type = textField(action, "type");
        if (!type.empty())
            members_.setBoosters(memberId, type, std::max<std::int64_t>(0, members_.boosters(memberId, type) - 1));
    } else if (name == "level/start") {
        db_.prepare("INSERT INTO level_runs (member_id, level, state) VALUES (?, ?, ?)")
            .bind(1, memberId)
            .bind(2, textField(action, "level"))
            .bind(3, std::int64_t(Started))
            .run();
    } else if (name == "level/success") {
        levelEnd(memberId, textField(action, "level"), Won);
    } else if (name == "level/failure" || name == "level/quit") {
        levelEnd(memberId, textField(action, "level"), Ended);
    }
}

void Economy::levelEnd(std::int64_t memberId, const std::string& level, int state) {
    db_.prepare("UPDATE level_runs SET state = ? WHERE id = (SELECT id FROM level_runs WHERE member_id = ? AND "
                "level = ? AND state = ? ORDER BY id DESC LIMIT 1)")
        .bind(1, std::int64_t(state))
        .bind(2, memberId)
        .bind(3, level)
        .bind(4, std::int64_t(Started))
        .run();
}

void Economy::premium(std::int64_t memberId, const Json& action, Save& save) {
    const std::optional<std::int64_t> quantity = integerField(action, "quantity");
    if (!quantity)
        invalid("quantity");
    const std::string type = textField(action, "type");
    const std::int64_t balance = members_.premium(memberId);
    if (*quantity < 0) {
        const std::int64_t spend = -*quantity;
        if (balance < spend)
            throw ApiError("premium.notEnough", {{"premium", balance}, {"quantity", *quantity}});
        members_.setPremium(memberId, balance - spend);
        std::string booster;
        std::int64_t packSize = 0;
        if (boosterSpend(type, booster, packSize) && settings_.boosterPrice(booster, packSize) == spend)
            save.pricedSpends.push_back({booster, packSize});
        return;
    }
    if (*quantity == 0)
        return;
    if (type != "level")
        throw ApiError("premium.refused", {{"type", type}});
    // Level coins: once per won run of that level, no more than its cap.
    const std::string level = textField(action, "opt");
    auto run = db_.prepare("SELECT id FROM level_runs WHERE member_id = ? AND level = ? AND state = ? ORDER BY id "
                           "LIMIT 1");
    run.bind(1, memberId).bind(2, level).bind(3, std::int64_t(Won));
    if (!run.step())
        return;
    const std::int64_t runId = run.integer(0);
    const std::int64_t credit = std::min(*quantity, settings_.coinCap(levelId(level)));
    members_.setPremium(memberId, balance + credit);
    db_.prepare("UPDATE level_runs SET state = ? WHERE id = ?").bind(1, std::int64_t(Paid)).bind(2, runId).run();
}

void Economy::boosterAdd(std::int64_t memberId, const Json& action, Save& save) {
    const std::string type = textField(action, "type");
    const std::optional<std::int64_t> total = integerField(action, "quantity");
    if (type.empty() || !total || *total < 0)
        invalid("quantity");
    if (textField(action, "reason") != "purchase") {
        members_.setBoosters(memberId, type, *total);
        return;
    }
    const std::int64_t held = members_.boosters(memberId, type);
    const auto paid = std::find_if(save.pricedSpends.begin(), save.pricedSpends.end(),
                                   [&](const PricedSpend& s) { return s.type == type && held + s.quantity == *total; });
    if (paid == save.pricedSpends.end())
        throw ApiError("booster.invalidPurchase", {{"type", type}, {"quantity", *total}});
    save.pricedSpends.erase(paid);
    members_.setBoosters(memberId, type, *total);
}

} // namespace devserver
