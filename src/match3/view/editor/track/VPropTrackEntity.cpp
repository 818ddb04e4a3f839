/*
 * Draws a track entity inside a property row, scaled to fit over a grey background. The filters
 * choose this preview or the asset's for a prop, and createVControl() makes the background and the
 * wrapper. setup() then has the track view controller create the entity's view, puts it in the
 * wrapper and subscribes to the asset's changes. Those changes and new sizes lead to reposition(),
 * while releasePreview() undoes the view and the subscription before a new setup or disposal.
 */
#include "match3/view/editor/track/VPropTrackEntity.h"

#include "match3/controller/app/CMain.h"
#include "match3/model/editor/PropTrackAsset.h"
#include "match3/model/track/TrackAsset.h"
#include "match3/view/editor/track/VPropTrackAsset.h"
#include "match3/view/story/track/VTrackEntity.h"
#include "match3/view/story/track/VTrackEntityEditorInfo.h"
#include "match3/viewcontroller/story/VCTrack.h"
#include "orvane/scene/containers/Container.h"
#include "orvane/scene/display/Image.h"
#include "orvane/scene/display/KeyboardListener.h"
#include "orvane/scene/display/TouchListener.h"
#include "orvane/scene/text/Text.h"
#include "runtime/display/Quad.h"
#include "utils/view/vprops/VProperties.h"

#include <algorithm>
#include <cmath>

namespace match3 {

VPropTrackEntity::~VPropTrackEntity() = default;

void VPropTrackEntity::registerFilters() {
    using utils::VProperties;
    auto& filters = VProperties::DISPLAY_FILTERS;
    // Inserted at the front, ahead of the filters already registered. Every call inserts another
    // copy, so one call is enough.
    filters.insert(filters.begin(), [](const utils::Prop& prop) -> VProperties::Maker {
        // The asset test must come first: an asset prop that also passes the entity cast would
        // otherwise get the plain preview, without the tap editing.
        if (dynamic_cast<const PropTrackAsset*>(&prop))
            return [](orvane::MiniGame* game, const std::shared_ptr<orvane::MiniGameTheme>& theme) {
                return utils::VProp::make<VPropTrackAsset>(game, theme);
            };
        if (dynamic_cast<const PropTrackEntity*>(&prop))
            return [](orvane::MiniGame* game, const std::shared_ptr<orvane::MiniGameTheme>& theme) {
                return utils::VProp::make<VPropTrackEntity>(game, theme);
            };
        // An empty maker means that this filter does not apply to the prop.
        return {};
    });
}

std::shared_ptr<rt::DisplayObject> VPropTrackEntity::createVControl() {
    // The size of 1 by 1 is a placeholder until reposition(). The y offset leaves room for the
    // name row, and reposition() reads it back as the top of the preview area.
    vbackground = std::make_shared<rt::Quad>(1, 1, BACKGROUND);
    vbackground->setY(NAME_HEIGHT);
    // Index 0 puts the background behind the other children, including the wrapper with the
    // entity.
    addChildAt(vbackground, 0);
    vwrapper = std::make_shared<orvane::Container>();
    return vwrapper;
}

void VPropTrackEntity::setup(const std::shared_ptr<utils::Prop>& shown) {
    // The old view and its subscription go first, so the row can be set up again with another
    // prop.
    releasePreview();
    VProp::setup(shown);
    propEntity = std::dynamic_pointer_cast<PropTrackEntity>(shown);
    auto* cmain = dynamic_cast<CMain*>(game);
    auto* views = cmain ? dynamic_cast<VCTrack*>(cmain->vctrack.get()) : nullptr;
    // The background and wrapper stay without an entity when the prop is of another kind, has no
    // entity, or the game offers no track views.
    if (!propEntity || !propEntity->entity || !views)
        return;
    ventity = views->createVEntity(propEntity->entity);
    ventity->setupDisplay();
    ventity->add(*vwrapper);
    ventity->select(vwrapper.get(), true, true);
    if (ventity->info) {
        if (ventity->info->clone)
            ventity->info->clone->clearColorMatrix();
        if (ventity->info->label)
            ventity->info->label->setVisible(false);
    }
    // The entity's place on the track would shift it out of the preview; at zero its base point
    // falls on the wrapper's origin, which reposition() places.
    ventity->x = ventity->y = ventity->z = 0;
    ventity->updatePosition();
    if (const auto& asset = ventity->trackAsset; asset && asset->signalChanged) {
        // A weak pointer records which asset was subscribed to without keeping it alive, so the
        // removal does not depend on what the entity refers to later.
        listened_ = asset;
        assetSlot_ = asset->signalChanged->add([this] { reposition(); });
    }
    reposition();
}

void VPropTrackEntity::reposition() {
    // setW() and setH() also lead here, possibly before createVControl() has made the background.
    if (!vbackground)
        return;
    const double top = vbackground->y();
    const double height = std::floor(std::max(0.0, h() - top));
    // The room for the picture comes from the height alone: an area 500 high leaves 300 after both
    // margins.
    const double square = height - 2 * MARGIN;
    vbackground->readjustSize(std::max(1.0, w()), std::max(1.0, height));
    if (!ventity || !vwrapper)
        return;
    double scale = MAX_SCALE;
    const double s = ventity->trackAsset ? ventity->trackAsset->s : 1;
    const double aw = (ventity->trackAsset ? ventity->trackAsset->w : ventity->width) * s;
    const double ah = (ventity->trackAsset ? ventity->trackAsset->h : ventity->height) * s;
    // With 300 of room, an asset of 200 by 100 at s 1 allows 1.5 by width and 3 by height, so the
    // scale is 1.5; one of 50 by 50 would allow 6 and is held to 2.5. A size of 0 sets no limit
    // and avoids a division by zero.
    if (aw > 0)
        scale = std::min(scale, square / aw);
    if (ah > 0)
        scale = std::min(scale, square / ah);
    vwrapper->setScaleX(scale);
    vwrapper->setScaleY(scale);
    // The origin lies halfway across and one margin above the bottom: a width of 600 puts it at x
    // 300.
    vwrapper->setX(MARGIN + std::floor((w() - 2 * MARGIN) / 2));
    vwrapper->setY(top + height - MARGIN);
}

void VPropTrackEntity::setW(double value) {
    // The base stores the size first, because reposition() reads it back through w() and h().
    VProp::setW(value);
    reposition();
}

void VPropTrackEntity::setH(double value) {
    VProp::setH(value);
    reposition();
}

void VPropTrackEntity::releasePreview() {
    // The asset may already be gone, in which case there is no signal left to unsubscribe from.
    if (const auto asset = listened_.lock(); asset && asset->signalChanged && assetSlot_)
        asset->signalChanged->remove(assetSlot_);
    assetSlot_ = 0;
    listened_.reset();
    if (ventity) {
        // The selection overlay and the view are taken off the wrapper before the view is
        // disposed, and the reset lets a repeated call skip this block.
        ventity->unselect();
        ventity->remove();
        ventity->dispose();
        ventity.reset();
    }
}

void VPropTrackEntity::dispose() {
    // The preview is released while the row's own children still exist; the base disposes the
    // rest.
    releasePreview();
    VProp::dispose();
}

} // namespace match3
