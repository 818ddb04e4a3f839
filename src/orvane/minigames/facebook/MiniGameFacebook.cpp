/*
 * Links the game to Facebook and Twitter: it loads friends, sends, lists and accepts requests, and
 * shares through dialogs. Sending, sharing and choosing friends first pass checkIsConnected(),
 * which links the account again when the session is missing. Asynchronous steps capture a life
 * token and stop once it has expired, while State keeps the running flows so that a second call
 * joins the first. Accepting goes from showAcceptRequests() through getPendingRequests() and
 * showRequests() to acceptRequests(). The table of requestTypes() decides which requests count as
 * valid, and it is empty here.
 */
#include "orvane/minigames/facebook/MiniGameFacebook.h"

#include "orvane/Err.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameAssets.h"
#include "orvane/minigames/MiniGameAuthentificator.h"
#include "orvane/minigames/MiniGameErrors.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameServer.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/community/MiniGameCommunityViews.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/minigames/view/VMiniGameFacebookFriendsDialog.h"
#include "orvane/minigames/view/VMiniGameFacebookRequestsDialog.h"
#include "orvane/minigames/view/VMiniGameFacebookShareDialog.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/analytics/AnalyticsAPI.h"
#include "orvane/multiplatform/facebook/FacebookAPI.h"
#include "orvane/multiplatform/network/NetworkAPI.h"
#include "orvane/multiplatform/twitter/TwitterAPI.h"
#include "orvane/promise/Deferred.h"
#include "orvane/scene/text/Text.h"
#include "orvane/utils/LocalData.h"
#include "orvane/utils/TimeUtils.h"

#include <algorithm>
#include <set>

namespace orvane {

namespace {

// Looked up on first use and kept, so nothing runs during static initialisation.
Log& log() {
    static Log& instance = Log::use(LogClass("orvane.minigames.facebook.MiniGameFacebook"));
    return instance;
}

// Reads an id that may arrive as a string or an integer: "42" and 42 give the same text. Other
// values, such as null or a fraction, give an empty string, which callers treat as missing.
std::string textOf(const Value& value) {
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number_integer() || value.is_number_unsigned())
        return value.dump();
    return {};
}

// A value that is not an object and a missing key both give an empty string, so callers can read
// nested fields without checks of their own.
std::string textAt(const Value& object, const char* key) {
    return object.is_object() && object.contains(key) ? textOf(object[key]) : std::string();
}

// compare() stops at the end of the text, so a text shorter than the prefix is simply unequal.
bool startsWith(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The first `max` characters of UTF-8 text, never cutting one in two.
std::string cutCharacters(const std::string& text, std::size_t max) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character, so only the others are counted. The cut
        // falls where character max + 1 starts: with max 2, "aéb" has the bytes 61 C3 A9 62 and is
        // cut at index 3, which keeps both bytes of é. A text of max characters or fewer is
        // returned whole.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && count++ == max)
            return text.substr(0, i);
    }
    return text;
}

// Applied to ids from the launch query, which can hold any text: only plain digits up to
// QUERY_ID_MAX pass, and an empty id does not.
bool isSocialId(const std::string& id) {
    return !id.empty() && id.size() <= MiniGameFacebook::QUERY_ID_MAX &&
           std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Separates a dismissal from a real failure, so that the acceptance flow shows an error only for
// the latter. A reason without an error type counts as a failure.
bool isCancelled(const Reason& reason) {
    return MiniGameErrors::getErrorType(reason).value_or("") == Err::CANCELLED;
}

// The sender's id of a request with data and a sender; "" otherwise.
std::string senderOf(const Value& request) {
    return request.is_object() && request.contains("from") ? textAt(request["from"], "id") : std::string();
}

// The condition for reading data as a string: acceptRequests() and isAcceptableRequest() call
// get() on it only after this has passed.
bool hasDataAndSender(const Value& request) {
    return request.is_object() && request.contains("data") && request["data"].is_string() && !senderOf(request).empty();
}

// Anything that is not an object counts as empty too, null included, because showAcceptRequests()
// later writes a key into each entry.
bool isEmptyEntry(const Value& request) {
    return !request.is_object() || request.empty();
}

} // namespace

// Shared, so that promise callbacks can hold it weakly and clear their slot only while it still
// exists. The three promises mark a selection, a request dialog and an acceptance in progress. me
// caches the answer of me(), and none stays empty as the table behind requestTypes().
struct MiniGameFacebook::State {
    std::optional<Promise<std::vector<FacebookFriend>>> selecting;
    std::optional<Promise<Requests>> choosing;
    std::optional<Promise<bool>> accepting;
    std::optional<FacebookFriend> me;
    RequestTypes none;
    // The service whose signal shows the incoming requests, and the slot there.
    std::weak_ptr<FacebookAPI> subscribed;
    std::optional<rt::SlotId> requestSlot;
    std::shared_ptr<VMiniGameFacebookShareDialog> shareDialog;
};

MiniGameFacebook::MiniGameFacebook(MiniGame* game)
    : IMiniGameFacebook(game), record_(std::make_shared<LocalData>(RECORD)), state_(std::make_shared<State>()) {
    MiniGameCommunityViews::install();
    // The cooldown code looks keys up in the record, so one that is not an object is replaced by
    // an empty object.
    if (!record_->data().is_object())
        record_->data() = Value::object();
}

