/*
 * Keeps guilds, their members, join requests and invitations in the database and answers with JSON
 * views of them. An action checks its fields and the caller's rights, throws ApiError when one
 * does not hold, and only then writes. Membership rows are the shared state: guildOf and rightsOf
 * read them, and enter is the one way in, used by create, join and accept. Changes of membership,
 * rights or profile are also appended to the guild's chat through event. Rights are compared as
 * numbers, so their order carries meaning.
 */
#include "devserver/Guilds.h"

#include "devserver/ApiError.h"
#include "devserver/Chats.h"
#include "devserver/Clock.h"
#include "devserver/Countries.h"
#include "devserver/Members.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* FORBIDDEN = "guild.forbidden";

// Counts the bytes that are not UTF-8 continuation bytes, so a two-byte letter counts once.
std::size_t characters(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A member's points: the levels it has won, as the runs that counted.
constexpr const char* POINTS = "(SELECT COUNT(*) FROM level_runs r WHERE r.member_id = gm.member_id AND r.counted = 1)";

// The code points of UTF-8 text (the form fields are checked to be UTF-8).
std::vector<char32_t> codePoints(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length, and the mask 0x7F >> length keeps its payload bits:
        // 0x1F, 0x0F or 0x07. For E2 82 AC that is 2, then 0x82, then 0x20AC. Bytes are not
        // validated here, but the bound on k keeps a cut-off sequence from reading past the end.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(c);
        i += length;
    }
    return out;
}

// Tab and line breaks are absent on purpose of the check order: isHidden covers them, so a name
// starting with a tab is refused, not trimmed.
bool isSpace(char32_t c) {
    return c == ' ' || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// Control characters, and those that draw nothing or turn the text around: a name must show what it is.
bool isHidden(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xAD || c == 0x061C || c == 0x180E ||
           (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) ||
           c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB);
}

// guildName uses this to count marks in a row; any other character starts the count again.
bool isCombining(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0483 && c <= 0x0489) || (c >= 0x0591 && c <= 0x05C7) ||
           (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
           (c >= 0x06D6 && c <= 0x06ED) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

// The name without the blanks around it, or none when what is left is too short, too long or holds a
// character that hides what it shows: a control, zero-width or direction character, or marks stacked
// more than two on one letter.
std::optional<std::string> guildName(const std::string& given) {
    std::vector<char32_t> points = codePoints(given);
    // first and last close in on the part to keep. For a name of blanks only they meet, which
    // gives length 0 and leaves the second loop nothing to do.
    std::size_t first = 0;
    std::size_t last = points.size();
    while (first < last && isSpace(points[first]))
        ++first;
    while (last > first && isSpace(points[last - 1]))
        --last;
    // Measured in code points, not bytes, and after trimming. Blanks inside the name stay and
    // count.
    const std::size_t length = last - first;
    if (length < Guilds::NAME_SHORTEST || length > Guilds::NAME_LONGEST)
        return std::nullopt;
    std::size_t stacked = 0;
    for (std::size_t i = first; i < last; ++i) {
        if (isHidden(points[i]))
            return std::nullopt;
        // For a letter with three marks the count runs 0, 1, 2, 3, and the first value above the
        // limit refuses the name. Marks at the very start count as well, though no letter carries
        // them.
        stacked = isCombining(points[i]) ? stacked + 1 : 0;
        if (stacked > Guilds::NAME_MARKS_STACKED)
            return std::nullopt;
    }
    // Back to UTF-8 from the same bytes: the blanks were whole characters.
    std::size_t begin = 0;
    // Byte lengths are worked out from the code points, which matches the input only because
    // overlong forms were refused when the form was parsed. With a no-break space before "Bob",
    // begin is 2 and bytes is 3, so the cut is exactly "Bob".
    for (std::size_t i = 0; i < first; ++i)
        begin += points[i] < 0x80 ? 1 : points[i] < 0x800 ? 2 : points[i] < 0x10000 ? 3 : 4;
    std::size_t bytes = 0;
    for (std::size_t i = first; i < last; ++i)
        bytes += points[i] < 0x80 ? 1 : points[i] < 0x800 ? 2 : points[i] < 0x10000 ? 3 : 4;
    return given.substr(begin, bytes);
}

} // namespace

