/*
 * Stacks the views of a track's displayed zones between two edges in one layer, which the panner
 * moves and scales. setup only stores the track and listens to its signal; addZones then builds
 * the views, and the camera moves onto a zone need them. removeZones must come before another
 * addZones, which appends to vzones without clearing it. Changes of the stack or of the view's
 * size end in updatePanner, which gives the panner its new bounds. playRemove followed by playAdd
 * exchanges the zones behind the black cover.
 */
#include "match3/view/story/track/VTrack.h"

#include "match3/controller/app/CMain.h"
#include "match3/model/track/Track.h"
#include "match3/model/track/TrackZone.h"
#include "match3/view/story/track/VTrackEdge.h"
#include "match3/view/story/track/VTrackEditorInfo.h"
#include "match3/view/story/track/VTrackEntity.h"
#include "match3/view/story/track/VTrackZone.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/scene/ZoomManager.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/TextSettings.h"
#include "runtime/display/Quad.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Tween.h"

#include <algorithm>

namespace match3 {

namespace {

constexpr double SCALE_MIN = 0.5;
constexpr double SCALE_MAX = 6;
constexpr double TITLE_HEIGHT = 200;

std::shared_ptr<orvane::Text> makeTitle(const std::shared_ptr<orvane::MiniGameTheme>& theme) {
    std::shared_ptr<orvane::Text> text;
    if (theme) {
        // A clone, so that the setters below leave the theme's shared default settings as they
        // are.
        auto settings = theme->textSettingsDefault->cloneSettings();
        settings->setColor(0xFFFFFF);
        settings->setBold(true);
        settings->setSize(64);
        settings->width = 1080;
        settings->height = static_cast<std::int32_t>(TITLE_HEIGHT);
        text = theme->createText(settings);
    } else {
        text = std::make_shared<orvane::Text>(1080, static_cast<int>(TITLE_HEIGHT));
    }
    text->setTouchable(false);
    return text;
}

} // namespace

void VTrack::setEditorMode(bool value) {
    if (value == EDITOR_MODE)
        return;
    // Set before the dispatch, so listeners read the new value. A view already built keeps the
    // mask and info its constructor made or left out.
    EDITOR_MODE = value;
    if (signalEditorModeChanged)
        signalEditorModeChanged->dispatch();
}

// Members are built in the order of their declaration, so vzonesLayer must stay declared before
// panner, which is made from it.
VTrack::VTrack(CMain* cmain)
    : VContainer(cmain), vzonesLayer(std::make_shared<orvane::Container>()),
      vedgeAfter(std::make_shared<VTrackEdge>(cmain, true)), vedgeBefore(std::make_shared<VTrackEdge>(cmain, false)),
      panner(std::make_unique<orvane::ZoomManager>(vzonesLayer)),
      black(std::make_shared<rt::Quad>(1080, 1920, 0x000000)), title(makeTitle(theme)) {
    // Later children are drawn on top: the cover hides the zones, and the title stays readable
    // above the cover.
    addChild(vzonesLayer);
    black->setAlpha(0);
    black->setVisible(false);
    addChild(black);
    title->setVisible(false);
    addChild(title);
    if (EDITOR_MODE) {
        mask_ = std::make_shared<rt::Quad>(1080, 1920);
        addChild(mask_);
        setMask(mask_);
        info = std::make_shared<VTrackEditorInfo>(cmain, this);
        addChild(info);
    }
    // This minimum holds until updatePanner sees a positive width and replaces it with the scale
    // that fits the track to the view.
    panner->setScaleMin(SCALE_MIN);
    panner->setScaleMax(SCALE_MAX);
}

VTrack::~VTrack() {
    // The listener captures a bare this, so it must not outlive the view. After dispose the id is
    // 0 and nothing is removed twice.
    if (track && trackChanged_)
        track->signalChanged.remove(trackChanged_);
}

void VTrack::setup(std::shared_ptr<Track> value) {
    // The old track must let go of the listener before its pointer is replaced below. An id of 0
    // means that no listener is set.
    if (track && trackChanged_)
        track->signalChanged.remove(trackChanged_);
    trackChanged_ = 0;
    track = std::move(value);
    if (track)
        trackChanged_ = track->signalChanged.add([this] { reposition(); });
}

void VTrack::setupTrack(std::shared_ptr<Player>, std::shared_ptr<Track> shown) {
    setup(std::move(shown));
}

// Asks the views and not the track, so a zone counts only between addZones and removeZones.
bool VTrack::isDisplayed(std::string_view zoneId) const {
    return getVTrackZone(zoneId) != nullptr;
}

std::shared_ptr<VTrackZone> VTrack::getVTrackZone(std::string_view zoneId) const {
    for (const auto& vzone : vzones)
        if (vzone->zone && vzone->zone->id == zoneId)
            return vzone;
    return nullptr;
}

void VTrack::addZones() {
    if (track) {
        const auto& displayed = track->zonesDisplayed;
        // Walked backwards because the views are stacked from the top: zones A, B, C become C, B,
        // A, with A at the bottom.
        for (auto it = displayed.rbegin(); it != displayed.rend(); ++it) {
            auto vzone = std::make_shared<VTrackZone>(cmain);
            vzone->setup(*it);
            // Sized before the final reposition, which stacks the views by their heights.
            vzone->resize(VTrackZone::WIDTH, (*it)->height);
            vzonesLayer->addChild(vzone);
            vzones.push_back(std::move(vzone));
        }
    }
    vedgeBefore->resize(VTrackZone::WIDTH, VTrackZone::WIDTH);
    vedgeAfter->resize(VTrackZone::WIDTH, VTrackZone::WIDTH);
    // Added after the zones, so the edges are drawn over them where they overlap.
    vzonesLayer->addChild(vedgeBefore);
    vzonesLayer->addChild(vedgeAfter);
    reposition();
}

void VTrack::removeZones() {
    for (const auto& vzone : vzones) {
        vzone->removeFromParent();
        vzone->dispose();
    }
    // The heights are not summed again here, so totalH keeps its old value until the next
    // reposition.
    vzones.clear();
    vedgeBefore->removeFromParent();
    vedgeAfter->removeFromParent();
}

// Each edge covers its neighbouring zone by OVERLAP. With edges 1440 high, an overlap of 40 and
// one zone of 2000, the zone starts at 1400 and ends at 3400, the lower edge starts at 3360, and
// the total is 4800.
void VTrack::reposition() {
    double total = 0;
    vedgeAfter->setPosition(0, 0);
    total += vedgeAfter->h() - VTrackEdge::OVERLAP;
    for (const auto& vzone : vzones) {
        vzone->setPosition(0, total);
        total += vzone->h();
    }
    vedgeBefore->setPosition(0, total - VTrackEdge::OVERLAP);
    total += vedgeBefore->h() - VTrackEdge::OVERLAP;
    // Clamped first, as converting a negative double to unsigned is undefined.
    _totalH = static_cast<unsigned>(std::max(0.0, total));
    updatePanner();
}

void VTrack::updatePanner() {
    const double width = w() > 0 ? w() : 0;
    const double height = h() > 0 ? h() : 0;
    panner->updateTargetSize(rt::Rectangle{0, 0, static_cast<double>(VTrackZone::WIDTH), static_cast<double>(_totalH)});
    panner->updateParentSize(rt::Rectangle{0, 0, width, height});
    // Before the view has a width, the reference scale keeps its former value. A width of 1080
    // gives 1080 / 1440 = 0.75, which is also the smallest zoom, so the track cannot become
    // narrower than the view.
    if (width > 0) {
        _referenceScale = width / VTrackZone::WIDTH;
        panner->setScaleMin(_referenceScale);
    }
    panner->setScaleMax(SCALE_MAX);
}

void VTrack::resize(double width, double height) {
    VContainer::resize(width, height);
    black->readjustSize(width, height);
    title->setWidth(width);
    title->setPosition(0, std::floor((height - title->height()) / 2));
    if (mask_)
        mask_->readjustSize(width, height);
    if (info)
        info->resize(width, height);
    // The stack does not depend on the view's size, so only the panner's bounds are renewed.
    updatePanner();
}

orvane::Promise<bool> VTrack::moveTo(double x, double y, double scale, double time) {
    auto tween = panner->centerAt(x, y, scale, time);
    return orvane::Promise<bool>::delayTween(tween, true);
}

orvane::Promise<bool> VTrack::centerAtZoneStart(std::string_view zoneId, double time) {
    const auto vzone = getVTrackZone(zoneId);
    if (!vzone)
        return orvane::Promise<bool>::resolvedWith(true);
    const auto zoneHeight = static_cast<long>(vzone->h());
    const auto stageHeight = static_cast<long>(cmain->scene ? cmain->scene->height : 0);
    // A zone starts at its bottom, so the camera aims half a stage above it, but no higher than
    // the zone's middle. For a zone at 1400, 2000 high, on a stage of 1920, this is 960 and y is
    // 2440.
    const long up = std::min(zoneHeight / 2, stageHeight / 2);
    const double x = std::floor(vzone->w() / 2);
    const double y = vzone->y() + static_cast<double>(zoneHeight - up);
    return moveTo(x, y, _referenceScale, time);
}

orvane::Promise<bool> VTrack::centerOn(const VTrackZone& vzone, const VTrackEntity& ventity) {
    const double dx = ventity.display ? ventity.display->x() : ventity.x;
    // Without a display the place comes from the entity view's own coordinates, with z lifting it:
    // y 500 and z 40 give 460.
    const double dy = ventity.display ? ventity.display->y() : ventity.y - ventity.z;
    return moveTo(vzone.x() + dx, vzone.y() + dy, 1, 0.5);
}

orvane::Promise<bool> VTrack::centerOnGroup(const VTrackZone& vzone,
                                            const std::vector<std::shared_ptr<VTrackEntity>>& ventities, double scale,
                                            double minDistance) {
    // The mean below divides by the number of views.
    if (ventities.empty())
        throw std::logic_error("VTrack.centerOnGroup: no entity views");
    // A positive scale is relative to the reference: 2 at 0.75 gives 1.5. Zero or less keeps the
    // current zoom.
    const double target = scale > 0 ? _referenceScale * scale : vzonesLayer->scaleX();
    double sumX = 0, sumY = 0;
    for (const auto& ventity : ventities) {
        sumX += vzone.x() + (ventity->display ? ventity->display->x() : ventity->x);
        sumY += vzone.y() + (ventity->display ? ventity->display->y() : ventity->y - ventity->z);
    }
    const double n = static_cast<double>(ventities.size());
    const double px = sumX / n, py = sumY / n;
    const double distance = panner->distanceFromCenter(px, py, target);
    // The camera stays only when the group is within minDistance and the zoom already matches.
    if (!(distance > minDistance || vzonesLayer->scaleX() != target))
        return orvane::Promise<bool>::resolvedWith(true);
    // The time grows with the distance up to 3 s: 1000 takes 1.5 s, while 200 would take 0.3 s and
    // is raised to 0.5 s. A distance of 0 with another zoom keeps time 0.
    double time = 3 * std::clamp(distance / 2000, 0.0, 1.0);
    if (time > 0 && time < 0.5)
        time = 0.5;
    return moveTo(px, py, target, time);
}

orvane::Promise<bool> VTrack::playHide(double time, const std::optional<std::string>& text) {
    // Visibility is the cover's state, so a cover still fading counts as up and a second call's
    // text is ignored.
    if (black->visible())
        return orvane::Promise<bool>::resolvedWith(true);
    black->setAlpha(0);
    if (text) {
        title->setText(*text);
        title->setVisible(true);
    }
    black->setVisible(true);
    if (time <= 0) {
        black->setAlpha(1);
        return orvane::Promise<bool>::resolvedWith(true);
    }
    auto tween =
        rt::Loop::current().juggler().to(black, time, rt::TweenVars{{"alpha", 1}}.ease(rt::ease::easeOutCubic));
    return orvane::Promise<bool>::delayTween(tween, true);
}

orvane::Promise<bool> VTrack::playShow(double time) {
    if (!black->visible())
        return orvane::Promise<bool>::resolvedWith(true);
    title->setVisible(false);
    // The alpha is checked again because the cover may have been darkened since. It must end
    // invisible, or the next playHide would return without covering anything.
    auto hide = [cover = std::weak_ptr<rt::Quad>(black)] {
        if (auto quad = cover.lock())
            if (quad->alpha() <= 0)
                quad->setVisible(false);
    };
    if (time <= 0) {
        black->setAlpha(0);
        hide();
        return orvane::Promise<bool>::resolvedWith(true);
    }
    auto tween = rt::Loop::current().juggler().to(black, time, rt::TweenVars{{"alpha", 0}}.ease(rt::ease::easeInCubic));
    tween->onComplete = hide;
    return orvane::Promise<bool>::delayTween(tween, true);
}

orvane::Promise<bool> VTrack::playRemove(double time) {
    auto self = std::static_pointer_cast<VTrack>(shared_from_this());
    // Held weakly, so a view that is gone by then is skipped and the promise still resolves with
    // true.
    return playHide(time).then([weak = std::weak_ptr<VTrack>(self)](bool) {
        if (auto view = weak.lock())
            view->removeZones();
        return true;
    });
}

orvane::Promise<bool> VTrack::playAdd(std::string_view zoneId, double time) {
    // The views must exist before the camera can find the zone, and the camera is placed with time
    // 0 before the cover starts to fade.
    addZones();
    centerAtZoneStart(zoneId).done();
    return playShow(time);
}

void VTrack::dispose() {
    if (track && trackChanged_)
        track->signalChanged.remove(trackChanged_);
    trackChanged_ = 0;
    removeZones();
    // removeZones only detaches the edges, so they are disposed here.
    vedgeAfter->dispose();
    vedgeBefore->dispose();
    VContainer::dispose();
}

} // namespace match3
