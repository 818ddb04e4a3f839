// The Zones tab panel: the zones editor's top sheet over a scrolling list of zone sheets.
#pragma once

#include "match3/view/ui/VContainer.h"
#include "runtime/signal/Signal.h"

#include <memory>
#include <vector>

namespace orvane {
class FiniteList;
}
namespace utils {
class Properties;
class VProperties;
} // namespace utils

namespace match3 {

class TrackEditor;

class VEditorZones : public VContainer {
public:
    explicit VEditorZones(CMain* cmain);
    ~VEditorZones() override;

    std::shared_ptr<TrackEditor> editor;
    std::shared_ptr<utils::VProperties> vprops;
    std::shared_ptr<orvane::FiniteList> vzones;

    void setup(const std::shared_ptr<TrackEditor>& shown);
    using VContainer::setup;
    void cleanup() override;
    void resize(double width, double height) override;
    void addZone(const std::shared_ptr<utils::Properties>& zoneProperties);

private:
    rt::SlotId zoneSlot_ = 0;
    std::vector<std::shared_ptr<utils::VProperties>> zoneViews_;
};

} // namespace match3