// Absent, empty, zero and negative ids are all refused with the field's name; text that is no
// number is already refused inside integer.
std::int64_t Guilds::idField(const FormFields& fields, const char* name) {
    const std::optional<std::int64_t> id = fields.integer(name);
    if (!id || *id <= 0)
        throw ApiError("request.invalidData", {{"field", name}});
    return *id;
}

// Zero is allowed, unlike for ids. There is no upper bound here: summaries caps the limit.
std::int64_t Guilds::pageField(const FormFields& fields, const char* name, std::int64_t fallback) {
    const std::optional<std::int64_t> value = fields.integer(name);
    if (!value)
        return fallback;
    if (*value < 0)
        throw ApiError("request.invalidData", {{"field", name}});
    return *value;
}

// Reads a single row, relying on a member being in one guild at most. create, join, invite and
// accept keep that rule by asking here before they add or offer a membership.
std::optional<std::int64_t> Guilds::guildOf(std::int64_t memberId) {
    auto st = db_.prepare("SELECT guild_id FROM guild_members WHERE member_id = ?");
    st.bind(1, memberId);
    if (!st.step())
        return std::nullopt;
    return st.integer(0);
}

// Reads the same row as guildOf. Once that has found a guild, the result here can be dereferenced
// as long as the row has not been deleted in between.
std::optional<std::int64_t> Guilds::rightsOf(std::int64_t memberId) {
    auto st = db_.prepare("SELECT rights FROM guild_members WHERE member_id = ?");
    st.bind(1, memberId);
    if (!st.step())
        return std::nullopt;
    return st.integer(0);
}

bool Guilds::exists(std::int64_t guildId) {
    auto st = db_.prepare("SELECT 1 FROM guilds WHERE id = ?");
    st.bind(1, guildId);
    return st.step();
}

std::int64_t Guilds::memberCount(std::int64_t guildId) {
    auto st = db_.prepare("SELECT COUNT(*) FROM guild_members WHERE guild_id = ?");
    st.bind(1, guildId);
    // COUNT without grouping yields one row even for an unknown guild, so the result of step needs
    // no test.
    st.step();
    return st.integer(0);
}

std::int64_t Guilds::points(std::int64_t memberId) {
    return Members(db_).wonLevels(memberId);
}

// Builds the full view of a guild as one viewer may see it. The viewer changes only the "requests"
// part; the rest is the same for everyone.
Json Guilds::guildJson(std::int64_t guildId, std::int64_t viewer) {
    auto st = db_.prepare("SELECT name, description, country, requires_invitation, requires_request, requires_points "
                          "FROM guilds WHERE id = ?");
    st.bind(1, guildId);
    if (!st.step())
        throw ApiError("guild.unknown");
    Json out = {{"guildId", std::to_string(guildId)},
                {"ref", "G" + std::to_string(guildId)},
                {"name", st.text(0)},
                {"description", st.text(1)},
                {"country", st.text(2)},
                {"requiresInvitation", st.integer(3) != 0},
                {"requiresRequest", st.integer(4) != 0},
                {"requiresPoints", st.integer(5)},
                {"membersMax", settings_.guildMembersMax}};
    Json members = Json::array();
    std::int64_t total = 0;
    // POINTS refers to the alias gm, so a query that embeds it must give that name to the table
    // holding member_id. ORDER BY 4 is the points column, and among equals the earlier member
    // comes first.
    auto ms = db_.prepare(std::string("SELECT gm.member_id, m.pseudo, gm.rights, ") + POINTS +
                          " FROM guild_members gm JOIN members m ON m.id = gm.member_id WHERE gm.guild_id = ? "
                          "ORDER BY 4 DESC, gm.joined_at");
    ms.bind(1, guildId);
    while (ms.step()) {
        members.push_back({{"memberId", std::to_string(ms.integer(0))},
                           {"pseudo", ms.text(1)},
                           {"points", ms.integer(3)},
                           {"rights", ms.integer(2)}});
        total += ms.integer(3);
    }
    out["points"] = total;
    out["membersTotal"] = members.size();
    out["members"] = std::move(members);
    // An empty optional never equals an id, so a viewer without a guild fails the test below.
    const std::optional<std::int64_t> viewerGuild = guildOf(viewer);
    if (viewerGuild == guildId && rightsOf(viewer).value_or(MEMBER) >= RIGHTHAND) {
        // Right hands and above get the key even when no request is pending; for other viewers it
        // is absent altogether.
        Json requests = Json::array();
        // Here the alias gm stands for guild_requests, which also has a member_id, so the same
        // POINTS text works.
        auto rs = db_.prepare(std::string("SELECT gm.member_id, m.pseudo, ") + POINTS +
                              " FROM guild_requests gm JOIN members m ON m.id = gm.member_id "
                              "WHERE gm.guild_id = ? ORDER BY gm.created_at, gm.member_id");
        rs.bind(1, guildId);
        while (rs.step())
            requests.push_back({{"memberId", std::to_string(rs.integer(0))},
                                {"pseudo", rs.text(1)},
                                {"points", rs.integer(2)},
                                {"rights", MEMBER}});
        out["requests"] = std::move(requests);
    }
    out["complete"] = true;
    return out;
}

