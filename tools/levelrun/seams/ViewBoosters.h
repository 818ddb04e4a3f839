// The booster view-controller of a --view run: the edition's (or with the engine's view, the
// engine's) animations over the skeletons of the asset folder, and in place of the prompt banner a
// player who, once the skeleton has come in, selects the cell the runner aims at and accepts a
// moment later. Each play is noted in the event log with its start and end in run seconds, and so
// is each move of a skeleton after a new selection.
#pragma once

#include "levelrun/seams/ViewPlays.h"
#include "pwk/viewcontroller/game/boosters/VCBoostersPWK.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace rt {
class SkeletonData;
}

namespace levelrun {

// The booster skeletons of an asset folder by name, read once; null when one is missing.
class BoosterSkeletons {
public:
    explicit BoosterSkeletons(std::filesystem::path assets) : assets_(std::move(assets)) {}
    std::shared_ptr<const rt::SkeletonData> get(const std::string& name);

private:
    std::filesystem::path assets_;
    bool atlasRead_ = false;
    std::shared_ptr<const rt::TextureAtlas> atlas_;
    std::map<std::string, std::shared_ptr<const rt::SkeletonData>> read_;
};

class ViewVCBoosters : public pwk::VCBoostersPWK {
public:
    ViewVCBoosters(match3::CGameRun& run, ViewWatch watch, std::shared_ptr<BoosterSkeletons> skeletons, bool engine);

    // Taken by the next prompt; the input's own selection when null.
    match3::Cell* aim = nullptr;

    orvane::Promise<void> playBeforeUse(match3::Booster& booster, match3::Cell* cell, rt::DisplayObject* from) override;
    orvane::Promise<void> playAfterUse(match3::Booster& booster, rt::DisplayObject* from) override;

protected:
    orvane::Promise<void> playPromptBegin(const std::shared_ptr<match3::Booster>& booster, match3::Cell* cell) override;
    orvane::Promise<void> playPromptCancel(const std::shared_ptr<match3::Booster>& booster) override;
    std::optional<orvane::Promise<match3::Cell*>> showPrompt(const std::shared_ptr<match3::Booster>& booster) override;
    void hidePrompt() override {}

private:
    template <class B, class A> void registerWatched();

    ViewWatch watch_;
    std::shared_ptr<BoosterSkeletons> skeletons_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace levelrun
