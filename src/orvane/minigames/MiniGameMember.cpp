#include "orvane/minigames/MiniGameMember.h"

#include "orvane/Err.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameAuthentificator.h"
#include "orvane/minigames/MiniGameBoot.h"
#include "orvane/minigames/MiniGameServer.h"
#include "orvane/utils/JSONUtils.h"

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

} // namespace orvane
