/*
 * Plays and stops the game's sounds through two groups, effects and music, whose on/off switches
 * are kept in a local record. init() must run first, as it makes the groups and the record;
 * initScene() then needs a display root to listen for taps. Two mechanisms work side by side:
 * mute() and the switches act on the groups, while silence() counts holds on the mixer's global
 * volume. The playFx() and stopFx() variants narrow a sound down to a name for the effects group.
 */
#include "orvane/minigames/MiniGameSound.h"

#include "orvane/log/Log.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameAssets.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/display/TouchListener.h"
#include "orvane/sound/SoundGroup.h"
#include "orvane/utils/LocalData.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Touch.h"
#include "runtime/sound/Mixer.h"

namespace orvane {

namespace {

Log& log() {
    static Log& log = Log::use(LogClass("orvane.minigames.MiniGameSound"));
    return log;
}

} // namespace

MiniGameSound::MiniGameSound(MiniGame* game) : MiniGameController(game) {}

// Defined here because the header only declares TouchListener and LocalData, and a unique_ptr
// needs the full type to delete its object.
MiniGameSound::~MiniGameSound() = default;

// Files come out in key order, and a name used under two keys is listed twice. Null members of a
// list are skipped without a warning.
std::vector<std::string> MiniGameSound::getFiles(const std::map<std::string, Sound>& sounds) {
    std::vector<std::string> files;
    for (const auto& [key, sound] : sounds) {
        if (const auto* list = std::get_if<SoundEffectList>(&sound)) {
            for (const auto& effect : list->list)
                if (effect)
                    files.push_back(effect->name);
        } else if (const auto* effect = std::get_if<SoundEffect>(&sound)) {
            files.push_back(effect->name);
        } else if (const auto* name = std::get_if<std::string>(&sound)) {
            files.push_back(*name);
        } else {
            log().warn("getFiles: unknown type", key);
        }
    }
    return files;
}

// Only a stored boolean false means off; an absent key or a value of another type, such as 0,
// counts as on. The record must exist already.
bool MiniGameSound::saved(const char* key) const {
    const Value& data = record_->data();
    const auto found = data.find(key);
    return found == data.end() || !found->is_boolean() || found->get<bool>();
}

// Writes the groups' present state, so a caller has to change the group before calling this.
void MiniGameSound::save() {
    record_->data()["fx"] = fxEnabled();
    record_->data()["bg"] = bgEnabled();
    record_->save(false);
}

void MiniGameSound::init() {
    // On a second run the old groups are stopped before they are replaced, as nothing here could
    // reach their sounds afterwards.
    if (fx_)
        fx_->stopAll();
    if (bg_)
        bg_->stopAll();
    fx_ = std::make_shared<SoundGroup>(game->assets);
    bg_ = std::make_shared<SoundGroup>(game->assets);
    record_ = std::make_unique<LocalData>(RECORD);
    // Both switches are read from the record before save() overwrites it with the groups' state.
    fx_->setEnabled(saved("fx"));
    bg_->setEnabled(saved("bg"));
    save();
}

void MiniGameSound::initScene() {
    const auto& root = game->scene ? game->scene->root() : nullptr;
    if (!root) {
        log().warn("initScene: no display root");
        return;
    }
    touch_ = std::make_unique<TouchListener>(root);
    touch_->click = [this] { onClick(); };
    registerClickClass<Button>();
}

// An empty function is dropped here, since calling one in onClick() would throw.
void MiniGameSound::registerClickClass(std::function<bool(const rt::DisplayObject&)> isInstance) {
    if (isInstance)
        clickClasses_.push_back(std::move(isInstance));
}

void MiniGameSound::onClick() {
    if (!touch_ || touch_->touches().empty())
        return;
    // Every registered object on the way from the touched one to the root clicks once.
    for (const rt::DisplayObject* object = touch_->touches().front()->target().get(); object;
         object = object->parent()) {
        for (const auto& isInstance : clickClasses_) {
            if (isInstance(*object)) {
                playClick();
                // One match is enough: an object accepted by two tests still clicks once, and so
                // does a button whose class was registered twice.
                break;
            }
        }
    }
}

// Leaves the record alone, which is how unmute() can find the player's choice again.
void MiniGameSound::mute() {
    if (fx_)
        fx_->setEnabled(false);
    if (bg_)
        bg_->setEnabled(false);
}

void MiniGameSound::unmute() {
    // Both groups go off first, so a switch saved as on is signalled even if its group was on
    // before the call. One saved as off ends up off without a signal.
    mute();
    // init() makes the record after both groups, so once it exists the groups can be used without
    // a test.
    if (!record_)
        return;
    if (saved("fx")) {
        fx_->setEnabled(true);
        signalFxChanged.dispatch(true);
    }
    if (saved("bg")) {
        bg_->setEnabled(true);
        signalBgChanged.dispatch(true);
    }
}

void MiniGameSound::silence() {
    ++silences_;
    rt::Mixer::setGlobalVolume(0);
}

void MiniGameSound::unsilence() {
    // An extra call must not take the count to -1: the next silence() would bring it to 0 with the
    // volume off, and its unsilence() would then miss 0 and leave the app mute.
    if (silences_ == 0)
        return;
    // After two silences the first call leaves 1 and the volume at 0; the second reaches 0 and
    // restores it.
    if (--silences_ == 0)
        rt::Mixer::setGlobalVolume(1);
}

bool MiniGameSound::fxEnabled() const {
    return fx_ && fx_->enabled();
}

bool MiniGameSound::bgEnabled() const {
    return bg_ && bg_->enabled();
}

void MiniGameSound::setFxEnabled(bool value) {
    if (!fx_ || fx_->enabled() == value)
        return;
    fx_->setEnabled(value);
    // Comes after the group is set, because save() reads it, and before the signal, so listeners
    // find the record up to date.
    save();
    signalFxChanged.dispatch(value);
}

void MiniGameSound::setBgEnabled(bool value) {
    if (!bg_ || bg_->enabled() == value)
        return;
    bg_->setEnabled(value);
    save();
    signalBgChanged.dispatch(value);
}

std::shared_ptr<rt::SoundChannel> MiniGameSound::playFx(const SoundEffect& effect) {
    // The flag blocks only an overlap with the same name; an effect without it may sound several
    // times at once.
    if (!fx_ || (effect.once && fx_->isPlaying(effect.name)))
        return nullptr;
    return fx_->play(effect.name, effect.startAt, static_cast<int>(effect.loops), effect.transform);
}

std::shared_ptr<rt::SoundChannel> MiniGameSound::playFx(const SoundEffectList& list) {
    const std::shared_ptr<SoundEffect> picked = list.pick();
    return picked ? playFx(*picked) : nullptr;
}

std::shared_ptr<rt::SoundChannel> MiniGameSound::playFx(const std::string& name) {
    return fx_ ? fx_->play(name) : nullptr;
}

std::shared_ptr<rt::SoundChannel> MiniGameSound::playFx(const Sound& sound) {
    return std::visit(
        [this](const auto& held) -> std::shared_ptr<rt::SoundChannel> {
            // The empty case needs its own branch: passed to playFx(), it would convert back into
            // a Sound and the call would recurse without end.
            if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::monostate>)
                return nullptr;
            else
                return playFx(held);
        },
        sound);
}

void MiniGameSound::stopFx(const std::string& name) {
    if (fx_ && fx_->isPlaying(name))
        fx_->stop(name);
}

void MiniGameSound::stopFx(const SoundEffectList& list) {
    if (const std::shared_ptr<SoundEffect> picked = list.pick())
        stopFx(picked->name);
}

void MiniGameSound::stopFx(const Sound& sound) {
    std::visit(
        [this](const auto& held) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(held)>, std::monostate>)
                stopFx(held);
        },
        sound);
}

void MiniGameSound::dispose() {
    // Goes through mute() and not the setters, so closing the game does not save the switches as
    // off.
    mute();
    // The volume is the whole app's: the next game object starts without silences.
    if (silences_ > 0) {
        silences_ = 0;
        rt::Mixer::setGlobalVolume(1);
    }
}

} // namespace orvane
