// How the match-3 theme makes the views that belong to the libraries above the app: the board's
// objectives, messages, score, combo and booster prompt, the story's dialogue bubble and the shop's
// price point. Each maker builds the whole view with the theme it is given, so an edition theme gets
// its own skin from the same maker; the objectives' backdrop and the bubble take the parts the
// theme draws. The board and story libraries fill the table once, at start-up; a factory whose
// maker is missing throws.
#pragma once

#include "orvane/utils/Value.h"

#include <functional>
#include <memory>
#include <string>

namespace orvane {
class Container;
class Text;
class VMiniGameDialog;
class VMiniGamePaymentItem;
} // namespace orvane
namespace rt {
class DisplayObject;
}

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

// An objectives panel drawn over a picture: the picture, the fields of the panel's spacing that
// change (Spacing::setup), and its height.
struct ObjectivesBackdrop {
    std::shared_ptr<rt::DisplayObject> background;
    orvane::Value spacing = orvane::Value::object();
    double height = 0;
};

// The four parts of a speech bubble the theme draws, and how far the name sits below the plate's
// middle.
struct DialogueBubbleParts {
    std::shared_ptr<rt::DisplayObject> background;
    std::shared_ptr<orvane::Text> text;
    std::shared_ptr<rt::DisplayObject> titleBackground;
    std::shared_ptr<orvane::Text> title;
    double titleOffsetY = 0;
};

struct Match3ViewMakers {
    template <class T> using Made = std::function<std::shared_ptr<T>(Match3Theme& theme)>;
    // mode: "dialog", "game", "message" or "editor".
    using Objectives = std::function<std::shared_ptr<VObjectives>(
        Match3Theme& theme, CGameRun& crun, const std::string& mode, bool onlyUnCompleteObjectives)>;
    // A panel with no mode over the backdrop (the board library's VObjectivesBackground).
    using ObjectivesBackground = std::function<std::shared_ptr<VObjectives>(
        Match3Theme& theme, CGameRun& crun, bool onlyUnCompleteObjectives, const ObjectivesBackdrop& backdrop)>;
    // The story library's bubble of that side holding the theme's parts.
    using DialogueBubble =
        std::function<std::shared_ptr<VDialogueBubble>(Match3Theme& theme, bool left, DialogueBubbleParts parts)>;
    // The objectives of a run as the app's own views hold them (the level preview): the board
    // library's objectives view in that mode, as a toolkit container.
    using ObjectivesView = std::function<std::shared_ptr<orvane::Container>(
        Match3Theme& theme, CGameRun& crun, const std::string& mode, bool onlyUnCompleteObjectives)>;

    Objectives objectives;
    ObjectivesBackground objectivesBackground;
    Made<VGameMessageObjectives> gameMessageObjectives;
    Made<VGameMessageSuccess> gameMessageSuccess;
    Made<VGameMessageContinue> gameMessageContinue;
    Made<VScore> score;
    Made<VCombo> combo;
    Made<VBoosterPrompt> boosterPrompt;
    DialogueBubble dialogueBubble;
    ObjectivesView objectivesView;
    // One tile of the coin shop, over the community library's price point.
    Made<orvane::VMiniGamePaymentItem> pricePoint;
};

} // namespace match3
