// The level preview's row of before-game boosters: a label and the booster buttons below it,
// wrapped in lines 30 apart and centred.
#pragma once

#include "match3/view/ui/VContainer.h"

#include <memory>
#include <vector>

namespace orvane {
class Text;
}

namespace match3 {

class Booster;
class VBooster;

class VLevelPreviewBoosters : public VContainer {
public:
    static constexpr int GAP = 30;

    explicit VLevelPreviewBoosters(CMain* cmain);
    ~VLevelPreviewBoosters() override;

    std::shared_ptr<orvane::Text> label;
    std::shared_ptr<orvane::Container> wrapper;
    std::vector<std::shared_ptr<VBooster>> vboosters;

    // Reads "levels.preview.boosters".
    void addLabel(const std::shared_ptr<orvane::Text>& text);
    void addVBooster(const std::shared_ptr<VBooster>& button);
    // The first button of a booster of that type; none otherwise.
    std::shared_ptr<VBooster> getVBooster(const Booster& booster) const;
    // Every button removed and disposed.
    void cleanup() override;
    void setW(double value) override;

protected:
    virtual void reposition();
};

} // namespace match3