MiniGameFacebook::~MiniGameFacebook() {
    dispose();
}

void MiniGameFacebook::init() {
    const auto& facebook = game->external() ? game->external()->facebook() : nullptr;
    // A filled slot means the signal is already connected, so calling this again does not
    // subscribe twice. Without a service nothing is stored, and a later call can still subscribe.
    if (!facebook || state_->requestSlot)
        return;
    const std::weak_ptr<void> life = lifeToken();
    state_->requestSlot = facebook->signalRequestReceived.add([this, life] {
        if (!life.expired())
            showIncomingRequests();
    });
    // Remembered so that dispose() removes the slot from this same service, whatever external()
    // returns by then.
    state_->subscribed = facebook;
}

// Can run more than once, since the destructor calls it too: each resource is tested and then
// cleared. The service is reached through a weak pointer, and if it is already gone there is no
// signal left to disconnect from.
void MiniGameFacebook::dispose() {
    if (const auto facebook = state_->subscribed.lock(); facebook && state_->requestSlot)
        facebook->signalRequestReceived.remove(*state_->requestSlot);
    state_->subscribed.reset();
    state_->requestSlot.reset();
    if (state_->shareDialog)
        state_->shareDialog->dispose();
    state_->shareDialog.reset();
}

// fbPublicUrl wins over publicUrl, and an empty one counts as not set. With neither the result is
// empty.
std::string MiniGameFacebook::publicUrl() const {
    const std::string own = textAt(game->config, "fbPublicUrl");
    return own.empty() ? textAt(game->config, "publicUrl") : own;
}

std::string MiniGameFacebook::publicParams() const {
    const Value& config = game->config;
    if (!config.contains("fbPublicVersion") || config["fbPublicVersion"].is_null())
        return {};
    const Value& version = config["fbPublicVersion"];
    // A text version is taken as it stands because dump() would put quotes around it: "7" and 7
    // both give ?v=7.
    return "?v=" + (version.is_string() ? version.get<std::string>() : version.dump());
}

const std::vector<FacebookFriend>& MiniGameFacebook::friends() const {
    return game->member->me()->facebookFriends;
}

// Worked out once and then kept, so a friend list or pseudo that changes later does not alter it.
// For a linked member, a friend row with ME_ID or the member's own id is preferred. Otherwise an
// entry is built from the member, with ME_ID and ME_NAME filling in for an empty id and pseudo.
const FacebookFriend& MiniGameFacebook::me() {
    if (!state_->me) {
        const Member& member = *game->member->me();
        if (member.facebookId)
            for (const FacebookFriend& f : member.facebookFriends)
                if (f.id == ME_ID || f.id == *member.facebookId) {
                    state_->me = f;
                    break;
                }
        if (!state_->me) {
            FacebookFriend own;
            own.id = member.facebookId && !member.facebookId->empty() ? *member.facebookId : ME_ID;
            own.name = member.pseudo.empty() ? ME_NAME : member.pseudo;
            own.isAppUser = true;
            state_->me = own;
        }
    }
    return *state_->me;
}

// The member can be looked up like a friend, and the entry carries the id that was asked for, so a
// caller comparing ids finds a match. An empty id is not matched against facebookId, even if that
// is empty as well. An unknown id gives nullopt.
std::optional<FacebookFriend> MiniGameFacebook::getFriend(const std::string& friendId) const {
    const Member& member = *game->member->me();
    if (friendId == ME_ID || (member.facebookId && !friendId.empty() && friendId == *member.facebookId)) {
        FacebookFriend own;
        own.id = friendId;
        own.name = "me";
        return own;
    }
    for (const FacebookFriend& f : member.facebookFriends)
        if (f.id == friendId)
            return f;
    return std::nullopt;
}

// A failure is logged and goes no further: the promise resolves either way, and the previous
// friend list stays in place.
Promise<void> MiniGameFacebook::updateFriends() {
    const auto& facebook = game->external()->facebook();
    if (!facebook)
        return Promise<void>::resolvedWith();
    const std::weak_ptr<void> life = lifeToken();
    return facebook->getFriends().then(
        [this, life](const Value& rows) {
            if (life.expired() || !rows.is_array())
                return;
            // Built aside and moved in whole, so the member's list is not seen half filled. An
            // answer that is not an array does not get this far and leaves the old list.
            std::vector<FacebookFriend> list;
            for (const Value& row : rows)
                list.emplace_back(row);
            game->member->me()->facebookFriends = std::move(list);
        },
        [](const Reason& reason) { log().warn("updateFriends: failed", reason.message()); });
}

// Rejects at once where there is no server or authentificator to link through.
Promise<void> MiniGameFacebook::facebookReconnection() {
    if (!game->server || !game->server->authentificator)
        return Promise<void>::rejectedWith(std::string(Err::FACEBOOK_SESSION_REQUIRED));
    return game->server->authentificator->linkFacebook(true);
}

// The network is tested first because linking again depends on it. The account is linked again if
// the member has no id, the service is missing or its session is not valid. A failed link rejects,
// so steps chained after this run only when it succeeded.
Promise<bool> MiniGameFacebook::checkIsConnected() {
    const auto& network = game->external()->network();
    if (!network || !network->isConnected())
        return Promise<bool>::rejectedWith(std::string(Err::NETWORK_NOT_CONNECTED));
    const auto& facebook = game->external()->facebook();
    if (!game->member->me()->facebookId || !facebook || !facebook->isSessionValid())
        return facebookReconnection().then([] { return true; });
    return Promise<bool>::resolvedWith(true);
}

