// The meta-game's client of the content store: the shell's store with the game's keys. It loads the
// three start keys during the boot and hands them to the episodes, track and story controllers, and
// loads zones, chapters and level documents on demand.
#pragma once

#include "orvane/minigames/MiniGameDataStore.h"

#include <cstdint>
#include <string>

namespace match3 {

class CMain;

class CDataStore : public orvane::MiniGameDataStore {
public:
    static constexpr const char* KEY_EPISODES = "episodes/config";
    static constexpr const char* KEY_STORY_MAIN = "story/config";
    static constexpr const char* KEY_STORY_ASSETS = "track/assets";

    explicit CDataStore(CMain* cmain);

    CMain* const cmain;

    // The three start keys together at their current versions, then each present value to its
    // consumer: the episodes, the track's assets, then the zones and the story. A missing key
    // rejects with "notFound" naming it, and nothing is handed on.
    virtual orvane::Promise<void> loadStart();

    orvane::Promise<orvane::Value> loadZone(const std::string& id);
    orvane::Promise<orvane::Value> loadChapter(const std::string& id);
    // Version 0 is the current one.
    orvane::Promise<orvane::Value> loadLevel(const std::string& id, std::uint64_t version = 0);
    // Whether the cached version of the level is the live one.
    bool isLevelLive(const std::string& id) const;

    static std::string getZoneKey(const std::string& id) { return "track/zone/" + id; }
    static std::string getChapterKey(const std::string& id) { return "story/chapter/" + id; }
    static std::string getLevelKey(const std::string& id) { return "level/" + id; }

    // The game saves nothing: rejects with "cancelled" at once. The editor's store saves.
    virtual orvane::Promise<void> saveAll();

protected:
    // Hands the start keys' values on, in the order above.
    void processStart(const orvane::Value& values);
};

} // namespace match3
