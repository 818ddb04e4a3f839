// The asset sheet's preview: a ctrl tap on it sets the asset's tip, a shift tap a skeleton's width
// and an alt tap its height, all in unscaled asset pixels from the entity's base point.
#pragma once

#include "match3/view/editor/track/VPropTrackEntity.h"

namespace orvane {
class KeyboardListener;
class TouchListener;
} // namespace orvane

namespace match3 {

class VPropTrackAsset : public VPropTrackEntity {
public:
    ~VPropTrackAsset() override;

    std::unique_ptr<orvane::TouchListener> tl;
    std::unique_ptr<orvane::KeyboardListener> kl;

    void setup(const std::shared_ptr<utils::Prop>& shown) override;
    void cleanup() override;
    // A tap at the point of the background's own coordinates, with the modifiers given.
    void tapAt(const rt::Point& local, bool ctrl, bool shift, bool alt);

protected:
    friend class utils::VProp;
    using VPropTrackEntity::VPropTrackEntity;
};

} // namespace match3
