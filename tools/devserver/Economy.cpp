/*
 * Turns a member's list of recorded actions into changes of balance, boosters, level runs and task
 * rewards, all through the shared database connection. Each action is first stored under a
 * fingerprint, and only a newly stored one takes effect. Effects build on each other in list
 * order: a start opens a run, a success wins it, a level credit pays it, and a priced spend allows
 * one later booster purchase in the same save. A refusal is thrown as ApiError and relies on the
 * caller's transaction to undo what earlier actions did.
 */
#include "devserver/Economy.h"

#include "devserver/ApiError.h"
#include "devserver/Clock.h"
#include "devserver/ContentStore.h"
#include "devserver/Graph.h"
#include "devserver/Secrets.h"
#include "match3/model/player/DataBoosters.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <vector>

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

// These numbers are stored in level_runs.state, so existing values must keep their meaning. A run
// goes from Started to Won to Paid, or from Started to Ended; no step leads back.
enum RunState : int { Started = 0, Won = 1, Ended = 2, Paid = 3 };

[[noreturn]] void invalid(const char* field) {
    throw ApiError("request.invalidData", {{"field", field}});
}

// Missing and null both read as an empty text; any other type that is not a string refuses the
// save.
std::string textField(const Json& action, const char* key) {
    const auto it = action.find(key);
    if (it == action.end() || it->is_null())
        return {};
    if (!it->is_string())
        invalid(key);
    return it->get<std::string>();
}

// A whole number of at most `bound` either way; anything else refuses the save.
std::optional<std::int64_t> integerField(const Json& action, const char* key, std::int64_t bound) {
    const auto it = action.find(key);
    if (it == action.end() || it->is_null())
        return std::nullopt;
    // Unsigned comes first because is_number_integer() is true for unsigned values as well. Read
    // as signed, a number above the int64 range would turn negative and could slip under the
    // bound.
    if (it->is_number_unsigned()) {
        if (it->get<std::uint64_t>() <= static_cast<std::uint64_t>(bound))
            return static_cast<std::int64_t>(it->get<std::uint64_t>());
    } else if (it->is_number_integer()) {
        const std::int64_t v = it->get<std::int64_t>();
        if (v >= -bound && v <= bound)
            return v;
    } else if (it->is_number_float()) {
        // A device may write whole numbers as floats: 3.0 is taken as 3, while 3.5 is refused. The
        // range is checked before the cast, since casting a double that does not fit is undefined.
        const double d = it->get<double>();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) <= double(bound))
            return static_cast<std::int64_t>(d);
    }
    // Reached by numbers out of range or with a fraction, and by strings, booleans, lists and
    // objects.
    invalid(key);
}

// Signed overflow is undefined in C++, so the builtin reports it and the save is refused before a
// wrapped balance can be written.
std::int64_t checkedSum(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    if (__builtin_add_overflow(a, b, &out))
        throw ApiError("request.invalidData", {{"field", "quantity"}});
    return out;
}

// "booster.killOne.3" is the spend on a pack of 3 "killOne".
bool boosterSpend(const std::string& type, std::string& booster, std::int64_t& packSize) {
    if (type.rfind("booster.", 0) != 0)
        return false;
    // The last dot splits name from size. In "booster.killOne.3" it is at 15, so the name is the 7
    // characters from 8 and the size is "3". A dot at 8 or before means no name, as in "booster.3"
    // or "booster..3".
    const std::size_t dot = type.rfind('.');
    if (dot <= 8 || dot + 1 >= type.size())
        return false;
    booster = type.substr(8, dot - 8);
    const std::string n = type.substr(dot + 1);
    // Digits only, so no sign gets through, and at most six of them, so std::stoll cannot
    // overflow.
    if (!std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; }) || n.size() > 6)
        return false;
    packSize = std::stoll(n);
    return true;
}

} // namespace

// The gift of the tables with that id; the default one for any other.
static const match3::DataBoosters::Gift& giftOf(const std::string& id) {
    // GIFTS_ORDER is searched before GIFTS_ROTATION, so an id present in both gives the gift of
    // the former.
    for (const auto* table : {&match3::DataBoosters::GIFTS_ORDER(), &match3::DataBoosters::GIFTS_ROTATION()})
        for (const auto& gift : *table)
            if (gift.id == id)
                return gift;
    return match3::DataBoosters::getDefaultTaskGift();
}

