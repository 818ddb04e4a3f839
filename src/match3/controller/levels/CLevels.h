// The levels controller: loads a level's document from the content store and applies the result
// of a run to the level and the player's progress.
#pragma once

#include "match3/controller/app/CController.h"
#include "match3/controller/app/seams/ICLevels.h"
#include "orvane/promise/Promise.h"

#include <cstdint>
#include <memory>

namespace match3 {

class Level;
class LevelNext;
class LevelResult;

class CLevels : public CController, public ICLevels {
public:
    using CController::CController;

    void initLevels() override {}

    // A level whose document is in resolves at once unless asked to reload. Else the document
    // "level/" + id at that version (0: the current one): the store's refusal passes on ("notFound"
    // naming the key), an answer that is not an object with keys rejects "invalidData"; the level
    // then holds the document, whether it is the live one, and the player's boosters.
    orvane::Promise<std::shared_ptr<Level>> loadLevelData(std::shared_ptr<Level> level, bool reloadLevelData = false,
                                                          std::uint64_t version = 0);
    // The result counted on the level; a success that beats the level's best becomes "highscore",
    // and a first completion of the group's current level moves the group on ("unlocked", with the
    // group's new current level). Then the member is saved at once.
    std::shared_ptr<LevelNext> processLevelResult(std::shared_ptr<LevelResult> result);
};

} // namespace match3
