// The level view-controller between the task list and a run: the level preview with its objectives,
// boosters and Play (Retry after a failure), the refusal of levels not published yet, the lives gate
// at Play, and the hooks the play flow calls around a run: the switch to the board and back, the
// coin flight after a win, the rating prompt and the next-level hook. Also the friend-beaten dialog
// and the locked and unfinished alerts, which no flow of this game shows.
#pragma once

#include "match3/controller/app/seams/IVCLevels.h"
#include "match3/viewcontroller/VCController.h"
#include "runtime/signal/Signal.h"

#include <memory>

namespace orvane {
class MiniGameUI;
}

namespace match3 {

class VLevelBeatFriendDialog;
class VLevelPreviewDialog;
class VLevelResultDialog;

class VCLevels : public VCController, public IVCLevels {
public:
    using VCController::VCController;

    std::shared_ptr<VLevelPreviewDialog> vlevelDialog;
    // The close listener of the preview's latest showing: the dialog is kept between showings, and
    // a showing left by Play must not leave its listener for the next close.
    rt::SlotId previewClosedSlot = 0;
    // Never set in this game.
    std::shared_ptr<VLevelResultDialog> vlevelResult;
    std::shared_ptr<VLevelBeatFriendDialog> vlevelBeatFriend;
    // Each time a level's preview goes on screen (the first-start introduction takes its close).
    rt::Signal<std::shared_ptr<VLevelPreviewDialog>> signalPreviewShown;

    // The preview of a published level; any other (one past its episode's published count, or in
    // no episode) gets the unfinished-level alert and rejects "notReady" once it is closed.
    orvane::Promise<std::shared_ptr<LevelNext>> showLevel(std::shared_ptr<Level> level) override;
    // Resolves with what the play started from the preview resolves with; rejects "cancelled" when
    // the player closes it, or with the load's error.
    orvane::Promise<std::shared_ptr<LevelNext>> showLevelDialog(std::shared_ptr<Level> level,
                                                                std::shared_ptr<LevelResult> result) override;
    // The coin flight of the result's coins, when there are any.
    orvane::Promise<bool> showLevelSuccess(std::shared_ptr<LevelResult> result) override;
    // The rating prompt first after a success at or past the configuration's rating.level.
    orvane::Promise<std::shared_ptr<LevelResult>> playLevelEnd(std::shared_ptr<LevelResult> result) override;
    orvane::Promise<std::shared_ptr<LevelNext>> playLevelNext(std::shared_ptr<LevelNext> next) override;
    // Stands in for the friend of a result that names none.
    static constexpr const char* PLACEHOLDER_FRIEND_ID = "4";
    static constexpr const char* PLACEHOLDER_FRIEND_NAME = "Camille";
    // What the share is counted as, and the picture it shows below the social network's public folder.
    static constexpr const char* SHARE_TYPE = "friend_beaten";
    static constexpr const char* SHARE_PICTURE = "facebook/share/friend_beaten.jpg";

    // The friend-beaten dialog for the result's level and friend (the placeholder when it names
    // none): true once shared or posted, false when the player closes it; false with nothing shown
    // for a result without a level.
    virtual orvane::Promise<bool> showLevelBeatFriend(std::shared_ptr<LevelResult> result);
    virtual orvane::Promise<bool> showLevelOutOfReach(std::shared_ptr<Level> level);
    // The alert, without waiting for it.
    virtual orvane::Promise<bool> showLevelLocked(std::shared_ptr<Level> level);
    virtual orvane::Promise<bool> showLevelWIP(std::shared_ptr<Level> level);

    orvane::Promise<void> transitionLevelListToGame(std::shared_ptr<IVGame> vgame) override;
    orvane::Promise<void> transitionGameToLevelList() override;

    virtual orvane::Promise<std::shared_ptr<Level>> loadLevelPreview(std::shared_ptr<Level> level);
    virtual orvane::Promise<std::shared_ptr<Level>> loadLevelResult(std::shared_ptr<LevelResult> result);
    virtual orvane::Promise<std::shared_ptr<Level>> loadLevelBeatFriend(std::shared_ptr<LevelResult> result);
    void unloadLevel(std::shared_ptr<Level> level) override;
    std::shared_ptr<VLevelPreviewDialog> previewDialog() const override { return vlevelDialog; }
    rt::Signal<std::shared_ptr<VLevelPreviewDialog>>& previewShown() override { return signalPreviewShown; }
    void dispose() override { VCController::dispose(); }

protected:
    virtual std::shared_ptr<VLevelPreviewDialog> createVLevelDialog();
    virtual std::shared_ptr<VLevelResultDialog> createVLevelResult();
    virtual std::shared_ptr<VLevelBeatFriendDialog> createVLevelBeatFriend();
    virtual orvane::Promise<std::shared_ptr<Level>> loadLevel(std::shared_ptr<Level> level);
    // Through the social-network controller: a share to the friend with the level and its best
    // score, the game's address and the share's picture, or a microblog post of the same text.
    virtual orvane::Promise<void> shareFriendBeaten(std::shared_ptr<LevelResult> result, bool tweet);

private:
    orvane::MiniGameUI& host() const;
    orvane::Promise<bool> alertThenOutOfReach(std::shared_ptr<Level> level, const char* text);
};

} // namespace match3