// What the actions of one apply() call share. It is gone when the call ends, so a priced spend
// cannot pay for a booster in a later save.
struct Economy::Save {
    std::vector<PricedSpend> pricedSpends;
    // The published level ids, read once per save from the live episodes.
    std::optional<std::set<std::string>> published;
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
        // store() and the level handlers read _a and _d without looking again, and indexing a
        // const object by a missing key is undefined, so both are settled here.
        const auto name = action.find("_a");
        const auto date = action.find("_d");
        if (name == action.end() || !name->is_string() || name->get_ref<const std::string&>().empty() ||
            date == action.end() || !date->is_number())
            invalid("actions");
        // The id is read before effect() runs, because the inserts made there would change
        // lastInsertId().
        if (store(memberId, action))
            effect(memberId, action, db_.lastInsertId(), save);
    }
}

// Returns true only for a record not seen before. A repeat is ignored by the insert, so changes()
// is 0 and the caller skips its effect; changes() must therefore be read right after run().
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
    // The social login's proof is not kept.
    Json body = action;
    // Removed from the stored body only; the fingerprint was taken from the record with this field
    // still in it.
    body.erase("facebookAuth");
    st.bind(5, body.dump());
    st.bind(6, Clock::nowMs());
    st.run();
    return db_.changes() > 0;
}

// Names not listed here are kept as stored actions and change nothing else.
void Economy::effect(std::int64_t memberId, const Json& action, std::int64_t actionId, Save& save) {
    const std::string& name = action["_a"].get_ref<const std::string&>();
    if (name == "/premium") {
        premium(memberId, action, save);
    } else if (name == "booster/add") {
        boosterAdd(memberId, action, save);
    } else if (name == "booster/use") {
        // A use without a type is passed over, and a use with none held leaves the count at 0;
        // neither refuses the save.
        const std::string type = textField(action, "type");
        if (!type.empty())
            members_.setBoosters(memberId, type, std::max<std::int64_t>(0, members_.boosters(memberId, type) - 1));
    } else if (name == "/facebook/confirm") {
        giftConfirm(memberId, action);
    } else if (name == "level/start") {
        levelStart(memberId, action);
    } else if (name == "level/success") {
        levelWin(memberId, action, actionId, save);
    } else if (name == "level/failure" || name == "level/quit") {
        levelEnd(memberId, action, Ended);
    }
}

