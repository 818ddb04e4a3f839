// The member controller of the match-3 app: its member is a Player, and the player's state is the
// member's saved data under "lives", "story", "episodes", "boosters" and "tasksReward". The other
// keys of that data belong to other parts of the game and are left as they are.
#pragma once

#include "orvane/minigames/MiniGameMember.h"
#include "orvane/utils/Value.h"

#include <memory>

namespace match3 {

class CMain;
class Player;

class CMember : public orvane::MiniGameMember {
public:
    explicit CMember(CMain* cmain);

    CMain* const cmain;
    // The player createMember made; null before.
    std::shared_ptr<Player> player;

    // A new Player, kept here and as the app's player.
    std::shared_ptr<orvane::Member> createMember() override;
    // The member's data with the player's keys written into it.
    orvane::Value& getMemberData() override;
    // The shell's reading, then the player's keys of the data; the change is dispatched once the
    // player holds them. A key the data lacks leaves the player's value as it was.
    void fromJSON(orvane::Value memberJSON, bool dispatch = true, Source source = Source::Server) override;

private:
    // The data is outside input: a key whose value is broken is logged and leaves what it would set.
    void readPlayer(const orvane::Value& data);
    void readLives(const orvane::Value& lives);
    void readStory(const orvane::Value& story);
    void readBoosters(const orvane::Value& boosters);
    Player& me_();
};

} // namespace match3