Json Guilds::memberGuild(std::int64_t memberId) {
    const std::optional<std::int64_t> guild = guildOf(memberId);
    return guild ? guildJson(*guild, memberId) : Json();
}

// Lays the sent fields over the given profile and checks the merged result. update passes the
// stored profile, so absent fields keep their values; create passes a fresh one. Kept values go
// through the same checks as sent ones.
Guilds::Profile Guilds::readProfile(const FormFields& fields, Profile current) {
    if (const std::string* name = fields.find("name"))
        current.name = *name;
    if (const std::string* description = fields.find("description"))
        current.description = *description;
    if (const std::string* country = fields.find("country"))
        current.country = *country;
    // Absent flags keep their value, and anything but "true" or "1" clears them. Clearing
    // requiresInvitation has no effect while requiresRequest holds, since the rule at the end sets
    // it again.
    current.requiresInvitation = fields.flag("requiresInvitation", current.requiresInvitation);
    current.requiresRequest = fields.flag("requiresRequest", current.requiresRequest);
    // An empty number counts as not sent and keeps the old value, whereas an empty description
    // above replaces the old one.
    if (const std::optional<std::int64_t> asked = fields.integer("requiresPoints"))
        current.requiresPoints = *asked;
    const std::optional<std::string> name = guildName(current.name);
    if (!name)
        throw ApiError("request.invalidData", {{"field", "name"}});
    current.name = *name;
    if (characters(current.description) > DESCRIPTION_MAX)
        throw ApiError("request.invalidData", {{"field", "description"}});
    if (!Countries::known(current.country))
        throw ApiError("request.invalidData", {{"field", "country"}});
    if (current.requiresPoints < 0 || current.requiresPoints > 1000000000)
        throw ApiError("request.invalidData", {{"field", "requiresPoints"}});
    // A guild that takes requests takes them instead of open joins.
    if (current.requiresRequest)
        current.requiresInvitation = true;
    return current;
}

// Adds the membership row and clears the member's requests and invitations in all guilds, not just
// this one. The caller must have checked that the member is in no guild and that there is room.
void Guilds::enter(std::int64_t guildId, std::int64_t memberId, std::int64_t rights) {
    db_.prepare("INSERT INTO guild_members (member_id, guild_id, rights, joined_at) VALUES (?, ?, ?, ?)")
        .bind(1, memberId)
        .bind(2, guildId)
        .bind(3, rights)
        .bind(4, Clock::nowMs())
        .run();
    // Whatever else the member asked for or was offered is over.
    db_.prepare("DELETE FROM guild_requests WHERE member_id = ?").bind(1, memberId).run();
    db_.prepare("DELETE FROM guild_invitations WHERE member_id = ?").bind(1, memberId).run();
}