void Economy::giftConfirm(std::int64_t memberId, const Json& action) {
    // Unlike textField(), a value of the wrong type reads as empty here, because a bad
    // confirmation is recorded as refused and does not drop the save.
    auto text = [&action](const char* key) {
        const auto it = action.find(key);
        return it != action.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    const std::string requestId = text("id");
    const std::string from = text("from");
    const std::string confirmType = text("type");
    // "confirm_x" gives "x". Without that prefix the type stays empty and the confirmation is
    // refused as "invalid".
    const std::string type = confirmType.rfind("confirm_", 0) == 0 ? confirmType.substr(8) : std::string();
    const std::int64_t now = Clock::nowMs();

    std::string linked;
    auto ids = db_.prepare("SELECT login FROM identities WHERE member_id = ? AND service = 'facebook'");
    ids.bind(1, memberId);
    if (ids.step())
        linked = ids.text(0);

    std::string refusal;
    // Without a graph or a request id this is a null value. The checks below ask is_object()
    // first, as value() throws on anything but an object.
    const Json request = graph_ && !requestId.empty() ? graph_->pendingRequest(requestId) : Json();
    if (type.empty() || from.empty()) {
        refusal = "invalid";
    } else if (linked.empty()) {
        refusal = "notLinked";
    } else if (!request.is_object() || request.value("to", Json()) != linked || !request.contains("from") ||
               !request["from"].is_object() || request["from"].value("id", Json()) != from ||
               request.value("data", Json()) != "send_" + type) {
        refusal = "unknownRequest";
    } else {
        // Only applied confirmations count, so refused ones do not prolong the wait. With a
        // cooldown of 1000 and now at 5000, one made after 4000 blocks. The same request id blocks
        // at any age, so one request applies once.
        auto applied = db_.prepare("SELECT COUNT(*) FROM gift_confirms WHERE member_id = ? AND sender = ? AND type = ? "
                                   "AND applied = 1 AND (created_at > ? OR request_id = ?)");
        applied.bind(1, memberId)
            .bind(2, from)
            .bind(3, type)
            .bind(4, now - settings_.giftCooldownMs)
            .bind(5, requestId);
        if (applied.step() && applied.integer(0) > 0)
            refusal = "cooldown";
    }
    // Written for applied and refused confirmations alike. A refused one with no usable type keeps
    // the type text as it was sent.
    db_.prepare("INSERT INTO gift_confirms (member_id, request_id, sender, type, applied, refusal, created_at) "
                "VALUES (?, ?, ?, ?, ?, ?, ?)")
        .bind(1, memberId)
        .bind(2, requestId)
        .bind(3, from)
        .bind(4, type.empty() ? confirmType : type)
        .bind(5, std::int64_t(refusal.empty() ? 1 : 0))
        .bind(6, refusal)
        .bind(7, now)
        .run();
}

void Economy::levelStart(std::int64_t memberId, const Json& action) {
    // One level is played at a time: a run still open was left without an end and can win nothing now.
    db_.prepare("UPDATE level_runs SET state = ? WHERE member_id = ? AND state = ?")
        .bind(1, std::int64_t(Ended))
        .bind(2, memberId)
        .bind(3, std::int64_t(Started))
        .run();
    // The start time is the action's own date, not the server's clock, because levelEnd() and
    // levelWin() compare it with the date of the ending action.
    db_.prepare("INSERT INTO level_runs (member_id, level, state, started) VALUES (?, ?, ?, ?)")
        .bind(1, memberId)
        .bind(2, textField(action, "level"))
        .bind(3, std::int64_t(Started))
        .bind(4, action["_d"].get<double>())
        .run();
}

// With no matching open run the update changes no row, so an end for another level or dated before
// the start has no effect.
void Economy::levelEnd(std::int64_t memberId, const Json& action, int state) {
    // The end of the open run of that level, and only when it comes after the start.
    db_.prepare("UPDATE level_runs SET state = ? WHERE member_id = ? AND level = ? AND state = ? AND started <= ?")
        .bind(1, std::int64_t(state))
        .bind(2, memberId)
        .bind(3, textField(action, "level"))
        .bind(4, std::int64_t(Started))
        .bind(5, action["_d"].get<double>())
        .run();
}

void Economy::levelWin(std::int64_t memberId, const Json& action, std::int64_t actionId, Save& save) {
    const std::string level = textField(action, "level");
    auto run = db_.prepare("SELECT id FROM level_runs WHERE member_id = ? AND level = ? AND state = ? AND started <= ? "
                           "ORDER BY id DESC LIMIT 1");
    run.bind(1, memberId).bind(2, level).bind(3, std::int64_t(Started)).bind(4, action["_d"].get<double>());
    if (!run.step())
        return; // a success without its own start wins nothing
    const std::int64_t runId = run.integer(0);
    // The run is won before the checks that follow, so a win that is not counted can still be
    // looked up by levelCredit(). Publication is tested before the pace, so an unpublished level
    // does not use up a step of the bucket.
    db_.prepare("UPDATE level_runs SET state = ? WHERE id = ?").bind(1, std::int64_t(Won)).bind(2, runId).run();
    // It counts as a won level (task rewards, guild points, the account's value) only for a published
    // level and at the pace that level credits keep; either way the save goes through.
    if (!published(levelId(level), save) || !paced(memberId, "level_win_clock"))
        return;
    // won_action ties the win to its place among the stored actions; taskCredit() compares it with
    // the point where the last reward was completed.
    db_.prepare("UPDATE level_runs SET counted = 1, won_action = ? WHERE id = ?")
        .bind(1, actionId)
        .bind(2, runId)
        .run();
}

bool Economy::paced(std::int64_t memberId, const char* clockColumn) {
    // A bucket in server time: `burst` at once, then one more for every interval that passes.
    const std::int64_t interval = settings_.levelCredits.seconds * 1000;
    const std::int64_t now = Clock::nowMs();
    // A column name cannot be bound as a parameter, so it is joined into the SQL and must be a
    // fixed name from the code. Wins and credits pass different columns, so neither uses up the
    // other's steps.
    auto clock = db_.prepare(std::string("SELECT ") + clockColumn + " FROM members WHERE id = ?");
    clock.bind(1, memberId);
    clock.step();
    // With a burst of 3, an interval of 60000 and now at 1000000, a long idle clock is lifted to
    // 820000. Three calls move it to 880000, 940000 and 1000000; a fourth would reach 1060000,
    // past now, and is refused. The lift keeps idle time from saving up more than the burst.
    const std::int64_t used = std::max(clock.integer(0), now - settings_.levelCredits.burst * interval) + interval;
    // A refusal leaves the clock as it was, so trying too early costs nothing.
    if (used > now)
        return false;
    db_.prepare(std::string("UPDATE members SET ") + clockColumn + " = ? WHERE id = ?")
        .bind(1, used)
        .bind(2, memberId)
        .run();
    return true;
}

bool Economy::published(const std::string& levelId, Save& save) {
    if (!save.published) {
        // The set is created before loading, so when no episodes are found it stays empty, nothing
        // counts as published, and the load is not repeated in this save.
        save.published.emplace();
        const Json found = ContentStore(db_).load({{"episodes/config", 0}}, true);
        const Json episodes = found.empty() ? Json() : found[0]["data"].value("episodes", Json());
        for (const Json& episode : episodes.is_array() ? episodes : Json::array()) {
            if (!episode.is_object() || !episode.contains("levels") || !episode["levels"].is_array())
                continue;
            // "published" counts levels from the front of the list: with levels "1", "2", "3" and
            // a count of 2, only "1" and "2" are added. A missing, negative or fractional count
            // releases none, and one beyond the list releases all of it.
            const Json count = episode.value("published", Json(0));
            const std::size_t released =
                count.is_number_unsigned() || (count.is_number_integer() && count.get<std::int64_t>() > 0)
                    ? static_cast<std::size_t>(count.get<std::uint64_t>())
                    : 0;
            const Json& levels = episode["levels"];
            for (std::size_t i = 0; i < levels.size() && i < released; ++i)
                if (levels[i].is_string())
                    save.published->insert(levels[i].get<std::string>());
        }
    }
    return save.published->count(levelId) > 0;
}

// Publication and the cap go by the short level id, but the run is looked up by the full tracking
// text, as levelStart() stored it. The quantity is above zero here, since premium() deals with the
// other cases.
void Economy::levelCredit(std::int64_t memberId, const std::string& trackingId, std::int64_t quantity, Save& save) {
    const std::string id = levelId(trackingId);
    if (!published(id, save))
        throw ApiError("level.unpublished", {{"level", trackingId}});
    const std::int64_t cap = settings_.coinCap(id);
    if (quantity > cap)
        throw ApiError("level.overCap", {{"level", trackingId}, {"quantity", quantity}, {"cap", cap}});
    // The oldest unpaid win is taken first, so two wins of a level can pay two credits, one each.
    auto run = db_.prepare("SELECT id FROM level_runs WHERE member_id = ? AND level = ? AND state = ? ORDER BY id "
                           "LIMIT 1");
    run.bind(1, memberId).bind(2, trackingId).bind(3, std::int64_t(Won));
    if (!run.step())
        throw ApiError("level.notWon", {{"level", trackingId}});
    const std::int64_t runId = run.integer(0);
    if (!paced(memberId, "level_credit_clock"))
        throw ApiError("level.tooSoon", {{"level", trackingId}});
    members_.setPremium(memberId, checkedSum(members_.premium(memberId), quantity));
    // Marking the run as paid keeps the same success from earning twice.
    db_.prepare("UPDATE level_runs SET state = ? WHERE id = ?").bind(1, std::int64_t(Paid)).bind(2, runId).run();
}

void Economy::premium(std::int64_t memberId, const Json& action, Save& save) {
    // The bound holds in both directions, so a negative quantity can be negated below without
    // overflow.
    const std::optional<std::int64_t> quantity = integerField(action, "quantity", settings_.maxQuantity);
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
        // Only a spend equal to the price of that pack is remembered for boosterAdd(). Any other
        // covered spend still lowers the balance but entitles to no booster.
        if (boosterSpend(type, booster, packSize) && settings_.boosterPrice(booster, packSize) == spend)
            save.pricedSpends.push_back({booster, packSize});
        return;
    }
    if (*quantity == 0)
        return;
    // "level" is the one type that may raise the balance here; its "opt" names the level.
    if (type != "level")
        throw ApiError("premium.refused", {{"type", type}});
    levelCredit(memberId, textField(action, "opt"), *quantity, save);
}

