// The preview of a track entity prop: the entity drawn with its selection overlay on a grey
// background, fitted into the prop's area with a margin of 100 on each side, at most 2.5 times its
// size, its base point near the bottom.
#pragma once

#include "runtime/signal/Signal.h"
#include "utils/view/vprops/VProp.h"

#include <memory>

namespace orvane {
class Container;
}
namespace rt {
class Quad;
}

namespace match3 {

class PropTrackEntity;
class TrackAsset;
class VTrackEntity;

class VPropTrackEntity : public utils::VProp {
public:
    static constexpr int MARGIN = 100;
    static constexpr double MAX_SCALE = 2.5;
    static constexpr std::uint32_t BACKGROUND = 13421772;

    ~VPropTrackEntity() override;

    // The panels' filters for both previews, the asset's first; the editor host adds them once.
    static void registerFilters();

    std::shared_ptr<PropTrackEntity> propEntity;
    std::shared_ptr<orvane::Container> vwrapper;
    std::shared_ptr<rt::Quad> vbackground;
    std::shared_ptr<VTrackEntity> ventity;

    void setup(const std::shared_ptr<utils::Prop>& shown) override;
    // The preview fitted again to the prop's size and the asset's metrics.
    void reposition();
    void setW(double value) override;
    void setH(double value) override;
    void dispose() override;

protected:
    friend class utils::VProp;
    using VProp::VProp;
    std::shared_ptr<rt::DisplayObject> createVControl() override;

private:
    void releasePreview();

    std::weak_ptr<TrackAsset> listened_;
    rt::SlotId assetSlot_ = 0;
};

} // namespace match3
