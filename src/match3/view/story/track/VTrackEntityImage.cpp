/*
 * Shows an entity as a single still picture and keeps that picture's texture claimed in the asset
 * registry while it is shown. applyState lets the base class set the fields and the scale, then
 * swaps in the texture and moves the claim to it. When the file has no picture, a substitute is
 * stretched using the size in the file's record.
 */
#include "match3/view/story/track/VTrackEntityImage.h"

#include "match3/controller/app/CMain.h"
#include "match3/model/track/TrackAsset.h"
#include "match3/model/track/TrackEntity.h"
#include "orvane/log/Log.h"
#include "orvane/log/LogClass.h"
#include "orvane/minigames/MiniGameAssets.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/scene/display/Image.h"
#include "runtime/display/Texture.h"

#include <set>
#include <string>

namespace match3 {

namespace {

orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.view.story.track.VTrackEntityImage"));
    return log;
}

// One warning per file for the whole run: a zone shows many entities of one file.
void warnMissing(const std::string& file) {
    static std::set<std::string> warned;
    if (warned.insert(file).second)
        log().warn("picture not loaded, shown empty: " + file);
}

} // namespace

VTrackEntityImage::VTrackEntityImage(CMain* cmain) : VTrackEntity(cmain), registry_(cmain->assets) {}

VTrackEntityImage::~VTrackEntityImage() = default;

bool VTrackEntityImage::isCompatibleWith(const orvane::Value& state) const {
    // Only a skeletal file needs another kind of view; a state without a file name fits.
    const auto file = state.find("file");
    if (file == state.end() || !file->is_string())
        return true;
    return !TrackEntity::isSkeletalFile(file->get<std::string>());
}

std::shared_ptr<rt::Texture> VTrackEntityImage::stateTexture(bool& missing) const {
    // A loaded texture that is the missing picture itself counts as missing too, so it is
    // stretched the same way.
    missing = !assets.texture || assets.texture == TEXTURE_MISSING;
    if (assets.texture)
        return assets.texture;
    if (TEXTURE_MISSING)
        return TEXTURE_MISSING;
    const auto theme = std::dynamic_pointer_cast<orvane::MiniGameTheme>(cmain->theme());
    return theme ? theme->textureEmpty : nullptr;
}

void VTrackEntityImage::claim(const std::shared_ptr<rt::Texture>& texture) {
    if (auto registry = registry_.lock())
        registry->claim(texture);
}

void VTrackEntityImage::release(const std::shared_ptr<rt::Texture>& texture) {
    // The registry is held weakly, so a view that outlives it releases nothing.
    if (auto registry = registry_.lock(); registry && texture)
        registry->unclaim(texture);
}

std::shared_ptr<rt::DisplayObject> VTrackEntityImage::createDisplay() {
    bool missing = false;
    auto texture = stateTexture(missing);
    if (!texture)
        throw std::logic_error("VTrackEntityImage.createDisplay: no texture and no theme");
    claim(texture);
    claimed_ = texture;
    image = std::make_shared<orvane::Image>(texture);
    image->alignPivot("center", "bottom");
    return image;
}

void VTrackEntityImage::applyState() {
    // Clears the stretch of an earlier missing picture, so that it is not multiplied into the next
    // one.
    if (image)
        image->setScale(1);
    VTrackEntity::applyState();
    if (!image)
        return;
    bool missing = false;
    auto texture = stateTexture(missing);
    if (!texture)
        return;
    // The new claim comes before the old one's release, so a texture that stays the same is not
    // left unclaimed in between.
    claim(texture);
    image->setTexture(texture);
    image->readjustSize();
    image->alignPivot("center", "bottom");
    showsMissing_ = missing;
    if (missing) {
        if (!assets.texture && entity)
            warnMissing(entity->file());
        // The box of the asset, keeping the flip and scale across.
        const double w = trackAsset ? trackAsset->w : 0;
        const double h = trackAsset ? trackAsset->h : 0;
        const rt::Rectangle& rect = image->rect();
        if (rect.width > 0 && rect.height > 0) {
            // The signed scale is a factor, so a flip survives: a record 200 wide over a texture
            // of 50 at −0.5 gives −2.
            image->setScaleX(w * image->scaleX() / rect.width);
            image->setScaleY(h / rect.height);
        }
    }
    release(claimed_);
    claimed_ = texture;
}

void VTrackEntityImage::dispose() {
    if (image)
        image->dispose();
    // The claim is forgotten right after its release, so a second dispose releases nothing.
    release(claimed_);
    claimed_.reset();
    image.reset();
    VTrackEntity::dispose();
}

} // namespace match3