Promise<Value> MiniGameFacebook::sendRequest(const std::string& type, const std::string& message,
                                             const std::string& ids) {
    const std::weak_ptr<void> life = lifeToken();
    return checkIsConnected().then([this, life, type, message, ids](bool) -> Promise<Value> {
        // Fetched after the connection check rather than captured before it, since linking can
        // take a while and the owner may be gone by then.
        const auto facebook = life.expired() ? nullptr : game->external()->facebook();
        if (!facebook)
            return Promise<Value>::rejectedWith(std::string(Err::CANCELLED));
        // A service that sent nothing rejects, so no recipient is counted as reached.
        return facebook->request(message, type, ids).then([this, life, type](const Value& answer) {
            // An answer without a list of recipients is passed on unchanged, but neither recorded
            // nor counted.
            if (life.expired() || !answer.is_object() || !answer.contains("to") || !answer["to"].is_array())
                return answer;
            const Value& to = answer["to"];
            // A single recipient is recorded by id, and any other number as "0": ["15"] gives "15"
            // with total 1, while ["15", "16"] gives "0" with total 2.
            const Value recipient = to.size() == 1 ? Value(textOf(to[0])) : Value("0");
            game->member->addAction("/facebook/request",
                                    Value{{"total", to.size()}, {"to", recipient}, {"type", type}});
            if (const auto& analytics = game->external()->analytics())
                analytics->event("facebook", "request_" + type, Value{{"to", recipient}});
            return answer;
        });
    });
}

Promise<Value> MiniGameFacebook::showSendRequest(const std::string& type, const std::string& message) {
    // An empty message falls back to the ask text of the type after the first underscore:
    // "ask_life" looks up "life". A type missing from the table leaves the text empty.
    const std::string text = message.empty() ? getRequestAskMessage(requestTypeOf(type)) : message;
    const std::weak_ptr<void> life = lifeToken();
    return showSelectFriends().then([this, life, type, text](const std::vector<FacebookFriend>& chosen) {
        if (life.expired())
            return Promise<Value>::rejectedWith(std::string(Err::CANCELLED));
        // Joined by commas without spaces, so friends 12 and 34 give "12,34".
        std::string ids;
        for (const FacebookFriend& f : chosen)
            ids += (ids.empty() ? "" : ",") + f.id;
        return sendRequest(type, text, ids);
    });
}

Promise<std::vector<FacebookFriend>> MiniGameFacebook::showSelectFriends() {
    using Friends = std::vector<FacebookFriend>;
    // A call made while a selection is running gets the same promise instead of opening a second
    // dialog.
    if (state_->selecting)
        return *state_->selecting;
    Deferred<Friends> done;
    const std::weak_ptr<State> state = state_;
    // Clears the slot on either outcome; otherwise later calls would keep getting the old
    // selection. State is held weakly because it stores this very promise, and a shared capture
    // would keep both alive.
    state_->selecting = done.promise().always([state] {
        if (const auto kept = state.lock())
            kept->selecting.reset();
    });
    const std::weak_ptr<void> life = lifeToken();
    // Connection, permission and dialog follow one another, but the outcome travels through done:
    // this chain ends once the dialog is shown, long before the user has chosen.
    checkIsConnected()
        .then([this, life](bool) {
            return life.expired() ? Promise<bool>::rejectedWith(std::string(Err::CANCELLED)) : checkFriendsPermission();
        })
        .then(
            [this, life, done](bool) {
                auto ui = life.expired() ? nullptr : std::dynamic_pointer_cast<MiniGameUI>(game->ui);
                auto theme = life.expired() ? nullptr : std::dynamic_pointer_cast<MiniGameTheme>(game->theme());
                if (!ui || !theme) {
                    done.reject(std::string(Err::CANCELLED));
                    return;
                }
                auto dialog = theme->createFacebookFriendsDialog();
                const std::weak_ptr<VMiniGameFacebookFriendsDialog> weakDialog = dialog;
                auto chosen = std::make_shared<std::optional<Friends>>();
                VMiniGameFacebookFriendsDialog::Setup setup;
                setup.items = game->member->me()->facebookFriends;
                // The dialog keeps its callbacks while the UI shows it: they hold the UI weakly.
                const std::weak_ptr<MiniGameUI> host = ui;
                setup.selectFn = [host, weakDialog, chosen](const Friends& picked) {
                    // A second tap while the dialog is closing finds chosen filled and changes
                    // nothing.
                    const auto shown = weakDialog.lock();
                    const auto ui = host.lock();
                    if (!shown || !ui || *chosen)
                        return;
                    *chosen = picked;
                    // The choice is stored before the dialog is hidden, because the handler of the
                    // dialog's promise reads it. Only a close that is not the user's and has a
                    // choice resolves; any other close is a cancellation.
                    ui->hideDialog(shown, true).done();
                };
                dialog->setupFriends(setup);
                dialog->promise().then([done, chosen](bool userClosed) {
                    if (!userClosed && *chosen)
                        done.resolve(**chosen);
                    else
                        done.reject(std::string(Err::CANCELLED));
                });
                ui->showDialog(dialog, true).done();
            },
            [done](const Reason& reason) {
                // Whatever stopped the opening, a missing network included, the caller sees
                // CANCELLED, and the log keeps the real reason.
                log().info("showSelectFriends: not opened", reason.message());
                done.reject(std::string(Err::CANCELLED));
            });
    return *state_->selecting;
}

