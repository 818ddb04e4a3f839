// The level preview: the level's objectives, the before-game boosters that may be switched on and
// Play (Retry after a failed run). Made once and kept in the dialog cache: every showing builds
// its objectives view and its booster buttons anew.
#pragma once

#include "match3/view/levels/VLevelBaseDialog.h"
#include "orvane/promise/Promise.h"

#include <functional>
#include <memory>

namespace orvane {
class Button;
class Container;
} // namespace orvane

namespace match3 {

class CGameRun;
class LevelResult;
class VLevelPreviewBoosters;

class VLevelPreviewDialog : public VLevelBaseDialog {
public:
    using PlayFn = std::function<orvane::Promise<void>(const std::shared_ptr<Level>&)>;
    struct Data {
        // Built only to list the objectives; never started.
        std::shared_ptr<CGameRun> crun;
        std::shared_ptr<Level> level;
        // A failed run's result, or none.
        std::shared_ptr<LevelResult> result;
        PlayFn playFn;
    };
    static constexpr double OBJECTIVES_Y = 280;
    static constexpr double BOOSTERS_GAP = 50;

    VLevelPreviewDialog();
    ~VLevelPreviewDialog() override;

    std::shared_ptr<CGameRun> crun;
    std::shared_ptr<LevelResult> result;
    PlayFn playFn;
    std::shared_ptr<orvane::Container> vobjectives;
    std::shared_ptr<VLevelPreviewBoosters> vboosters;
    std::shared_ptr<orvane::Button> play;

    // The base's, the booster row and Play.
    void init() override;
    using VLevelBaseDialog::setup;
    // The run's objectives in place of the last ones; Play reads "lib.general.retry" after a failure.
    virtual void setup(const Data& data);
    void resize(double width, double height) override;

    // A hook once the dialog is on screen.
    virtual orvane::Promise<bool> playPreview();

protected:
    virtual orvane::Promise<void> onPlay();
};

} // namespace match3
