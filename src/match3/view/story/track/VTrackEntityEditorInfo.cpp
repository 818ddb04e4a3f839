/*
 * Draws the parts that mark a selected entity in the editor, in coordinates relative to the
 * entity's drawn anchor. Setup makes only the parts its flags ask for and calls update, which
 * sizes them from the entity view's picture, metrics and tip. After that the view calls update
 * when its state is applied and updatePosition when it moves; the latter shifts the whole
 * container and redraws just the height line. A part that was not made is null, and update skips
 * it.
 */
#include "match3/view/story/track/VTrackEntityEditorInfo.h"

#include "match3/controller/app/CMain.h"
#include "match3/model/track/TrackAsset.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/view/story/track/VTrackEntity.h"
#include "match3/view/story/track/VTrackEntityImage.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/scene/display/Image.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/TextSettings.h"
#include "runtime/display/ColorMatrix.h"
#include "runtime/display/Quad.h"

#include <algorithm>
#include <numbers>
#include <stdexcept>

namespace match3 {

namespace {

constexpr double LINE = 6;
constexpr double PART_ALPHA = 0.4;

std::shared_ptr<rt::Quad> quad(std::uint32_t color, double alpha) {
    auto made = std::make_shared<rt::Quad>(LINE, LINE, color);
    made->setAlpha(alpha);
    made->setTouchable(false);
    return made;
}

} // namespace

VTrackEntityEditorInfo::VTrackEntityEditorInfo(CMain* cmain) : VContainer(cmain) {
    setTouchable(false);
}

VTrackEntityEditorInfo::~VTrackEntityEditorInfo() = default;

std::string VTrackEntityEditorInfo::labelText(const TrackEntity& entity) {
    std::string text = entity.id;
    if (entity.groups && !entity.groups->empty()) {
        text += "(";
        for (std::size_t i = 0; i < entity.groups->size(); ++i) {
            if (i > 0)
                text += ",";
            text += (*entity.groups)[i];
        }
        text += ")";
    }
    return text;
}

// Adds parts without taking earlier ones out, so it is for one call per overlay; select makes a
// new overlay each time.
void VTrackEntityEditorInfo::setup(const Data& data) {
    if (!data.ventity)
        throw std::logic_error("VTrackEntityEditorInfo.setup: no entity view");
    ventity = data.ventity;
    includeDetails = data.includeDetails;
    includeLabel = data.includeLabel;
    entity = ventity->entity;
    if (includeDetails && includeLabel) {
        // The editor's theme when the app has one, so that the label reads like its panels.
        const std::shared_ptr<orvane::MiniGameTheme>& styled = cmain->themeEditor ? cmain->themeEditor : theme;
        std::shared_ptr<orvane::TextSettings> settings;
        if (styled && styled->textSettingsDefault) {
            // Cloned, so bold and size 44 stay out of the theme's shared settings.
            settings = styled->textSettingsDefault->cloneSettings();
        } else {
            settings = std::make_shared<orvane::TextSettings>();
        }
        settings->setBold(true);
        settings->setSize(44);
        settings->width = 500;
        settings->height = 50;
        label = styled ? styled->createText(settings) : std::make_shared<orvane::Text>(500, 50);
        if (!styled)
            label->setSettings(settings);
        label->setPivotX(250);
        label->setPivotY(25);
        label->setAlpha(0.6);
        label->setTouchable(false);
        addChild(label);
    }
    if (includeDetails) {
        // This texture is just a start, replaced by the entity's picture in update; when neither
        // source has one there is no silhouette.
        std::shared_ptr<rt::Texture> empty = theme ? theme->textureEmpty : nullptr;
        if (!empty)
            empty = VTrackEntity::TEXTURE_MISSING;
        if (empty) {
            clone = std::make_shared<orvane::Image>(empty);
            clone->setColorMatrix(rt::ColorMatrix::tint(0xFF00FF));
            clone->setAlpha(PART_ALPHA);
            clone->setTouchable(false);
            addChild(clone);
        }
    }
    outline = quad(0x000000, PART_ALPHA);
    addChild(outline);
    if (includeDetails) {
        outlineMask = std::make_shared<rt::Quad>(1, 1);
        // The inverted mask cuts the middle out of the black box and leaves a frame.
        outline->setMask(outlineMask);
        outline->setMaskInverted(true);
        lineUp = quad(0x000000, PART_ALPHA);
        lineUp->setPivotY(LINE / 2);
        addChild(lineUp);
        lineDown = quad(0x000000, PART_ALPHA);
        lineDown->setPivotY(LINE / 2);
        addChild(lineDown);
    }
    lineZ = quad(0xFF0000, PART_ALPHA);
    lineZ->setPivotX(LINE / 2);
    lineZ->setVisible(false);
    addChild(lineZ);
    update();
}

void VTrackEntityEditorInfo::update() {
    if (!ventity || !outline)
        return;
    // The box.
    double boxW = 0, boxH = 0;
    const auto* picture = dynamic_cast<const VTrackEntityImage*>(ventity);
    if (includeDetails && picture && picture->image && clone) {
        // Back to 1 first, so the last update's scale does not enter the new size; width and
        // height are read after scaling and so give the drawn box.
        clone->setScale(1);
        clone->setTexture(picture->image->texture());
        clone->readjustSize();
        clone->alignPivot("center", "bottom");
        clone->setScaleX(picture->image->scaleX());
        clone->setScaleY(picture->image->scaleY());
        clone->setVisible(true);
        boxW = clone->width();
        boxH = clone->height();
    } else {
        if (clone)
            clone->setVisible(false);
        const TrackAsset* asset = ventity->trackAsset.get();
        // A record 200 wide at scale 0.5 gives a box 100 wide; without a record the box is empty.
        boxW = asset ? asset->w * asset->s : 0;
        boxH = asset ? asset->h * asset->s : 0;
    }
    outline->readjustSize(boxW, boxH);
    outline->setPivotX(boxW / 2);
    outline->setPivotY(boxH);
    // The frame, or a plain box.
    if (includeDetails && outlineMask) {
        // A box of 100 by 60 gets a hole of 92 by 52 at (4, 4); a box under 8 pixels has no hole,
        // and the frame is solid.
        outlineMask->readjustSize(std::max(0.0, boxW - 2 * BORDER), std::max(0.0, boxH - 2 * BORDER));
        outlineMask->setPosition(BORDER, BORDER);
    } else {
        outline->setAlpha(0.2);
    }
    // The ground lines from the tip to above the box's sides.
    if (includeDetails && lineUp && lineDown) {
        // Dividing by the cosine turns the horizontal distance from the tip to a side into a
        // length along the slope. With a scaled width of 101 half is 50; a tip at 10 leaves 40 to
        // the right and 60 to the left, so lengths of about 46.3 and 69.4. A tip beyond a side
        // gives 0, not a negative length.
        const double half = std::floor(ventity->scaledWidth / 2.0);
        const double cosine = std::cos(ROTATION);
        lineUp->readjustSize(std::max(0.0, (half - ventity->tipX) / cosine), LINE);
        lineUp->setPivotY(LINE / 2);
        lineUp->setRotation(ROTATION);
        lineUp->setPosition(ventity->tipX, ventity->tipY);
        lineDown->readjustSize(std::max(0.0, (half + ventity->tipX) / cosine), LINE);
        lineDown->setPivotY(LINE / 2);
        // Points left and up, the mirror image of lineUp.
        lineDown->setRotation(std::numbers::pi - ROTATION);
        lineDown->setPosition(ventity->tipX, ventity->tipY);
    }
    if (label && entity) {
        label->setText(labelText(*entity));
        // 20 above the box but at least 100 above the anchor: a box 60 high gives −100, one 200
        // high −220.
        label->setPosition(0, -std::max(100.0, boxH + 20));
    }
    updateHeight(ventity->z);
}

void VTrackEntityEditorInfo::updatePosition(double ex, double ey, double ez) {
    setPosition(ex, ey - ez);
    updateHeight(ez);
}

void VTrackEntityEditorInfo::updateHeight(double ez) {
    if (!lineZ || !ventity)
        return;
    if (ez == 0) {
        lineZ->setVisible(false);
        return;
    }
    // From the drawn tip down to the ground; below the ground for a sunk entity.
    lineZ->readjustSize(LINE, std::abs(ez));
    lineZ->setPivotX(LINE / 2);
    // The size stays positive and the scale gives the direction: with ez 30 the line runs 30 down
    // from the tip, with −30 it runs up.
    lineZ->setScaleY(ez > 0 ? 1 : -1);
    lineZ->setPosition(ventity->tipX, ventity->tipY);
    lineZ->setVisible(true);
}

} // namespace match3
