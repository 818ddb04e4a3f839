/*
 * Turns guild requests into promises whose handlers check the reply, confirm that the controller
 * still lives, and only then write to records. Replies about the player's own guild end in
 * setPlayerGuild or refreshPlayerGuild, which signal the change, while list pages go through one
 * shared paging method. The show methods put a confirmation or dialog in front of these requests
 * and settle their promise from the outcome. Handlers that outlive the call hold a weak life token
 * and test it before they use the controller, and the views' callbacks hold views and dialogs
 * weakly as well.
 */
#include "orvane/minigames/community/MiniGameGuilds.h"

#include "orvane/Err.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameErrors.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameServer.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/community/MiniGameChats.h"
#include "orvane/minigames/community/MiniGameCommunityViews.h"
#include "orvane/minigames/community/view/VMiniGameGuildEdit.h"
#include "orvane/minigames/community/view/VMiniGameGuildMemberEdit.h"
#include "orvane/minigames/community/view/VMiniGameGuildRequestList.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/minigames/view/VMiniGameDialog.h"
#include "orvane/scene/controls/Select.h"
#include "orvane/scene/text/Input.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/TextArea.h"
#include "orvane/utils/JSONUtils.h"

#include <algorithm>
#include <stdexcept>

namespace orvane {

namespace {

// A guild or chat reply must be an object; anything else changes no record.
const Value& objectReply(const Value& data, const char* uri) {
    // Returns its own argument by reference, without a copy, so the result is valid just as long
    // as the reply handed to the handler. It uses no controller state, which is why handlers can
    // call it before they test the life token.
    if (!data.is_object())
        throw Err(Err::REQUEST_INVALID_DATA, Value{{"path", uri}});
    return data;
}

// Takes the result of a dynamic cast, so null means that the theme built either nothing or a view
// of another class. The operation's name goes into the message to show which dialog could not
// open.
template <class T> std::shared_ptr<T> made(std::shared_ptr<T> view, const char* operation) {
    if (!view)
        throw std::logic_error(std::string(operation) + ": the theme made no view of the community library");
    return view;
}

} // namespace

MiniGameGuilds::MiniGameGuilds(MiniGame* game, GuildFactory guildClass, MemberFactory guildMemberClass)
    : MiniGameController(game), guildChat(std::make_shared<MiniGameChats>(game)), guildClass(std::move(guildClass)),
      guildMemberClass(std::move(guildMemberClass)) {
    // Must run before any dialog method, because those cast the theme's views to the community
    // classes and throw when the cast fails.
    MiniGameCommunityViews::install();
}

MiniGameGuilds::~MiniGameGuilds() = default;

void MiniGameGuilds::dispose() {
    // The check lets dispose run twice: the first call drops the chat, and the second finds the
    // pointer empty and does nothing.
    if (guildChat)
        guildChat->dispose();
    guildChat.reset();
}

// Records.

MiniGameGuilds::Guild MiniGameGuilds::handleGuild(Guild instance, const Value& json) {
    // A given instance is filled in place, so whoever already holds the pointer sees the new data.
    // Without one, the custom factory makes the record, or the base class when the factory is
    // empty.
    if (!instance)
        instance = guildClass ? guildClass() : std::make_shared<MiniGameGuild>();
    if (!instance)
        throw std::logic_error("handleGuild: the guild class made no record");
    // Set before fromJSON, so that the member factory is already in place while the guild is being
    // filled. A factory that the record brought along is kept.
    if (guildMemberClass && !instance->memberClass)
        instance->memberClass = guildMemberClass;
    JSONUtils::fromJSON(*instance, json);
    // Ranks have to be worked out again after each fill, since the scores or the set of members
    // may have changed.
    instance->rankMembersByScore();
    return instance;
}

// Follows the same rule as handleGuild: an existing record is updated in place and a missing one
// is made by the factory or from the base class. No ranking happens here, as one member alone has
// no order.
MiniGameGuilds::GuildMember MiniGameGuilds::handleGuildMember(GuildMember instance, const Value& json) {
    if (!instance)
        instance = guildMemberClass ? guildMemberClass() : std::make_shared<MiniGameGuildMember>();
    if (!instance)
        throw std::logic_error("handleGuildMember: the member class made no record");
    JSONUtils::fromJSON(*instance, json);
    return instance;
}

MiniGameGuilds::Guild MiniGameGuilds::setPlayerGuild(Guild guild) {
    const auto member = me();
    // Assigned before the signal, so listeners that read the member find the new guild. A null
    // guild is valid and means that the player has none, which is how leave uses it.
    member->guild = guild;
    member->signalChanged.dispatch();
    return guild;
}

MiniGameGuilds::Guild MiniGameGuilds::refreshPlayerGuild(const Value& data) {
    const auto member = me();
    // Remembered before the fill, because only a player without a guild needs the pointer
    // assigned. With a guild, the same record is refilled, so open views keep their pointer and
    // the member's own signal stays quiet.
    const bool had = member->guild != nullptr;
    Guild guild = handleGuild(member->guild, data);
    if (!had)
        setPlayerGuild(guild);
    // Goes out in both cases and comes last, when the record is filled, ranked and attached to the
    // player.
    guild->signalChanged.dispatch();
    return guild;
}

// Requests.

Promise<MiniGameGuilds::Guild> MiniGameGuilds::create(const Value& params) {
    // The token is weak, so a pending request does not keep the controller alive; once it has
    // expired, the handler must not touch this.
    std::weak_ptr<void> life = lifeToken();
    return server()
        .put("/guilds", params)
        .then([this, life](const Value& data) -> Guild {
            // The reply's shape is tested first, so a reply that is not an object rejects with
            // REQUEST_INVALID_DATA even if the controller has gone in the meantime.
            const Value& reply = objectReply(data, "/guilds");
            if (life.expired())
                throw Reason(Err::CANCELLED);
            // A null instance forces a fresh record, so the data of an earlier guild cannot mix
            // with the new one.
            Guild guild = handleGuild(nullptr, reply);
            // Set before setPlayerGuild, so listeners to the member's change already see a
            // complete guild.
            guild->complete = true;
            return setPlayerGuild(guild);
        })
        .otherwise(shown<Guild>());
}

// Works as create does, with a fresh record that replaces the player's guild. The error handler
// sits after the reply handler, so it receives failures of the request as well as those thrown
// while the reply is applied.
Promise<MiniGameGuilds::Guild> MiniGameGuilds::join(const std::string& guildId) {
    std::weak_ptr<void> life = lifeToken();
    return server()
        .post("/guilds/join", Value{{"guildId", guildId}})
        .then([this, life](const Value& data) -> Guild {
            const Value& reply = objectReply(data, "/guilds/join");
            if (life.expired())
                throw Reason(Err::CANCELLED);
            Guild guild = handleGuild(nullptr, reply);
            guild->complete = true;
            return setPlayerGuild(guild);
        })
        .otherwise(shown<Guild>());
}

// Changes no record here: sending a request does not make the player a member, so the raw reply is
// passed on.
Promise<Value> MiniGameGuilds::request(const std::string& guildId) {
    return server().post("/guilds/request", Value{{"guildId", guildId}}).otherwise(shown<Value>());
}

Promise<MiniGameGuilds::Guild> MiniGameGuilds::leave() {
    std::weak_ptr<void> life = lifeToken();
    // The reply's content is ignored; success alone clears the player's guild. A failed request
    // skips the handler and leaves the guild as it was, and no error display is attached.
    return server().post("/guilds/leave").then([this, life](const Value&) -> Guild {
        if (life.expired())
            throw Reason(Err::CANCELLED);
        return setPlayerGuild(nullptr);
    });
}

Promise<MiniGameGuilds::Guild> MiniGameGuilds::load(const std::string& guildId, Guild guild) {
    std::weak_ptr<void> life = lifeToken();
    // The closure holds the given record strongly, so it lives until the reply arrives even if the
    // caller lets go of it.
    return server().get("/guilds", Value{{"guildId", guildId}}).then([this, life, guild](const Value& data) -> Guild {
        const Value& reply = objectReply(data, "/guilds");
        if (life.expired())
            throw Reason(Err::CANCELLED);
        Guild filled = handleGuild(guild, reply);
        // Guilds made from list pages are not marked this way, so the flag tells a fully loaded
        // record from a list entry.
        filled->complete = true;
        return filled;
    });
}

Promise<MiniGameGuilds::Guild> MiniGameGuilds::update(const Value& params) {
    std::weak_ptr<void> life = lifeToken();
    // Unlike create, no error display is attached, so the caller has to deal with the rejection.
    return server().post("/guilds", params).then([this, life](const Value& data) -> Guild {
        const Value& reply = objectReply(data, "/guilds");
        if (life.expired())
            throw Reason(Err::CANCELLED);
        return refreshPlayerGuild(reply);
    });
}

Promise<MiniGameGuilds::Guild> MiniGameGuilds::memberSetRights(const std::string& memberId, std::int32_t rights) {
    std::weak_ptr<void> life = lifeToken();
    // The reply carries the whole guild and not just the changed member, so it can refill the
    // player's record and have its members ranked again.
    return server()
        .post("/guilds/rights", Value{{"memberId", memberId}, {"rights", rights}})
        .then([this, life](const Value& data) -> Guild {
            const Value& reply = objectReply(data, "/guilds/rights");
            if (life.expired())
                throw Reason(Err::CANCELLED);
            return refreshPlayerGuild(reply);
        })
        .otherwise(shown<Guild>());
}

Promise<MiniGameGuilds::Guild> MiniGameGuilds::memberKick(const std::string& memberId) {
    // A kick is a change of rights to RIGHTS_KICK (-1), so it shares that request's reply
    // handling, its refresh of the guild and its error display.
    return memberSetRights(memberId, RIGHTS_KICK);
}

Promise<Value> MiniGameGuilds::memberInvite(const std::string& memberId) {
    // The reply is passed on unread, so the guild record shows no change until it is loaded or
    // refreshed again.
    return server().post("/guilds/invite", Value{{"memberId", memberId}});
}

Promise<Value> MiniGameGuilds::memberAccept(const std::string& memberId, bool accept) {
    // Leaves the pending request in the guild record; showRequestsList removes it there once this
    // promise has settled.
    return server().post("/guilds/accept", Value{{"memberId", memberId}, {"accept", accept}});
}

Promise<std::shared_ptr<MiniGameGuilds::Guilds>> MiniGameGuilds::ranking(const std::optional<std::string>& country,
                                                                         std::uint32_t offset, std::uint32_t limit,
                                                                         std::shared_ptr<Guilds> results) {
    Value params{{"offset", offset}};
    // An absent country leaves the key out, which is not the same as sending an empty string.
    if (country)
        params["country"] = *country;
    if (limit > 0)
        params["limit"] = limit;
    return page("/guilds/ranking", params, std::move(results), true);
}

Promise<std::shared_ptr<MiniGameGuilds::Guilds>> MiniGameGuilds::find(const std::optional<std::string>& refOrName,
                                                                      std::uint32_t offset, std::uint32_t limit,
                                                                      std::shared_ptr<Guilds> results) {
    // The limit is sent even when it is 0, unlike in ranking, which leaves a 0 out.
    Value params{{"offset", offset}, {"limit", limit}};
    if (refOrName)
        params["search"] = *refOrName;
    return page("/guilds/find", params, std::move(results), false);
}

Promise<std::shared_ptr<MiniGameGuilds::Guilds>> MiniGameGuilds::page(const std::string& uri, const Value& params,
                                                                      std::shared_ptr<Guilds> results, bool sorted) {
    // A caller's list is extended in place and also returned, so passing the same list again
    // gathers one page after another; an empty pointer starts a new list.
    if (!results)
        results = std::make_shared<Guilds>();
    std::weak_ptr<void> life = lifeToken();
    // The URI is copied into the closure because the reference may be gone when the reply comes.
    // The list is shared, so it stays alive until then.
    return server().get(uri, params).then([this, life, uri, results, sorted](const Value& data) {
        const Value& reply = objectReply(data, uri.c_str());
        if (life.expired())
            throw Reason(Err::CANCELLED);
        // Every record is made before the list changes, so a broken entry leaves it as it was.
        Guilds added;
        // A reply with no "list", or with one that is not an array, still succeeds and adds
        // nothing; entries that are not objects are skipped one by one.
        if (const auto list = reply.find("list"); list != reply.end() && list->is_array()) {
            for (const Value& entry : *list) {
                if (entry.is_object())
                    added.push_back(handleGuild(nullptr, entry));
            }
        }
        results->insert(results->end(), added.begin(), added.end());
        // Sorts the whole gathered list, not just the new page. Being stable, it keeps earlier
        // entries ahead on a tie: a list with 30 and 10 points that gains another 30 becomes old
        // 30, new 30, 10.
        if (sorted)
            std::stable_sort(results->begin(), results->end(),
                             [](const Guild& a, const Guild& b) { return a->points > b->points; });
        return results;
    });
}

// Confirmations and dialogs.

Promise<bool> MiniGameGuilds::confirm(const std::string& key, const std::string& title) {
    // Goes through the game's plain UI interface instead of ui(), so a game without a UI rejects
    // as cancelled here, where the dialogs would throw.
    if (!game->ui)
        return Promise<bool>::rejectedWith(Err::CANCELLED);
    return game->ui->showConfirm(t(key), nullptr, title);
}

Promise<MiniGameGuilds::Guild> MiniGameGuilds::showLeaveConfirm() {
    // A declined confirmation rejects and skips the handler, so nothing is sent. The loading modal
    // covers the request only, not the question before it.
    return confirm("lib.guilds.leave.confirm").then([this] { return game->ui->withLoadingModal(leave()); });
}

Promise<MiniGameGuilds::Guild> MiniGameGuilds::showJoinConfirm(const std::string& guildId) {
    return confirm("lib.guilds.join.confirm").then([this, guildId] {
        return game->ui->withLoadingModal(join(guildId));
    });
}

Promise<bool> MiniGameGuilds::showRequestConfirm(const std::string& guildId) {
    // Each step waits for the one before: a refusal sends nothing, and a failed request skips the
    // alert.
    return confirm("lib.guilds.request.confirm").then([this, guildId] { return request(guildId); }).then([this] {
        return game->ui->showAlert(t("lib.guilds.request.sent"));
    });
}

Promise<MiniGameGuilds::Guild> MiniGameGuilds::showCreate() {
    return showEditDialog(nullptr);
}

Promise<MiniGameGuilds::Guild> MiniGameGuilds::showEdit() {
    // A player without a guild passes null, which showEditDialog treats as creating one.
    return showEditDialog(me()->guild);
}

Promise<MiniGameGuilds::Guild> MiniGameGuilds::showMemberKickConfirm(const std::string& memberId) {
    // The kick is sent without a loading modal. showMemberEdit's kick button uses this method too,
    // so declining the question also rejects there.
    return confirm("lib.guilds.kick.confirm").then([this, memberId] { return memberKick(memberId); });
}

Promise<Value> MiniGameGuilds::showMemberInviteConfirm(const std::string& memberId) {
    return confirm("lib.guilds.invite.confirm").then([this, memberId] { return memberInvite(memberId); });
}

Promise<MiniGameGuilds::Guild> MiniGameGuilds::showEditDialog(Guild guild) {
    // A missing UI host or theme throws straight out of this call instead of rejecting the
    // promise.
    const auto host = ui();
    const auto theme = host->theme();
    // Copies of the Deferred in the closures share one promise, so either a successful save or the
    // closing of the dialog can settle it.
    Deferred<Guild> result;
    auto dialog = theme->createDialog<VMiniGameDialog>();
    dialog->isModal = true;
    dialog->classNames.push_back("guilds.edit");
    if (dialog->title)
        dialog->title->setText(t(guild ? "lib.guilds.edit.dialog" : "lib.guilds.create.dialog"));
    auto form =
        made(std::dynamic_pointer_cast<community::VMiniGameGuildEdit>(theme->createGuildEdit()), "showEditDialog");
    community::VMiniGameGuildEdit::Data data;
    data.member = me();
    data.guild = guild;
    data.countries = getEditCountries();
    data.price = getEditPrice(guild);
    data.currency = getEditCurrency(guild);
    // The form stores submitFn and the dialog holds the form. Strong pointers in that closure
    // would make a cycle that keeps both alive, so it locks weak ones when it runs.
    std::weak_ptr<VMiniGameDialog> weakDialog = dialog;
    std::weak_ptr<community::VMiniGameGuildEdit> weakForm = form;
    std::weak_ptr<void> life = lifeToken();
    // What the views keep reaches the UI host through the game, so that they hold no part of it.
    data.submitFn = [this, life, guild, weakDialog, weakForm, result]() -> Promise<void> {
        const auto shownForm = weakForm.lock();
        if (life.expired() || !shownForm)
            return Promise<void>::rejectedWith(Err::CANCELLED);
        const auto host = ui();
        // Read when the player submits, so the request carries what the form shows at that moment.
        const Value fields = editFields(*shownForm);
        // The guild captured on opening picks the request: null creates, anything else updates.
        // The update goes to the player's current guild, since refreshPlayerGuild does not use the
        // captured pointer.
        Promise<Guild> sent = host->withLoadingModal(guild ? update(fields) : create(fields));
        // A failure keeps the dialog open with what was typed.
        return sent.then([host, weakDialog, result](const Guild& saved) {
            if (const auto d = weakDialog.lock())
                host->hideDialog(d, true);
            result.resolve(saved);
        });
    };
    form->setup(data);
    dialog->addView(form);
    theme->dialogAutoSize(*dialog);
    // Closing without a save ends the caller's wait. It is connected before showDialog, so an
    // early close is not missed.
    dialog->signalClosed.addOnce([result] { result.reject(Err::CANCELLED); });
    host->showDialog(dialog, true);
    return result.promise();
}

Promise<MiniGameGuilds::Guild> MiniGameGuilds::showMemberEdit(const GuildMember& member) {
    // Checked before ui(), so a null member gives a rejection even where no UI host exists.
    if (!member)
        return Promise<Guild>::rejectedWith(Err(Err::INVALID_DATA, "showMemberEdit: no member"));
    const auto host = ui();
    const auto theme = host->theme();
    Deferred<Guild> result;
    auto dialog = theme->createDialog<VMiniGameDialog>();
    dialog->isModal = true;
    dialog->classNames.push_back("guilds.member");
    if (dialog->title)
        dialog->title->setText(member->pseudo);
    auto view = made(std::dynamic_pointer_cast<community::VMiniGameGuildMemberEdit>(theme->createGuildMemberEdit()),
                     "showMemberEdit");
    const auto player = me();
    community::VMiniGameGuildMemberEdit::Data data;
    // The player's own rights in the guild are the upper bound given to the view; without a guild
    // the bound is 0.
    data.rightsMax = player->guild ? player->guild->getRights(player->memberId.value_or("")) : 0;
    data.member = member;
    std::weak_ptr<VMiniGameDialog> weakDialog = dialog;
    std::weak_ptr<community::VMiniGameGuildMemberEdit> weakView = view;
    std::weak_ptr<void> life = lifeToken();
    // Copied now, so the callbacks keep the id of the member the dialog was opened for and need
    // not hold the record.
    const std::string memberId = member->memberId;
    // The common success path of both buttons. Hiding needs the controller for ui(), so it is
    // skipped once the token has expired, yet the result is resolved in either case.
    const auto settle = [this, life, weakDialog, result](const Guild& guild) {
        if (const auto d = weakDialog.lock(); d && !life.expired())
            ui()->hideDialog(d, true);
        result.resolve(guild);
    };
    data.submitFn = [this, life, weakView, memberId, settle, result]() -> Promise<void> {
        const auto shownView = weakView.lock();
        if (life.expired() || !shownView)
            return Promise<void>::rejectedWith(Err::CANCELLED);
        const auto rights = static_cast<std::int32_t>(shownView->selectedRights());
        // A failure does two things: it rejects the caller's promise, and raising the reason again
        // makes the promise returned to the view fail too. Without the raise, the view would take
        // the handled failure for a success.
        return memberSetRights(memberId, rights).then(settle, [result](const Reason& reason) {
            result.reject(reason);
            reason.raise();
        });
    };
    data.kickFn = [this, life, memberId, settle, result]() -> Promise<void> {
        if (life.expired())
            return Promise<void>::rejectedWith(Err::CANCELLED);
        // Goes through the confirmation, so a declined kick arrives in the same failure handler
        // and rejects the dialog's result as cancelled.
        return showMemberKickConfirm(memberId).then(settle, [result](const Reason& reason) {
            result.reject(reason);
            reason.raise();
        });
    };
    view->setup(data);
    dialog->addView(view);
    theme->dialogAutoSize(*dialog);
    dialog->signalClosed.addOnce([result] { result.reject(Err::CANCELLED); });
    host->showDialog(dialog, true);
    return result.promise();
}

Promise<bool> MiniGameGuilds::showRequestsList(const Guild& guild, ProfileFn showProfile) {
    if (!guild)
        return Promise<bool>::rejectedWith(Err(Err::INVALID_DATA, "showRequestsList: no guild"));
    const auto host = ui();
    std::weak_ptr<void> life = lifeToken();
    // Loads into the record it was given, so its join requests are current before the list opens.
    // The rows are then read from the player's own guild, so they reflect this load when both are
    // the same record.
    return host->withLoadingModal(load(guild->guildId, guild)).then([this, life, host, showProfile](const Guild&) {
        if (life.expired())
            return Promise<bool>::rejectedWith(Err::CANCELLED);
        const auto theme = host->theme();
        auto view =
            made(std::dynamic_pointer_cast<community::VMiniGameGuildRequestList>(theme->createGuildRequestList()),
                 "showRequestsList");
        std::weak_ptr<community::VMiniGameGuildRequestList> weakView = view;
        // The answered request leaves the player's guild and the list shows the rest.
        const auto removeRequest = [this, life, weakView](const GuildMember& answered) {
            if (life.expired())
                return;
            const auto player = me();
            // Compares pointers, not member ids, so the answered member must be the very object
            // held in the guild's list.
            if (player->guild && player->guild->requests)
                std::erase(*player->guild->requests, answered);
            if (const auto shownView = weakView.lock()) {
                // The view is set up again with a whole new Data, so its three callbacks have to
                // be copied across; otherwise the remaining rows would lose their actions.
                auto data = community::VMiniGameGuildRequestList::Data{};
                data.requests =
                    player->guild && player->guild->requests ? *player->guild->requests : MiniGameGuild::Members{};
                data.acceptFn = shownView->acceptFn;
                data.rejectFn = shownView->rejectFn;
                data.profileFn = shownView->profileFn;
                shownView->setup(data);
            }
        };
        community::VMiniGameGuildRequestList::Data data;
        const auto player = me();
        if (player->guild && player->guild->requests)
            data.requests = *player->guild->requests;
        data.acceptFn = [this, life, removeRequest](const GuildMember& m) {
            if (life.expired() || !m)
                return;
            // The failure handler hangs on memberAccept inside the step, not on the outer chain.
            // Declining the question therefore skips the removal and the request stays listed,
            // while a failed acceptance goes on to it.
            ui()->showConfirm(t("lib.guilds.accept.confirm"), nullptr, t("lib.guilds.accept"))
                .then([this, life, m] {
                    // A failed acceptance is shown as a warning and then counts as answered.
                    return memberAccept(m->memberId, true).then(nullptr, [this, life](const Reason& reason) {
                        if (!life.expired() && game->errors)
                            game->errors->handleWarning(reason);
                        return Value();
                    });
                })
                .then([removeRequest, m](const Value&) { removeRequest(m); })
                .silent();
        };
        data.rejectFn = [this, life, removeRequest](const GuildMember& m) {
            if (life.expired() || !m)
                return;
            // No question is asked, and the row goes only after a successful reply; a failed
            // refusal leaves it in the list.
            memberAccept(m->memberId, false).then([removeRequest, m](const Value&) { removeRequest(m); }).silent();
        };
        data.profileFn = showProfile;
        view->setup(data);
        auto dialog = theme->createDialog<VMiniGameDialog>();
        dialog->classNames.push_back("guilds.requests");
        if (dialog->title)
            dialog->title->setText(t("lib.guilds.request.list"));
        dialog->addView(view);
        theme->dialogAutoSize(*dialog);
        host->showDialog(dialog, true);
        // Returning the dialog's promise from the handler makes the outer promise wait until the
        // dialog is done.
        return dialog->promise();
    });
}

// Hooks.

double MiniGameGuilds::getEditPrice(const Guild&) {
    // The hook receives the guild under edit, or null when one is being created, so an override
    // can price the two cases differently.
    return 0;
}

std::shared_ptr<rt::Texture> MiniGameGuilds::getEditCurrency(const Guild&) {
    return nullptr;
}

std::vector<std::string> MiniGameGuilds::getEditCountries() {
    return game->options.countries;
}

Value MiniGameGuilds::editFields(const community::VMiniGameGuildEdit& form) {
    const std::string method = form.recruitingMethod();
    const bool open = method == MiniGameGuild::RECRUITING_OPEN;
    // Points count for open recruiting only; with another method the text is not even read, so a
    // number left in the field has no effect.
    const auto asked = open ? community::VMiniGameGuildEdit::leadingInteger(form.points->text()) : std::nullopt;
    const Value& country = form.country->value();
    // Recruiting by request sets both requiresInvitation and requiresRequest, by invitation just
    // the first, and open recruiting neither. The points are sent only when above 0: in an open
    // guild 250 stays 250, while -5 or text without a number gives 0.
    return Value{{"name", form.title->text()},
                 {"description", form.description->text()},
                 {"country", country.is_string() ? country : Value("")},
                 {"requiresInvitation",
                  method == MiniGameGuild::RECRUITING_INVITATION || method == MiniGameGuild::RECRUITING_REQUEST},
                 {"requiresRequest", method == MiniGameGuild::RECRUITING_REQUEST},
                 {"requiresPoints", asked && *asked > 0 ? *asked : 0}};
}

// Helpers.

MiniGameServer& MiniGameGuilds::server() const {
    // Throws at once, before any promise exists, so a request method called directly fails in the
    // caller and not through its rejection handler.
    if (!game->server)
        throw std::logic_error("MiniGameGuilds: the game has no REST client");
    return *game->server;
}

std::shared_ptr<MiniGameUI> MiniGameGuilds::ui() const {
    // The cast demands the shell's own UI class, because the dialogs need its theme and loading
    // modal, which the plain interface may not offer.
    auto host = std::dynamic_pointer_cast<MiniGameUI>(game->ui);
    if (!host || !host->theme())
        throw std::logic_error("MiniGameGuilds: the guild dialogs need the shell's UI host and theme");
    return host;
}

std::shared_ptr<Member> MiniGameGuilds::me() const {
    // The conditional yields a temporary pointer, and binding it to a const reference keeps it
    // alive to the end of the function.
    const auto& member = game->member ? game->member->me() : nullptr;
    if (!member)
        throw std::logic_error("MiniGameGuilds: no member");
    return member;
}

std::string MiniGameGuilds::t(const std::string& key) const {
    return game->lang.t(key);
}

template <class T> std::function<T(const Reason&)> MiniGameGuilds::shown() const {
    // The handler is chosen when the request is made, not when it fails. Without an error display,
    // the fallback raises the reason again, so the promise still rejects.
    if (game->errors)
        return game->errors->getHandleError<T>();
    return [](const Reason& reason) -> T { reason.raise(); };
}

} // namespace orvane
