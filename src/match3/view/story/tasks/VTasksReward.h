// The header of the task dialog: the task reward's gift, a text and the reward's progress. It
// animates each step of progress, swaps in another reward, and in the engine opens the gift by
// moving its picture to the list's centre at twice its size, then brings it back. Every animation
// it gives back has been started.
#pragma once

#include "match3/view/ui/VContainer.h"
#include "orvane/scene/containers/Spacing.h"
#include "runtime/display/Point.h"

#include <memory>
#include <vector>

namespace orvane {
class Progress;
class Text;
} // namespace orvane
namespace rt {
class Animatable;
}

namespace match3 {

class Match3Theme;
class PackOfBoosters;
class TasksReward;

class VTasksReward : public VContainer {
public:
    using Packs = std::vector<std::shared_ptr<PackOfBoosters>>;
    using Animation = std::shared_ptr<rt::Animatable>;

    static constexpr double HEIGHT = 160;
    static constexpr double BAND = 140;
    static constexpr double UPDATE_TIME = 1;
    static constexpr double REPLACE_FADE = 0.5;
    static constexpr double OPEN_TIME = 1;
    static constexpr double CREDIT_TIME = 0.5;

    explicit VTasksReward(CMain* cmain);

    std::shared_ptr<TasksReward> reward;
    orvane::Spacing spacing;
    unsigned giftSize = 140;
    std::shared_ptr<rt::DisplayObject> gift;
    std::shared_ptr<orvane::Text> label;
    std::shared_ptr<orvane::Progress> progress;

    // May be null.
    virtual void setup(std::shared_ptr<TasksReward> value);
    using VContainer::setup;
    void update();

    void setW(double value) override;
    void setH(double value) override;

    // The bar runs to the count over 1 s and its label takes it at the end; none without a reward.
    Animation playUpdate();
    // Fades out (0.5 s), takes the reward, fades in (0.5 s).
    Animation playReplace(std::shared_ptr<TasksReward> value);
    virtual Animation playOpen();
    virtual Animation playCredit(const Packs& boosters);

    // Whether the reward pays at least one pack.
    static bool paysPacks(const TasksReward& reward);

protected:
    // Builds the parts once, before the first set-up or sizing.
    void ensureDisplay();
    virtual void createDisplay();
    void reposition();
    // The centre of the gift's slot.
    const rt::Point& getGiftPosition();
    // The centre of the task list, the header's parent, in the header's coordinates.
    const rt::Point& getCentralPosition();
    Match3Theme& m3theme() const;

    rt::Point _point;
    double giftScale_ = 1;
};

} // namespace match3