// A friend list that already has entries is taken as enough, so the permission is requested only
// while it is empty. A refusal rejects and the dialog does not open.
Promise<bool> MiniGameFacebook::checkFriendsPermission() {
    if (!game->member->me()->facebookFriends.empty())
        return Promise<bool>::resolvedWith(true);
    const auto facebook = game->external()->facebook();
    if (!facebook)
        return Promise<bool>::rejectedWith(std::string(Err::CANCELLED));
    const std::weak_ptr<void> life = lifeToken();
    return facebook->withPermissions("user_friends")
        .then([facebook](bool) { return facebook->getFriends(false, false); })
        .then([this, life](const Value& rows) {
            // An answer that is not an array still counts as permission: the list stays as it was
            // and the dialog opens with that.
            if (!life.expired() && rows.is_array()) {
                std::vector<FacebookFriend> list;
                for (const Value& row : rows)
                    list.emplace_back(row);
                game->member->me()->facebookFriends = std::move(list);
            }
            return true;
        });
}

// Needs the network and the service but does not try to link again, so it can run in the
// background without a login.
Promise<MiniGameFacebook::Requests> MiniGameFacebook::getPendingRequests() {
    const auto& network = game->external()->network();
    if (!network || !network->isConnected())
        return Promise<Requests>::rejectedWith(std::string(Err::NETWORK_NOT_CONNECTED));
    const auto facebook = game->external()->facebook();
    if (!facebook)
        return Promise<Requests>::rejectedWith(std::string(Err::CANCELLED));
    const std::weak_ptr<void> life = lifeToken();
    return facebook->getRequests().then([this, life](const Value& rows) {
        Requests list;
        if (rows.is_array())
            for (const Value& row : rows)
                if (!isEmptyEntry(row))
                    list.push_back(row);
        // Requests from the launch query go after those of the service. Once the owner is gone,
        // the service's rows are returned alone.
        if (!life.expired())
            addURIRequests(list);
        return list;
    });
}

// Turns entries of the launch query into ask requests. For a type "life", life_from=42 becomes a
// request with data "ask_life" from 42, and life_fromName supplies the name, cut to QUERY_NAME_MAX
// characters. These requests carry no id of their own, which is why consumeRequests() passes over
// them.
void MiniGameFacebook::addURIRequests(Requests& requests) {
    if (!game->config.contains("query") || !game->config["query"].is_object())
        return;
    Value& query = game->config["query"];
    const std::optional<std::string>& own = game->member->me()->facebookId;
    for (const auto& [type, description] : requestTypes()) {
        const std::string idKey = type + "_from";
        const std::string nameKey = type + "_fromName";
        if (!query.contains(idKey))
            continue;
        const std::string id = textOf(query[idKey]);
        const std::string name = query.contains(nameKey) ? textOf(query[nameKey]) : std::string();
        // Each is used once.
        query.erase(idKey);
        query.erase(nameKey);
        // Both keys are gone by this point, so a malformed id or the member's own link is dropped
        // for good instead of being tried at the next call.
        if (!isSocialId(id) || (own && *own == id))
            continue;
        requests.push_back(
            Value{{"data", "ask_" + type}, {"from", {{"id", id}, {"name", cutCharacters(name, QUERY_NAME_MAX)}}}});
    }
}

// showIfNone makes the flow speak up: the connection is checked first, errors in fetching are
// shown, and the dialog opens even when empty. Without it, an empty list resolves to true and
// nothing appears. A call during a running flow joins it, whatever its own showIfNone.
Promise<bool> MiniGameFacebook::showAcceptRequests(bool showIfNone) {
    if (state_->accepting)
        return *state_->accepting;
    const std::weak_ptr<void> life = lifeToken();
    const std::weak_ptr<State> state = state_;
    Promise<bool> checked = showIfNone ? checkIsConnected() : Promise<bool>::resolvedWith(true);
    Promise<bool> flow = checked
                             .then([this, life, showIfNone](bool) {
                                 if (life.expired())
                                     return Promise<Requests>::rejectedWith(std::string(Err::CANCELLED));
                                 // The error is shown here and then passed on as a rejection, so
                                 // the dialog step is skipped.
                                 return getPendingRequests().otherwise([this, life, showIfNone](const Reason& reason) {
                                     if (showIfNone && !life.expired() && game->errors)
                                         game->errors->handleError(reason, "Retreiving requests failed");
                                     return Promise<Requests>::rejectedWith(reason);
                                 });
                             })
                             .then([this, life, showIfNone](Requests list) -> Promise<bool> {
                                 if (life.expired())
                                     return Promise<bool>::rejectedWith(std::string(Err::CANCELLED));
                                 // Marks each row before the dialog gets it: an unknown type or a
                                 // gift whose cooldown runs is set to false.
                                 for (Value& request : list)
                                     request["enabled"] = isAcceptableRequest(request);
                                 if (list.empty() && !showIfNone)
                                     return Promise<bool>::resolvedWith(true);
                                 // Both handlers belong to one then(), so the second sees only a
                                 // dialog that gave no choice. A failed acceptance starts inside
                                 // the first handler and bypasses it, which keeps the requests
                                 // from being consumed as if the dialog had been closed.
                                 return showRequests(list).then(
                                     [this, life](const Requests& chosen) {
                                         if (life.expired())
                                             return Promise<bool>::rejectedWith(std::string(Err::CANCELLED));
                                         return acceptRequests(chosen).otherwise([this, life](const Reason& reason) {
                                             // A cancellation is passed on without an error
                                             // message.
                                             if (!isCancelled(reason) && !life.expired() && game->errors)
                                                 game->errors->handleError(reason, "Accepting requests failed");
                                             return Promise<bool>::rejectedWith(reason);
                                         });
                                     },
                                     [this, life, list](const Reason&) {
                                         // Closed: every request shown is gone.
                                         if (!life.expired())
                                             consumeRequests(list);
                                         return Promise<bool>::rejectedWith(std::string(Err::CANCELLED));
                                     });
                             });
    // The stored promise is the one that also clears the slot, on success and failure alike, so
    // the next signal or call starts a new flow.
    state_->accepting = flow.always([state] {
        if (const auto kept = state.lock())
            kept->accepting.reset();
    });
    return *state_->accepting;
}

