/*
 * Replaces four entries in the theme's table of view makers: three banners and the booster prompt.
 * Each maker first checks that the theme is a PWKTheme and otherwise hands over to the engine's
 * maker. The banners share one template that adds background and label and sets the size; the
 * prompt is put together on its own. Missing textures give way to plain white quads.
 */
#include "pwk/view/game/games/VGameViewMakersPWK.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/view/game/boosters/VBoosterPrompt.h"
#include "match3/view/game/games/VGameViewMakers.h"
#include "match3/view/game/games/messages/VGameMessageContinue.h"
#include "match3/view/game/games/messages/VGameMessageObjectives.h"
#include "match3/view/game/games/messages/VGameMessageSuccess.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/display/Image.h"
#include "orvane/scene/text/Text.h"
#include "pwk/view/game/games/messages/VGameMessageBackground.h"
#include "pwk/view/theme/PWKTheme.h"
#include "runtime/display/Quad.h"

namespace pwk {

namespace {

std::shared_ptr<rt::Texture> bannerTexture(const match3::Match3Theme& theme) {
    // Null when the theme has no app, the app no assets, or the assets no such picture; the
    // callers then use a quad.
    return theme.cmain && theme.cmain->cassets ? theme.cmain->cassets->getMainTexture("banner_background") : nullptr;
}

std::shared_ptr<rt::DisplayObject> bannerBackground(const match3::Match3Theme& theme) {
    if (const auto texture = bannerTexture(theme))
        return std::make_shared<VGameMessageBackground>(texture);
    return std::make_shared<rt::Quad>(300, 100, 0xFFFFFF);
}

// M is the message class. The size is set last, when the background and the label are both in
// place.
template <class M> std::shared_ptr<M> banner(PWKTheme& theme, double height) {
    auto message = std::make_shared<M>(theme.cmain);
    message->addBackground(bannerBackground(theme));
    message->addLabel(theme.createText(theme.textSettingsObjectivesDark));
    message->resize(300, height);
    return message;
}

std::string tr(const match3::Match3Theme& theme, const std::string& key) {
    // Without an app there is no language table, so the key itself is shown.
    return theme.cmain ? theme.cmain->lang.t(key) : key;
}

} // namespace

void VGameViewMakersPWK::registerMakers() {
    // The engine's makers go in first; called afterwards, this could put them back over the ones
    // set below.
    match3::VGameViewMakers::registerMakers();
    match3::Match3ViewMakers& makers = match3::Match3Theme::viewMakers();
    makers.gameMessageObjectives = [](match3::Match3Theme& theme) -> std::shared_ptr<match3::VGameMessageObjectives> {
        auto* edition = dynamic_cast<PWKTheme*>(&theme);
        // The fallback calls the engine's function directly. Going through the makers table would
        // reach this same lambda again without end.
        if (!edition)
            return match3::VGameViewMakers::gameMessageObjectives(theme);
        return banner<match3::VGameMessageObjectives>(*edition, 400);
    };
    makers.gameMessageSuccess = [](match3::Match3Theme& theme) -> std::shared_ptr<match3::VGameMessageSuccess> {
        auto* edition = dynamic_cast<PWKTheme*>(&theme);
        if (!edition)
            return match3::VGameViewMakers::gameMessageSuccess(theme);
        return banner<match3::VGameMessageSuccess>(*edition, 300);
    };
    makers.gameMessageContinue = [](match3::Match3Theme& theme) -> std::shared_ptr<match3::VGameMessageContinue> {
        auto* edition = dynamic_cast<PWKTheme*>(&theme);
        if (!edition)
            return match3::VGameViewMakers::gameMessageContinue(theme);
        auto message = banner<match3::VGameMessageContinue>(*edition, 500);
        auto close = theme.createButtonCancel(tr(theme, "lib.general.quit"));
        // Laid out 400 wide and then scaled by 0.6, so the quit button takes up 240, under half
        // the width of the 500 wide play button.
        close->setW(400);
        close->setScaleX(0.6);
        close->setScaleY(0.6);
        message->addClose(close);
        auto play = theme.createButtonMain(tr(theme, "lib.general.continue"));
        play->setW(500);
        message->addPlay(play);
        // The height is set again now that the buttons have been added, because banner set it when
        // only background and label were there.
        message->setH(500);
        return message;
    };
    makers.boosterPrompt = [](match3::Match3Theme& theme) -> std::shared_ptr<match3::VBoosterPrompt> {
        auto* edition = dynamic_cast<PWKTheme*>(&theme);
        if (!edition)
            return match3::VGameViewMakers::boosterPrompt(theme);
        auto prompt = std::make_shared<match3::VBoosterPrompt>(theme.cmain);
        if (const auto texture = bannerTexture(theme)) {
            auto background = std::make_shared<orvane::Image>(texture);
            // Rows 135 to 206 are the part that stretches in height, so the art above and below
            // them keeps its shape. VGameMessageBackground cuts the same texture in the same way.
            background->setGridTexture(
                std::make_shared<orvane::ScaleGridTexture>(texture, rt::Rectangle{0, 135, 540, 71}));
            prompt->addBackground(background);
        } else {
            prompt->addBackground(std::make_shared<rt::Quad>(300, 300, 0xFFFFFF));
        }
        auto label = theme.createText(edition->textSettingsObjectivesDark);
        // format is a copy, so the change of alignment reaches the label only through setFormat.
        rt::TextFormat format = label->format();
        format.setHorizontalAlign("left");
        label->setFormat(format);
        prompt->addLabel(label);
        prompt->addAccept(edition->createCheckButton());
        prompt->addReject(edition->createCrossButton());
        // Set after the last part has been added, as in the banners.
        prompt->setH(300);
        return prompt;
    };
}

} // namespace pwk
