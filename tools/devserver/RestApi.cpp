/*
 * Turns form-encoded requests into replies. Control runs from handle to dispatch, which picks a
 * handler by path and verb. Member routes pass through memberRequest, which checks the session,
 * replays a kept reply or runs the handler, and attaches queued messages, all in one transaction.
 * Handlers refuse by throwing ApiError, which ends as an error envelope with HTTP 200, while other
 * exceptions end as a 500. Large JSON input is parsed before the transaction begins, and a parse
 * refusal is held back until the session has been judged.
 */
#include "devserver/RestApi.h"

#include "devserver/ApiError.h"
#include "devserver/Chats.h"
#include "devserver/Clock.h"
#include "devserver/DataPatch.h"
#include "devserver/Economy.h"
#include "devserver/Envelope.h"
#include "devserver/FriendScores.h"
#include "devserver/Guilds.h"
#include "devserver/Inbox.h"
#include "devserver/JsonInput.h"
#include "devserver/LinkToken.h"
#include "devserver/Members.h"
#include "devserver/Messages.h"
#include "devserver/Secrets.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <exception>

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

// An absent value gives way to the other: nothing and 7 give 7, 5 and 7 give 7, and only two
// absent values give an absent result.
std::optional<std::int64_t> maxOf(std::optional<std::int64_t> a, std::optional<std::int64_t> b) {
    if (!a)
        return b;
    if (!b)
        return a;
    return std::max(*a, *b);
}

// A refusal the client tries again after a while (a throttle): not the answer kept for its qid.
constexpr const char* TRY_AGAIN = "serverIsLoading";

// Serves the payment route and the test switches, whose answers go out without the envelope and
// regardless of the amf field.
RestApi::Reply plainJson(const Json& value) {
    return {200, value.dump(), "application/json"};
}

