/*
 * Keeps member accounts in the database, one row per member, with codes, identities, boosters and
 * push tokens in tables keyed by the member id. Writers run plain statements and do not report
 * whether the member existed. Readers differ: data() and replyJson() throw for an unknown member,
 * while premium(), boosters() and pseudo() fall back to 0 or an empty text. record() builds on
 * replyJson() and adds the lists meant for a person. Several methods need two statements to finish
 * their work, so the caller's transaction is what keeps them whole.
 */
#include "devserver/Members.h"

#include "devserver/Clock.h"
#include "devserver/JsonInput.h"
#include "devserver/Secrets.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

// The member JSON field that shows a linked identity of that service.
const char* identityField(const std::string& service) {
    if (service == "facebook")
        return "facebookId";
    if (service == "playstore")
        return "playstoreId";
    if (service == "gamecenter")
        return "appleId";
    // replyJson() leaves out an identity of any other service; record() still lists it.
    return nullptr;
}

} // namespace

std::int64_t Members::create(const std::string& language, const std::string& source) {
    // The name contains the id, which exists only after the insert, so the row starts with an
    // empty pseudo and is updated below: id 12 becomes "guest_12".
    auto st = db_.prepare("INSERT INTO members (pseudo, registration_time, language, source) VALUES ('', ?, ?, ?)");
    st.bind(1, Clock::nowMs());
    // An empty language or source is passed as no value, not as an empty text; replyJson() omits
    // either field when it is null.
    st.bindOptional(2, language.empty() ? std::optional<std::string>() : language);
    st.bindOptional(3, source.empty() ? std::optional<std::string>() : source);
    st.run();
    const std::int64_t id = db_.lastInsertId();
    db_.prepare("UPDATE members SET pseudo = ? WHERE id = ?").bind(1, "guest_" + std::to_string(id)).bind(2, id).run();
    return id;
}

std::string Members::issueCode(std::int64_t memberId) {
    // The caller must pass this code on: the table receives its digest alone, so it cannot be read
    // back later.
    std::string code = Secrets::randomHex(Secrets::codeBytes);
    db_.prepare("INSERT INTO member_codes (code_hash, member_id) VALUES (?, ?)")
        .bind(1, Secrets::sha256Hex(code))
        .bind(2, memberId)
        .run();
    return code;
}

std::string Members::handoverCode(std::int64_t memberId, const std::string& key) {
    // The code is computed rather than drawn at random, so it can be shown again without being
    // stored. Another key gives another code, but the rows of earlier ones remain and findByCode()
    // still accepts them.
    std::string code = Secrets::hmacHex(key, "handover:" + std::to_string(memberId), Secrets::codeBytes);
    // A second call with the same key yields the same digest; OR IGNORE lets the row already there
    // stand instead of failing.
    db_.prepare("INSERT OR IGNORE INTO member_codes (code_hash, member_id) VALUES (?, ?)")
        .bind(1, Secrets::sha256Hex(code))
        .bind(2, memberId)
        .run();
    return code;
}

// Codes are looked up by digest, the same one issueCode() and handoverCode() store. All three must
// hash alike, or existing codes stop matching.
std::optional<std::int64_t> Members::findByCode(const std::string& code) {
    auto st = db_.prepare("SELECT member_id FROM member_codes WHERE code_hash = ?");
    st.bind(1, Secrets::sha256Hex(code));
    if (!st.step())
        return std::nullopt;
    return st.integer(0);
}

bool Members::exists(std::int64_t memberId) {
    auto st = db_.prepare("SELECT 1 FROM members WHERE id = ?");
    st.bind(1, memberId);
    return st.step();
}

Json Members::data(std::int64_t memberId) {
    auto st = db_.prepare("SELECT data FROM members WHERE id = ?");
    st.bind(1, memberId);
    if (!st.step())
        throw std::runtime_error("members: no member " + std::to_string(memberId));
    return JsonInput::stored(st.text(0));
}

void Members::setData(std::int64_t memberId, const Json& data) {
    setDataText(memberId, data.dump());
}

void Members::setDataText(std::int64_t memberId, const std::string& text) {
    // Stores the text unparsed. Text that is not JSON is noticed only when data() or replyJson()
    // reads it back and throws.
    db_.prepare("UPDATE members SET data = ? WHERE id = ?").bind(1, text).bind(2, memberId).run();
}

// Changes the passed state only; the caller has to store it, for instance with setData(). If the
// member holds 3 and the entry says 5, it becomes 3 and the result is true. Two entries of the
// same type both get the full count.
bool Members::writeBoosterCounts(std::int64_t memberId, Json& state) {
    const auto list = state.find("boosters");
    if (list == state.end() || !list->is_array())
        return false;
    bool changed = false;
    for (Json& entry : *list) {
        if (!entry.is_object())
            continue;
        const auto type = entry.find("type");
        if (type == entry.end() || !type->is_string())
            continue;
        const std::int64_t held = boosters(memberId, type->get<std::string>());
        const auto quantity = entry.find("quantity");
        // Only an integer equal to the held count is left alone. A missing quantity, a text or 3.0
        // is replaced by the integer and counts as a change.
        if (quantity != entry.end() && quantity->is_number_integer() && quantity->get<std::int64_t>() == held)
            continue;
        // Adding a member can move the entry's storage, so the iterators type and quantity must
        // not be used after this.
        entry["quantity"] = held;
        changed = true;
    }
    return changed;
}