// Runs from the service's signal, where nobody waits for the outcome, so a rejection is silenced
// here.
void MiniGameFacebook::showIncomingRequests() {
    showAcceptRequests().silent();
}

// Works like showSelectFriends(): the choice is stored, the dialog hidden, and the dialog's
// promise settles the result. A call while a dialog is open gets that dialog's promise, and its
// own requests are not shown.
Promise<MiniGameFacebook::Requests> MiniGameFacebook::showRequests(const Requests& requests) {
    if (state_->choosing)
        return *state_->choosing;
    auto ui = std::dynamic_pointer_cast<MiniGameUI>(game->ui);
    auto theme = std::dynamic_pointer_cast<MiniGameTheme>(game->theme());
    if (!ui || !theme)
        return Promise<Requests>::rejectedWith(std::string(Err::CANCELLED));
    Deferred<Requests> done;
    const std::weak_ptr<State> state = state_;
    state_->choosing = done.promise().always([state] {
        if (const auto kept = state.lock())
            kept->choosing.reset();
    });
    auto dialog = theme->createFacebookRequestsDialog();
    const std::weak_ptr<VMiniGameFacebookRequestsDialog> weakDialog = dialog;
    auto chosen = std::make_shared<std::optional<Requests>>();
    VMiniGameFacebookRequestsDialog::Setup setup;
    for (const Value& request : requests)
        setup.requests.push_back(request);
    const std::weak_ptr<MiniGameUI> host = ui;
    setup.selectFn = [host, weakDialog, chosen](const Value& picked) {
        const auto shown = weakDialog.lock();
        const auto ui = host.lock();
        if (!shown || !ui || *chosen)
            return;
        // A pick that is not an array becomes an empty choice, which resolves with no requests
        // rather than cancelling.
        Requests list;
        if (picked.is_array())
            list.assign(picked.begin(), picked.end());
        *chosen = std::move(list);
        ui->hideDialog(shown, true).done();
    };
    dialog->setupRequests(setup);
    dialog->promise().then([done, chosen](bool userClosed) {
        if (!userClosed && *chosen)
            done.resolve(**chosen);
        else
            done.reject(std::string(Err::CANCELLED));
    });
    ui->showDialog(dialog, true).done();
    return *state_->choosing;
}

