// The score progress: a bar that fills with the level's score up to the third threshold, with a
// star standing at each threshold that grows when the score reaches it. One fill tween is kept and
// re-aimed at every score, so the fill follows the score in short steps.
#pragma once

#include "match3/view/game/objectives/VObjective.h"

#include <memory>
#include <vector>

namespace orvane {
class Progress;
}
namespace rt {
class Tween;
}

namespace match3 {

class ObjectiveScore;
class VObjectiveScoreStar;

class VObjectiveScoreOptional : public VObjective {
public:
    explicit VObjectiveScoreOptional(CGameRun& crun);
    ~VObjectiveScoreOptional() override;

    ObjectiveScore* objectiveScore = nullptr;
    unsigned score = 0;
    unsigned stars = 0;
    std::vector<std::shared_ptr<VObjectiveScoreStar>> vstars;
    std::shared_ptr<orvane::Progress> progress;
    std::shared_ptr<rt::Tween> tween;

    using VObjective::setup;
    void setup(const VObjectiveData& data) override;
    void setW(double value) override;
    // Adds the gem's points: stars reached grow, the fill heads for the new total in 0.1 s.
    virtual std::shared_ptr<rt::Animatable> playScore(unsigned scoreDelta);

    // score / scoreMax, 0 for a third threshold of 0.
    double fraction(double value) const;

protected:
    void addDisplay() override;
    virtual void addProgress();
    virtual std::shared_ptr<VObjectiveScoreStar> createStar();
    void addStar(const std::shared_ptr<VObjectiveScoreStar>& star);
    virtual void positionStars();
    void updateLabel();
};

} // namespace match3