void Economy::boosterAdd(std::int64_t memberId, const Json& action, Save& save) {
    const std::string type = textField(action, "type");
    const std::optional<std::int64_t> total = integerField(action, "quantity", settings_.maxQuantity);
    if (type.empty() || !total || *total < 0)
        invalid("quantity");
    const std::string reason = textField(action, "reason");
    const std::int64_t held = members_.boosters(memberId, type);
    if (reason == "tasks") {
        taskCredit(memberId, type, held, *total);
        return;
    }
    if (reason == "purchase") {
        // The quantity is the new total, so the pack must fill the gap exactly: with 2 held and a
        // paid pack of 3, only a total of 5 matches. The spend has to come earlier in the list
        // than this action.
        const auto paid = std::find_if(save.pricedSpends.begin(), save.pricedSpends.end(), [&](const PricedSpend& s) {
            return s.type == type && held + s.quantity == *total;
        });
        if (paid == save.pricedSpends.end())
            throw ApiError("booster.invalidPurchase", {{"type", type}, {"quantity", *total}});
        // Used up, so one spend pays for one purchase.
        save.pricedSpends.erase(paid);
    } else {
        // The quantity is the new total: it must be what is held plus one of the reason's packs.
        const std::int64_t largest = settings_.boosterReward(reason, type);
        // With 4 held and a largest reward of 3, totals from 5 to 7 are accepted. A largest of 0
        // means the reason gives nothing of this type.
        const std::int64_t credit = *total - held;
        if (largest == 0 || credit < 1 || credit > largest)
            throw ApiError("booster.refused", {{"reason", reason}, {"type", type}, {"quantity", *total}});
    }
    members_.setBoosters(memberId, type, *total);
}