// Sorts the requests into asks, gifts and invalid ones, answers the asks type by type, confirms
// the gifts with the server, and hands what went through to handleAcceptedRequests(). A failed
// send or reload is kept and reported only at the end, so the remaining steps still run.
Promise<bool> MiniGameFacebook::acceptRequests(Requests requests) {
    requests.erase(std::remove_if(requests.begin(), requests.end(), isEmptyEntry), requests.end());
    // Requests the filter leaves out are neither answered nor consumed here.
    const Requests taken = filterAcceptedRequests(requests);

    // Shared by the chained steps, which run after this call has returned. settled gathers the
    // requests that were answered or confirmed, and failure holds the latest error, a later one
    // replacing an earlier one.
    struct Acceptance {
        std::vector<std::pair<std::string, Requests>> asks; // by type, in the order of the table
        Requests gifts;
        Requests settled;
        std::optional<Reason> failure;
    };
    auto work = std::make_shared<Acceptance>();
    // One list per type is made in advance, so the asks are answered in the table's order and not
    // in the order they were picked.
    for (const auto& [type, description] : requestTypes())
        work->asks.emplace_back(type, Requests());
    Requests invalid;
    // Holds sender and type, joined by a line break, for the limited gifts taken so far. The
    // cooldown record is written only after the server has answered, so it cannot yet reveal a
    // second gift within this batch.
    std::set<std::string> limited;
    for (const Value& request : taken) {
        if (!hasDataAndSender(request)) {
            log().warn("acceptRequests: invalid request data");
            invalid.push_back(request);
            continue;
        }
        const std::string data = request["data"].get<std::string>();
        const std::string type = requestTypeOf(data);
        if (!isValidRequestType(type)) {
            log().warn("acceptRequests: invalid request type");
            invalid.push_back(request);
            continue;
        }
        // An ask is answered by sending the same type back, while a send is a gift that the server
        // has to confirm.
        if (startsWith(data, "ask_")) {
            for (auto& [name, list] : work->asks)
                if (name == type)
                    list.push_back(request);
        } else if (startsWith(data, "send_")) {
            // One gift of a limited type per sender: one whose cooldown runs, or a second of this
            // acceptance, stays pending.
            if (limitOf(type) != 0 &&
                (!isAcceptableRequest(request) || !limited.insert(senderOf(request) + "\n" + type).second)) {
                log().info("acceptRequests: gift left pending, its cooldown runs");
                continue;
            }
            work->gifts.push_back(request);
        } else {
            log().warn("acceptRequests: invalid request prefix");
            invalid.push_back(request);
        }
    }
    // Never acceptable, so they go at once.
    consumeRequests(invalid);

    const std::weak_ptr<void> life = lifeToken();
    // Each type is appended to this one chain, so the sends run one after another.
    Promise<void> chain = Promise<void>::resolvedWith();
    for (const auto& [type, asks] : work->asks) {
        if (asks.empty())
            continue;
        chain = chain.then([this, life, work, type = type, asks = asks]() -> Promise<void> {
            if (life.expired())
                return Promise<void>::resolvedWith();
            // A sender who asked several times is answered once: asks from 5, 7 and 5 give "5,7",
            // and all three asks are consumed.
            std::vector<std::string> ids;
            for (const Value& ask : asks)
                if (const std::string id = senderOf(ask); std::find(ids.begin(), ids.end(), id) == ids.end())
                    ids.push_back(id);
            std::string joined;
            for (const std::string& id : ids)
                joined += (joined.empty() ? "" : ",") + id;
            // The asks are consumed only after the send has succeeded. The failure handler stores
            // the reason and lets the chain continue, so one failed type does not hold up the next
            // and its asks stay pending.
            return sendRequest("send_" + type, getRequestSendMessage(type), joined)
                .then(
                    [this, life, work, asks](const Value&) {
                        if (life.expired())
                            return;
                        consumeRequests(asks);
                        work->settled.insert(work->settled.end(), asks.begin(), asks.end());
                    },
                    [work](const Reason& reason) { work->failure = reason; });
        });
    }
    return chain
        .then([this, life, work]() -> Promise<void> {
            if (life.expired() || work->gifts.empty())
                return Promise<void>::resolvedWith();
            const Member& member = *game->member->me();
            // Sent as null for a member without one, so the key is present either way.
            const Value auth = member.facebookAuth ? Value(*member.facebookAuth) : Value(nullptr);
            for (const Value& gift : work->gifts)
                game->member->addAction("/facebook/confirm",
                                        Value{{"id", textAt(gift, "id")},
                                              {"from", senderOf(gift)},
                                              {"type", "confirm_" + requestTypeOf(gift["data"].get<std::string>())},
                                              {"facebookAuth", auth}});
            // Credited only once the server holds the confirmations; else they stay pending.
            return game->member->reload().then(
                [this, life, work](const Value&) {
                    if (life.expired())
                        return;
                    // The cooldown starts only now, so a failed reload does not cost the sender
                    // the next gift.
                    for (const Value& gift : work->gifts)
                        saveConfirmRequest(gift);
                    consumeRequests(work->gifts);
                    work->settled.insert(work->settled.end(), work->gifts.begin(), work->gifts.end());
                },
                [work](const Reason& reason) { work->failure = reason; });
        })
        .then([this, life, work]() -> Promise<bool> {
            if (life.expired())
                return Promise<bool>::rejectedWith(std::string(Err::CANCELLED));
            // With nothing settled there is nothing to hand on, and the result is true unless a
            // failure was kept.
            Promise<bool> handled =
                work->settled.empty() ? Promise<bool>::resolvedWith(true) : handleAcceptedRequests(work->settled);
            return handled.then([work](bool result) {
                // Checked after the handling, so requests that went through are still processed
                // when others failed.
                if (work->failure)
                    return Promise<bool>::rejectedWith(*work->failure);
                return Promise<bool>::resolvedWith(result);
            });
        });
}

void MiniGameFacebook::consumeRequests(const Requests& requests) {
    const auto& facebook = game->external() ? game->external()->facebook() : nullptr;
    if (!facebook)
        return;
    Value rows = Value::array();
    // Only rows with an id can be consumed at the service. Those made by addURIRequests() have
    // none and were used up when their query keys were erased.
    for (const Value& request : requests)
        if (request.is_object() && request.contains("id") && !request["id"].is_null())
            rows.push_back(request);
    // With no such row the service is not called at all.
    if (!rows.empty())
        facebook->consumeRequests(rows);
}

// The requests are consumed without an answer, a confirmation or a cooldown, just as when the
// dialog is closed.
void MiniGameFacebook::ignoreRequests(const Requests& requests) {
    consumeRequests(requests);
}

Promise<Value> MiniGameFacebook::share(const std::string& type, const std::string& title, const std::string& message,
                                       const std::string& url, const std::string& picture,
                                       const std::optional<std::string>& to, const std::optional<std::string>& ref) {
    const std::weak_ptr<void> life = lifeToken();
    return checkIsConnected().then([this, life, type, title, message, url, picture, to, ref](bool) {
        const auto facebook = life.expired() ? nullptr : game->external()->facebook();
        if (!facebook)
            return Promise<Value>::rejectedWith(std::string(Err::CANCELLED));
        // The action and the event are recorded only after the service has accepted the share; a
        // rejection passes straight to the caller.
        return facebook->share(title, message, url, picture, to, ref).then([this, life, type, to](const Value& answer) {
            if (life.expired())
                return answer;
            // total is the size of the member's friend list, whoever the post was addressed to.
            game->member->addAction("/facebook/share",
                                    Value{{"total", game->member->me()->facebookFriends.size()}, {"type", type}});
            if (const auto& analytics = game->external()->analytics())
                analytics->event("facebook", "share_" + type, Value{{"to", to ? Value(*to) : Value(nullptr)}});
            return answer;
        });
    });
}