// The throttles' clock: steady, so that setting the wall clock back opens nothing.
std::int64_t steadyMs() {
    using namespace std::chrono;
    // The count starts at an arbitrary point, so it only makes sense against other values of this
    // clock. Stored times such as created_at use Clock::nowMs() instead, and the two must not be
    // mixed.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

// What readSave hands to save. A field that was missing or empty leaves its member unset. When
// refusal is set, patch may still hold a value (good data, bad actions), so refusal has to be
// looked at first.
struct RestApi::SaveInput {
    std::optional<Json> patch;
    std::optional<Json> actions;
    std::optional<ApiError> refusal;
};

// Keeps references to db, settings and payments, which must outlive this object. The settings give
// throttle periods in seconds, multiplied by 1000 to match steadyMs. With no codeKey configured, a
// random one of 64 hex digits is drawn, so codes made with it mean nothing to the next instance.
RestApi::RestApi(Database& db, const Settings& settings, Payments& payments)
    : db_(db), settings_(settings), payments_(payments),
      sessions_(db, settings.sessionIdleMs, settings.keptReplies, settings.maxSessionsPerMember), content_(db),
      verif_(settings.verifPublicKeyPem),
      codeKey_(settings.codeKey.empty() ? Secrets::randomHex(32) : settings.codeKey),
      newMembers_(settings.newMembers.burst, settings.newMembers.seconds * 1000),
      errorReports_(settings.errorReports.burst, settings.errorReports.seconds * 1000),
      editorGuesses_(settings.editorGuesses.burst, settings.editorGuesses.seconds * 1000),
      contentSessions_(settings.contentSessions.burst, settings.contentSessions.seconds * 1000),
      chatSends_(settings.chatSends.burst, settings.chatSends.seconds * 1000),
      inboxSends_(settings.inboxSends.burst, settings.inboxSends.seconds * 1000) {
    db_.transaction([&] { sessions_.dropExpired(); });
}

RestApi::Reply RestApi::handle(const std::string& path, const std::string& body, const std::string& query,
                               const std::string& peer) {
    // Payments are answered before the envelope handling, as their caller gets bare JSON. The
    // query and the body are parsed separately and both passed on. A refusal is reduced to one
    // fixed error, so its own code does not reach the caller.
    if (path == "/action/payment") {
        try {
            return plainJson(payments_.verify(FormFields::parse(query), FormFields::parse(body)));
        } catch (const ApiError&) {
            return plainJson({{"error", "invalid_request"}});
        } catch (const std::exception& e) {
            std::fprintf(stderr, "devserver: payment failed: %s\n", e.what());
            return {500, "", "text/plain"};
        }
    }
    // Set before dispatch runs, so that a refusal thrown there is still encoded in the format the
    // client asked for. A refusal raised before the amf field is read goes out as JSON.
    bool amf = false;
    Json envelope;
    try {
        // A path that is not UTF-8 could not be echoed in the error's parameters.
        if (!FormFields::isUtf8(path))
            throw ApiError("request.invalidData");
        const FormFields fields = FormFields::parse(body);
        amf = fields.text("amf") == "1";
        std::string method = fields.text("method");
        // The cast to unsigned char matters because toupper is undefined for negative values,
        // which a plain char can hold for non-ASCII bytes. After this step "get" and "GET" pick
        // the same route.
        std::transform(method.begin(), method.end(), method.begin(), [](unsigned char c) { return std::toupper(c); });
        envelope = dispatch(method, path, fields, peer);
    } catch (const ApiError& e) {
        envelope = Envelope::error(e.code(), e.params());
    } catch (const std::exception& e) {
        // The exception's text goes to the log only; the client gets an empty 500.
        std::fprintf(stderr, "devserver: %s failed: %s\n", path.c_str(), e.what());
        return {500, "", "text/plain"};
    }
    return {200, Envelope::encode(envelope, amf), Envelope::contentType(amf)};
}

// The first matching path and verb wins. A known path with an unexpected verb falls through to the
// end and is refused just like an unknown path. The lambdas capture locals by reference, which
// holds because memberRequest runs them before it returns.
Json RestApi::dispatch(const std::string& method, const std::string& path, const FormFields& fields,
                       const std::string& peer) {
    // One path serves two logins: a form with deviceId opens a member's session, one without it
    // opens a content session. The latter has no member, so memberRequest refuses it.
    if (path == "/connect" && method == "POST")
        return fields.has("deviceId") ? memberConnect(fields, peer) : contentConnect(fields, peer);
    if (path == "/save" && method == "POST") {
        // Read here, so that the queue every request shares never waits on it.
        const SaveInput input = readSave(fields);
        return memberRequest(fields, [&](std::int64_t m, const FormFields&, bool&) { return save(m, input); });
    }
    if (path == "/load" && method == "POST")
        return memberRequest(fields, [&](std::int64_t m, const FormFields&, bool&) { return memberReply(m); });
    // The handler has nothing to add, but it must return an object, since memberRequest attaches
    // messages to objects only. The final true makes `id` count as an acknowledgement.
    if (path == "/polling" && method == "GET")
        return memberRequest(
            fields, [](std::int64_t, const FormFields&, bool&) { return Json::object(); }, true);
    // rfind with position 0 is a prefix test. An unknown path such as "/guilds/x" therefore passes
    // the session check first and is refused in community.
    if (path == "/guilds" || path.rfind("/guilds/", 0) == 0 || path == "/chats" || path == "/messages")
        return memberRequest(fields,
                             [&](std::int64_t m, const FormFields& f, bool&) { return community(method, path, m, f); });
    if (path == "/linkService" && method == "POST")
        return memberRequest(fields, [&](std::int64_t m, const FormFields& f, bool& keep) { return link(m, f, keep); });
    if (path == "/load/friends" && method == "POST")
        return memberRequest(fields, [&](std::int64_t m, const FormFields& f, bool&) {
            // Built for each call, so a graph set through useGraph after construction is picked
            // up. Until then graph_ is null.
            return FriendScores(db_, graph_, settings_.friendScorePaths).load(m, f.text("prefix"));
        });
    // Has no work of its own, but as a member request it still acknowledges and delivers messages.
    if (path == "/linkService/reboot" && method == "POST")
        return memberRequest(fields, [](std::int64_t, const FormFields&, bool&) { return Json::object(); });
    if (path == "/unlinkService" && method == "POST")
        return memberRequest(fields, [&](std::int64_t m, const FormFields& f, bool&) {
            const std::string service = f.text("service");
            if (service.empty())
                throw ApiError("request.invalidData", {{"field", "service"}});
            // The deviceId field counts only when the service is "device"; for other services an
            // empty text is passed in its place.
            Members(db_).unlink(m, service, service == "device" ? f.text("deviceId") : std::string());
            return Json{{"ok", true}};
        });
    if (path == "/pushToken" && method == "POST")
        return memberRequest(fields, [&](std::int64_t m, const FormFields& f, bool&) {
            const std::string token = f.text("pushToken");
            if (token.empty())
                throw ApiError("request.invalidData", {{"field", "pushToken"}});
            Members(db_).setPushToken(m, f.text("device"), f.text("deviceId"), token, settings_.maxPushTokensPerMember);
            return Json{{"ok", true}};
        });
    // Takes no session, so the peer address is what the report throttle goes by.
    if (path == "/log/error" && method == "POST")
        return logError(fields, peer);
    // contentRequest handles GET, then "/data/live", and takes what is left as a store, whose
    // document it parses only for PUT. A verb newly let through here needs its own branch there.
    if ((path == "/data" && (method == "GET" || method == "PUT")) || (path == "/data/live" && method == "POST"))
        return contentRequest(method, path, fields);
    throw ApiError("request.unknown", {{"method", method}, {"path", path}});
}

// Runs a handler as the session's member, and answers a repeated qid from the kept reply. Refusals
// are turned into envelopes here rather than in handle, because they too have to be kept for their
// qid.
Json RestApi::memberRequest(const FormFields& fields, const MemberHandler& handler, bool pollingId) {
    const std::string sid = fields.text("sid");
    const std::optional<std::int64_t> qid = fields.integer("qid");
    // Other requests name other things `id` (the chat's newest item): only pid acknowledges messages there.
    const std::optional<std::int64_t> pid =
        pollingId ? maxOf(fields.integer("pid"), fields.integer("id")) : fields.integer("pid");
    // Declared outside the transaction, as are the two flags, because the catch block needs them
    // after the lambda has been left by an exception.
    Sessions::Session session;
    bool expired = false;
    bool valid = false;
    try {
        return db_.transaction([&]() -> Json {
            const Sessions::Lookup lookup = sessions_.find(sid, session);
            if (lookup != Sessions::Lookup::Valid) {
                expired = lookup == Sessions::Lookup::Expired;
                throw ApiError("session_expired");
            }
            // A content session is valid but belongs to no member, so it gets a different refusal
            // from an expired one.
            if (!session.memberId)
                throw ApiError("request.forbidden");
            // Set only once both checks have passed, so that a refusal is kept only under a
            // session that has a member.
            valid = true;
            // Comes before the acknowledgement and the handler: a client that repeats qid 12 after
            // losing the answer gets the first answer again, and a save or a chat post does not
            // run twice.
            if (qid)
                if (std::optional<Json> kept = sessions_.keptReply(session, *qid))
                    return *kept;
            const std::int64_t member = *session.memberId;
            // Acknowledging comes before take below, so that messages the client has just
            // confirmed are not sent to it again. It shares the handler's transaction, so a
            // refusal undoes it too.
            Messages queued = messages();
            if (pid)
                queued.acknowledge(member, *pid);
            bool keep = true;
            Json envelope = Envelope::data(handler(member, fields, keep));
            Json& data = envelope["data"];
            // Messages are taken only when they can be attached. With no qid, or with data that is
            // not an object, take is not called and they wait for a later request.
            if (qid && data.is_object()) {
                Json list = queued.take(member, session.sidHash, pid, qid);
                if (!list.empty())
                    data["polling"] = std::move(list);
            }
            // Kept after the messages were attached, so a repeat brings the same messages as the
            // first answer. A handler clears keep when its reply must not be stored.
            if (qid && keep)
                sessions_.keep(session, *qid, envelope);
            return envelope;
        });
    } catch (const ApiError& e) {
        // The transaction above was given up with the exception, so the writes below need one of
        // their own. Dropping the expired session inside the first would have been undone with it.
        Json envelope = Envelope::error(e.code(), e.params());
        // The refused request changed nothing; its answer is still the answer to that qid, unless it
        // asks the client to try again.
        if (expired)
            db_.transaction([&] { sessions_.drop(session.sidHash); });
        else if (valid && qid && e.code() != TRY_AGAIN)
            db_.transaction([&] { sessions_.keep(session, *qid, envelope); });
        return envelope;
    }
}

Json RestApi::memberConnect(const FormFields& fields, const std::string& peer) {
    const std::string given = fields.text("c");
    // Only a login without a code creates a member, so only that one counts against the throttle;
    // returning members at the same address are not held up. It is asked before the transaction,
    // so a refused login does not join the database queue.
    if (given.empty() && !newMembers_.take(peer, steadyMs()))
        throw ApiError("connect.tooManyMembers");
    return db_.transaction([&] {
        Members members(db_);
        // Only the login code identifies a member; memberId, deviceId and service ids are not proof.
        std::string code = fields.text("c");
        std::int64_t member = 0;
        if (!code.empty()) {
            // An unknown code is refused and does not fall back to creating a member, which would
            // leave the player in an empty account without a word.
            const std::optional<std::int64_t> found = members.findByCode(code);
            if (!found)
                throw ApiError("connect.badLogin");
            member = *found;
        } else {
            member = members.create(fields.text("lang"), fields.text("source"));
            // The client must keep this code, because it is what the next login is recognised by.
            // A returning member gets back the code it sent.
            code = members.issueCode(member);
        }
        sessions_.dropExpired();
        const std::string sid = sessions_.open(member, false);
        Json reply = {{"sid", sid}, {"c", code}};
        Json fieldsOfMember = memberReply(member);
        // These fields overwrite entries of the same name, so memberReply must not use sid or c.
        // The names polling and connect are set afterwards and would win over a member's field.
        for (auto& [key, value] : fieldsOfMember.items())
            reply[key] = std::move(value);
        // A login has no pid or qid to pass on. The messages are taken under the hash of the
        // session just opened, so those already waiting arrive without a first poll.
        Json list = messages().take(member, Secrets::sha256Hex(sid), std::nullopt, std::nullopt);
        if (!list.empty())
            reply["polling"] = std::move(list);
        reply["connect"] = true;
        return Envelope::data(std::move(reply));
    });
}

// Gives the login and the member requests the same limits on how many messages, and how many
// bytes, one reply takes.
Messages RestApi::messages() {
    return Messages(db_, settings_.pollingMaxMessages, settings_.pollingMaxBytes);
}

// Both callers are already inside a transaction, so the member, guild and unread count belong to
// one state of the database.
Json RestApi::memberReply(std::int64_t member) {
    Json reply = Members(db_).replyJson(member);
    reply["guild"] = Guilds(db_, settings_).memberGuild(member);
    reply["messagesUnread"] = Inbox(db_).unread(member);
    return reply;
}

// Runs inside memberRequest's transaction. Each known pair of path and verb returns from its
// branch; whatever is left, such as PUT on "/chats", reaches the refusal at the end.
Json RestApi::community(const std::string& method, const std::string& path, std::int64_t member,
                        const FormFields& fields) {
    Guilds guilds(db_, settings_);
    if (path == "/guilds") {
        if (method == "GET")
            return guilds.load(member, fields);
        if (method == "PUT")
            return guilds.create(member, fields);
        if (method == "POST")
            return guilds.update(member, fields);
    } else if (method == "POST") {
        if (path == "/guilds/join")
            return guilds.join(member, fields);
        if (path == "/guilds/request")
            return guilds.request(member, fields);
        if (path == "/guilds/leave")
            return guilds.leave(member);
        if (path == "/guilds/rights")
            return guilds.setRights(member, fields);
        if (path == "/guilds/invite")
            return guilds.invite(member, fields);
        if (path == "/guilds/accept")
            return guilds.accept(member, fields);
        if (path == "/chats") {
            // The guild comes from the member's own membership and not from the form, so a member
            // reaches no other guild's chat by naming it.
            const std::optional<std::int64_t> guild = guilds.guildOf(member);
            if (!guild)
                throw ApiError("guild.noGuild");
            const std::optional<std::int64_t> above = fields.integer("id");
            if (above && *above < 0)
                throw ApiError("request.invalidData", {{"field", "id"}});
            Chats chats(db_, settings_.chatKeptItems);
            // A post without m only reads, and costs no send. With m, the list is read after the
            // append in the same transaction, so it can already include the new item. An absent
            // `id` counts as 0.
            if (const std::string* m = fields.find("m")) {
                // Counted per member and not per address, so a second session does not bring a
                // fresh allowance. The refusal is not kept for its qid, so the client can repeat
                // the same request later.
                if (!chatSends_.take(std::to_string(member), steadyMs()))
                    throw ApiError(TRY_AGAIN);
                chats.append(*guild, member, std::nullopt, Chats::cut(*m, Chats::MAX_MESSAGE));
            }
            return {{"list", chats.list(*guild, above.value_or(0))}};
        }
    } else if (method == "GET") {
        if (path == "/guilds/ranking")
            return guilds.ranking(fields);
        if (path == "/guilds/find")
            return guilds.find(fields);
        if (path == "/messages")
            return Inbox(db_).list(member);
    }
    if (path == "/messages" && method == "PUT") {
        // Asked before the fields are looked at, so a send that is then refused for its fields has
        // already used its turn. Chat posts are counted by a separate throttle.
        if (!inboxSends_.take(std::to_string(member), steadyMs()))
            throw ApiError(TRY_AGAIN);
        return Inbox(db_).send(member, fields, settings_.inboxMaxRecipients);
    }
    throw ApiError("request.unknown", {{"method", method}, {"path", path}});
}

// Opens a session without a member: an editor's when the form brings the right credential, a
// reader's when it brings no code. A wrong code is refused and does not fall back to a reader's
// session.
Json RestApi::contentConnect(const FormFields& fields, const std::string& peer) {
    const std::string code = fields.text("c");
    bool editor = false;
    if (!code.empty()) {
        // After a few failures a peer waits before its next guess is even looked at.
        const std::int64_t now = steadyMs();
        // allows only asks; take below does the counting, and only for a wrong code. A correct
        // credential therefore uses up none of the peer's guesses.
        if (!editorGuesses_.allows(peer, now))
            throw ApiError("connect.tooManyGuesses");
        // An empty editorCredential turns editor logins off.
        if (settings_.editorCredential.empty() || !Secrets::sameSecret(code, settings_.editorCredential)) {
            editorGuesses_.take(peer, now);
            throw ApiError("connect.badLogin");
        }
        editor = true;
    } else if (!contentSessions_.take(peer, steadyMs())) {
        throw ApiError(TRY_AGAIN);
    }
    // Both throttles have been asked by now, so a refused peer does not occupy the database queue.
    return db_.transaction([&] { return Envelope::data({{"sid", sessions_.open(std::nullopt, editor)}}); });
}

// Reads or stores content under a content session. Unlike memberRequest it uses no qid, so nothing
// is replayed, and its refusals travel on as exceptions for handle to wrap.
Json RestApi::contentRequest(const std::string& method, const std::string& path, const FormFields& fields) {
    const std::string sid = fields.text("sid");
    // A document to store is read before the request reaches the database queue.
    std::optional<Json> document;
    // Holds a parse refusal until the session, the editor right, the key and the version have been
    // checked, so those refusals take precedence over it.
    std::optional<ApiError> unreadable;
    if (const std::string* text = fields.find("data"); text && method == "PUT") {
        try {
            document = JsonInput::parse(*text, "data", settings_.maxObjectMembers);
            if (JsonInput::hasEmptyKey(*document))
                throw ApiError("request.invalidData", {{"field", "data"}});
        } catch (const ApiError& e) {
            unreadable = e;
        }
    }
    Sessions::Session session;
    bool expired = false;
    try {
        return db_.transaction([&]() -> Json {
            const Sessions::Lookup lookup = sessions_.find(sid, session);
            if (lookup != Sessions::Lookup::Valid) {
                expired = lookup == Sessions::Lookup::Expired;
                throw ApiError("session_expired");
            }
            if (method == "GET") {
                const std::string keys = fields.text("keys");
                if (keys.empty())
                    throw ApiError("request.invalidData", {{"field", "keys"}});
                // Only an editor may look past the live versions.
                const bool liveOnly = !session.editor || fields.flag("live", true);
                return Envelope::data(content_.load(ContentStore::distinct(ContentStore::parseKeys(keys)), liveOnly,
                                                    settings_.contentMaxKeys, settings_.contentMaxReplyBytes));
            }
            // Reading is open to every valid session; everything from here on changes content and
            // needs an editor.
            if (!session.editor)
                throw ApiError("data.forbidden");
            if (path == "/data/live") {
                content_.publish(ContentStore::parseKeys(fields.text("keys")));
                return Envelope::data(Json::object());
            }
            const std::string key = fields.text("key");
            if (!ContentStore::validKey(key))
                throw ApiError("data.invalidKey", {{"field", "key"}});
            const std::optional<std::int64_t> version = fields.integer("version");
            // Names the field at fault, the missing one first: no data with version -1 reports
            // "data", while data with version -1 reports "version".
            if (!fields.find("data") || (version && *version < 0))
                throw ApiError("request.invalidData", {{"field", fields.find("data") ? "version" : "data"}});
            // Must stay ahead of the save: once data is known to be present and no refusal is
            // held, document is sure to have a value to dereference. An absent version is passed
            // on as 0.
            if (unreadable)
                throw *unreadable;
            return Envelope::data(content_.save(key, version.value_or(0), *document));
        });
    } catch (const ApiError&) {
        // The failed transaction could not drop the session for good, so it is dropped in a new
        // one. The bare throw then passes the original refusal on to handle.
        if (expired)
            db_.transaction([&] { sessions_.drop(session.sidHash); });
        throw;
    }
}

Json RestApi::logError(const FormFields& fields, const std::string& peer) {
    // The order must match the columns of the INSERT below, since values are bound by position.
    // Fields outside this list are neither counted nor stored.
    static constexpr const char* names[] = {"memberId", "title", "error",   "config", "build",
                                            "device",   "os",    "runtime", "screen"};
    std::size_t size = 0;
    for (const char* name : names)
        if (const std::string* v = fields.find(name))
            size += v->size();
    // The limit covers the nine fields together: with a limit of 100, a title of 40 bytes and an
    // error of 61 are refused, while 40 and 60 pass. Being checked first, an oversized report uses
    // no turn of the throttle.
    if (size > settings_.maxErrorReportBytes)
        throw ApiError("log.tooLarge", {{"limit", settings_.maxErrorReportBytes}});
    if (!errorReports_.take(peer, steadyMs()))
        throw ApiError("log.tooMany");
    db_.transaction([&] {
        auto st = db_.prepare("INSERT INTO error_reports (member_id, title, error, config, build, device, os, runtime, "
                              "screen, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // SQL parameters count from 1, so after the nine names i is 10, the place of created_at. A
        // field that was not sent is stored as NULL, one sent empty as an empty text.
        int i = 1;
        for (const char* name : names) {
            const std::string* v = fields.find(name);
            st.bindOptional(i++, v ? std::optional<std::string>(*v) : std::nullopt);
        }
        st.bind(i, Clock::nowMs());
        st.run();
    });
    return Envelope::data(Json::object());
}

// Parses outside the transaction and puts a refusal into the result instead of throwing it. The
// first failure wins: when data is bad, actions is not read.
RestApi::SaveInput RestApi::readSave(const FormFields& fields) const {
    SaveInput input;
    try {
        if (const std::string* text = fields.find("data"); text && !text->empty()) {
            input.patch = JsonInput::parse(*text, "data", settings_.maxObjectMembers);
            if (JsonInput::hasEmptyKey(*input.patch))
                throw ApiError("request.invalidData", {{"field", "data"}});
        }
        if (const std::string* text = fields.find("actions"); text && !text->empty()) {
            input.actions = JsonInput::parse(*text, "actions", settings_.maxObjectMembers);
            // Only the outer shape is checked here; the entries are left to Economy.
            if (!input.actions->is_array())
                throw ApiError("request.invalidData", {{"field", "actions"}});
        }
    } catch (const ApiError& e) {
        // Refused in its turn, after the session, as any other refusal.
        input.refusal = e;
    }
    return input;
}

// Merges the patch into the stored data, applies the actions, writes the server's booster counts
// over the result and stores it once. The order matters: counts written before the patch could be
// overwritten by it.
Json RestApi::save(std::int64_t member, const SaveInput& input) {
    if (input.refusal)
        throw *input.refusal;
    Members members(db_);
    Json state = members.data(member);
    bool changed = false;
    if (input.patch) {
        // Counts as a change even when the patch alters nothing, so a save with data is always
        // checked for size and stored.
        state = DataPatch::apply(state, *input.patch);
        changed = true;
        // The player's messaging choice travels in the saved data; the member's field follows a Boolean.
        if (const auto allowed = state.find("messagesAllowed"); allowed != state.end() && allowed->is_boolean())
            members.setMessagesAllowed(member, allowed->get<bool>());
    }
    // Runs before the counts are written, so that they can include what these actions changed.
    if (input.actions)
        Economy(db_, members, settings_, graph_).apply(member, *input.actions);
    // The counts are the server's: a list changed on the device holds only until the next login.
    changed = members.writeBoosterCounts(member, state) || changed;
    if (changed) {
        const std::string text = state.dump();
        // The limit applies to the merged text, not to the patch alone, and only when the client
        // sent one: a save with actions only is not refused for data that was already large. A
        // refusal here undoes the actions above as well.
        if (input.patch && text.size() > settings_.maxMemberDataBytes)
            throw ApiError("request.invalidData", {{"field", "data"}, {"limit", settings_.maxMemberDataBytes}});
        members.setDataText(member, text);
    }
    return Json::object();
}

// Links an outside identity to the member, or offers the account that already owns it. The checks
// go from the form to the token, its age and its single use, and only then is the identity's owner
// looked up.
Json RestApi::link(std::int64_t member, const FormFields& fields, bool& keep) {
    const std::string service = fields.text("service");
    const std::string login = fields.text("login");
    if (service.empty() || login.empty())
        throw ApiError("request.invalidData", {{"field", service.empty() ? "service" : "login"}});
    // Nothing is linked and no other account is named before the outside identity is proven, by a token
    // made for this server, recently, and never used before.
    const std::optional<LinkToken> token = LinkToken::read(fields.text("verif"), verif_);
    // The token must speak for the very service and login named in the form, so proof of one
    // identity cannot link another. Every mismatch gives the same code.
    if (!token || token->service != service || token->login != login || token->audience != settings_.serverId)
        throw ApiError("link.invalidVerif");
    const std::int64_t now = Clock::nowMs();
    // Allows for clocks that differ: with a skew of 5000 ms, a token issued 4000 ms ahead of this
    // clock passes and one 6000 ms ahead is refused.
    if (token->issuedAtMs > now + settings_.linkTokenSkewMs)
        throw ApiError("link.invalidVerif");
    if (now - token->issuedAtMs > settings_.linkTokenMs)
        throw ApiError("link.expiredVerif");
    const bool override = fields.flag("override", false);
    const std::string nonceHash = Secrets::sha256Hex(token->record());
    // A row outlives its token's usefulness: for a token issued at 1000 with a life of 500, the
    // age check refuses it from 1501, and the row, expiring at 1500, is deleted from 1501 too.
    // Deleting earlier would let a used token pass again.
    db_.prepare("DELETE FROM link_nonces WHERE expires_at < ?").bind(1, now).run();
    db_.prepare("INSERT OR IGNORE INTO link_nonces (nonce_hash, expires_at) VALUES (?, ?)")
        .bind(1, nonceHash)
        .bind(2, token->issuedAtMs + settings_.linkTokenMs)
        .run();
    // Zero means that the insert was ignored because the hash is already there, so the token has
    // been used. This must be read before another statement changes the count.
    if (db_.changes() == 0) {
        // A token that offered another account is good once more, to the member it was offered to, for
        // taking the identity over: the player's answer to the offer carries the same proof.
        if (override)
            db_.prepare("UPDATE link_nonces SET offered_to = NULL WHERE nonce_hash = ? AND offered_to = ?")
                .bind(1, nonceHash)
                .bind(2, member)
                .run();
        // With override, changes() now speaks of the UPDATE: one row means the offer was made to
        // this member and has just been used up. Without override the count is not consulted and
        // the token is refused.
        if (!override || db_.changes() == 0)
            throw ApiError("link.usedVerif");
    }
    Members members(db_);
    const std::optional<std::int64_t> owner = members.identityOwner(service, login);
    // A free identity is linked, one's own is linked again without complaint, and another member's
    // is taken over only with override.
    if (!owner || *owner == member || override) {
        members.link(member, service, login);
        return {{"ok", true}};
    }
    // Remembers who received the offer, so that only this member can come back with the same token
    // and override.
    db_.prepare("UPDATE link_nonces SET offered_to = ? WHERE nonce_hash = ?").bind(1, member).bind(2, nonceHash).run();
    // The identity is another account's: offer it with its hand-over code, never kept in a reply.
    keep = false;
    // An offer is returned as data with ok false, not thrown: an ApiError would undo the nonce row
    // and its offered_to mark along with the transaction.
    return {{"ok", false},
            {"memberId", std::to_string(*owner)},
            {"c", members.handoverCode(*owner, codeKey_)},
            {"name", members.pseudo(*owner)},
            {"value", members.wonLevels(*owner)}};
}

// Answers with bare JSON and real status codes, 400 for a refusal and 404 for an unknown path,
// unlike handle. Exceptions other than ApiError are left to the caller.
RestApi::Reply RestApi::handleTest(const std::string& path, const std::string& body) {
    try {
        const FormFields fields = FormFields::parse(body);
        if (path == "/message") {
            const std::optional<std::int64_t> member = fields.integer("memberId");
            const std::string type = fields.text("type");
            // Without a data field the text "null" is parsed, so the message carries a JSON null.
            const Json data = JsonInput::parse(fields.text("data", "null"), "data");
            if (!member || type.empty() || JsonInput::hasEmptyKey(data))
                throw ApiError("request.invalidData");
            const std::int64_t id = db_.transaction([&] {
                // Checked in the same transaction as the queueing, so the member cannot disappear
                // between the two.
                if (!Members(db_).exists(*member))
                    throw ApiError("unknown_member");
                return Messages(db_).queue(*member, type, data);
            });
            return plainJson({{"id", id}});
        }
        if (path == "/chat") {
            // Changes (m, JSON text) or deletes (delete=1) an item of a guild's chat.
            const std::optional<std::int64_t> guild = fields.integer("guildId");
            const std::optional<std::int64_t> item = fields.integer("id");
            if (!guild || !item)
                throw ApiError("request.invalidData");
            const bool removing = fields.flag("delete", false);
            // When deleting, m is not parsed, so a malformed one does not stop the removal.
            const Json m = removing ? Json() : JsonInput::parse(fields.text("m", "null"), "m");
            const bool found = db_.transaction([&] {
                Chats chats(db_);
                return removing ? chats.remove(*guild, *item) : chats.change(*guild, *item, m);
            });
            return plainJson({{"changed", found}});
        }
        if (path == "/expire") {
            const bool found = db_.transaction([&] { return sessions_.expire(fields.text("sid")); });
            return plainJson({{"expired", found}});
        }
        return {404, "", "text/plain"};
    } catch (const ApiError& e) {
        return {400, Json{{"error", e.code()}}.dump(), "application/json"};
    }
}

} // namespace devserver