// The author is the one the entry is filed under, and about is the member whose name it shows.
// They differ when someone changes another's rights. The name is looked up now and written into
// the entry.
void Guilds::event(std::int64_t guildId, std::int64_t author, const std::string& type, std::int64_t rights,
                   std::int64_t about) {
    Chats(db_, settings_.chatKeptItems)
        .append(guildId, author, type, {{"rights", rights}, {"pseudo", Members(db_).pseudo(about)}});
}

Json Guilds::create(std::int64_t actor, const FormFields& fields) {
    if (guildOf(actor))
        throw ApiError(FORBIDDEN);
    const Profile profile = readProfile(fields, Profile{});
    auto st = db_.prepare("INSERT INTO guilds (name, description, country, requires_invitation, requires_request, "
                          "requires_points, created_at) VALUES (?, ?, ?, ?, ?, ?, ?)");
    st.bind(1, profile.name).bind(2, profile.description).bind(3, profile.country);
    // Flags are stored as 0 or 1 and read back with != 0.
    st.bind(4, std::int64_t(profile.requiresInvitation)).bind(5, std::int64_t(profile.requiresRequest));
    st.bind(6, profile.requiresPoints).bind(7, Clock::nowMs());
    st.run();
    // Must be read before enter runs, whose insert into guild_members could replace the last id.
    const std::int64_t guild = db_.lastInsertId();
    enter(guild, actor, CHIEF);
    event(guild, actor, "guild.join", CHIEF, actor);
    return guildJson(guild, actor);
}

Json Guilds::update(std::int64_t actor, const FormFields& fields) {
    // The guild comes from the actor's own membership and not from a field, so nobody can name
    // another guild to edit.
    const std::optional<std::int64_t> guild = guildOf(actor);
    if (!guild || rightsOf(actor).value_or(MEMBER) < RIGHTHAND)
        throw ApiError(FORBIDDEN);
    auto st = db_.prepare("SELECT name, description, country, requires_invitation, requires_request, requires_points "
                          "FROM guilds WHERE id = ?");
    st.bind(1, *guild);
    st.step();
    // The fields are filled by position, so the column order of the query must match the order in
    // Profile. The row is there because a guild is deleted only when its last member leaves.
    Profile current{st.text(0), st.text(1), st.text(2), st.integer(3) != 0, st.integer(4) != 0, st.integer(5)};
    const Profile profile = readProfile(fields, std::move(current));
    db_.prepare("UPDATE guilds SET name = ?, description = ?, country = ?, requires_invitation = ?, "
                "requires_request = ?, requires_points = ? WHERE id = ?")
        .bind(1, profile.name)
        .bind(2, profile.description)
        .bind(3, profile.country)
        .bind(4, std::int64_t(profile.requiresInvitation))
        .bind(5, std::int64_t(profile.requiresRequest))
        .bind(6, profile.requiresPoints)
        .bind(7, *guild)
        .run();
    event(*guild, actor, "guild.edit", *rightsOf(actor), actor);
    return guildJson(*guild, actor);
}

Json Guilds::load(std::int64_t viewer, const FormFields& fields) {
    return guildJson(idField(fields, "guildId"), viewer);
}

