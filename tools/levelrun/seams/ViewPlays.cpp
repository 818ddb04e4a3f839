/*
 * Times the real view plays of a run and supplies pictures from the runner's atlas. The
 * view-controllers start the base play, pass its animation or promise to ViewWatch, and return it
 * to the caller. ViewWatch reads the clock at that point and writes a single log entry when the
 * play ends, with both times as the last two arguments. The Atlas classes override the texture and
 * skeleton lookups and turn to the edition's own when they were given no atlas or background.
 */
#include "levelrun/seams/ViewPlays.h"

#include "levelrun/CodeUtils.h"
#include "levelrun/EventLog.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/view/game/games/VGame.h"
#include "orvane/scene/skeletal/PrefixedAttachmentLoader.h"
#include "orvane/utils/TweenUtils.h"
#include "pwk/view/game/cells/VCellPWK.h"
#include "pwk/view/game/games/VGamePWK.h"
#include "runtime/display/TextureAtlas.h"
#include "runtime/skeleton/SkeletonData.h"
#include "runtime/skeleton/SkeletonReader.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace levelrun {

using orvane::Promise;
using orvane::Value;

namespace {

// The edition's tile over the runner's atlas.
class AtlasTile : public pwk::VCellPWK {
public:
    AtlasTile(match3::CGameRun& run, std::shared_ptr<rt::TextureAtlas> atlas)
        : VCellPWK(run), atlas_(std::move(atlas)) {}

