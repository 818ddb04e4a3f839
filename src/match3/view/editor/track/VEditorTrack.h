// The Track tab panel: the Track sheet, an optional zone sheet, the sheet of the selection and the
// asset sheet stacked without gaps, above a list of the entities near the last tap.
#pragma once

#include "match3/view/ui/VContainer.h"
#include "runtime/signal/Signal.h"

#include <memory>
#include <vector>

namespace orvane {
class InfiniteTiledList;
}
namespace utils {
class VProperties;
}

namespace match3 {

class VTrackEntity;

class VEditorTrack : public VContainer {
public:
    static constexpr unsigned COLUMNS = 6;
    static constexpr unsigned ITEM_HEIGHT = 90;
    static constexpr unsigned ITEM_SPACING = 4;
    static constexpr double LIST_HEIGHT = 300;

    explicit VEditorTrack(CMain* cmain);
    ~VEditorTrack() override;

    std::shared_ptr<utils::VProperties> trackVProperties;
    std::shared_ptr<utils::VProperties> zoneVProperties;
    std::shared_ptr<utils::VProperties> entityVProperties;
    std::shared_ptr<utils::VProperties> assetVProperties;
    std::shared_ptr<orvane::InfiniteTiledList> surroundingList;
    // The entity views the list shows, by index.
    std::vector<std::shared_ptr<VTrackEntity>> surrounding;

    // Each disposes the view in its slot, then holds and shows the given one; none lays out.
    void setTrackVProperties(const std::shared_ptr<utils::VProperties>& view);
    void setZoneVProperties(const std::shared_ptr<utils::VProperties>& view);
    void setEntityVProperties(const std::shared_ptr<utils::VProperties>& view);
    void setAssetVProperties(const std::shared_ptr<utils::VProperties>& view);
    // The sheets at the panel's width, one below the other, then the list.
    void reposition();
    void resize(double width, double height) override;
    void dispose() override;

private:
    void setSlot(std::shared_ptr<utils::VProperties>& slot, const std::shared_ptr<utils::VProperties>& view);
    void onItemClick();

    rt::SlotId areaSlot_ = 0;
};

} // namespace match3
