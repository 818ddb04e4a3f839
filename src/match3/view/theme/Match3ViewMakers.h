// How the match-3 theme makes the views that belong to the libraries above the app: the board's
// objectives, messages, score, combo and booster prompt, the story's dialogue bubble, and the
// level dialog that shares through the community's share dialog, and the shop's price point. Each maker
// builds the whole view with the theme it is given, so an edition theme gets its own skin from the
// same maker. The board and story libraries fill the table once, at start-up; a factory whose maker
// is missing throws.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace orvane {
class Container;
class VMiniGameDialog;
class VMiniGamePaymentItem;
} // namespace orvane

namespace match3 {

class CGameRun;
class VLevelBeatFriendDialog;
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
    // The objectives of a run as the app's own views hold them (the level preview): the board
    // library's objectives view in that mode, as a toolkit container.
    using ObjectivesView = std::function<std::shared_ptr<orvane::Container>(
        Match3Theme& theme, CGameRun& crun, const std::string& mode, bool onlyUnCompleteObjectives)>;

    Objectives objectives;
    Made<VGameMessageObjectives> gameMessageObjectives;
    Made<VGameMessageSuccess> gameMessageSuccess;
    Made<VGameMessageContinue> gameMessageContinue;
    Made<VScore> score;
    Made<VCombo> combo;
    Made<VBoosterPrompt> boosterPrompt;
    DialogueBubble dialogueBubble;
    ObjectivesView objectivesView;
    // The friend-beaten dialog, over the community library's share dialog.
    Made<VLevelBeatFriendDialog> levelBeatFriend;
    // One tile of the coin shop, over the community library's price point.
    Made<orvane::VMiniGamePaymentItem> pricePoint;
};

} // namespace match3