// Lets a member into a guild directly. The refusals come in a fixed order: unknown guild, already
// in one, closed or too few points, then full. So "guild.full" reaches only those who could
// otherwise enter.
Json Guilds::join(std::int64_t actor, const FormFields& fields) {
    const std::int64_t guild = idField(fields, "guildId");
    if (!exists(guild))
        throw ApiError("guild.unknown");
    if (guildOf(actor))
        throw ApiError(FORBIDDEN);
    auto st = db_.prepare("SELECT requires_invitation, requires_request, requires_points FROM guilds WHERE id = ?");
    st.bind(1, guild);
    st.step();
    // Either flag closes the guild to open joins.
    const bool closed = st.integer(0) != 0 || st.integer(1) != 0;
    const std::int64_t asked = st.integer(2);
    auto invited = db_.prepare("SELECT 1 FROM guild_invitations WHERE guild_id = ? AND member_id = ?");
    invited.bind(1, guild).bind(2, actor);
    // An invitation opens a closed guild but does not lift the points rule: with 10 asked, an
    // invited member with 9 is still refused. For an open guild the invitation is not looked up.
    if ((closed && !invited.step()) || points(actor) < asked)
        throw ApiError(FORBIDDEN);
    // Counted before the new row is added: with a maximum of 50, a guild of 49 takes one more and
    // a guild of 50 refuses.
    if (memberCount(guild) >= settings_.guildMembersMax)
        throw ApiError("guild.full");
    enter(guild, actor, MEMBER);
    event(guild, actor, "guild.join", MEMBER, actor);
    return guildJson(guild, actor);
}

// Leaves a request for the guild's administrators, who settle it through accept. Points and free
// places are not looked at here; accept checks the places.
Json Guilds::request(std::int64_t actor, const FormFields& fields) {
    const std::int64_t guild = idField(fields, "guildId");
    if (!exists(guild))
        throw ApiError("guild.unknown");
    auto st = db_.prepare("SELECT requires_request FROM guilds WHERE id = ?");
    st.bind(1, guild);
    st.step();
    if (guildOf(actor) || st.integer(0) == 0)
        throw ApiError(FORBIDDEN);
    // OR IGNORE skips a row that would break a unique key, and the reply is the same either way.
    db_.prepare("INSERT OR IGNORE INTO guild_requests (guild_id, member_id, created_at) VALUES (?, ?, ?)")
        .bind(1, guild)
        .bind(2, actor)
        .bind(3, Clock::nowMs())
        .run();
    return {{"ok", true}};
}

Json Guilds::leave(std::int64_t actor) {
    const std::optional<std::int64_t> guild = guildOf(actor);
    if (!guild)
        throw ApiError(FORBIDDEN);
    // Read before the row is deleted, as the chat entry and the question of succession both need
    // it afterwards.
    const std::int64_t rights = *rightsOf(actor);
    db_.prepare("DELETE FROM guild_members WHERE member_id = ?").bind(1, actor).run();
    // Counted after the deletion, so zero means that the actor was the last one.
    if (memberCount(*guild) == 0) {
        // The last member takes the guild with it.
        db_.prepare("DELETE FROM guild_requests WHERE guild_id = ?").bind(1, *guild).run();
        db_.prepare("DELETE FROM guild_invitations WHERE guild_id = ?").bind(1, *guild).run();
        Chats(db_).dropGuild(*guild);
        db_.prepare("DELETE FROM guilds WHERE id = ?").bind(1, *guild).run();
        return {{"ok", true}};
    }
    // Written only for a guild that lives on; the branch above has returned after dropping the
    // chat.
    event(*guild, actor, "guild.leave", rights, actor);
    if (rights == CHIEF) {
        // The title goes to the member with the most points, the longest in the guild among equals.
        auto next =
            db_.prepare(std::string("SELECT gm.member_id FROM guild_members gm WHERE gm.guild_id = ? ORDER BY ") +
                        POINTS + " DESC, gm.joined_at, gm.member_id LIMIT 1");
        // The step needs no test, since the count above showed that someone is left. With points
        // 5, 5 and 3 and joining times 20, 10 and 5, the second member inherits.
        next.bind(1, *guild);
        next.step();
        const std::int64_t heir = next.integer(0);
        db_.prepare("UPDATE guild_members SET rights = ? WHERE member_id = ?").bind(1, CHIEF).bind(2, heir).run();
        // Filed under the leaving chief, with the heir as the member it is about.
        event(*guild, actor, "guild.rights", CHIEF, heir);
    }
    return {{"ok", true}};
}

