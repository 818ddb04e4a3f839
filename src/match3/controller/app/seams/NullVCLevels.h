// The level view-controller of a headless app: the transitions and hooks pass at once, and no
// preview is there to offer a level or a retry: as if the player closed it, or the level were not out.
#pragma once

#include "match3/controller/app/seams/IVCLevels.h"
#include "orvane/Err.h"

namespace match3 {

class NullVCLevels : public IVCLevels {
public:
    orvane::Promise<void> transitionLevelListToGame(std::shared_ptr<IVGame>) override {
        return orvane::Promise<void>::resolvedWith();
    }
    orvane::Promise<void> transitionGameToLevelList() override { return orvane::Promise<void>::resolvedWith(); }
    orvane::Promise<bool> showLevelSuccess(std::shared_ptr<LevelResult>) override {
        return orvane::Promise<bool>::resolvedWith(true);
    }
    orvane::Promise<std::shared_ptr<LevelResult>> playLevelEnd(std::shared_ptr<LevelResult> result) override {
        return orvane::Promise<std::shared_ptr<LevelResult>>::resolvedWith(std::move(result));
    }
    orvane::Promise<std::shared_ptr<LevelNext>> playLevelNext(std::shared_ptr<LevelNext> next) override {
        return orvane::Promise<std::shared_ptr<LevelNext>>::resolvedWith(std::move(next));
    }
    orvane::Promise<std::shared_ptr<LevelNext>> showLevelDialog(std::shared_ptr<Level>,
                                                                std::shared_ptr<LevelResult>) override {
        return orvane::Promise<std::shared_ptr<LevelNext>>::rejectedWith(std::string(orvane::Err::CANCELLED));
    }
    void unloadLevel(std::shared_ptr<Level>) override {}
    orvane::Promise<std::shared_ptr<LevelNext>> showLevel(std::shared_ptr<Level>) override {
        return orvane::Promise<std::shared_ptr<LevelNext>>::rejectedWith(std::string(orvane::Err::NOT_READY));
    }
    std::shared_ptr<VLevelPreviewDialog> previewDialog() const override { return nullptr; }
    rt::Signal<std::shared_ptr<VLevelPreviewDialog>>& previewShown() override { return previewShown_; }

private:
    rt::Signal<std::shared_ptr<VLevelPreviewDialog>> previewShown_;
};

} // namespace match3
