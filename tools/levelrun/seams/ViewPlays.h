// The board presentation's view-controllers of a --view run, with what the rules wait on noted in
// the event log: each waited play of the gem and game view-controllers as one event when it ends,
// with its start and end in run seconds. Plays that end at once are noted too (start = end).
#pragma once

#include "levelrun/seams/ContinueVCObjectives.h"
#include "match3/viewcontroller/game/cells/VCCell.h"
#include "match3/viewcontroller/game/games/VCGameMatch3.h"
#include "match3/viewcontroller/game/gems/VCGemMatch3.h"
#include "orvane/utils/Value.h"
#include "pwk/viewcontroller/game/cells/VCCellPWK.h"
#include "pwk/viewcontroller/game/gems/VCGemPWK.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace rt {
class SkeletonData;
class Texture;
class TextureAtlas;
} // namespace rt

namespace levelrun {

class EventLog;

// The run's clock and the log the plays are noted in.
struct ViewWatch {
    EventLog* log = nullptr;
    std::function<double()> seconds;

    // Notes the play when the animation completes (at once for none).
    void animation(const std::string& name, orvane::Value args, const std::shared_ptr<rt::Animatable>& play) const;
    template <class T>
    orvane::Promise<T> promise(const std::string& name, orvane::Value args, orvane::Promise<T> p) const;
};

// The edition's gems with their art taken from the runner's atlas and the board skeletons of the
// asset folder, read once each.
class AtlasVCGem : public pwk::VCGemPWK {
public:
    AtlasVCGem(match3::CGameRun& run, std::shared_ptr<rt::TextureAtlas> atlas, std::filesystem::path assets)
        : VCGemPWK(run), atlas_(std::move(atlas)), assets_(std::move(assets)) {}

    std::shared_ptr<rt::Texture> getGridTexture(const std::string& name) const override;
    std::shared_ptr<const rt::SkeletonData> getGridSkeletal(const std::string& name) const override;

private:
    std::shared_ptr<rt::TextureAtlas> atlas_;
    std::filesystem::path assets_;
    mutable std::map<std::string, std::shared_ptr<const rt::SkeletonData>> skeletons_;
};

// A gem view-controller whose waited plays are noted.
template <class Base> class ViewVCGemOf : public Base {
public:
    template <class... A>
    ViewVCGemOf(match3::CGameRun& run, ViewWatch watch, A&&... more)
        : Base(run, std::forward<A>(more)...), watch_(std::move(watch)) {}

    std::shared_ptr<rt::Animatable> playMoveAccepted(const std::vector<match3::Cell*>& cells,
                                                     const match3::Trigger* trigger) override;
    std::shared_ptr<rt::Animatable> playMoveRejected(const std::vector<match3::Cell*>& cells) override;
    std::shared_ptr<rt::Animatable> playSpawn(match3::Gem& gem) override;
    match3::PlayResult playDamaged(match3::Gem& gem) override;
    match3::PlayResult playDeath(match3::Gem& gem) override;

private:
    match3::PlayResult noted(const char* name, const match3::Gem& gem, match3::PlayResult result);
    ViewWatch watch_;
};

using ViewVCGem = ViewVCGemOf<match3::VCGemMatch3>;
using ViewVCGemPWK = ViewVCGemOf<AtlasVCGem>;

class ViewVCGame : public match3::VCGameMatch3 {
public:
    ViewVCGame(match3::CGameRun& run, ViewWatch watch, bool edition,
               std::shared_ptr<rt::TextureAtlas> mainAtlas = nullptr, std::shared_ptr<rt::Texture> background = nullptr)
        : VCGameMatch3(run), watch_(std::move(watch)), edition_(edition), mainAtlas_(std::move(mainAtlas)),
          background_(std::move(background)) {}

    // The edition's screen for the edition's look, its pictures from the runner's atlas when given.
    std::shared_ptr<match3::VGame> createVGame() override;
    orvane::Promise<void> playBegin() override;
    orvane::Promise<std::vector<match3::Cell*>> playShuffleBefore(std::vector<match3::Cell*> cells) override;
    orvane::Promise<std::vector<match3::Cell*>> playShuffleAfter(std::vector<match3::Cell*> cells) override;

private:
    ViewWatch watch_;
    bool edition_;
    std::shared_ptr<rt::TextureAtlas> mainAtlas_;
    std::shared_ptr<rt::Texture> background_;
};

// The headless continue answer, with the end of a won level played on the game screen: its
// success step and its final scene, each noted when it ends.
class ViewVCObjectives : public ContinueVCObjectives {
public:
    ViewVCObjectives(match3::CGameRun& run, bool accept, ViewWatch watch)
        : ContinueVCObjectives(run, accept), watch_(std::move(watch)) {}

    orvane::Promise<void> playSuccessObjectives() override;
    orvane::Promise<void> playSuccessFinal() override;

private:
    ViewWatch watch_;
};

// The edition's cells with their art taken from an atlas the runner read itself, for a board
// drawn without the app's asset registry.
class AtlasVCCell : public pwk::VCCellPWK {
public:
    AtlasVCCell(match3::CGameRun& run, std::shared_ptr<rt::TextureAtlas> atlas)
        : VCCellPWK(run), atlas_(std::move(atlas)) {}

    std::shared_ptr<match3::VCell> createVCellInstance(match3::Cell& cell) override;
    // The element pictures from the same atlas.
    std::shared_ptr<rt::Texture> getGridTexture(const std::string& name) const override;

private:
    std::shared_ptr<rt::TextureAtlas> atlas_;
};

} // namespace levelrun
