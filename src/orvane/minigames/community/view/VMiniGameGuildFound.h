// A guild found by the name search: its name and member count over a background, with the way in
// its recruiting method allows (join an open guild, ask to join one that takes requests; none for a
// guild that takes only invitations).
#pragma once

#include "orvane/scene/containers/InfiniteContainerItem.h"
#include "orvane/scene/containers/Spacing.h"

#include <functional>
#include <memory>

namespace orvane {

class Button;
class MiniGame;
class MiniGameGuild;
class Text;

class VMiniGameGuildFound : public InfiniteContainerItem {
public:
    using GuildOf = std::function<std::shared_ptr<MiniGameGuild>(const Value& item)>;
    using GuildFn = std::function<void(const std::shared_ptr<MiniGameGuild>&)>;

    explicit VMiniGameGuildFound(MiniGame* game);

    void setData(const Value& item) override;
    void setGuild(const std::shared_ptr<MiniGameGuild>& shown);
    void setW(double value) override;
    void setH(double value) override;

    MiniGame* const game;
    std::shared_ptr<MiniGameGuild> guild;
    GuildOf guildOf;
    GuildFn joinFn;
    GuildFn requestFn;
    Spacing spacing;

    std::shared_ptr<rt::DisplayObject> background;
    std::shared_ptr<Text> name;
    std::shared_ptr<Text> details;
    std::shared_ptr<Button> action;

private:
    void place();
};

} // namespace orvane
