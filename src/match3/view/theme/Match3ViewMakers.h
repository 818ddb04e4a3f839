// How the match-3 theme makes the views that belong to the libraries above the app: the board's
// objectives, messages, score, combo and booster prompt, and the story's dialogue bubble. Each maker
// builds the whole view with the theme it is given, so an edition theme gets its own skin from the
// same maker. The board and story libraries fill the table once, at start-up; a factory whose maker
// is missing throws.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace match3 {

class CGameRun;
class Match3Theme;
class VBoosterPrompt;
class VCombo;
class VDialogueBubble;
class VGameMessageContinue;
class VGameMessageObjectives;
class VGameMessageSuccess;
class VObjectives;
class VScore;

struct Match3ViewMakers {
    template <class T> using Made = std::function<std::shared_ptr<T>(Match3Theme& theme)>;
    // mode: "dialog", "game", "message" or "editor".
    using Objectives = std::function<std::shared_ptr<VObjectives>(
        Match3Theme& theme, CGameRun& crun, const std::string& mode, bool onlyUnCompleteObjectives)>;
    using DialogueBubble = std::function<std::shared_ptr<VDialogueBubble>(Match3Theme& theme, bool left)>;

    Objectives objectives;
    Made<VGameMessageObjectives> gameMessageObjectives;
    Made<VGameMessageSuccess> gameMessageSuccess;
    Made<VGameMessageContinue> gameMessageContinue;
    Made<VScore> score;
    Made<VCombo> combo;
    Made<VBoosterPrompt> boosterPrompt;
    DialogueBubble dialogueBubble;
};

} // namespace match3
