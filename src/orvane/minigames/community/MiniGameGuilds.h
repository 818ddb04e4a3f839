// The guild client: creates, finds, ranks, joins, asks to join, edits and leaves guilds, changes
// members' rights, kicks and invites them and answers join requests, each through the REST client
// in the queue behind every other request; turns the replies into guild records and keeps the
// player's own guild on the member record. It also wraps the requests in their confirmations and
// dialogs, and owns the guild chat. The server decides who may do what: the rights checks of the
// records only shape the screens.
#pragma once

#include "orvane/minigames/MiniGameController.h"
#include "orvane/minigames/MiniGameGuild.h"
#include "orvane/promise/Promise.h"
#include "orvane/utils/Value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {
class Texture;
}

namespace orvane {

class Member;
class MiniGameChats;
class MiniGameServer;
class MiniGameUI;

namespace community {
class VMiniGameGuildEdit;
}

class MiniGameGuilds : public MiniGameController {
public:
    using Guild = std::shared_ptr<MiniGameGuild>;
    using GuildMember = std::shared_ptr<MiniGameGuildMember>;
    using Guilds = std::vector<Guild>;
    using GuildFactory = std::function<Guild()>;
    using MemberFactory = MiniGameGuild::MemberFactory;
    using ProfileFn = std::function<void(const GuildMember&)>;

    static constexpr std::int32_t RIGHTS_KICK = -1;
    static constexpr std::uint32_t FIND_LIMIT = 20;

    // Empty factories make the base records. Installs the community views in the theme's makers.
    explicit MiniGameGuilds(MiniGame* game, GuildFactory guildClass = nullptr,
                            MemberFactory guildMemberClass = nullptr);
    ~MiniGameGuilds() override;

    std::shared_ptr<MiniGameChats> guildChat;
    GuildFactory guildClass;
    MemberFactory guildMemberClass;

    // Fills the record (a new one when none) from the guild object, then ranks its members.
    Guild handleGuild(Guild instance, const Value& json);
    GuildMember handleGuildMember(GuildMember instance, const Value& json);

    // Requests; "error shown" ones show the error dialog and still reject.
    // PUT "/guilds": the new guild becomes the player's. Error shown.
    Promise<Guild> create(const Value& params);
    // POST "/guilds/join": as create. Error shown.
    Promise<Guild> join(const std::string& guildId);
    // POST "/guilds/request". Error shown.
    Promise<Value> request(const std::string& guildId);
    // POST "/guilds/leave": the player has no guild any more; resolves with none.
    Promise<Guild> leave();
    // GET "/guilds": fills the record in place (a new one when none) and marks it complete.
    Promise<Guild> load(const std::string& guildId, Guild guild = nullptr);
    // POST "/guilds": refreshes the player's guild in place.
    Promise<Guild> update(const Value& params);
    // POST "/guilds/rights": the reply is the whole guild, refreshing the player's. Error shown.
    Promise<Guild> memberSetRights(const std::string& memberId, std::int32_t rights);
    Promise<Guild> memberKick(const std::string& memberId);
    // POST "/guilds/invite".
    Promise<Value> memberInvite(const std::string& memberId);
    // POST "/guilds/accept": accept true takes the player in, false refuses.
    Promise<Value> memberAccept(const std::string& memberId, bool accept);
    // GET "/guilds/ranking": the page's guilds appended to the list (a new one when none), the
    // whole list sorted by points, highest first. A limit of 0 sends none.
    Promise<std::shared_ptr<Guilds>> ranking(const std::optional<std::string>& country = std::nullopt,
                                             std::uint32_t offset = 0, std::uint32_t limit = 0,
                                             std::shared_ptr<Guilds> results = nullptr);
    // GET "/guilds/find": the page's guilds appended in reply order.
    Promise<std::shared_ptr<Guilds>> find(const std::optional<std::string>& refOrName = std::nullopt,
                                          std::uint32_t offset = 0, std::uint32_t limit = FIND_LIMIT,
                                          std::shared_ptr<Guilds> results = nullptr);

    // Confirmations and dialogs; a closed confirmation or dialog rejects with "cancelled".
    Promise<Guild> showLeaveConfirm();
    Promise<Guild> showJoinConfirm(const std::string& guildId);
    // Resolves once the alert that the request was sent is closed.
    Promise<bool> showRequestConfirm(const std::string& guildId);
    Promise<Guild> showCreate();
    Promise<Guild> showEdit();
    Promise<Guild> showMemberEdit(const GuildMember& member);
    // Loads the guild, then lists its join requests; resolves when the dialog leaves the screen,
    // with whether the player closed it.
    Promise<bool> showRequestsList(const Guild& guild, ProfileFn showProfile = nullptr);
    Promise<Guild> showMemberKickConfirm(const std::string& memberId);
    Promise<Value> showMemberInviteConfirm(const std::string& memberId);

    // The edit dialog's price on its submit button (none at 0), its currency icon, and the
    // countries it offers (the shell options' list).
    virtual double getEditPrice(const Guild& guild);
    virtual std::shared_ptr<rt::Texture> getEditCurrency(const Guild& guild);
    virtual std::vector<std::string> getEditCountries();

    // What the create and edit requests send, from the form.
    static Value editFields(const community::VMiniGameGuildEdit& form);

    void dispose() override;

protected:
    // Becomes Member.guild; the member record signals the change.
    Guild setPlayerGuild(Guild guild);
    virtual Promise<Guild> showEditDialog(Guild guild);

private:
    MiniGameServer& server() const;
    std::shared_ptr<MiniGameUI> ui() const;
    std::shared_ptr<Member> me() const;
    std::string t(const std::string& key) const;
    // The confirmation of the key's text; "cancelled" when declined.
    Promise<bool> confirm(const std::string& key, const std::string& title = {});
    // The player's guild refreshed in place from a full guild reply, then its signalChanged.
    Guild refreshPlayerGuild(const Value& data);
    Promise<std::shared_ptr<Guilds>> page(const std::string& uri, const Value& params, std::shared_ptr<Guilds> results,
                                          bool sorted);
    template <class T> std::function<T(const Reason&)> shown() const;
};

} // namespace orvane
