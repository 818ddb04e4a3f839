/*
 * Builds default views from plain quads and the theme's own text and buttons, and offers them to
 * the theme through its table of makers. registerMakers stores the functions; whoever calls one
 * passes the theme, which supplies the app, texts and buttons. The three banners share one
 * template and the two pop-ups share popupText, so a change there reaches all of them.
 */
#include "match3/view/game/games/VGameViewMakers.h"

#include "match3/controller/app/CMain.h"
#include "match3/view/game/boosters/VBoosterPrompt.h"
#include "match3/view/game/games/messages/VGameMessageContinue.h"
#include "match3/view/game/games/messages/VGameMessageObjectives.h"
#include "match3/view/game/games/messages/VGameMessageSuccess.h"
#include "match3/view/game/objectives/scores/combos/VComboText.h"
#include "match3/view/game/objectives/scores/grid/VScoreText.h"
#include "match3/view/theme/Match3Theme.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/TextSettings.h"
#include "runtime/display/Quad.h"

#include <cmath>

namespace match3 {

namespace {

// A theme without an app yields the key itself as the text.
std::string tr(const Match3Theme& theme, const std::string& key) {
    return theme.cmain ? theme.cmain->lang.t(key) : key;
}

// The background goes in before the label so that the label is drawn over it. The size comes last,
// when both parts are there to be laid out. The width of 300 is a starting value that the banner's
// onResize replaces on showing, while the height of 100 is not touched there.
template <class M> std::shared_ptr<M> banner(Match3Theme& theme) {
    auto message = std::make_shared<M>(theme.cmain);
    message->addBackground(std::make_shared<rt::Quad>(300, 100, 0xFFFFFF));
    message->addLabel(theme.createText());
    message->resize(300, 100);
    return message;
}

} // namespace

// A maker that is already set is kept, so a game can put in its own before this call, and a second
// call changes nothing.
void VGameViewMakers::registerMakers() {
    Match3ViewMakers& makers = Match3Theme::viewMakers();
    if (!makers.gameMessageObjectives)
        makers.gameMessageObjectives = &gameMessageObjectives;
    if (!makers.gameMessageSuccess)
        makers.gameMessageSuccess = &gameMessageSuccess;
    if (!makers.gameMessageContinue)
        makers.gameMessageContinue = &gameMessageContinue;
    if (!makers.boosterPrompt)
        makers.boosterPrompt = &boosterPrompt;
    if (!makers.score)
        makers.score = &score;
    if (!makers.combo)
        makers.combo = &combo;
}

std::shared_ptr<VGameMessageObjectives> VGameViewMakers::gameMessageObjectives(Match3Theme& theme) {
    return banner<VGameMessageObjectives>(theme);
}

std::shared_ptr<VGameMessageSuccess> VGameViewMakers::gameMessageSuccess(Match3Theme& theme) {
    return banner<VGameMessageSuccess>(theme);
}

std::shared_ptr<VGameMessageContinue> VGameViewMakers::gameMessageContinue(Match3Theme& theme) {
    auto message = banner<VGameMessageContinue>(theme);
    message->addClose(theme.createButtonCancel(tr(theme, "lib.general.quit")));
    message->addPlay(theme.createButtonMain(tr(theme, "lib.general.continue")));
    return message;
}

std::shared_ptr<VBoosterPrompt> VGameViewMakers::boosterPrompt(Match3Theme& theme) {
    auto prompt = std::make_shared<VBoosterPrompt>(theme.cmain);
    prompt->addBackground(std::make_shared<rt::Quad>(300, 200, 0xFFFFFF));
    auto label = theme.createText();
    // The format is edited as a local copy, so it takes effect on the label only through
    // setFormat.
    rt::TextFormat format = label->format();
    format.setHorizontalAlign("left");
    label->setFormat(format);
    prompt->addLabel(label);
    auto yes = theme.createButtonMain(tr(theme, "lib.general.yes"));
    yes->setW(60);
    prompt->addAccept(yes);
    auto no = theme.createButtonCancel(tr(theme, "lib.general.no"));
    no->setW(60);
    prompt->addReject(no);
    // The height matches the quad's 200 and is set once the background, label and both buttons are
    // in.
    prompt->setH(200);
    return prompt;
}

// The default settings are cloned because the theme's other texts use them too; editing them in
// place would make those bold and black as well. The pivot is taken from the finished text and
// rounded down to a whole pixel, so a width of 75 gives 37.
std::shared_ptr<orvane::Text> VGameViewMakers::popupText(Match3Theme& theme, double size) {
    auto settings = theme.textSettingsDefault->cloneSettings();
    settings->setSize(size);
    settings->setBold(true);
    settings->setColor(0x000000);
    settings->setHorizontalAlign("center");
    auto text = theme.createText(settings);
    text->setPivotX(std::floor(orvane::Container::getWidth(*text) / 2));
    text->setPivotY(std::floor(orvane::Container::getHeight(*text) / 2));
    return text;
}

std::shared_ptr<VScore> VGameViewMakers::score(Match3Theme& theme) {
    auto pop = std::make_shared<VScoreText>();
    pop->addLabel(popupText(theme, 30));
    return pop;
}

// Built like the score pop-up, but at size 50 against its 30.
std::shared_ptr<VCombo> VGameViewMakers::combo(Match3Theme& theme) {
    auto pop = std::make_shared<VComboText>();
    pop->addLabel(popupText(theme, 50));
    return pop;
}

} // namespace match3
