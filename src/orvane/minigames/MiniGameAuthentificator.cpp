/*
 * Settles which account a boot logs in with and gathers the data sent with that login. login()
 * runs first and may replace the member's code; getConnectParameters() then reads the member as
 * login() left it and asks getSource() where the player came from, where later origins overwrite
 * earlier ones. A refused or failed question leaves the current account in place and lets the
 * login go on.
 */
#include "orvane/minigames/MiniGameAuthentificator.h"

#include "orvane/Err.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameBoot.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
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
    // The value need not be a string; what toText makes of it counts, unless that is empty.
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
    // Set before the question is shown, so a second call while the dialog is open does not ask
    // again.
    askedLoginCode_ = true;
    // The testing record's code is a developer's; a code from a link needs the player's consent.
    if (game->testing.loginC && *game->testing.loginC == *code)
        return useLoginCode(*code);
    const auto& device = game->external()->device();
    if (!device) {
        // Consent cannot be asked without a device, so the code is dropped and the login goes on
        // with the current account.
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
            // Leads to the handler below, which treats a refusal and a dialog that failed alike:
            // the code is dropped and the promise resolves.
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
    // The code is written after the reset, to the member as the reset leaves it.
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
    // Both device fields are sent as empty text without a device, while the optional fields around
    // them are left out when unknown.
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
    // Friends who use the app, joined by commas: 12 (user), 15 (not a user) and 20 (user) give
    // "12,20".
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
    // A copy, because ref is replaced or erased below and the configuration must keep its own.
    Value query = config.is_object() && config.contains("query") && config["query"].is_object() ? config["query"]
                                                                                                : Value::object();
    std::optional<std::string> source = textAt(query, "s");
    if (!source)
        source = textAt(config, "source");
    if (const auto gameref = textAt(query, "gameref"))
        query["ref"] = *gameref;
    else if (game->options.loginInFacebook)
        query.erase("ref");
    // With the prefix "x_", a ref "a" and a subid "7" give "x_a_7"; without the subid, "x_a".
    // Either replaces the source found so far.
    const std::string& prefix = game->options.trackingSourcePrefix;
    if (const auto ref = textAt(query, "ref")) {
        const auto subid = textAt(query, "subid");
        source = prefix + *ref + (subid ? "_" + *subid : std::string());
    }
    const auto& device = game->external()->device();
    const Value params =
        device && device->deeplinking().is_object() ? device->deeplinking().value("params", Value()) : Value();
    // The deep link is read last, so it wins over the query, and its ref wins over its s.
    if (const auto s = textAt(params, "s"))
        source = *s;
    if (const auto ref = textAt(params, "ref")) {
        const auto subid = textAt(params, "subid");
        source = prefix + *ref + (subid ? "_" + *subid : std::string());
    }
    return source;
}

} // namespace orvane