// Does not wait for the tweet: a failure is silenced and the promise resolves to true, so
// showShare() can close its dialog right away. The event is recorded even where there is no
// Twitter service.
Promise<bool> MiniGameFacebook::tweet(const std::string& type, const std::string& message, const std::string& url) {
    if (const auto& twitter = game->external()->twitter())
        twitter->tweet(message, url).silent();
    if (const auto& analytics = game->external()->analytics())
        analytics->event("twitter", "tweet_" + type);
    return Promise<bool>::resolvedWith(true);
}

Promise<Value> MiniGameFacebook::openGraph(const std::string& title, const std::string& image, const std::string& desc,
                                           const std::string& action, const std::string& object,
                                           const std::optional<std::string>& path) {
    // A member who never linked an account is turned away here, because checkIsConnected() would
    // start linking one. A linked member whose session has ended still goes through that.
    if (!game->member->me()->facebookId)
        return Promise<Value>::rejectedWith(std::string(Err::FACEBOOK_SESSION_REQUIRED));
    const std::weak_ptr<void> life = lifeToken();
    return checkIsConnected().then([this, life, title, image, desc, action, object, path](bool) {
        const auto facebook = life.expired() ? nullptr : game->external()->facebook();
        if (!facebook)
            return Promise<Value>::rejectedWith(std::string(Err::CANCELLED));
        return facebook->openGraph(title, image, desc, action, object, path);
    });
}

Promise<Value> MiniGameFacebook::openGraphType(const std::string& type, const std::string& action,
                                               const std::string& object, const Value& textParams,
                                               const std::optional<std::string>& path) {
    const std::string title = game->lang.t("fb.og." + type + ".title", textParams);
    const std::string text = game->lang.t("fb.og." + type + ".text", textParams);
    // For a type "win" and version 7 the path is facebook/opengraph/win.jpg?v=7. No slash is
    // inserted, so the public URL has to end with one.
    const std::string image = publicUrl() + "facebook/opengraph/" + type + ".jpg" + publicParams();
    return openGraph(title, image, text, action, object, path);
}

Promise<bool> MiniGameFacebook::showShare(const std::string& type, const Value& textParams, const std::string& uri,
                                          const std::optional<std::string>& to, const std::optional<std::string>& ref,
                                          const std::optional<std::string>& picture) {
    auto ui = std::dynamic_pointer_cast<MiniGameUI>(game->ui);
    auto theme = std::dynamic_pointer_cast<MiniGameTheme>(game->theme());
    if (!ui || !theme)
        return Promise<bool>::rejectedWith(std::string(Err::CANCELLED));
    // All texts share this prefix: a type "win" reads fb.share.win.postTitle and its neighbours.
    // They are translated before the dialog opens, so the callbacks hold finished strings.
    const std::string prefix = "fb.share." + type;
    const std::string postTitle = game->lang.t(prefix + ".postTitle", textParams);
    const std::string postText = game->lang.t(prefix + ".postText", textParams);
    const std::string tweetText = game->lang.t(prefix + ".tweet", textParams);
    const std::string link = textAt(game->config, "mainUrl") + uri;
    // A given picture is used as it stands; only the default one gets the public URL and the
    // version.
    const std::string image = picture ? *picture : publicUrl() + "facebook/share/" + type + ".jpg" + publicParams();

    // One dialog kept between uses, cleaned before each.
    if (!state_->shareDialog)
        state_->shareDialog = theme->createFacebookShareDialog();
    else
        state_->shareDialog->cleanup();
    const auto dialog = state_->shareDialog;
    if (dialog->title)
        dialog->title->setText(game->lang.t(prefix + ".dialogTitle", textParams));
    if (dialog->message)
        dialog->message->setText(game->lang.t(prefix + ".dialogText", textParams));
    const std::weak_ptr<VMiniGameFacebookShareDialog> weakDialog = dialog;
    const std::weak_ptr<void> life = lifeToken();
    dialog->addImageLoader(getShareTexture(type));
    // Settled from two sides: hide() resolves it with true after a share or tweet, and the
    // dialog's own promise with false when the user closes it.
    Deferred<bool> done;
    VMiniGameFacebookShareDialog::Setup setup;
    // The kept dialog holds its callbacks: they hold the UI, which shows the dialog, weakly.
    const std::weak_ptr<MiniGameUI> host = ui;
    const auto hide = [host, weakDialog, done] {
        const auto shown = weakDialog.lock();
        if (const auto ui = host.lock(); ui && shown)
            ui->hideDialog(shown).done();
        // Resolved even if the UI or the dialog has gone by then, so the caller is not left
        // waiting.
        done.resolve(true);
    };
    setup.shareFn = [this, life, hide, type, postTitle, postText, link, image, to, ref] {
        if (life.expired())
            return Promise<void>::rejectedWith(std::string(Err::CANCELLED));
        // A failed share leaves the dialog open.
        return share(type, postTitle, postText, link, image, to, ref).then([hide](const Value&) { hide(); });
    };
    setup.tweetFn = [this, life, hide, type, tweetText, link] {
        if (life.expired())
            return Promise<void>::rejectedWith(std::string(Err::CANCELLED));
        return tweet(type, tweetText, link).then([hide](bool) { hide(); });
    };
    dialog->setupShare(setup);
    ui->showDialog(dialog).done();
    dialog->promise().then([done](bool userClosed) {
        // The close caused by hide() is not the user's and is passed over, since hide() gives the
        // result itself.
        if (userClosed)
            done.resolve(false);
    });
    return done.promise();
}