// Changes the rights of another member, removes that member, or hands over the chief's title,
// depending on the value given.
Json Guilds::setRights(std::int64_t actor, const FormFields& fields) {
    const std::int64_t target = idField(fields, "memberId");
    const std::optional<std::int64_t> given = fields.integer("rights");
    if (!given || *given < KICK || *given > CHIEF)
        throw ApiError("request.invalidData", {{"field", "rights"}});
    const std::optional<std::int64_t> guild = guildOf(actor);
    // Read with a default because the actor may have no guild. The condition below relies on its
    // order: the target's rights are dereferenced only once the target is known to share the
    // actor's guild, and so to have a row.
    const std::int64_t actorRights = rightsOf(actor).value_or(MEMBER);
    // Only an administrator acts, on a member of its own guild below itself, giving no more than it has.
    if (!guild || actorRights < RIGHTHAND || target == actor || guildOf(target) != guild ||
        *rightsOf(target) >= actorRights || *given > actorRights)
        throw ApiError(FORBIDDEN);
    // KICK is a command and is not stored as a right: the membership row is deleted instead.
    if (*given == KICK) {
        event(*guild, actor, "guild.rights", KICK, target);
        db_.prepare("DELETE FROM guild_members WHERE member_id = ?").bind(1, target).run();
        return guildJson(*guild, actor);
    }
    // A right above the actor's own was refused, so CHIEF gets here only when the actor is the
    // chief. That is why stepping the actor down below leaves one chief.
    db_.prepare("UPDATE guild_members SET rights = ? WHERE member_id = ?").bind(1, *given).bind(2, target).run();
    if (*given == CHIEF) {
        // One chief: the title passes on and the former chief becomes a right hand.
        db_.prepare("UPDATE guild_members SET rights = ? WHERE member_id = ?").bind(1, RIGHTHAND).bind(2, actor).run();
    }
    event(*guild, actor, "guild.rights", *given, target);
    return guildJson(*guild, actor);
}

// Records an invitation for a member without a guild; join looks for it later. A confirmed member
// may invite, while answering requests takes a right hand. Inviting oneself fails because the
// actor is in a guild.
Json Guilds::invite(std::int64_t actor, const FormFields& fields) {
    const std::int64_t target = idField(fields, "memberId");
    const std::optional<std::int64_t> guild = guildOf(actor);
    if (!guild || rightsOf(actor).value_or(MEMBER) < CONFIRMED)
        throw ApiError(FORBIDDEN);
    if (!Members(db_).exists(target) || guildOf(target))
        throw ApiError(FORBIDDEN);
    db_.prepare("INSERT OR IGNORE INTO guild_invitations (guild_id, member_id, created_at) VALUES (?, ?, ?)")
        .bind(1, *guild)
        .bind(2, target)
        .bind(3, Clock::nowMs())
        .run();
    return {{"ok", true}};
}

Json Guilds::accept(std::int64_t actor, const FormFields& fields) {
    const std::int64_t target = idField(fields, "memberId");
    // A missing "accept" counts as no, and the request is then deleted.
    const bool yes = fields.flag("accept", false);
    const std::optional<std::int64_t> guild = guildOf(actor);
    if (!guild || rightsOf(actor).value_or(MEMBER) < RIGHTHAND)
        throw ApiError(FORBIDDEN);
    // Looked up under the actor's own guild, so requests made to other guilds cannot be answered
    // from here.
    auto asked = db_.prepare("SELECT 1 FROM guild_requests WHERE guild_id = ? AND member_id = ?");
    asked.bind(1, *guild).bind(2, target);
    if (!asked.step())
        throw ApiError(FORBIDDEN);
    if (!yes) {
        db_.prepare("DELETE FROM guild_requests WHERE guild_id = ? AND member_id = ?")
            .bind(1, *guild)
            .bind(2, target)
            .run();
        return {{"ok", true}};
    }
    if (guildOf(target)) {
        db_.prepare("DELETE FROM guild_requests WHERE member_id = ?").bind(1, target).run();
        throw ApiError(FORBIDDEN);
    }
    // The request stays in place when the guild is full, so it can be accepted once a place is
    // free.
    if (memberCount(*guild) >= settings_.guildMembersMax)
        throw ApiError("guild.full");
    enter(*guild, target, MEMBER);
    // Filed under the new member, as after join; who accepted is not recorded.
    event(*guild, target, "guild.join", MEMBER, target);
    return {{"ok", true}};
}

