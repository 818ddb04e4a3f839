// One playable level of the meta-game, known by its content-store id; its state and counters
// last only one run of the app.
#pragma once

#include "orvane/utils/Value.h"

#include <memory>
#include <string>
#include <vector>

namespace match3 {

class Booster;
class Episode;

class Level {
public:
    static constexpr unsigned STATE_REQUIRES_UPDATE = 0;
    static constexpr unsigned STATE_WIP = 1;
    static constexpr unsigned STATE_LOCKED = 2;
    static constexpr unsigned STATE_UNLOCKED = 3;
    static constexpr unsigned STATE_COMPLETED = 4;

    Level() = default;
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    // Set by Episode::addLevel; the episode owns the level.
    Episode* episode = nullptr;
    std::string id;
    std::string name;
    unsigned state = STATE_REQUIRES_UPDATE;
    orvane::Value levelData;
    bool live = false;
    double score = 0;
    unsigned stars = 0;
    unsigned played = 0;
    unsigned succeeded = 0;
    unsigned failed = 0;
    unsigned quit = 0;
    std::vector<std::shared_ptr<Booster>> boosters;

    // 1-based position in the episode; 0 without one.
    unsigned index() const;
    // Episode index on 3 digits ("???" without an episode), "-", level index on 4: "001-0003".
    std::string trackingIndex() const;
    // trackingIndex + " #" + id: the level's name in member actions.
    std::string trackingId() const;
    bool published() const;

    bool isInNextUpdate() const { return state == STATE_REQUIRES_UPDATE; }
    bool isWIP() const { return state == STATE_WIP; }
    bool isUnlockable() const { return state == STATE_LOCKED; }
    bool isUnlocked() const { return state >= STATE_UNLOCKED; }
    bool isPlayable() const { return isUnlocked(); }
    bool isCompleted() const { return state == STATE_COMPLETED; }

    std::string toString() const;
};

} // namespace match3