void Members::setMessagesAllowed(std::int64_t memberId, bool allowed) {
    db_.prepare("UPDATE members SET messages_allowed = ? WHERE id = ?")
        .bind(1, std::int64_t(allowed ? 1 : 0))
        .bind(2, memberId)
        .run();
}

std::int64_t Members::premium(std::int64_t memberId) {
    auto st = db_.prepare("SELECT premium FROM members WHERE id = ?");
    st.bind(1, memberId);
    // A missing member reads as 0, the same as an empty balance; use exists() where the difference
    // matters.
    return st.step() ? st.integer(0) : 0;
}

void Members::setPremium(std::int64_t memberId, std::int64_t premium) {
    db_.prepare("UPDATE members SET premium = ? WHERE id = ?").bind(1, premium).bind(2, memberId).run();
}

void Members::markPayer(std::int64_t memberId) {
    db_.prepare("UPDATE members SET is_payer = 1 WHERE id = ?").bind(1, memberId).run();
}

std::int64_t Members::boosters(std::int64_t memberId, const std::string& type) {
    auto st = db_.prepare("SELECT quantity FROM boosters WHERE member_id = ? AND type = ?");
    st.bind(1, memberId).bind(2, type);
    return st.step() ? st.integer(0) : 0;
}

void Members::setBoosters(std::int64_t memberId, const std::string& type, std::int64_t quantity) {
    // Sets the count, it does not add to it: 5 held and a call with 2 leaves 2. The conflict
    // clause relies on (member_id, type) being unique in the table.
    db_.prepare("INSERT INTO boosters (member_id, type, quantity) VALUES (?, ?, ?) "
                "ON CONFLICT (member_id, type) DO UPDATE SET quantity = excluded.quantity")
        .bind(1, memberId)
        .bind(2, type)
        .bind(3, quantity)
        .run();
}

std::optional<std::int64_t> Members::identityOwner(const std::string& service, const std::string& login) {
    auto st = db_.prepare("SELECT member_id FROM identities WHERE service = ? AND login = ?");
    st.bind(1, service).bind(2, login);
    if (!st.step())
        return std::nullopt;
    return st.integer(0);
}

void Members::link(std::int64_t memberId, const std::string& service, const std::string& login) {
    // Clears both sides first: whoever holds this login, and whatever the member had for this
    // service. If member 7 has A and member 9 has B, linking B to 7 leaves 9 with no identity of
    // that service. The former owner is not reported, so a caller that cares asks identityOwner()
    // beforehand.
    db_.prepare("DELETE FROM identities WHERE service = ? AND (login = ? OR member_id = ?)")
        .bind(1, service)
        .bind(2, login)
        .bind(3, memberId)
        .run();
    db_.prepare("INSERT INTO identities (service, login, member_id) VALUES (?, ?, ?)")
        .bind(1, service)
        .bind(2, login)
        .bind(3, memberId)
        .run();
}

void Members::setPushToken(std::int64_t memberId, const std::string& device, const std::string& deviceId,
                           const std::string& token, std::int64_t kept) {
    // An existing device keeps its row and gets a new time, which moves it to the front for the
    // trimming below.
    db_.prepare("INSERT INTO push_tokens (member_id, device, device_id, token, set_at) VALUES (?, ?, ?, ?, ?) "
                "ON CONFLICT (member_id, device, device_id) DO UPDATE SET token = excluded.token, set_at = "
                "excluded.set_at")
        .bind(1, memberId)
        .bind(2, device)
        .bind(3, deviceId)
        .bind(4, token)
        .bind(5, Clock::nowMs())
        .run();
    // Drops all but the newest rows of this member: with kept at 2 and times 10, 20 and 30, the
    // row of 10 goes. Equal times are settled by the higher rowid. A kept of 0 removes even the
    // token just set, and a negative one means no limit in SQLite.
    db_.prepare("DELETE FROM push_tokens WHERE member_id = ?1 AND rowid NOT IN (SELECT rowid FROM push_tokens WHERE "
                "member_id = ?1 ORDER BY set_at DESC, rowid DESC LIMIT ?2)")
        .bind(1, memberId)
        .bind(2, kept)
        .run();
}

void Members::unlink(std::int64_t memberId, const std::string& service, const std::string& login) {
    // Without a login, whatever identity the member has for the service is removed; with one, a
    // different login stays linked.
    if (login.empty()) {
        db_.prepare("DELETE FROM identities WHERE member_id = ? AND service = ?")
            .bind(1, memberId)
            .bind(2, service)
            .run();
    } else {
        db_.prepare("DELETE FROM identities WHERE member_id = ? AND service = ? AND login = ?")
            .bind(1, memberId)
            .bind(2, service)
            .bind(3, login)
            .run();
    }
}