void Economy::taskCredit(std::int64_t memberId, const std::string& type, std::int64_t held, std::int64_t total) {
    using match3::DataBoosters;
    // A member without a stored row starts on the default gift with nothing paid and every counted
    // win included.
    const DataBoosters::Gift* gift = &DataBoosters::getDefaultTaskGift();
    Json paid = Json::array();
    std::int64_t since = 0;
    auto row = db_.prepare("SELECT gift, paid, since FROM task_rewards WHERE member_id = ?");
    row.bind(1, memberId);
    if (row.step()) {
        gift = &giftOf(row.text(0));
        // Parsing with exceptions off yields a discarded value for bad text; that is no array, so
        // it is read as nothing paid yet.
        paid = Json::parse(row.text(1), nullptr, false);
        if (!paid.is_array())
            paid = Json::array();
        since = row.integer(2);
    }
    // Wins are not used up by a single pack: since stays put until the whole gift is paid, so the
    // same wins serve each pack of it.
    auto wins = db_.prepare("SELECT COUNT(*) FROM level_runs WHERE member_id = ? AND counted = 1 AND won_action > ?");
    wins.bind(1, memberId).bind(2, since);
    const std::int64_t won = wins.step() ? wins.integer(0) : 0;
    const auto pack = std::find_if(gift->boosters.begin(), gift->boosters.end(),
                                   [&](const auto& entry) { return entry.first == type; });
    const bool unpaid = std::find(paid.begin(), paid.end(), Json(type)) == paid.end();
    // Returns without a refusal, so the action stays stored and the rest of the save goes on. The
    // pack is read last, after the test that it was found.
    if (won < static_cast<std::int64_t>(gift->tasks) || pack == gift->boosters.end() || !unpaid ||
        total != held + static_cast<std::int64_t>(pack->second))
        return;
    members_.setBoosters(memberId, type, total);
    paid.push_back(type);
    // For a gift of two packs the first credit only notes its type; the second completes the gift
    // and moves the member to the next one.
    if (paid.size() >= gift->boosters.size()) {
        gift = &DataBoosters::getNextTaskGift(gift->id);
        paid = Json::array();
        // The newest stored action is the credit being applied, so earlier wins do not count
        // towards the next gift, while a win later in the same save does.
        auto last = db_.prepare("SELECT COALESCE(MAX(id), 0) FROM actions WHERE member_id = ?");
        last.bind(1, memberId);
        since = last.step() ? last.integer(0) : since;
    }
    // Each member has one row, replaced on every paid pack, so progress on a half-paid gift
    // survives between saves.
    db_.prepare(
           "INSERT INTO task_rewards (member_id, gift, paid, since) VALUES (?, ?, ?, ?) "
           "ON CONFLICT(member_id) DO UPDATE SET gift = excluded.gift, paid = excluded.paid, since = excluded.since")
        .bind(1, memberId)
        .bind(2, gift->id)
        .bind(3, paid.dump())
        .bind(4, since)
        .run();
}

} // namespace devserver
