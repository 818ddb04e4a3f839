// The engine's looks of the board's theme-made views: the banners, the booster prompt and the
// score and combo pop-ups, put into the match-3 theme's view makers.
#pragma once

#include <memory>

namespace orvane {
class Text;
}

namespace match3 {

class Match3Theme;
class VBoosterPrompt;
class VCombo;
class VGameMessageContinue;
class VGameMessageObjectives;
class VGameMessageSuccess;
class VScore;

class VGameViewMakers {
public:
    VGameViewMakers() = delete;

    // Fills the makers that are still empty.
    static void registerMakers();

    static std::shared_ptr<VGameMessageObjectives> gameMessageObjectives(Match3Theme& theme);
    static std::shared_ptr<VGameMessageSuccess> gameMessageSuccess(Match3Theme& theme);
    static std::shared_ptr<VGameMessageContinue> gameMessageContinue(Match3Theme& theme);
    static std::shared_ptr<VBoosterPrompt> boosterPrompt(Match3Theme& theme);
    static std::shared_ptr<VScore> score(Match3Theme& theme);
    static std::shared_ptr<VCombo> combo(Match3Theme& theme);

    // The theme's text at the size, bold, black and centred, its pivot at its centre.
    static std::shared_ptr<orvane::Text> popupText(Match3Theme& theme, double size);
};

} // namespace match3
