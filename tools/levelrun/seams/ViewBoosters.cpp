/*
 * Plays boosters with real animations and answers their prompts without a person. The constructor
 * fills the inherited tables that lead from a booster type to an animation class and from that
 * class to a maker. In the edition's set-up the animations draw their skeletons from a shared
 * BoosterSkeletons cache and note each follow move. A prompt takes the cell set in aim, selects it
 * through the run's input after a delay, and later resolves with whatever is selected by then. The
 * other plays are the base's own, wrapped by the ViewWatch for their start and end times.
 */
#include "levelrun/seams/ViewBoosters.h"

#include "levelrun/EventLog.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/input/CInput.h"
#include "match3/model/game/Cell.h"
#include "match3/model/player/Booster.h"
#include "match3/model/player/BoosterKillLineHorizontal.h"
#include "match3/model/player/BoosterKillLineVertical.h"
#include "match3/model/player/BoosterKillOne.h"
#include "match3/view/game/animations/boosters/VAnimationBoosterTestKillOne.h"
#include "orvane/promise/Deferred.h"
#include "orvane/scene/skeletal/PrefixedAttachmentLoader.h"
#include "pwk/view/game/animations/boosters/VAnimationBoosterButcherKnife.h"
#include "pwk/view/game/animations/boosters/VAnimationBoosterFork.h"
#include "pwk/view/game/animations/boosters/VAnimationBoosterRollingPin.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/Texture.h"
#include "runtime/display/TextureAtlas.h"
#include "runtime/loop/Loop.h"
#include "runtime/skeleton/SkeletonData.h"
#include "runtime/skeleton/SkeletonReader.h"
#include "runtime/tween/Juggler.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace levelrun {

namespace {

// A file that cannot be opened gives an empty vector, which the callers treat as missing.
std::vector<std::uint8_t> bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The member over the runner's skeletons, its moves after a new selection noted.
template <class A> class Watched : public A {
public:
    Watched(ViewWatch watch, std::shared_ptr<BoosterSkeletons> skeletons)
        : watch_(std::move(watch)), skeletons_(std::move(skeletons)) {}

    // The base runs first, so that the move it starts is already in the juggler when it is looked
    // up below. The last animation listed for the skeleton is the one timed; with none, null is
    // passed and the note gets equal start and end times. Nothing is noted without a cell or
    // before the skeleton exists.
    void onCellChange(match3::Cell* cell) override {
        A::onCellChange(cell);
        if (cell && this->skeleton)
            watch_.animation("view.boosterFollow", orvane::Value::array({cell->gridX, cell->gridY}),
                             rt::Loop::current().juggler().animationsOf(this->skeleton.get()).empty()
                                 ? nullptr
                                 : rt::Loop::current().juggler().animationsOf(this->skeleton.get()).back());
    }

protected:
    // Replaces the base's lookup completely: without a cache the answer is null, not the base's
    // skeleton.
    std::shared_ptr<const rt::SkeletonData> skeletalData(const std::string& name) const override {
        return skeletons_ ? skeletons_->get(name) : nullptr;
    }

private:
    ViewWatch watch_;
    std::shared_ptr<BoosterSkeletons> skeletons_;
};

// Seconds the stand-in player waits after the skeleton's entry before selecting, and after the
// selection before accepting.
constexpr double kSelectAfter = 1.3;
constexpr double kAcceptAfter = 1.5;

} // namespace

// Loads in two stages: the atlas shared by all boosters on the first uncached request, then the
// named skeleton. The result is kept under its name.
std::shared_ptr<const rt::SkeletonData> BoosterSkeletons::get(const std::string& name) {
    // A stored null counts as found, so a skeleton that was missing once is not looked for on disk
    // again.
    if (const auto found = read_.find(name); found != read_.end())
        return found->second;
    if (!atlasRead_) {
        // Set before the files are read, so a missing image or xml is not tried again for the next
        // name; atlas_ then stays null and so do the skeletons.
        atlasRead_ = true;
        const auto image = bytesOf(assets_ / "SD" / "game" / "boosters.png");
        const auto xml = bytesOf(assets_ / "SD" / "game" / "boosters.xml");
        if (!image.empty() && !xml.empty())
            atlas_ = std::make_shared<rt::TextureAtlas>(
                std::shared_ptr<rt::Texture>(rt::Texture::fromEncodedImage(image)),
                std::string_view(reinterpret_cast<const char*>(xml.data()), xml.size()), "SD/game/boosters");
    }
    std::shared_ptr<const rt::SkeletonData> data;
    const auto json = bytesOf(assets_ / "SD" / "game" / "skeletal" / "boosters" / name / "skeleton.json");
    // Both parts are needed. A skeleton file without the atlas still gives null.
    if (atlas_ && !json.empty()) {
        // The prefix points the loader at this booster's own pictures in the shared atlas; for a
        // name x it is "boosters_split/x/".
        orvane::PrefixedAttachmentLoader loader(atlas_, "boosters_split/" + name + "/");
        data = rt::SkeletonReader(loader).read(std::string(json.begin(), json.end()));
    }
    read_[name] = data;
    return data;
}

