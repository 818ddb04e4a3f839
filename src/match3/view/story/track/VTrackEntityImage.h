// The view of a picture entity: an image of the state's picture anchored at its bottom centre. A
// change to another picture swaps the texture; a skeletal file needs another view. A picture that
// did not load shows the missing picture, or the theme's empty one, stretched to the asset's box.
#pragma once

#include "match3/view/story/track/VTrackEntity.h"

#include <memory>

namespace orvane {
class Assets;
class Image;
} // namespace orvane

namespace match3 {

class VTrackEntityImage : public VTrackEntity {
public:
    explicit VTrackEntityImage(CMain* cmain);
    ~VTrackEntityImage() override;

    std::shared_ptr<orvane::Image> image;

    // False for a state naming a skeletal file.
    bool isCompatibleWith(const orvane::Value& state) const override;
    void applyState() override;
    void dispose() override;

    // Whether the image shows the missing picture (or its empty stand-in).
    bool showsMissing() const { return showsMissing_; }

protected:
    std::shared_ptr<rt::DisplayObject> createDisplay() override;

private:
    // The state's picture, else the missing one, else the theme's empty texture.
    std::shared_ptr<rt::Texture> stateTexture(bool& missing) const;
    void claim(const std::shared_ptr<rt::Texture>& texture);
    void release(const std::shared_ptr<rt::Texture>& texture);

    // The registry may go before the display tree that holds this view.
    std::weak_ptr<orvane::Assets> registry_;
    std::shared_ptr<rt::Texture> claimed_;
    bool showsMissing_ = false;
};

} // namespace match3
