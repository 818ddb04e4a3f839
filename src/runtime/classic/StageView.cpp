/*
 * Keeps a texture in step with the classic stage's picture and draws it as an image. render()
 * leaves out an empty stage and otherwise lets refresh() redraw a changed picture before the image
 * is drawn, while fit() places the image over the window.
 */
#include "runtime/classic/StageView.h"

#include "runtime/classic/Stage.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/Scene.h"
#include "runtime/display/Texture.h"

#include <algorithm>

namespace rt::classic {

namespace {

std::shared_ptr<ConcreteTexture> blank(int width, int height) {
    BitmapData bitmap;
    bitmap.width = std::uint32_t(std::max(1, width));
    bitmap.height = std::uint32_t(std::max(1, height));
    bitmap.rgba.assign(std::size_t(bitmap.width) * bitmap.height * 4, 0);
    return Texture::fromBitmapData(bitmap);
}

} // namespace

StageView::StageView(std::shared_ptr<Stage> stage) : Image(blank(1, 1)), stage_(std::move(stage)) {
    if (!stage_)
        throw std::logic_error("StageView: the stage is null");
    setTouchable(false);
    // Forces a first refresh even if the stage was drawn before.
    stage_->markChanged();
}

void StageView::fit(const Scene& scene) {
    const Point origin = scene.windowToStage(0, 0);
    const double scale = scene.contentScaleFactor();
    setPosition(origin.x, origin.y);
    // A content scale of 2 gives 0.5; zero or less falls back to 1.
    const double s = scale > 0 ? 1 / scale : 1;
    setScaleX(s);
    setScaleY(s);
}

bool StageView::refresh() {
    if (!stage_->changed())
        return false;
    const int w = std::max(1, stage_->stageWidth()), h = std::max(1, stage_->stageHeight());
    const BitmapData picture = stage_->snapshot();
    if (w != textureWidth_ || h != textureHeight_) {
        // Held here so that it is disposed only after the image has its new texture.
        auto old = texture();
        setTexture(Texture::fromBitmapData(picture));
        readjustSize();
        if (old)
            old->dispose();
        textureWidth_ = w;
        textureHeight_ = h;
    } else {
        std::static_pointer_cast<ConcreteTexture>(texture())->upload(picture);
    }
    return true;
}

void StageView::render(Painter& painter) {
    if (!stage_->hasContent())
        return;
    refresh();
    Image::render(painter);
}

} // namespace rt::classic
