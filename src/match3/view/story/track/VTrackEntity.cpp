#include "match3/view/story/track/VTrackEntity.h"

#include "match3/model/track/TrackAsset.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/view/story/track/VTrack.h"
#include "match3/view/story/track/VTrackEntityEditorInfo.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Quad.h"

#include <cmath>

namespace match3 {

namespace {

// Halves go up, as the stored positions are written.
int rounded(const orvane::Value& value) {
    return value.is_number() ? static_cast<int>(std::floor(value.get<double>() + 0.5)) : 0;
}

bool is(const orvane::Value& state, const char* key, const char* text) {
    const auto it = state.find(key);
    return it != state.end() && it->is_string() && it->get<std::string>() == text;
}

} // namespace

VTrackEntity::VTrackEntity(CMain* cmain) : cmain(cmain) {}

VTrackEntity::~VTrackEntity() = default;

void VTrackEntity::setup(std::shared_ptr<TrackEntity> value) {
    entity = std::move(value);
}

void VTrackEntity::setupDisplay() {
    display = createDisplay();
    applyState();
}

std::shared_ptr<rt::DisplayObject> VTrackEntity::createDisplay() {
    return std::make_shared<rt::Quad>(100, 100, 0xFFFFFF);
}

void VTrackEntity::add(rt::DisplayObjectContainer& layer) {
    parent = &layer;
    if (display)
        layer.addChild(display);
    if (info && !info->parent())
        layer.addChild(info);
}

void VTrackEntity::remove() {
    if (display)
        display->removeFromParent();
    if (info)
        info->removeFromParent();
    parent = nullptr;
}

void VTrackEntity::setVisible(bool value) {
    visible_ = value;
    if (!display)
        return;
    if (VTrack::EDITOR_MODE) {
        display->setVisible(true);
        display->setAlpha(value ? 1 : 0.5);
    } else {
        display->setAlpha(1);
        display->setVisible(value);
    }
}

void VTrackEntity::setFlip(bool value) {
    flip_ = value;
}

void VTrackEntity::applyState() {
    if (!entity)
        return;
    if (assets.trackAsset)
        trackAsset = assets.trackAsset;
    if (trackAsset) {
        width = trackAsset->w;
        height = trackAsset->h;
        scale = trackAsset->s;
        scaledWidth = static_cast<unsigned>(std::max(0.0, width * scale));
        scaledHeight = static_cast<unsigned>(std::max(0.0, height * scale));
    }
    const orvane::Value& state = entity->state;
    if (state.contains("v"))
        setVisible(!is(state, "v", "n"));
    bool moved = false;
    for (const auto& [key, field] : {std::pair{"x", &x}, std::pair{"y", &y}, std::pair{"z", &z}})
        if (const auto it = state.find(key); it != state.end()) {
            *field = rounded(*it);
            moved = true;
        }
    if (const auto it = state.find("l"); it != state.end() && it->is_number())
        layer = static_cast<std::uint32_t>(static_cast<std::int64_t>(it->get<double>()));
    if (state.contains("f"))
        setFlip(is(state, "f", "y"));
    const double mirror = flip_ ? -1 : 1;
    if (display) {
        display->setScaleX(mirror * scale * _scaleReference);
        display->setScaleY(scale * _scaleReference);
    }
    tipX = trackAsset ? mirror * trackAsset->tX * scale : 0;
    tipY = trackAsset ? trackAsset->tY * scale : 0;
    if (moved)
        updatePosition();
    if (info)
        info->update();
}

void VTrackEntity::updatePosition() {
    if (display)
        display->setPosition(x, y - z);
    if (info)
        info->updatePosition(x, y, z);
}

bool VTrackEntity::isCompatibleWith(const orvane::Value&) const {
    return true;
}

void VTrackEntity::select(rt::DisplayObjectContainer* target, bool details, bool label) {
    unselect();
    info = std::make_shared<VTrackEntityEditorInfo>(cmain);
    rt::DisplayObjectContainer* into = target ? target : parent;
    if (into)
        into->addChild(info);
    info->setup(VTrackEntityEditorInfo::Data{this, details, label});
    info->updatePosition(x, y, z);
}

void VTrackEntity::unselect() {
    if (!info)
        return;
    info->removeFromParent();
    info->dispose();
    info.reset();
}

void VTrackEntity::dispose() {
    if (disposed_)
        return;
    disposed_ = true;
    unselect();
    if (display) {
        display->removeFromParent();
        display->dispose();
    }
    display.reset();
    parent = nullptr;
}

} // namespace match3