std::string Members::pseudo(std::int64_t memberId) {
    auto st = db_.prepare("SELECT pseudo FROM members WHERE id = ?");
    st.bind(1, memberId);
    return st.step() ? st.text(0) : std::string();
}

std::int64_t Members::wonLevels(std::int64_t memberId) {
    auto st = db_.prepare("SELECT COUNT(*) FROM level_runs WHERE member_id = ? AND counted = 1");
    st.bind(1, memberId);
    // COUNT(*) yields a row even when nothing matches, so the result of step() needs no test and
    // no wins give 0.
    st.step();
    return st.integer(0);
}

Json Members::replyJson(std::int64_t memberId) {
    // Columns are read by position below, so a new one belongs at the end or the numbers must be
    // shifted.
    auto st = db_.prepare("SELECT pseudo, premium, rights, source, is_payer, country, registration_time, language, "
                          "messages_allowed, data FROM members WHERE id = ?");
    st.bind(1, memberId);
    if (!st.step())
        throw std::runtime_error("members: no member " + std::to_string(memberId));
    Json out = Json::object();
    // The id goes out as text, unlike the other numbers of the reply.
    out["memberId"] = std::to_string(memberId);
    out["pseudo"] = st.text(0);
    out["premium"] = st.integer(1);
    out["rights"] = st.integer(2);
    if (!st.isNull(3))
        out["source"] = st.text(3);
    out["isPayer"] = st.integer(4) != 0;
    out["country"] = st.text(5);
    out["registrationTime"] = st.integer(6);
    if (!st.isNull(7))
        out["language"] = st.text(7);
    out["messagesAllowed"] = st.integer(8) != 0;
    Json data = JsonInput::stored(st.text(9));

    auto ids = db_.prepare("SELECT service, login FROM identities WHERE member_id = ? ORDER BY service");
    ids.bind(1, memberId);
    while (ids.step())
        if (const char* field = identityField(ids.text(0)))
            out[field] = ids.text(1);
    // Set last because the object keeps insertion order: the identity fields come before the game
    // state.
    out["data"] = std::move(data);
    return out;
}

Json Members::record(std::int64_t memberId) {
    // Tested first because replyJson() would throw for an unknown member.
    if (!exists(memberId))
        return nullptr;
    Json out = replyJson(memberId);
    Json identities = Json::array();
    auto ids = db_.prepare("SELECT service, login FROM identities WHERE member_id = ? ORDER BY service, login");
    ids.bind(1, memberId);
    while (ids.step())
        identities.push_back({{"service", ids.text(0)}, {"login", ids.text(1)}});
    out["identities"] = std::move(identities);

    Json boosters = Json::object();
    auto bs = db_.prepare("SELECT type, quantity FROM boosters WHERE member_id = ? ORDER BY type");
    bs.bind(1, memberId);
    while (bs.step())
        boosters[bs.text(0)] = bs.integer(1);
    out["boosters"] = std::move(boosters);

    Json pushTokens = Json::array();
    auto ps = db_.prepare("SELECT device, device_id, token FROM push_tokens WHERE member_id = ? ORDER BY device, "
                          "device_id");
    ps.bind(1, memberId);
    while (ps.step())
        pushTokens.push_back({{"device", ps.text(0)}, {"deviceId", ps.text(1)}, {"pushToken", ps.text(2)}});
    out["pushTokens"] = std::move(pushTokens);

    Json actions = Json::array();
    auto as = db_.prepare("SELECT body FROM actions WHERE member_id = ? ORDER BY id");
    as.bind(1, memberId);
    // Each stored body is parsed again, so one broken body makes the whole record throw.
    while (as.step())
        actions.push_back(JsonInput::stored(as.text(0)));
    out["storedActions"] = std::move(actions);

    Json gifts = Json::array();
    auto gs = db_.prepare("SELECT request_id, sender, type, applied, refusal, created_at FROM gift_confirms "
                          "WHERE member_id = ? ORDER BY id");
    gs.bind(1, memberId);
    while (gs.step()) {
        Json gift = {{"id", gs.text(0)},
                     {"from", gs.text(1)},
                     {"type", gs.text(2)},
                     {"state", gs.integer(3) ? "applied" : "refused"},
                     {"time", gs.integer(5)}};
        // The reason is shown for refused gifts only; an applied one has no "refusal" member.
        if (!gs.integer(3))
            gift["refusal"] = gs.text(4);
        gifts.push_back(std::move(gift));
    }
    out["giftConfirms"] = std::move(gifts);

    // Server messages not acknowledged yet by a pid.
    Json pending = Json::array();
    auto ms = db_.prepare("SELECT id, type FROM messages WHERE member_id = ? ORDER BY id");
    ms.bind(1, memberId);
    while (ms.step())
        pending.push_back({{"id", ms.integer(0)}, {"type", ms.text(1)}});
    out["pendingMessages"] = std::move(pending);
    return out;
}

} // namespace devserver
