#include "orvane/minigames/MiniGameAuthentificator.h"

#include "orvane/Err.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameBoot.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameServer.h"
#include "orvane/minigames/seams/IMiniGameFacebook.h"
#include "orvane/minigames/seams/UiHost.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "orvane/multiplatform/facebook/FacebookAPI.h"
#include "orvane/multiplatform/gamecenter/GameCenterAPI.h"
#include "orvane/utils/JSONUtils.h"
#include "orvane/utils/LocalData.h"

namespace orvane {

namespace {

Log& log() {
    static Log& log = Log::use(LogClass("orvane.minigames.MiniGameAuthentificator"));
    return log;
}

// A non-empty text under the key of an object.
std::optional<std::string> textAt(const Value& object, const char* key) {
    if (!object.is_object())
        return std::nullopt;
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return std::nullopt;
    std::string text = JSONUtils::toText(*found);
    if (text.empty())
        return std::nullopt;
    return text;
}

} // namespace

Promise<void> MiniGameAuthentificator::login(bool isFirstConnection) {
    const std::optional<std::string> code = game->options.loginC;
    if (!isFirstConnection || askedLoginCode_ || !code || code->empty())
        return Promise<void>::resolvedWith();
    askedLoginCode_ = true;
    // The testing record's code is a developer's; a code from a link needs the player's consent.
    if (game->testing.loginC && *game->testing.loginC == *code)
        return useLoginCode(*code);
    const auto& device = game->external()->device();
    if (!device) {
        game->options.loginC.reset();
        return Promise<void>::resolvedWith();
    }
    std::weak_ptr<void> life = lifeToken();
    const std::string text = game->lang.st("Log in with the account of this link? This device's progress stays "
                                           "saved and can be brought back.",
                                           "lib.login.switch.text");
    const std::string title = game->lang.st("Switch account", "lib.login.switch.title");
    return device->showConfirm(text, title)
        .then([this, life, code = *code](bool accepted) -> Promise<void> {
            if (life.expired())
                return Promise<void>::rejectedWith(Err::CANCELLED);
            if (!accepted)
                throw Reason(Err::CANCELLED);
            return useLoginCode(code);
        })
        .otherwise([this, life](const Reason&) {
            if (life.expired())
                return;
            log().info("login: the player kept the current account");
            game->options.loginC.reset();
        });
}

Promise<void> MiniGameAuthentificator::useLoginCode(const std::string& code) {
    const auto& member = game->member;
    if (!game->testing.loginC || *game->testing.loginC != code) {
        // The replaced code stays on the device, so the switch can be undone.
        if (const auto& current = member->me()->c; current && *current != code) {
            LocalData backup(LOGIN_BACKUP_RECORD);
            backup.data()["c"] = *current;
            if (member->me()->memberId)
                backup.data()["memberId"] = *member->me()->memberId;
            backup.save(false);
        }
    }
    member->reset();
    member->me()->c = code;
    return Promise<void>::resolvedWith();
}

Value MiniGameAuthentificator::getConnectParameters(bool isFirstConnection) {
    const Member& me = *game->member->me();
    Value fields = Value::object();
    if (me.c)
        fields["c"] = *me.c;
    if (me.memberId)
        fields["memberId"] = *me.memberId;
    fields["version"] = game->build;
    const auto& device = game->external()->device();
    fields["device"] = device ? device->type() : std::string();
    fields["deviceSubType"] = device ? device->subType() : std::string();
    if (const auto token = textAt(game->config, "pushToken"))
        fields["pushToken"] = *token;
    if (const auto lang = game->booter->getMemberLanguage(&me))
        fields["lang"] = *lang;
    if (const auto source = getSource())
        fields["source"] = *source;
    if (isFirstConnection)
        fields["firstConnection"] = true;
    std::string friends;
    for (const FacebookFriend& f : me.facebookFriends) {
        if (!f.isAppUser || f.id.empty())
            continue;
        if (!friends.empty())
            friends += ',';
        friends += f.id;
    }
    if (!friends.empty())
        fields["friends"] = friends;
    return fields;
}

std::optional<std::string> MiniGameAuthentificator::getSource() const {
    const Value& config = game->config;
    Value query = config.is_object() && config.contains("query") && config["query"].is_object() ? config["query"]
                                                                                                : Value::object();
    std::optional<std::string> source = textAt(query, "s");
    if (!source)
        source = textAt(config, "source");
    if (const auto gameref = textAt(query, "gameref"))
        query["ref"] = *gameref;
    else if (game->options.loginInFacebook)
        query.erase("ref");
    const std::string& prefix = game->options.trackingSourcePrefix;
    if (const auto ref = textAt(query, "ref")) {
        const auto subid = textAt(query, "subid");
        source = prefix + *ref + (subid ? "_" + *subid : std::string());
    }
    const auto& device = game->external()->device();
    const Value params =
        device && device->deeplinking().is_object() ? device->deeplinking().value("params", Value()) : Value();
    if (const auto s = textAt(params, "s"))
        source = *s;
    if (const auto ref = textAt(params, "ref")) {
        const auto subid = textAt(params, "subid");
        source = prefix + *ref + (subid ? "_" + *subid : std::string());
    }
    return source;
}

Promise<void> MiniGameAuthentificator::link(const std::string& service, const std::string& login,
                                            const std::optional<std::string>& verif) {
    if (!game->server)
        return Promise<void>::rejectedWith(Err(Err::NOT_READY, "no REST client"));
    Value fields{{"service", service}, {"login", login}, {"override", false}};
    if (verif && !verif->empty())
        fields["verif"] = *verif;
    log().info("link:", service, login);
    return game->server->post("/linkService", fields)
        .then([this, life = lifeToken(), service, login, verif](const Value& reply) -> Promise<void> {
            if (life.expired())
                return Promise<void>::rejectedWith(Err::CANCELLED);
            const bool ok = reply.is_object() && reply.contains("ok") && JSONUtils::toBoolean(reply["ok"]);
            const auto memberId = textAt(reply, "memberId");
            const auto code = textAt(reply, "c");
            if (ok) {
                if (memberId && code)
                    return game->member->changeAccount(*memberId, *code);
                return Promise<void>::resolvedWith();
            }
            if (memberId && code)
                return offerAccount(service, login, verif, reply);
            return Promise<void>::rejectedWith(Err::UNKNOWN_ERROR);
        });
}

Promise<void> MiniGameAuthentificator::offerAccount(const std::string& service, const std::string& login,
                                                    const std::optional<std::string>& verif, const Value& reply) {
    const std::string memberId = *textAt(reply, "memberId");
    const std::string code = *textAt(reply, "c");
    log().info("link: the identity belongs to member", memberId);
    UiHost::LinkDialog dialog;
    dialog.service = service;
    // The dialog shows accounts; the other account's login code stays here.
    dialog.remote = game->member->getRemoteAccount(reply);
    dialog.local = game->member->getLocalAccount();
    dialog.displayFn = [this, life = lifeToken()](const Value& account) {
        return life.expired() ? std::string() : game->member->getAccountDisplay(account);
    };
    dialog.loadFn = [this, life = lifeToken(), service, login, memberId, code]() -> Promise<void> {
        if (life.expired())
            return Promise<void>::rejectedWith(Err::CANCELLED);
        log().info("link: loading the other account");
        game->member->me()->facebookId = service == "facebook" ? std::optional<std::string>(login) : std::nullopt;
        game->server->post("/linkService/reboot", Value{{"service", service}, {"login", login}})
            .otherwise([](const Reason& reason) { log().warn("link: reboot notice failed", reason.toString()); });
        return game->member->changeAccount(memberId, code);
    };
    dialog.overwriteFn = [this, life = lifeToken(), service, login, verif]() -> Promise<void> {
        if (life.expired())
            return Promise<void>::rejectedWith(Err::CANCELLED);
        log().info("link: keeping this account");
        game->ui->hideAllDialogs();
        Value fields{{"service", service}, {"login", login}, {"override", true}};
        if (verif && !verif->empty())
            fields["verif"] = *verif;
        return game->server->post("/linkService", fields).then([](const Value& reply) -> Promise<void> {
            if (reply.is_object() && reply.contains("ok") && JSONUtils::toBoolean(reply["ok"]))
                return Promise<void>::resolvedWith();
            return Promise<void>::rejectedWith(Err::UNKNOWN_ERROR);
        });
    };
    return game->ui->showLinkDialog(dialog);
}

std::optional<std::string>* MiniGameAuthentificator::memberField(Member& member, const std::string& idName) {
    if (idName == "playstoreId")
        return &member.playstoreId;
    if (idName == "appleId")
        return &member.appleId;
    if (idName == "facebookId")
        return &member.facebookId;
    return nullptr;
}

void MiniGameAuthentificator::saveMember() {
    game->member->save().otherwise([](const Reason& reason) { log().warn("save: failed", reason.toString()); });
}

Promise<void> MiniGameAuthentificator::linkPlayer(const GameCenterPlayer& player) {
    const auto& gamecenter = game->external()->gamecenter();
    if (!gamecenter || !gamecenter->type)
        return Promise<void>::rejectedWith(Err(Err::GAMECENTER_NOTSUPPORTED));
    return link(*gamecenter->type, player.gameCenterId, player.verificationToken)
        .then([this, life = lifeToken(), player] {
            if (life.expired())
                return;
            if (auto* field = memberField(*game->member->me(), player.idName))
                *field = player.gameCenterId;
            else
                log().warn("linkGamecenter: the member has no field", player.idName);
        });
}

Promise<void> MiniGameAuthentificator::linkGamecenter(bool force) {
    const auto gamecenter = game->external()->gamecenter();
    if (!gamecenter || !gamecenter->type)
        return Promise<void>::rejectedWith(Err(Err::GAMECENTER_NOTSUPPORTED));
    std::weak_ptr<void> life = lifeToken();
    return gamecenter->login(force)
        .then([this, life](const GameCenterPlayer& player) -> Promise<void> {
            if (life.expired())
                return Promise<void>::rejectedWith(Err::CANCELLED);
            return linkPlayer(player);
        })
        .otherwise([gamecenter](const Reason& reason) {
            log().warn("linkGamecenter: failed", reason.toString());
            gamecenter->logout();
            reason.raise();
        });
}

Promise<void> MiniGameAuthentificator::unlinkGamecenter() {
    const auto gamecenter = game->external()->gamecenter();
    if (!gamecenter || !gamecenter->type)
        return Promise<void>::rejectedWith(Err(Err::GAMECENTER_NOTSUPPORTED));
    return unlink(*gamecenter->type).then([this, life = lifeToken(), gamecenter] {
        gamecenter->logout();
        if (life.expired())
            return;
        if (auto* field = memberField(*game->member->me(), gamecenter->idName))
            field->reset();
        saveMember();
    });
}

Promise<void> MiniGameAuthentificator::linkFacebook(bool force) {
    const auto facebook = game->external()->facebook();
    if (!facebook)
        return Promise<void>::rejectedWith(Err(Err::FACEBOOK_SESSION_REQUIRED));
    std::weak_ptr<void> life = lifeToken();
    return facebook->login(force)
        .then([this, life](const Value& session) -> Promise<void> {
            if (life.expired())
                return Promise<void>::rejectedWith(Err::CANCELLED);
            const auto id = textAt(session, "id");
            if (!id)
                return Promise<void>::rejectedWith(Err(Err::FACEBOOK_LOGIN_READ_FAILED));
            return link("facebook", *id, textAt(session, "token")).then([this, life, id = *id] {
                if (life.expired())
                    return;
                game->member->me()->facebookId = id;
                game->facebook->updateFriends().otherwise(
                    [](const Reason& reason) { log().warn("linkFacebook: friends not refreshed", reason.toString()); });
                saveMember();
            });
        })
        .otherwise([facebook](const Reason& reason) {
            log().warn("linkFacebook: failed", reason.toString());
            facebook->logout();
            reason.raise();
        });
}

Promise<void> MiniGameAuthentificator::unlinkFacebook() {
    const auto facebook = game->external()->facebook();
    return unlink("facebook").then([this, life = lifeToken(), facebook] {
        if (facebook)
            facebook->logout();
        if (life.expired())
            return;
        const auto& me = game->member->me();
        me->facebookId.reset();
        me->facebookFriends.clear();
        saveMember();
    });
}

Promise<void> MiniGameAuthentificator::unlinkDevice() {
    const auto& device = game->external()->device();
    if (!device || !game->server)
        return Promise<void>::rejectedWith(Err(Err::NOT_READY, "no device or REST client"));
    return device->getDeviceId().then([this, life = lifeToken()](const Value& deviceId) -> Promise<void> {
        if (life.expired())
            return Promise<void>::rejectedWith(Err::CANCELLED);
        return game->server
            ->post("/unlinkService", Value{{"service", "device"}, {"deviceId", JSONUtils::toText(deviceId)}})
            .then([](const Value&) {});
    });
}

Promise<void> MiniGameAuthentificator::unlink(const std::string& service, Value extra) {
    if (!game->server || !game->ui)
        return Promise<void>::rejectedWith(Err(Err::NOT_READY, "no REST client or UI"));
    game->ui->hideAllDialogs();
    const Value params{{"service", game->lang.st(service, "lib.login.services." + service)}};
    const std::string title = game->lang.t("lib.gamecenter.unlink.title", params);
    std::weak_ptr<void> life = lifeToken();
    return game->ui->showConfirm(game->lang.t("lib.gamecenter.unlink.confirm", params), nullptr, title)
        .then([service](bool) { log().info("unlink: signing out of", service, "on this device only"); },
              [this, life, service, extra, params, title](const Reason& reason) -> Promise<void> {
                  if (life.expired() || !(reason == Err::CANCELLED))
                      reason.raise();
                  return game->ui->showConfirm(game->lang.t("lib.gamecenter.unlink.warning", params), nullptr, title)
                      .then([this, life, service, extra](bool) -> Promise<void> {
                          if (life.expired())
                              return Promise<void>::rejectedWith(Err::CANCELLED);
                          Value fields = extra.is_object() ? extra : Value::object();
                          fields["service"] = service;
                          log().info("unlink:", service);
                          return game->server->post("/unlinkService", fields).then([](const Value&) {});
                      });
              });
}

} // namespace orvane
