// The episodes controller: builds the episode set from the episodes configuration, puts the
// player on the current episode and level of each group from the saved progress, and moves a group
// on after a first completion. The configuration is outside input: what the set cannot be built
// from fails with an error that names it, and the set built before stays.
#pragma once

#include "match3/controller/app/CController.h"
#include "match3/controller/app/seams/ICEpisodes.h"
#include "orvane/utils/Value.h"

#include <memory>

namespace match3 {

class Episode;
class EpisodeSet;
class Level;

class CEpisodes : public CController, public ICEpisodes {
public:
    // {"episodes": [{"id": "1", "name": "intro", "levels": []}]}
    static orvane::Value defaultConfig();
    // The configuration last received; the default until one is.
    static inline orvane::Value config = defaultConfig();

    using CController::CController;

    std::shared_ptr<EpisodeSet> episodeSet;

    // Keeps a configuration that is not null, then builds a new set from it. A level id already in
    // the set fails with "Duplicate level " + id; a configuration that is not a list of episodes,
    // an episode without a text id or with levels that are not a list of texts fail with
    // "invalidData" naming it.
    void setConfigData(const orvane::Value& configData) override;
    // {"episodes": [each episode's JSON form, in order]}
    orvane::Value getConfigData() const;
    // The player's episodes from the saved groups; without any, the first level of the first
    // episode in the default group. A group that is not an object or names an unknown or empty
    // episode is skipped and drops out of the saved groups; a saved level that is not in its
    // episode gives way to the level at the saved position. Fails with "invalidData" when the first
    // episode is missing or holds no level, before anything of the player changes.
    void setupCurrentProgress() override;
    // After a first completion of the level: the next level of the episode, or at the episode's
    // last level the next episode of its group in its place in the player's episodes. Returns the
    // group's current level after the step. Throws std::logic_error when the level is not in the
    // episode.
    std::shared_ptr<Level> incrementLevel(const std::shared_ptr<Episode>& episode, const std::shared_ptr<Level>& level);

private:
    std::shared_ptr<EpisodeSet> build(const orvane::Value& configData) const;
};

} // namespace match3