// A type "win" loads the asset "fb/win". Without assets the promise rejects, and showShare() hands
// it to the dialog in either case.
Promise<std::shared_ptr<rt::Texture>> MiniGameFacebook::getShareTexture(const std::string& type) {
    if (!game->assets)
        return Promise<std::shared_ptr<rt::Texture>>::rejectedWith("getShareTexture: no assets");
    return game->assets->loadTexture("fb/" + type);
}

// Nothing to do here, as this class keeps no record of the textures it loads.
void MiniGameFacebook::giveShareTexture(const std::string&, const std::shared_ptr<rt::Texture>&) {}

// An empty table: with it no type is valid, addURIRequests() adds nothing, and acceptRequests()
// consumes what it is given as invalid.
const MiniGameFacebook::RequestTypes& MiniGameFacebook::requestTypes() {
    return state_->none;
}

// Receives only the requests that were answered or confirmed. Its result becomes that of
// acceptRequests() unless an earlier step failed.
Promise<bool> MiniGameFacebook::handleAcceptedRequests(const Requests&) {
    return Promise<bool>::resolvedWith(true);
}

// Lets the whole choice through unchanged.
MiniGameFacebook::Requests MiniGameFacebook::filterAcceptedRequests(const Requests& requests) {
    return requests;
}

// Cuts at the first underscore only, so a type may contain one itself: "send_extra_life" gives
// "extra_life". Without an underscore the result is empty.
std::string MiniGameFacebook::requestTypeOf(const std::string& data) {
    const std::size_t mark = data.find('_');
    return mark == std::string::npos ? std::string() : data.substr(mark + 1);
}

bool MiniGameFacebook::isValidRequestType(const std::string& type) {
    const RequestTypes& types = requestTypes();
    return std::any_of(types.begin(), types.end(), [&type](const auto& entry) { return entry.first == type; });
}

// An unknown type gives an empty text, not an error.
std::string MiniGameFacebook::getRequestAskMessage(const std::string& type) {
    for (const auto& [name, description] : requestTypes())
        if (name == type)
            return description.ask;
    return {};
}

std::string MiniGameFacebook::getRequestSendMessage(const std::string& type) {
    for (const auto& [name, description] : requestTypes())
        if (name == type)
            return description.send;
    return {};
}

// 0 stands for no cooldown, whether the table says so or the type is unknown. Otherwise the value
// is a span in the unit of TimeUtils::now().
double MiniGameFacebook::limitOf(const std::string& type) {
    for (const auto& [name, description] : requestTypes())
        if (name == type)
            return description.limit;
    return 0;
}

bool MiniGameFacebook::isAcceptableRequest(const Request& request) {
    if (!hasDataAndSender(request))
        return false;
    const std::string data = request["data"].get<std::string>();
    const std::string type = requestTypeOf(data);
    if (!isValidRequestType(type))
        return false;
    // Only gifts have a cooldown. A request with another prefix passes here if its type is known,
    // and acceptRequests() sorts out the prefixes it cannot use.
    if (!startsWith(data, "send_"))
        return true;
    // The record maps sender, then type, to the moment the cooldown ends. Anything missing or of
    // the wrong shape counts as no cooldown, so a damaged entry lets the gift through instead of
    // throwing.
    const Value& kept = record_->data();
    const std::string sender = senderOf(request);
    if (!kept.contains("requests") || !kept["requests"].is_object() || !kept["requests"].contains(sender))
        return true;
    const Value& bySender = kept["requests"][sender];
    if (!bySender.is_object() || !bySender.contains(type) || !bySender[type].is_number())
        return true;
    // The end itself already counts as free: with 5000 stored, a gift is refused at 4999 and
    // accepted at 5000.
    return bySender[type].get<double>() <= TimeUtils::now();
}

void MiniGameFacebook::saveConfirmRequest(const Request& request) {
    // A gift whose cooldown still runs is not saved again, so its end is not pushed back.
    if (!isAcceptableRequest(request))
        return;
    const std::string type = requestTypeOf(request["data"].get<std::string>());
    const double limit = limitOf(type);
    if (limit == 0)
        return;
    Value& kept = record_->data();
    if (!kept.contains("requests") || !kept["requests"].is_object())
        kept["requests"] = Value::object();
    // Looking up a new sender creates a null entry, which the next step turns into an object
    // before the type is written.
    Value& bySender = kept["requests"][senderOf(request)];
    if (!bySender.is_object())
        bySender = Value::object();
    // Stores the end rather than the start: a gift confirmed at 1000 with a limit of 500 blocks
    // the next one until 1500. A limit changed later does not affect a cooldown already stored.
    bySender[type] = TimeUtils::now() + limit;
    record_->save();
}

} // namespace orvane
