// What the app asks of the level view-controller: the task flow's preview of a level; around a
// run, the switch from the track to the board and back, the coin fly after a win, the rating
// prompt, the next-level hook, the level preview offered again as a retry after a failure, and the
// release of a level's preview assets; and for the tutorial, the preview on screen. The level
// dialogs implement it beside their view-controller base; NullVCLevels stands in.
#pragma once

#include "orvane/promise/Promise.h"
#include "runtime/signal/Signal.h"

#include <memory>

namespace match3 {

class IVGame;
class Level;
class LevelNext;
class LevelResult;
class VLevelPreviewDialog;

class IVCLevels {
public:
    virtual ~IVCLevels() = default;

    // Hides every dialog, then shows the run's board view on the main screen.
    virtual orvane::Promise<void> transitionLevelListToGame(std::shared_ptr<IVGame> vgame) = 0;
    virtual orvane::Promise<void> transitionGameToLevelList() = 0;
    virtual orvane::Promise<bool> showLevelSuccess(std::shared_ptr<LevelResult> result) = 0;
    // Resolves with the result, after the rating prompt when one is due.
    virtual orvane::Promise<std::shared_ptr<LevelResult>> playLevelEnd(std::shared_ptr<LevelResult> result) = 0;
    virtual orvane::Promise<std::shared_ptr<LevelNext>> playLevelNext(std::shared_ptr<LevelNext> next) = 0;
    // The level's preview, as a retry when a failed result is given: resolves with what the play of
    // the level started from it resolves with, rejects "cancelled" when the player closes it.
    virtual orvane::Promise<std::shared_ptr<LevelNext>> showLevelDialog(std::shared_ptr<Level> level,
                                                                        std::shared_ptr<LevelResult> result) = 0;
    virtual void unloadLevel(std::shared_ptr<Level> level) = 0;
    // The preview of a published level; rejects "notReady" for any other once the player knows.
    virtual orvane::Promise<std::shared_ptr<LevelNext>> showLevel(std::shared_ptr<Level> level) = 0;
    // The preview last made; none before the first.
    virtual std::shared_ptr<VLevelPreviewDialog> previewDialog() const = 0;
    // Each time a level's preview goes on screen.
    virtual rt::Signal<std::shared_ptr<VLevelPreviewDialog>>& previewShown() = 0;
    virtual void dispose() {}
};

} // namespace match3
