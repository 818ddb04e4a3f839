/*
 * Keeps the player's member record in step with the server and, where the device allows it, with a
 * local copy. A save sends the difference between the current data and oldData, the state the
 * server last accepted, together with the queued actions. The local store must be opened, by
 * initShared or reset, before writeShared has any effect. save lets one request run at a time, and
 * a failed request puts its actions back in the queue. Callbacks that use this object first check
 * a life token, because they may run after it is gone.
 */
#include "orvane/minigames/MiniGameMember.h"

#include "orvane/Err.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameAuthentificator.h"
#include "orvane/minigames/MiniGameBoot.h"
#include "orvane/minigames/MiniGameServer.h"
#include "orvane/minigames/seams/UiHost.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "orvane/utils/JSONUtils.h"
#include "orvane/utils/LocalData.h"
#include "orvane/utils/ObjectUtils.h"
#include "orvane/utils/StringUtils.h"
#include "orvane/utils/TimeUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <stdexcept>

namespace orvane {

namespace {

Log& log() {
    static Log& log = Log::use(LogClass("orvane.minigames.MiniGameMember"));
    return log;
}

// The error's code: the text itself, else the error object's message.
std::string errorType(const Reason& reason) {
    if (const auto* err = reason.as<Err>())
        return err->message();
    return reason.message();
}

bool noDifference(const Value& difference) {
    // Null and an empty object both mean that there is nothing to send.
    return difference.is_null() || (difference.is_object() && difference.empty());
}

std::int64_t nowMs() {
    return static_cast<std::int64_t>(std::floor(TimeUtils::now()));
}

} // namespace

// The loop current at construction is kept, and the save timer is set, timed and cleared on that
// same loop.
MiniGameMember::MiniGameMember(MiniGame* game) : MiniGameController(game), loop_(&rt::Loop::current()) {}

MiniGameMember::~MiniGameMember() {
    // A save that was still waiting on the timer is dropped, not sent.
    stopSaveTimer();
}

const std::shared_ptr<Member>& MiniGameMember::me() {
    // Created on first use. changeAccount puts a new object in its place, so a pointer copied
    // before that still shows the former account.
    if (!me_)
        me_ = createMember();
    return me_;
}

std::shared_ptr<Member> MiniGameMember::createMember() {
    return std::make_shared<Member>();
}

Value& MiniGameMember::getMemberData() {
    return me()->data;
}

void MiniGameMember::fromJSON(Value memberJSON, bool dispatch, Source source) {
    if (!memberJSON.is_object())
        memberJSON = Value::object();
    // The config travels with the member but is not part of it: it is taken out before the fill
    // and given to the booter. It may come as an object or as JSON text; corrupt text is logged
    // and dropped while the rest of the record is still read.
    if (const auto found = memberJSON.find("config"); found != memberJSON.end()) {
        log().info("fromJSON: overriding config with server values");
        // Copied before the erase, which invalidates the iterator.
        Value config = *found;
        memberJSON.erase("config");
        if (config.is_string()) {
            try {
                config = Value::parse(config.get<std::string>());
            } catch (const std::exception&) {
                log().error("fromJSON: overriding config is corrupt");
                config = nullptr;
            }
        }
        if (config.is_object())
            game->booter->addConfig(config);
    }
    if (source == Source::Server) {
        // Both are bookkeeping of this side. A reply must not replace actions still waiting to be
        // sent, nor the base that the next difference is taken from; a local copy keeps both, so
        // unsent work survives a restart.
        memberJSON.erase("actions");
        memberJSON.erase("oldData");
    }
    Member& member = *me();
    JSONUtils::fromJSON(member, memberJSON);
    if (!member.data.is_object())
        member.data = Value::object();
    if (!member.actions.is_array()) {
        // Only a damaged local copy holds anything else; queuing onto it would fail.
        log().error("fromJSON: the pending actions are not a list; they are dropped");
        member.actions = Value::array();
    }
    // Without a base yet, the data just read becomes the base, so the next save does not send the
    // whole state back as a change.
    if (member.oldData.is_null()) {
        log().info("fromJSON: init member old data:", member.data);
        member.oldData = member.data;
    }
    if (dispatch)
        member.signalChanged.dispatch();
}

bool MiniGameMember::storesLocally() const {
    const auto& device = game->external()->device();
    return device && device->isUnlimitedSharedObject();
}

Value MiniGameMember::sharedVersion() const {
    const Value& config = game->config;
    if (!config.is_object())
        return DEFAULT_SHARED_VERSION;
    const auto found = config.find("sharedVersion");
    // A missing or null version falls back to the default, just as a config that is not an object
    // does.
    return found == config.end() || found->is_null() ? Value(DEFAULT_SHARED_VERSION) : *found;
}

std::string MiniGameMember::sharedName() const {
    // The version is part of the store's name, so another sharedVersion opens another store and
    // leaves the former copy unread.
    return SHARED_PREFIX + StringUtils::valueToText(sharedVersion());
}

void MiniGameMember::openShared() {
    // A store already open is kept, even if the config has changed sharedVersion since.
    if (shared_ || !storesLocally())
        return;
    shared_ = game->external()->device()->getLocalData(sharedName());
}

Promise<void> MiniGameMember::initShared() {
    // Makes sure the member exists even when nothing is stored on this device.
    me();
    if (!storesLocally())
        return Promise<void>::resolvedWith();
    openShared();
    std::weak_ptr<void> life = lifeToken();
    std::shared_ptr<LocalData> record = shared_;
    return record->load().then([this, life, record](const std::shared_ptr<Value>&) {
        if (life.expired())
            return;
        // Nothing later may write over what could not be read.
        const std::vector<std::string> kept = record->keepBroken();
        for (const std::string& name : kept)
            log().error("initShared: the local copy could not be read; it is kept as", name);
        Value& data = record->data();
        data["sharedVersion"] = sharedVersion();
        const auto stored = data.find("member");
        if (stored == data.end() || !stored->is_object())
            return;
        Value member = *stored;
        if (!member.contains("data") || member["data"].is_null())
            member["data"] = Value::object();
        // Read as a local copy so that the actions and oldData of an earlier run are restored.
        // Listeners are not told.
        fromJSON(std::move(member), false, Source::LocalCopy);
    });
}

void MiniGameMember::writeShared() {
    if (!shared_)
        return;
    Value json = JSONUtils::toJSON(*me());
    Value& data = shared_->data();
    // An identical member is not saved again.
    if (const auto stored = data.find("member"); stored != data.end() && *stored == json)
        return;
    if (!data.contains("sharedVersion"))
        data["sharedVersion"] = sharedVersion();
    data["member"] = std::move(json);
    // Now, before the request that may carry the actions leaves.
    shared_->save(false);
}

Promise<Value> MiniGameMember::save() {
    // This save carries whatever the timer was waiting to send.
    stopSaveTimer();
    if (inFlight_) {
        // However many calls arrive during a request, one more save follows it. Those callers get
        // the promise of the running request, which does not cover changes made after it was sent.
        saveAgain_ = true;
        return *inFlight_;
    }
    saveAgain_ = false;
    Promise<Value> request = saveRequest();
    // Set before the handler below is attached, so that even a request already settled ends with
    // inFlight_ cleared.
    inFlight_ = request;
    std::weak_ptr<void> life = lifeToken();
    request.always([this, life] {
        if (life.expired())
            return;
        // Cleared before the repeat; otherwise the nested save would find a request in flight and
        // only raise saveAgain_ again.
        inFlight_.reset();
        // A timer running now was started by an action queued during the request: it stays.
        if (saveAgain_) {
            saveAgain_ = false;
            save();
        }
    });
    return request;
}

Promise<Value> MiniGameMember::saveRequest() {
    Member& member = *me();
    const Value& state = getMemberData();
    Value fields = Value::object();
    bool changed = false;
    try {
        const Value difference = ObjectUtils::diff(member.oldData, state, ObjectUtils::Equality::Strict);
        changed = !noDifference(difference);
        if (!changed && member.actions.empty()) {
            log().info("saveRequest: not sending, nothing changed in me.data");
            // Fields outside data may have changed, so the local copy is brought up to date even
            // though nothing is sent.
            writeShared();
            return Promise<Value>::resolvedWith(nullptr);
        }
        if (!game->server)
            return Promise<Value>::rejectedWith(Err(Err::NOT_READY, "no REST client"));
        // Left out when only actions are waiting, so the request then carries no state.
        if (changed)
            fields["data"] = difference.dump();
        fields["dataTime"] = 0;
        if (!member.actions.empty()) {
            const std::int64_t now = nowMs();
            // _d is the time an action was queued and _t its age when sent: queued at 10000 and
            // sent at 10400 gives 400. The age is worked out anew on each attempt, so an action
            // sent again after a failure carries its full wait.
            for (Value& action : member.actions) {
                if (action.is_object() && action.contains("_d") && action["_d"].is_number())
                    action["_t"] = now - static_cast<std::int64_t>(action["_d"].get<double>());
            }
            fields["actions"] = member.actions.dump();
        }
    } catch (const std::exception& error) {
        // Nothing was changed: the state and the actions wait for a save that can carry them.
        log().error("saveRequest: the member cannot be sent", error.what());
        return Promise<Value>::rejectedWith(Err(Err::INVALID_DATA, error.what()));
    }
    // The data may change while the request runs, and only the state that was sent may become the
    // new base.
    Value kept = state;
    Value sent = member.actions;
    // Written while the actions are still in the queue, which is emptied right after. If the
    // program ends before the reply, the next start finds them in the local copy.
    writeShared();
    member.actions = Value::array();
    std::weak_ptr<void> life = lifeToken();
    return game->server->post("/save", std::move(fields))
        .then(
            [this, life, kept = std::move(kept)](const Value& reply) -> Value {
                if (life.expired())
                    return reply;
                // Changes made during the request stay a difference: if 2 was sent and the value
                // is now 3, the base becomes 2 and the next save still finds the change.
                me()->oldData = kept;
                // Takes the delivered actions out of the local copy too, so that a restart does
                // not send them again.
                writeShared();
                return reply;
            },
            [this, life, sent = std::move(sent)](const Reason& reason) -> Value {
                if (!life.expired())
                    saveFailed(reason, sent);
                // Raised again so that callers of save see the failure once the actions are back
                // in the queue.
                reason.raise();
            });
}

void MiniGameMember::saveFailed(const Reason& reason, const Value& sent) {
    log().warn("saveRequest: failed", errorType(reason));
    // Ahead of the actions queued meanwhile, in their order; oldData is unchanged, so the difference
    // goes again too.
    Member& member = *me();
    Value actions = sent;
    // With A and B sent and C queued since, the queue becomes A, B, C.
    for (const Value& action : member.actions)
        actions.push_back(action);
    member.actions = std::move(actions);
    // Other failures are only logged, and no new save is scheduled here: the actions wait for the
    // next one.
    if (errorType(reason) != DATA_MODIFIED || !game->ui)
        return;
    std::weak_ptr<void> life = lifeToken();
    game->ui->showError(reason, DATA_MODIFIED_TEXT)
        .then(
            [this, life](bool) {
                // The answer to the dialog is ignored; the reboot follows either way.
                if (!life.expired())
                    game->booter->reboot();
            },
            [](const Reason& failure) { log().error("handleError: failed", failure.toString()); });
}

void MiniGameMember::startSaveTimer(double ms) {
    stopSaveTimer();
    // Kept in the loop's own time, which saveDelayed compares it with.
    saveDue_ = loop_->now() + ms;
    std::weak_ptr<void> life = lifeToken();
    saveTimer_ = loop_->setTimeout(ms, [this, life] {
        if (life.expired())
            return;
        // The timer has fired, so its id is forgotten before save, which would otherwise try to
        // clear it.
        saveTimer_ = 0;
        save();
    });
}

void MiniGameMember::stopSaveTimer() {
    if (saveTimer_ == 0)
        return;
    loop_->clearTimer(saveTimer_);
    saveTimer_ = 0;
}

void MiniGameMember::saveDelayed(double ms) {
    // Written as a negation so that NaN becomes 0 as well as negative delays.
    if (!(ms > 0))
        ms = 0;
    // A running timer can only be brought forward: with 500 ms left, a delay of 2000 changes
    // nothing, while 100 replaces the timer.
    if (saveTimer_ != 0 && saveDue_ - loop_->now() <= ms)
        return;
    startSaveTimer(ms);
}

void MiniGameMember::addAction(const std::string& action, Value data, bool optional) {
    // Null means an action without fields; any other value that is not an object is refused before
    // the queue is touched.
    if (!data.is_null() && !data.is_object())
        throw std::invalid_argument("addAction: the fields of " + action + " are not an object");
    Value record = data.is_object() ? std::move(data) : Value::object();
    // Set after the caller's fields, so these two keys override any of the same name.
    record["_a"] = action;
    record["_d"] = nowMs();
    me()->actions.push_back(std::move(record));
    // Each such action restarts the full delay, so a burst leaves in one save after the last of
    // them. An optional action starts no timer and goes with whichever save comes next.
    if (!optional)
        startSaveTimer(ACTION_SAVE_DELAY_MS);
}

Promise<Value> MiniGameMember::reload() {
    std::weak_ptr<void> life = lifeToken();
    // Local changes go first, so that the state loaded afterwards can include them. If the save
    // fails, nothing is loaded and its failure reaches the caller.
    return save().then([this, life](const Value&) -> Promise<Value> {
        if (life.expired())
            return Promise<Value>::rejectedWith(Err::CANCELLED);
        if (!game->server)
            return Promise<Value>::rejectedWith(Err(Err::NOT_READY, "no REST client"));
        return game->server->post("/load").then([this, life](const Value& reply) -> Value {
            if (life.expired())
                return nullptr;
            fromJSON(reply);
            return me()->data;
        });
    });
}

void MiniGameMember::reset() {
    log().info("reset");
    // Opened here so that the local copy is cleared even when initShared has not run. The member
    // held in memory is left as it is.
    openShared();
    if (shared_)
        shared_->clear();
    if (game->server && game->server->authentificator)
        game->server->authentificator->reset();
}

Promise<void> MiniGameMember::changeAccount(const std::string& memberId, const std::string& c) {
    log().info("changeAccount:", memberId);
    // The former account's copy and login are cleared before the new member is written; in the
    // other order, the clear would wipe the new record.
    reset();
    me_ = createMember();
    game->options.loginC.reset();
    me_->memberId = memberId;
    me_->c = c;
    // Stores the new member, with nothing but its memberId and c filled in, for the boot that
    // follows to read.
    writeShared();
    game->booter->reboot();
    return Promise<void>::endless();
}

Value MiniGameMember::getRemoteAccount(const Value& json) const {
    Value account = Value::object();
    const auto name = json.is_object() ? json.find("name") : json.end();
    // A missing, empty or non-text name gets the placeholder, and a value that is not a number
    // becomes 0, so the result has both keys whatever came in.
    account["name"] = json.is_object() && name != json.end() && name->is_string() && !name->get<std::string>().empty()
                          ? *name
                          : Value("!Unknown player!");
    const auto value = json.is_object() ? json.find("value") : json.end();
    account["value"] = json.is_object() && value != json.end() && value->is_number() ? *value : Value(0);
    return account;
}

std::optional<FacebookFriend> MiniGameMember::getFacebookFriend(const std::string& fbId) {
    const Member& member = *me();
    // The player is found as "me" or by the known facebookId. The check for empty text keeps an
    // empty argument from matching an empty stored id.
    if (fbId == "me" || (member.facebookId && !fbId.empty() && fbId == *member.facebookId)) {
        FacebookFriend own;
        own.id = member.facebookId.value_or("me");
        own.name = "me";
        own.isAppUser = true;
        return own;
    }
    for (const FacebookFriend& f : member.facebookFriends)
        if (f.id == fbId)
            return f;
    return std::nullopt;
}

Value MiniGameMember::getLocalAccount() {
    // Uses the same two keys as getRemoteAccount, so getAccountDisplay takes either result.
    return Value{{"name", me()->pseudo}, {"value", 0}};
}

std::string MiniGameMember::getAccountDisplay(const Value& account) const {
    // An account that is not an object is shown with an empty name and 0 points.
    const std::string name = account.is_object() ? JSONUtils::toText(account.value("name", Value(""))) : "";
    const double value =
        account.is_object() && account.value("value", Value(0)).is_number() ? account["value"].get<double>() : 0;
    return name + "\n" + game->lang.number(value) + "pts";
}

} // namespace orvane
