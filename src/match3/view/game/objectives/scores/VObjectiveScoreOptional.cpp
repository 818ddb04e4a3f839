/*
 * Turns a running score into a bar fill and a count of reached stars. Setup takes the game's
 * current score and builds the bar and its stars; after that playScore adds each delta to the
 * view's own total, unlocks newly reached stars and re-aims the fill. The total is ahead of the
 * bar while a fill runs, and the text catches up when the fill completes. Fill and star positions
 * use the same fraction, so the fill meets a star just as its threshold is shown.
 */
#include "match3/view/game/objectives/scores/VObjectiveScoreOptional.h"

#include "match3/model/game/games/Game.h"
#include "match3/model/game/objectives/ObjectiveScore.h"
#include "match3/view/game/objectives/scores/VObjectiveScoreStar.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/scene/controls/ProgressBar.h"
#include "orvane/scene/text/Text.h"
#include "runtime/display/Quad.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Tween.h"

#include <algorithm>
#include <string>

namespace match3 {

VObjectiveScoreOptional::VObjectiveScoreOptional(CGameRun& crun) : VObjective(crun) {}

VObjectiveScoreOptional::~VObjectiveScoreOptional() {
    // The tween's callbacks hold plain pointers to this view and its progress, so it must not run
    // on in the juggler after they are gone.
    if (tween)
        tween->kill();
}

void VObjectiveScoreOptional::setup(const VObjectiveData& data) {
    VObjective::setup(data);
    objectiveScore = dynamic_cast<ObjectiveScore*>(data.objective);
    const double current = game ? game->score : 0;
    // A negative score counts as 0, because converting a negative double to unsigned is undefined.
    score = static_cast<unsigned>(std::max(0.0, current));
    stars = objectiveScore ? objectiveScore->getStars(score) : 0;
    addDisplay();
    for (unsigned i = 0; i < vstars.size(); ++i)
        vstars[i]->setup(i);
    // The setW call inside addProgress came before there were stars to place, so they get their
    // positions here.
    positionStars();
    // The fill is at rest from the start: the bar's text shows the score it starts at.
    updateLabel();
}

void VObjectiveScoreOptional::addDisplay() {
    addProgress();
    for (int i = 0; i < 3; ++i)
        addStar(createStar());
}

void VObjectiveScoreOptional::addProgress() {
    if (theme) {
        progress = theme->createProgressBar();
    } else {
        auto bar = std::make_shared<orvane::ProgressBar>();
        bar->addBackground(std::make_shared<rt::Quad>(100, 40, 0xFFFFFF));
        bar->addBar(std::make_shared<rt::Quad>(100, 40, 0x00FF00));
        bar->addLabel(std::make_shared<orvane::Text>(100, 40));
        bar->resize(100, 40);
        bar->setProgress(0);
        progress = bar;
    }
    progress->setProgress(fraction(score));
    addChild(progress);
    setW(100);
}

std::shared_ptr<VObjectiveScoreStar> VObjectiveScoreOptional::createStar() {
    auto star = std::make_shared<VObjectiveScoreStar>(*crun);
    star->createDisplay();
    return star;
}

void VObjectiveScoreOptional::addStar(const std::shared_ptr<VObjectiveScoreStar>& star) {
    addChild(star->display);
    vstars.push_back(star);
}

// The value is a double, so nothing is truncated: 1500 of 3000 gives 0.5. The result is not
// capped, and 4500 of 3000 gives 1.5.
double VObjectiveScoreOptional::fraction(double value) const {
    // A third threshold of 0 grades nothing: the bar stays empty.
    if (!objectiveScore || objectiveScore->scoreMax() == 0)
        return 0;
    return value / objectiveScore->scoreMax();
}

void VObjectiveScoreOptional::positionStars() {
    if (!game || vstars.size() < 3 || !objectiveScore)
        return;
    // At a width of 100, thresholds of 1000, 2000 and 4000 put the stars at x 25, 50 and 100.
    for (std::size_t i = 0; i < vstars.size(); ++i)
        vstars[i]->display->setX(w() * fraction(objectiveScore->scores[i]));
}

void VObjectiveScoreOptional::setW(double value) {
    VObjective::setW(value);
    if (progress)
        progress->setW(w());
    positionStars();
}

std::shared_ptr<rt::Animatable> VObjectiveScoreOptional::playScore(unsigned scoreDelta) {
    score += scoreDelta;
    const unsigned reached = objectiveScore ? objectiveScore->getStars(score) : 0;
    // Starting from the old count plays each star once, and one large delta can unlock several:
    // going from 0 to 2 stars plays indexes 0 and 1.
    for (unsigned i = stars; i < reached && i < vstars.size(); ++i)
        vstars[i]->playUnlocked();
    stars = std::max(stars, reached);
    if (!progress)
        return nullptr;
    rt::Juggler& juggler = rt::Loop::current().juggler();
    if (!tween)
        tween = std::make_shared<rt::Tween>(progress.get(), 0.1, rt::ease::easeOutCubic);
    else
        tween->reset(progress.get(), 0.1, rt::ease::easeOutCubic);
    // The getter below reads the fill as it stands, so a score that arrives during a fill
    // continues from the bar's present position without a jump.
    orvane::Progress* fill = progress.get();
    // The progress clamps, so a total past the top keeps the bar full.
    tween->animate([fill] { return std::max(0.0, fill->progress()); }, [fill](double v) { fill->setProgress(v); },
                   fraction(score));
    tween->onComplete = [this] { updateLabel(); };
    // A tween still running is already in the juggler and is only re-aimed; one that has left it
    // is added again.
    if (!juggler.contains(tween.get()))
        juggler.add(tween);
    return tween;
}

void VObjectiveScoreOptional::updateLabel() {
    if (progress && progress->label())
        progress->label()->setText(std::to_string(score));
}

} // namespace match3