// Makes booster type B play as Watched<A>. Two entries are needed: B to the animation's type, and
// that type to a function that makes it. If either is changed alone, the chain from booster to
// animation breaks.
template <class B, class A> void ViewVCBoosters::registerWatched() {
    // insert_or_assign replaces an entry already there for B. The [] operator would not compile,
    // since type_index has no default constructor.
    vanimationClasses.insert_or_assign(std::type_index(typeid(B)), std::type_index(typeid(Watched<A>)));
    // Local copies let the maker capture the watch and the cache by value and not the controller;
    // the animations it makes share the one cache.
    ViewWatch watch = watch_;
    std::shared_ptr<BoosterSkeletons> skeletons = skeletons_;
    vanimationMakers[std::type_index(typeid(Watched<A>))] = [watch, skeletons] {
        return std::make_shared<Watched<A>>(watch, skeletons);
    };
}

ViewVCBoosters::ViewVCBoosters(match3::CGameRun& run, ViewWatch watch, std::shared_ptr<BoosterSkeletons> skeletons,
                               bool engine)
    : VCBoostersPWK(run), watch_(std::move(watch)), skeletons_(std::move(skeletons)) {
    // With the engine's view the three boosters share a single animation class. It is not wrapped
    // in Watched, so no follow moves are noted and the skeleton cache is not used.
    if (engine) {
        for (const std::type_index booster : {std::type_index(typeid(match3::BoosterKillOne)),
                                              std::type_index(typeid(match3::BoosterKillLineHorizontal)),
                                              std::type_index(typeid(match3::BoosterKillLineVertical))})
            vanimationClasses.insert_or_assign(booster, std::type_index(typeid(match3::VAnimationBoosterTestKillOne)));
        vanimationMakers[std::type_index(typeid(match3::VAnimationBoosterTestKillOne))] = [] {
            return std::make_shared<match3::VAnimationBoosterTestKillOne>();
        };
        // Leaves before the edition's registrations, which would replace the three entries just
        // made.
        return;
    }
    registerWatched<match3::BoosterKillOne, pwk::VAnimationBoosterFork>();
    registerWatched<match3::BoosterKillLineHorizontal, pwk::VAnimationBoosterButcherKnife>();
    registerWatched<match3::BoosterKillLineVertical, pwk::VAnimationBoosterRollingPin>();
}

// The base's promise goes through the watch and comes back to the caller, so timing a play does
// not change what the caller waits for. The three plays below work the same way.
orvane::Promise<void> ViewVCBoosters::playPromptBegin(const std::shared_ptr<match3::Booster>& booster,
                                                      match3::Cell* cell) {
    return watch_.promise("view.boosterPromptBegin", orvane::Value::array({booster->type}),
                          VCBoostersPWK::playPromptBegin(booster, cell));
}

orvane::Promise<void> ViewVCBoosters::playPromptCancel(const std::shared_ptr<match3::Booster>& booster) {
    return watch_.promise("view.boosterPromptCancel", orvane::Value::array({booster->type}),
                          VCBoostersPWK::playPromptCancel(booster));
}

orvane::Promise<void> ViewVCBoosters::playBeforeUse(match3::Booster& booster, match3::Cell* cell,
                                                    rt::DisplayObject* from) {
    return watch_.promise("view.boosterBeforeUse", orvane::Value::array({booster.type}),
                          VCBoostersPWK::playBeforeUse(booster, cell, from));
}

orvane::Promise<void> ViewVCBoosters::playAfterUse(match3::Booster& booster, rt::DisplayObject* from) {
    return watch_.promise("view.boosterAfterUse", orvane::Value::array({booster.type}),
                          VCBoostersPWK::playAfterUse(booster, from));
}

// Stands in for the player by means of two nested timers. The returned optional is always filled,
// and the promise inside stays open until the second timer resolves it.
std::optional<orvane::Promise<match3::Cell*>>
ViewVCBoosters::showPrompt(const std::shared_ptr<match3::Booster>& booster) {
    orvane::Deferred<match3::Cell*> answer;
    match3::Cell* target = aim;
    // The aim serves one prompt. It is cleared at once, so a later prompt without a new aim falls
    // back on the input's own selection.
    aim = nullptr;
    // life_ belongs to the controller, so this weak pointer expires with it. The timers capture
    // this and must test the pointer before they touch any member.
    std::weak_ptr<int> life = life_;
    if (watch_.log)
        watch_.log->record("view.boosterPrompt", orvane::Value::array({booster->type}));
    match3::CGameRun* run = crun;
    rt::Loop& loop = rt::Loop::current();
    // The timer takes milliseconds: 1.3 s becomes 1300. The accept timer starts inside this one,
    // so the answer comes about 1.3 + 1.5 = 2.8 s after the prompt.
    loop.setTimeout(kSelectAfter * 1000, [life, run, target, answer, this, &loop] {
        // Stops if the controller is gone or the answer has already been completed; the accept
        // timer is then not set at all.
        if (life.expired() || answer.promise().completed())
            return;
        // With no target nothing is selected here, and the selection the input already has is left
        // for the accept step.
        if (target && run->cinput)
            run->cinput->select(*target);
        loop.setTimeout(kAcceptAfter * 1000, [life, run, answer, this] {
            if (life.expired() || answer.promise().completed())
                return;
            // Reads the input's selection at this moment instead of reusing target, so a change
            // during the wait counts. With no input or no selection the prompt resolves with null
            // and the log entry has no arguments.
            match3::Cell* selected = run->cinput ? run->cinput->selectedCell : nullptr;
            if (watch_.log)
                watch_.log->record("view.boosterAccept", selected
                                                             ? orvane::Value::array({selected->gridX, selected->gridY})
                                                             : orvane::Value::array());
            answer.resolve(selected);
        });
    });
    return answer.promise();
}

} // namespace levelrun