// The shared list query of ranking and find. The where text becomes part of the SQL, so callers
// pass fixed text with one placeholder for each entry of values and never put user input into it.
Json Guilds::summaries(const std::string& where, const std::vector<std::string>& values, std::int64_t offset,
                       std::int64_t limit, bool byPoints) {
    // SUM over no rows is NULL, which COALESCE turns into 0. ORDER BY 8 names the points column
    // counted from 1, the one read as integer(7) below. The id as last sort key gives equal guilds
    // a fixed order, so pages do not shuffle them.
    const std::string sql =
        std::string("SELECT g.id, g.name, g.country, g.requires_invitation, g.requires_request, g.requires_points, "
                    "(SELECT COUNT(*) FROM guild_members gm WHERE gm.guild_id = g.id), "
                    "(SELECT COALESCE(SUM(") +
        POINTS + "), 0) FROM guild_members gm WHERE gm.guild_id = g.id) FROM guilds g" + where +
        (byPoints ? " ORDER BY 8 DESC, g.id" : " ORDER BY g.name, g.id") + " LIMIT ? OFFSET ?";
    auto st = db_.prepare(sql);
    // Binding follows the order of the placeholders: the values, then the limit, then the offset.
    // For a ranking by country that is 1, 2 and 3; a search with its two values uses 1 to 4.
    int i = 1;
    for (const std::string& value : values)
        st.bind(i++, value);
    st.bind(i++, std::min(limit, PAGE_MAX));
    st.bind(i, offset);
    Json list = Json::array();
    while (st.step())
        list.push_back({{"guildId", std::to_string(st.integer(0))},
                        {"ref", "G" + std::to_string(st.integer(0))},
                        {"name", st.text(1)},
                        {"country", st.text(2)},
                        {"requiresInvitation", st.integer(3) != 0},
                        {"requiresRequest", st.integer(4) != 0},
                        {"requiresPoints", st.integer(5)},
                        {"membersTotal", st.integer(6)},
                        {"membersMax", settings_.guildMembersMax},
                        {"points", st.integer(7)}});
    return {{"list", std::move(list)}};
}

Json Guilds::ranking(const FormFields& fields) {
    const std::string country = fields.text("country");
    // No country, or an empty one, ranks all guilds. The country is not checked against the known
    // ones; one that no guild has gives an empty list.
    if (country.empty())
        return summaries({}, {}, pageField(fields, "offset", 0), pageField(fields, "limit", 50), true);
    return summaries(" WHERE g.country = ?", {country}, pageField(fields, "offset", 0), pageField(fields, "limit", 50),
                     true);
}

Json Guilds::find(const FormFields& fields) {
    const std::string search = fields.text("search");
    // Read before the empty search is handled, so bad paging values are refused either way.
    const std::int64_t offset = pageField(fields, "offset", 0);
    const std::int64_t limit = pageField(fields, "limit", 20);
    if (search.empty())
        return summaries({}, {}, offset, limit, false);
    // The name holds the text, whatever its case, or the text is the reference; the text is a bound value.
    std::string pattern;
    // Puts a backslash before the characters LIKE treats specially, so they match themselves:
    // "50%_a" becomes "50\%\_a". The backslash is escaped too, as it is the escape character of
    // the query.
    for (const char c : search) {
        if (c == '%' || c == '_' || c == '\\')
            pattern += '\\';
        pattern += c;
    }
    // The name is matched against the escaped pattern and the reference against the raw search.
    // The reference must match in full: "G12" finds guild 12, while "G1" does not.
    return summaries(" WHERE g.name LIKE '%' || ? || '%' ESCAPE '\\' OR ('G' || g.id) = ?", {pattern, search}, offset,
                     limit, false);
}

} // namespace devserver
