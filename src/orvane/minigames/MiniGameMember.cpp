#include "orvane/minigames/MiniGameMember.h"

#include "orvane/Err.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameAuthentificator.h"
#include "orvane/minigames/MiniGameBoot.h"
#include "orvane/minigames/MiniGameServer.h"
#include "orvane/utils/JSONUtils.h"
#include "orvane/utils/ObjectUtils.h"
#include "orvane/utils/TimeUtils.h"

#include <exception>

namespace orvane {

namespace {

Log& log() {
    static Log& log = Log::use(LogClass("orvane.minigames.MiniGameMember"));
    return log;
}

} // namespace

const std::shared_ptr<Member>& MiniGameMember::me() {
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
    if (const auto found = memberJSON.find("config"); found != memberJSON.end()) {
        log().info("fromJSON: overriding config with server values");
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
        memberJSON.erase("actions");
        memberJSON.erase("oldData");
    }
    Member& member = *me();
    JSONUtils::fromJSON(member, memberJSON);
    if (!member.data.is_object())
        member.data = Value::object();
    if (member.oldData.is_null()) {
        log().info("fromJSON: init member old data:", member.data);
        member.oldData = member.data;
    }
    if (dispatch)
        member.signalChanged.dispatch();
}

void MiniGameMember::reset() {
    log().info("reset");
    if (game->server && game->server->authentificator)
        game->server->authentificator->reset();
}

Promise<void> MiniGameMember::changeAccount(const std::string& memberId, const std::string& c) {
    log().info("changeAccount:", memberId);
    reset();
    me_ = createMember();
    game->options.loginC.reset();
    me_->memberId = memberId;
    me_->c = c;
    game->booter->reboot();
    return Promise<void>::endless();
}

Promise<void> MiniGameMember::save() {
    Member& member = *me();
    const Value state = getMemberData();
    const Value difference = ObjectUtils::diff(member.oldData, state);
    const bool changed = !difference.is_null() && !(difference.is_object() && difference.empty());
    if (!changed && member.actions.empty()) {
        log().info("saveRequest: not sending, nothing changed in me.data");
        return Promise<void>::resolvedWith();
    }
    if (!game->server)
        return Promise<void>::rejectedWith(Err(Err::NOT_READY, "no REST client"));
    Value sent = member.actions;
    const double now = TimeUtils::now();
    for (Value& action : sent)
        if (action.is_object())
            action["_t"] = now - action.value("_d", now);
    Value fields = Value::object();
    if (changed)
        fields["data"] = difference.dump();
    fields["dataTime"] = 0;
    if (!sent.empty())
        fields["actions"] = sent.dump();
    member.actions = Value::array();
    std::weak_ptr<Member> kept = me();
    return game->server->post("/save", fields)
        .then([kept, state](const Value&) {
            if (const auto saved = kept.lock())
                saved->oldData = state;
        })
        .otherwise([kept, sent](const Reason& reason) {
            log().warn("saveRequest: failed", reason.toString());
            if (const auto failed = kept.lock()) {
                Value actions = sent;
                for (const Value& later : failed->actions)
                    actions.push_back(later);
                failed->actions = std::move(actions);
            }
            reason.raise();
        });
}

Value MiniGameMember::getRemoteAccount(const Value& json) const {
    Value account = Value::object();
    const auto name = json.is_object() ? json.find("name") : json.end();
    account["name"] = json.is_object() && name != json.end() && name->is_string() && !name->get<std::string>().empty()
                          ? *name
                          : Value("!Unknown player!");
    const auto value = json.is_object() ? json.find("value") : json.end();
    account["value"] = json.is_object() && value != json.end() && value->is_number() ? *value : Value(0);
    return account;
}

Value MiniGameMember::getLocalAccount() {
    return Value{{"name", me()->pseudo}, {"value", 0}};
}

std::string MiniGameMember::getAccountDisplay(const Value& account) const {
    const std::string name = account.is_object() ? JSONUtils::toText(account.value("name", Value(""))) : "";
    const double value =
        account.is_object() && account.value("value", Value(0)).is_number() ? account["value"].get<double>() : 0;
    return name + "\n" + game->lang.number(value) + "pts";
}

} // namespace orvane