    // Falls back to the edition's texture in two cases: no atlas, or an atlas without this key.
    std::shared_ptr<rt::Texture> getCellTexture(const std::string& key) override {
        if (atlas_)
            if (auto texture = atlas_->getTexture("grid/" + key))
                return texture;
        return VCellPWK::getCellTexture(key);
    }

private:
    std::shared_ptr<rt::TextureAtlas> atlas_;
};

// Run seconds to the millisecond.
std::string seconds(double value) {
    // Fixed three decimals keep the entries uniform: 1.23456 becomes "1.235" and 2 becomes
    // "2.000".
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// Start and end always come last, after the play's own arguments: a play from 4.2 to 4.75 ends in
// "4.200", "4.750".
Value withTimes(Value args, double start, double end) {
    args.push_back(seconds(start));
    args.push_back(seconds(end));
    return args;
}

} // namespace

// Without a log this does nothing. A null play is recorded at once with its start time used twice,
// so a play that had nothing to show still appears in the log.
void ViewWatch::animation(const std::string& name, Value args, const std::shared_ptr<rt::Animatable>& play) const {
    if (!log)
        return;
    // Inside ViewWatch, seconds is the member clock and not the formatting function above.
    const double start = seconds();
    if (!play) {
        log->record(name, withTimes(std::move(args), start, start));
        return;
    }
    // The log pointer and the clock are copied because the callback may run after this ViewWatch
    // is gone. The log itself must still exist when the play ends.
    EventLog* into = log;
    const std::function<double()> now = seconds;
    // Entries are written when plays end, so the log is in order of ending: a play from 1.0 to 3.0
    // comes after one from 2.0 to 2.5.
    orvane::TweenUtils::onComplete(
        play, [into, now, name, args, start] { into->record(name, withTimes(args, start, now())); });
}

// The promise counterpart of animation. It adds a callback and hands the same promise back, so
// callers can wrap a call in place.
template <class T> Promise<T> ViewWatch::promise(const std::string& name, Value args, Promise<T> p) const {
    if (!log)
        return p;
    // The play was started while the arguments were evaluated, so the clock is read just after
    // that call returns.
    const double start = seconds();
    EventLog* into = log;
    const std::function<double()> now = seconds;
    p.always([into, now, name, args, start] { into->record(name, withTimes(args, start, now())); });
    return p;
}

// The template's body is in this .cpp, so other sources such as ViewBoosters.cpp need this
// instantiation to link. Uses with another type inside this file are instantiated on their own.
template Promise<void> ViewWatch::promise<void>(const std::string& name, Value args, Promise<void> p) const;

template <class Base>
std::shared_ptr<rt::Animatable> ViewVCGemOf<Base>::playMoveAccepted(const std::vector<match3::Cell*>& cells,
                                                                    const match3::Trigger* trigger) {
    auto play = Base::playMoveAccepted(cells, trigger);
    watch_.animation("view.playMoveAccepted", CodeUtils::cells(cells), play);
    return play;
}

template <class Base>
std::shared_ptr<rt::Animatable> ViewVCGemOf<Base>::playMoveRejected(const std::vector<match3::Cell*>& cells) {
    auto play = Base::playMoveRejected(cells);
    watch_.animation("view.playMoveRejected", CodeUtils::cells(cells), play);
    return play;
}

template <class Base> std::shared_ptr<rt::Animatable> ViewVCGemOf<Base>::playSpawn(match3::Gem& gem) {
    auto play = Base::playSpawn(gem);
    watch_.animation("view.playSpawn", {CodeUtils::at(gem), CodeUtils::gem(gem)}, play);
    return play;
}

// A PlayResult holds either a promise or a tween, and isPromise tells which one to time. The
// promise is replaced by the one the watch returns; the tween stays as it was.
template <class Base>
match3::PlayResult ViewVCGemOf<Base>::noted(const char* name, const match3::Gem& gem, match3::PlayResult result) {
    Value args{CodeUtils::at(gem), CodeUtils::gem(gem)};
    if (result.isPromise())
        result.promise = watch_.promise(name, std::move(args), result.promise);
    else
        watch_.animation(name, std::move(args), result.tween);
    return result;
}

template <class Base> match3::PlayResult ViewVCGemOf<Base>::playDamaged(match3::Gem& gem) {
    return noted("view.playDamaged", gem, Base::playDamaged(gem));
}

template <class Base> match3::PlayResult ViewVCGemOf<Base>::playDeath(match3::Gem& gem) {
    return noted("view.playDeath", gem, Base::playDeath(gem));
}

// The member templates are defined here, so each base class used elsewhere must be instantiated
// here. A new base needs its own line.
template class ViewVCGemOf<match3::VCGemMatch3>;
template class ViewVCGemOf<AtlasVCGem>;

// Unlike AtlasTile, this does not try the edition's texture when the atlas lacks the name; the
// atlas's answer is final.
std::shared_ptr<rt::Texture> AtlasVCGem::getGridTexture(const std::string& name) const {
    return atlas_ ? atlas_->getTexture("grid/" + name) : VCGemPWK::getGridTexture(name);
}

// Without an atlas the edition's lookup decides. With one, the skeleton is read from the asset
// folder on first use and kept by name.
std::shared_ptr<const rt::SkeletonData> AtlasVCGem::getGridSkeletal(const std::string& name) const {
    if (!atlas_)
        return VCGemPWK::getGridSkeletal(name);
    // Null results are stored too, so a missing or unreadable skeleton costs one attempt per name.
    if (const auto found = skeletons_.find(name); found != skeletons_.end())
        return found->second;
    std::shared_ptr<const rt::SkeletonData> data;
    // A plain name only: it becomes part of a path.
    if (!name.empty() && name.find_first_of("/\\.") == std::string::npos) {
        std::ifstream in(assets_ / "SD" / "game" / "skeletal" / "grid" / name / "skeleton.json");
        if (in) {
            const std::string json{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            // A skeleton that cannot be read counts as missing: the exception ends here and the
            // caller gets null.
            try {
                orvane::PrefixedAttachmentLoader loader(atlas_, "grid_split/" + name + "/");
                data = rt::SkeletonReader(loader).read(json);
            } catch (const std::exception&) {
                data = nullptr;
            }
        }
    }
    skeletons_[name] = data;
    return data;
}

namespace {

// The edition's screen with the runner's pictures, for a screen drawn without the app.
class AtlasVGamePWK : public pwk::VGamePWK {
public:
    AtlasVGamePWK(match3::CGameRun& run, std::shared_ptr<rt::TextureAtlas> atlas,
                  std::shared_ptr<rt::Texture> background)
        : VGamePWK(run), atlas_(std::move(atlas)), background_(std::move(background)) {}

protected:
    // The atlas and the background are chosen separately, so a screen may have one from the runner
    // and the other from the edition.
    std::shared_ptr<rt::Texture> getMainTexture(const std::string& name) const override {
        return atlas_ ? atlas_->getTexture(name) : VGamePWK::getMainTexture(name);
    }
    std::shared_ptr<rt::Texture> getGameBackground() const override {
        return background_ ? background_ : VGamePWK::getGameBackground();
    }

private:
    std::shared_ptr<rt::TextureAtlas> atlas_;
    std::shared_ptr<rt::Texture> background_;
};

} // namespace

// edition_ picks the edition's screen with the runner's pictures; otherwise the engine's default
// screen is made.
std::shared_ptr<match3::VGame> ViewVCGame::createVGame() {
    if (edition_)
        return std::make_shared<AtlasVGamePWK>(*crun, mainAtlas_, background_);
    return VCGameMatch3::createVGame();
}

Promise<void> ViewVCObjectives::playSuccessObjectives() {
    // The cast gives null when there is no screen or it is not a VGame. The play then counts as
    // done at once but is still noted, and the run goes on. The final play below does the same.
    auto* screen = dynamic_cast<match3::VGame*>(crun->vgame.get());
    return watch_.promise("view.playSuccessObjectives", Value::array(),
                          screen ? screen->playSuccessObjectives() : Promise<void>::resolvedWith());
}

Promise<void> ViewVCObjectives::playSuccessFinal() {
    auto* screen = dynamic_cast<match3::VGame*>(crun->vgame.get());
    return watch_.promise("view.playSuccessFinal", Value::array(),
                          screen ? screen->playSuccessFinal() : Promise<void>::resolvedWith());
}

Promise<void> ViewVCGame::playBegin() {
    return watch_.promise("view.playBegin", Value::array(), VCGameMatch3::playBegin());
}

Promise<std::vector<match3::Cell*>> ViewVCGame::playShuffleBefore(std::vector<match3::Cell*> cells) {
    // Built in its own statement because the next one moves cells away, and the order in which a
    // call's arguments are evaluated is not fixed.
    Value args = CodeUtils::cells(cells);
    return watch_.promise("view.playShuffleBefore", std::move(args), VCGameMatch3::playShuffleBefore(std::move(cells)));
}

Promise<std::vector<match3::Cell*>> ViewVCGame::playShuffleAfter(std::vector<match3::Cell*> cells) {
    Value args = CodeUtils::cells(cells);
    return watch_.promise("view.playShuffleAfter", std::move(args), VCGameMatch3::playShuffleAfter(std::move(cells)));
}

// Tiles get the atlas through their own class, since they look up their textures themselves;
// without an atlas the edition's plain tile is enough.
std::shared_ptr<match3::VCell> AtlasVCCell::createVCellInstance(match3::Cell& cell) {
    if (!atlas_)
        return VCCellPWK::createVCellInstance(cell);
    return std::make_shared<AtlasTile>(*crun, atlas_);
}

std::shared_ptr<rt::Texture> AtlasVCCell::getGridTexture(const std::string& name) const {
    return atlas_ ? atlas_->getTexture("grid/" + name) : VCCellPWK::getGridTexture(name);
}

} // namespace levelrun
