/*
 * Builds the controls, badges, dialogs and texts of the match-3 app from plain quads, atlas
 * pictures and the base theme's parts, and sends coin pictures flying to the HUD. Several views
 * come from maker functions in a shared table, which must be filled before their factories are
 * called. The build step prepares settings that later factories pass on or clone, so it has to run
 * before them. A coin flight resolves its target, creates the particles and starts the animation;
 * at its end the particles are removed first and then the member's change is signalled.
 */
#include "match3/view/theme/Match3Theme.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/app/seams/IVCMainScreen.h"
#include "match3/controller/app/seams/IVUI.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/view/levels/VLevelPreviewBoosters.h"
#include "match3/view/player/VBooster.h"
#include "match3/view/player/VLivesDialog.h"
#include "match3/view/tutorial/VTutorial.h"
#include "match3/view/ui/VLives.h"
#include "match3/view/ui/VPremium.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/view/MiniGameDialogSettings.h"
#include "orvane/scene/animations/OnceAnimationFlyToCloud.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/controls/ButtonBackgroundQuad.h"
#include "orvane/scene/controls/ButtonSettings.h"
#include "orvane/scene/controls/Callout.h"
#include "orvane/scene/controls/CalloutSettings.h"
#include "orvane/scene/controls/ProgressBar.h"
#include "orvane/scene/display/Image.h"
#include "orvane/scene/text/IconLabel.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/TextSettings.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Quad.h"
#include "runtime/tween/Animatable.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace match3 {

namespace {

orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.view.theme.Match3Theme"));
    return log;
}

// Refuses both an unset maker and a null result, so a factory that goes through here returns a
// view or throws. The factory's name goes into the message to tell which call failed.
template <class T, class M, class... A> std::shared_ptr<T> fromMaker(const M& maker, const char* factory, A&&... args) {
    if (!maker)
        throw std::logic_error(std::string(factory) + ": no maker for this view; the library that draws it sets one");
    auto made = maker(std::forward<A>(args)...);
    if (!made)
        throw std::logic_error(std::string(factory) + ": the maker made nothing");
    return made;
}

} // namespace

// One table for the whole process, made on first use and shared by all themes. The reference is
// mutable so that a library can put its makers in.
Match3ViewMakers& Match3Theme::viewMakers() {
    static Match3ViewMakers makers;
    return makers;
}

std::shared_ptr<Match3Theme> Match3Theme::of(const CMain& cmain) {
    // The cast also gives null for a missing theme, so that case throws in the same way as a theme
    // of another type.
    auto theme = std::dynamic_pointer_cast<Match3Theme>(cmain.themeM3);
    if (!theme)
        throw std::logic_error("Match3Theme: the app's theme is not a match-3 theme");
    return theme;
}

// The cast leaves cmain null when the game is null or is no match-3 app. Methods that need the app
// therefore test it, and either throw or do without.
Match3Theme::Match3Theme(orvane::MiniGame* game, std::string lang)
    : MiniGameTheme(game, std::move(lang)), cmain(dynamic_cast<CMain*>(game)) {}

void Match3Theme::build() {
    // The base has to run first, because the lines below change and clone settings that must
    // already exist.
    MiniGameTheme::build();
    buttonSettingsBase->w = 300;
    buttonSettingsBase->h = 80;
    dialogSettingsShop = dialogSettings->clone();
    // A clone, so the white set next does not reach texts made from the default settings.
    textSettingsTapToContinue = textSettingsDefault->cloneSettings();
    textSettingsTapToContinue->setColor(0xFFFFFF);
}

std::shared_ptr<orvane::TextSettings> Match3Theme::createTextDefaultSettings() {
    // Starts from the base theme's settings and replaces just the size and the box, so the rest of
    // the base look is kept.
    auto settings = MiniGameTheme::createTextDefaultSettings();
    settings->setSize(30);
    settings->width = 200;
    settings->height = 42;
    return settings;
}

void Match3Theme::initDialogSizes() {
    // The two sizes below are written through existing pointers, so the base must have set those
    // up, and its values are replaced in place.
    MiniGameTheme::initDialogSizes();
    *dialogSizeDefault = {960, 1200};
    *dialogSizeSmall = {960, 500};
    for (const char* key : {"boosters.purchase", "lives", "levels.level", "levels.result", "level.continue"})
        dialogSizes[key] = DialogSizeEntry::of(dialogSizeDefault);
    dialogSizes["tasks.list"] = DialogSizeEntry::of(std::make_shared<DialogSize>(DialogSize{1000, 1600}));
}

std::shared_ptr<rt::DisplayObject> Match3Theme::quad(double width, double height, std::uint32_t color, bool centred) {
    auto made = std::make_shared<rt::Quad>(width, height, color);
    // Moves the pivot to the middle, rounded down to a whole pixel: a width of 75 gives a pivot of
    // 37. Otherwise the pivot is not touched.
    if (centred) {
        made->setPivotX(std::floor(width / 2));
        made->setPivotY(std::floor(height / 2));
    }
    return made;
}

std::shared_ptr<orvane::Button> Match3Theme::square(std::shared_ptr<orvane::Button> button) {
    // The width follows the height the button has at this moment, so the height must be final
    // before the call.
    button->setW(button->h());
    return button;
}

std::string Match3Theme::getLivesTimeFormat() {
    // Only the minutes get a translated unit. The placeholders stay in the string for the code
    // that formats the time.
    return "{m}" + t("lib.time.m") + "{s}";
}

namespace {

// A template, so both badge types can share it: T needs just the four calls used here. The resize
// comes last, when background, icon and label are in place to take the size.
template <class T>
void dressBadge(T& badge, const std::shared_ptr<rt::DisplayObject>& icon, const std::shared_ptr<orvane::Text>& label) {
    auto background = std::make_shared<orvane::ButtonBackgroundQuad>();
    background->setUp(0xFFFFFF);
    badge.addBackground(background);
    badge.addIcon(icon);
    badge.addLabel(label);
    badge.resize(300, 80);
}

} // namespace

std::shared_ptr<orvane::VMiniGameTutorial> Match3Theme::createTutorial() {
    auto view = std::make_shared<VTutorial>();
    view->cmain = cmain;
    for (int i = 0; i < 4; ++i) {
        auto quad = std::make_shared<rt::Quad>(100, 100, tutorialOverlayColor);
        quad->setAlpha(tutorialOverlayAlpha);
        view->addOverlay(quad);
    }
    view->addCorners(createTutorialCorner(), createTutorialCorner(), createTutorialCorner(), createTutorialCorner());
    view->padding = 16;
    // Null without an app, without its assets or without that picture; all three cases lead to the
    // dark band below.
    const auto shade = cmain && cmain->cassets ? cmain->cassets->getMainTexture("gradient") : nullptr;
    if (shade) {
        view->addGradient(std::make_shared<orvane::Image>(shade));
    } else {
        // Without the atlas: a plain dark band in its place.
        auto band = std::make_shared<rt::Quad>(100, 100, 0x000000);
        band->setAlpha(0.3);
        view->addGradient(band);
    }
    view->addHero();
    auto callout = createCallout(std::string("?"));
    callout->settings->placement = "w";
    callout->settings->minWidth = 500;
    callout->settings->minHeight = 200;
    callout->settings->offsetX = VTutorial::CALLOUT_X;
    callout->settings->offsetY = VTutorial::CALLOUT_Y;
    // The callout may come without a label. The limit of 480 keeps the text 20 narrower than the
    // callout's least width of 500.
    if (callout->label())
        callout->label()->setMaxWidth(480);
    view->addCallout(callout);
    view->addLabel(createText());
    view->addArrow(createTutorialArrow());
    // Takes the white settings prepared in build, which must have run by now.
    auto tap = createText(textSettingsTapToContinue);
    tap->setText(t("lib.general.tapToContinue"));
    view->addTapToContinue(tap);
    view->addNext(createTutorialNextButton());
    return view;
}

std::shared_ptr<orvane::VMiniGameCurrency> Match3Theme::createCurrencyPremium() {
    // The theme must already be owned by a shared pointer here, otherwise shared_from_this throws.
    auto badge = std::make_shared<VPremium>(std::dynamic_pointer_cast<Match3Theme>(shared_from_this()));
    dressBadge(*badge, quad(120, 120, 0xFF00FF), createText());
    return badge;
}

std::shared_ptr<VLives> Match3Theme::createCurrencyLives() {
    auto badge = std::make_shared<VLives>(std::dynamic_pointer_cast<Match3Theme>(shared_from_this()));
    dressBadge(*badge, quad(120, 120, 0xFF00FF), createText());
    // The number of lives gets a text of its own, apart from the label that the shared dressing
    // has added.
    badge->addLives(createText());
    return badge;
}

std::shared_ptr<VLivesDialog> Match3Theme::createLivesDialog() {
    auto dialog = createDialog<VLivesDialog>();
    dialog->addDisplay(quad(512, 512, 0xFF0000, true));
    // Cloned so that the large bold count leaves the default settings unchanged for the other
    // texts of the dialog.
    auto count = textSettingsDefault->cloneSettings();
    count->setSize(40);
    count->setBold(true);
    count->width = 60;
    count->height = 60;
    dialog->addLives(createText(count));
    dialog->addLifeNext(createText());
    dialog->addCountDown(createText());
    dialog->addBuy(createButtonPurchase(t("lives.dialog.refill")));
    dialog->addAsk(createButton(t("lives.dialog.friends")));
    // Called once all parts are in, so that none is left out of the sizing.
    dialogAutoSize(*dialog);
    return dialog;
}

std::shared_ptr<VLevelPreviewBoosters> Match3Theme::createLevelPreviewBoosters() {
    // The row is constructed with the app, so a theme without one fails here with a clear message
    // instead of passing null on.
    if (!cmain)
        throw std::logic_error("createLevelPreviewBoosters: the theme belongs to no match-3 app");
    auto row = std::make_shared<VLevelPreviewBoosters>(cmain);
    row->addLabel(createText());
    return row;
}

std::shared_ptr<orvane::IconLabel> Match3Theme::createIconLabelButtonPrice() {
    return createIconLabel();
}

std::shared_ptr<orvane::Button> Match3Theme::createButtonPurchase(const OptionalText& text) {
    // Only a text that was not given falls back to the translated "buy"; an empty one that was
    // given is used as it is.
    auto button = createButtonMain(text ? *text : t("lib.general.buy"));
    button->addTag(createIconLabelButtonPrice());
    button->setW(700);
    if (const auto& label = button->label()) {
        // This is a copy, so the changed format has to be set on the label again to take effect.
        rt::TextFormat format = label->format();
        format.setHorizontalAlign("left");
        label->setFormat(format);
    }
    return button;
}

std::shared_ptr<VBooster> Match3Theme::createBoosterInstance(bool ingame) {
    // The booster view receives the app as well, hence the same refusal as for the preview row.
    if (!cmain)
        throw std::logic_error("createBoosterInstance: the theme belongs to no match-3 app");
    return std::make_shared<VBooster>(cmain, ingame);
}

std::shared_ptr<orvane::Text> Match3Theme::createBoosterQuantityText() {
    return createText();
}

// The booster is not looked at: all of them get the same quad here.
std::shared_ptr<rt::DisplayObject> Match3Theme::createBoosterIcon(const Booster&) {
    return quad(100, 100, 0xFF00FF);
}

std::shared_ptr<orvane::VMiniGamePaymentItem> Match3Theme::createPricePoint() {
    // Throws a logic error when no maker is registered, like the other factories built on
    // fromMaker.
    return fromMaker<orvane::VMiniGamePaymentItem>(viewMakers().pricePoint, "createPricePoint", *this);
}

std::shared_ptr<VBoosterPrompt> Match3Theme::createBoosterPrompt() {
    return fromMaker<VBoosterPrompt>(viewMakers().boosterPrompt, "createBoosterPrompt", *this);
}

std::shared_ptr<orvane::Text> Match3Theme::createBoosterPurchaseAmountText() {
    return createText();
}

std::shared_ptr<VObjectives> Match3Theme::createVObjectivesDialog(CGameRun& crun, bool onlyUnCompleteObjectives) {
    // The objectives factories for dialog, game, message and editor share one maker and tell it
    // the place by this string. Only the dialog passes on the caller's wish to see uncompleted
    // objectives alone.
    return fromMaker<VObjectives>(viewMakers().objectives, "createVObjectivesDialog", *this, crun, "dialog",
                                  onlyUnCompleteObjectives);
}

std::shared_ptr<orvane::Container> Match3Theme::createVObjectivesDialogView(CGameRun& crun,
                                                                            bool onlyUnCompleteObjectives) {
    // Takes the same arguments as the dialog version but uses another maker, whose result is a
    // plain container.
    return fromMaker<orvane::Container>(viewMakers().objectivesView, "createVObjectivesDialogView", *this, crun,
                                        "dialog", onlyUnCompleteObjectives);
}

std::shared_ptr<VObjectives> Match3Theme::createVObjectivesGame(CGameRun& crun) {
    // The last argument is fixed to false, as for the message and the editor, so the maker is not
    // asked to leave out completed objectives.
    return fromMaker<VObjectives>(viewMakers().objectives, "createVObjectivesGame", *this, crun, "game", false);
}

std::shared_ptr<VObjectives> Match3Theme::createVObjectivesMessage(CGameRun& crun) {
    return fromMaker<VObjectives>(viewMakers().objectives, "createVObjectivesMessage", *this, crun, "message", false);
}

std::shared_ptr<VObjectives> Match3Theme::createVObjectivesEditor(CGameRun& crun) {
    return fromMaker<VObjectives>(viewMakers().objectives, "createVObjectivesEditor", *this, crun, "editor", false);
}

std::shared_ptr<rt::DisplayObject> Match3Theme::createObjectiveComplete(const Objective&) {
    return quad(30, 30, 0x00FF00);
}

std::shared_ptr<orvane::Text> Match3Theme::createObjectiveText(const Objective&, const std::string&) {
    return createText();
}

// Centred, so it is placed by its middle, unlike the mark for a completed objective above.
std::shared_ptr<rt::DisplayObject> Match3Theme::createObjectiveHiddenDisplay(const std::string&) {
    return quad(60, 60, 0x000000, true);
}

std::shared_ptr<VGameMessageObjectives> Match3Theme::createGameMessageObjectives() {
    return fromMaker<VGameMessageObjectives>(viewMakers().gameMessageObjectives, "createGameMessageObjectives", *this);
}

std::shared_ptr<VGameMessageSuccess> Match3Theme::createGameMessageSuccess() {
    return fromMaker<VGameMessageSuccess>(viewMakers().gameMessageSuccess, "createGameMessageSuccess", *this);
}

std::shared_ptr<VGameMessageContinue> Match3Theme::createGameMessageContinue() {
    return fromMaker<VGameMessageContinue>(viewMakers().gameMessageContinue, "createGameMessageContinue", *this);
}

std::shared_ptr<VScore> Match3Theme::createScore() {
    return fromMaker<VScore>(viewMakers().score, "createScore", *this);
}

std::shared_ptr<VCombo> Match3Theme::createCombo() {
    return fromMaker<VCombo>(viewMakers().combo, "createCombo", *this);
}

std::shared_ptr<orvane::IconLabel> Match3Theme::createObjectiveCoinsIconLabel() {
    // The icon comes from the same factory as the flying coin, so changing that one changes both.
    // The count starts at "0".
    return createIconLabel(createObjectiveCoinsFly(), "0");
}

std::shared_ptr<rt::DisplayObject> Match3Theme::createObjectiveCoinsFly() {
    return quad(30, 30, 0x00FFFF);
}

std::shared_ptr<orvane::Text> Match3Theme::createObjectivesCompleteContinueText() {
    return createText();
}

std::shared_ptr<orvane::Button> Match3Theme::createGameOptionsButton() {
    // Squared after creation, because the width is taken from the finished button's height.
    return square(createButton("?"));
}

std::shared_ptr<rt::DisplayObject> Match3Theme::createTaskBackground() {
    return quad(100, 100, 0xCCCCCC);
}

std::shared_ptr<orvane::Text> Match3Theme::createTaskText() {
    return createText();
}

std::shared_ptr<orvane::Button> Match3Theme::createTaskButton() {
    return createButton("?");
}

std::shared_ptr<orvane::Button> Match3Theme::createTaskButtonPlay() {
    return createButtonMain(t("lib.general.play"));
}

std::shared_ptr<orvane::Progress> Match3Theme::createTaskProgress() {
    return createProgressBar();
}

std::shared_ptr<rt::DisplayObject> Match3Theme::createTaskRewardIcon() {
    // Centred, while the task background keeps its pivot unset, so the two are positioned
    // differently.
    return quad(100, 100, 0xFF00FF, true);
}

std::shared_ptr<orvane::Text> Match3Theme::createTaskRewardText() {
    return createText();
}

std::shared_ptr<orvane::Progress> Match3Theme::createTaskRewardProgress() {
    return createProgressBar();
}

std::shared_ptr<orvane::Button> Match3Theme::createTrackButtonPlay() {
    return createButtonMain(t("lib.general.play"));
}

std::shared_ptr<orvane::Button> Match3Theme::createTrackButtonOptions() {
    return square(createButton("?"));
}

// Assembles the default look and hands it to the overload below, which is where the maker is
// called.
std::shared_ptr<VDialogueBubble> Match3Theme::createDialogueBubble(bool left) {
    // A white body with a dark line, and a green name plate with a white name.
    constexpr double plateW = 200, plateH = 30;
    DialogueBubbleParts parts;
    parts.background = quad(100, 100, 0xFFFFFF);
    // Body and title each get their own clone, so the dark left-aligned body and the bold white
    // title do not affect each other or the default.
    auto lineSettings = textSettingsDefault->cloneSettings();
    lineSettings->setColor(0x333333);
    lineSettings->setHorizontalAlign("left");
    lineSettings->setVerticalAlign("top");
    parts.text = createText(lineSettings);
    parts.titleBackground = quad(plateW, plateH, 0x2E9A3A);
    auto titleSettings = textSettingsDefault->cloneSettings();
    titleSettings->setColor(0xFFFFFF);
    titleSettings->setBold(true);
    // The title's box is as large as its plate, 200 by 30, so changing the plate's constants moves
    // both together.
    titleSettings->width = static_cast<std::int32_t>(plateW);
    titleSettings->height = static_cast<std::int32_t>(plateH);
    parts.title = createText(titleSettings);
    return createDialogueBubble(left, std::move(parts));
}

// Takes finished parts, so a caller can supply another look and still reach the same maker. The
// parts are moved along and are not to be used by the caller afterwards.
std::shared_ptr<VDialogueBubble> Match3Theme::createDialogueBubble(bool left, DialogueBubbleParts parts) {
    return fromMaker<VDialogueBubble>(viewMakers().dialogueBubble, "createDialogueBubble", *this, left,
                                      std::move(parts));
}

// The number grows with the logarithm, so large sums do not flood the screen: 10 coins give 6.9,
// cut to 6, and 1000 give 20.7, cut to 20, as far as the limits allow. One coin gives 0, which is
// raised to at least the minimum.
unsigned Match3Theme::getCoinsToParticlesNumber(std::uint32_t coins) {
    // The logarithm of 0 is minus infinity, which the clamp turns into the least.
    const double n = coins == 0 ? -INFINITY : 3 * std::log(static_cast<double>(coins));
    // The clamp has to come before the cast, since converting minus infinity to an unsigned number
    // is undefined.
    return static_cast<unsigned>(std::clamp(n, double(PARTICLES_MIN), double(PARTICLES_MAX)));
}

// Null without a game or a scene. The centre then stays unconverted, while creating particles
// throws unless a parent is given.
std::shared_ptr<rt::DisplayObjectContainer> Match3Theme::displayRoot() const {
    return game && game->scene ? game->scene->root() : nullptr;
}

// Tries the HUD's view first, then the middle of the theme's own size converted by the root, and
// at last that middle as it is.
rt::Point Match3Theme::hudCentre() const {
    IVUI* hud = cmain ? cmain->vcmain().vui() : nullptr;
    // The size is cut to a whole number and halved by a shift, so a view 1081 wide gives 540.
    if (const auto view = hud ? hud->view() : nullptr)
        return view->localToGlobal({static_cast<double>(static_cast<int>(view->w()) >> 1),
                                    static_cast<double>(static_cast<int>(view->h()) >> 1)});
    const rt::Point middle{static_cast<double>(width() >> 1), static_cast<double>(height() >> 1)};
    const auto root = displayRoot();
    return root ? root->localToGlobal(middle) : middle;
}

Match3Theme::Animation Match3Theme::flyCoinsTo(std::uint32_t coins, Place from, Place to) {
    // No target was given: the coins go to the HUD's premium icon, or to the centre when the HUD
    // or its icon is missing.
    if (std::holds_alternative<std::monostate>(to)) {
        IVUI* hud = cmain ? cmain->vcmain().vui() : nullptr;
        if (const auto icon = hud ? hud->premiumIcon() : nullptr)
            to = icon;
        else
            to = hudCentre();
    }
    // May be null; flyTo then logs it and returns no flight, which the check below passes on to
    // the caller.
    const auto texture = cmain && cmain->cassets ? cmain->cassets->getMainTexture("icon_coin") : nullptr;
    Animation flight = flyTo(std::move(from), std::move(to), texture, getCoinsToParticlesNumber(coins));
    if (!flight)
        return nullptr;
    // The callback captures the game as a raw pointer and uses it only while the theme still
    // exists, which the weak pointer tells.
    orvane::MiniGame* owner = game;
    std::weak_ptr<void> alive = weak_from_this();
    // The HUD reads the balance again once the coins are in.
    flight->onComplete = [landed = std::move(flight->onComplete), owner, alive] {
        const auto before = landed;
        // The callback set by flyTo comes first, so the particles are gone before the change is
        // signalled.
        if (before)
            before();
        // The member is asked for only after hasMe has confirmed that there is one.
        if (!alive.expired() && owner && owner->member && owner->member->hasMe())
            owner->member->me()->signalChanged.dispatch();
    };
    return flight;
}

Match3Theme::Animation Match3Theme::flyTo(Place from, Place to, const std::shared_ptr<rt::Texture>& texture,
                                          unsigned amount, double time,
                                          const std::shared_ptr<rt::DisplayObjectContainer>& parent) {
    // A missing picture or nothing to fly is no reason to stop what called: nothing flies.
    if (!texture) {
        // Tested before the amount, so a missing picture is logged even when there would be
        // nothing to fly.
        log().error("flyTo: no texture to fly; nothing flies");
        return nullptr;
    }
    if (amount == 0)
        return nullptr;
    // Only the start has a default here. An unset target is passed on as it is, so the caller has
    // to choose one, as flyCoinsTo does.
    if (std::holds_alternative<std::monostate>(from))
        from = hudCentre();
    // Made only after the early returns, so a call that flies nothing puts nothing on the display.
    Particles particles = createFlyParticles(texture, amount, parent);
    orvane::OnceAnimationFlyToCloud animation(particles, std::move(from), std::move(to), time);
    Animation flight = animation.play();
    if (!flight)
        throw std::logic_error("flyTo: the flight did not start");
    // Held weakly, so a running flight does not keep the theme alive.
    std::weak_ptr<orvane::MiniGameTheme> self = weak_from_this();
    // The particles are captured by value, so they are taken off the display even when the theme
    // has gone. Code that wants to act at the end must wrap this callback, as flyCoinsTo does;
    // replacing it would leave the particles on the display.
    flight->onComplete = [self, particles] {
        if (const auto theme = std::dynamic_pointer_cast<Match3Theme>(self.lock()))
            theme->disposeFlyParticles(particles);
        else
            for (const auto& particle : particles)
                particle->removeFromParent(true);
    };
    log().debug("flyTo:", amount, "particles in", time, "s");
    return flight;
}

Match3Theme::Particles Match3Theme::createFlyParticles(const std::shared_ptr<rt::Texture>& texture, unsigned amount,
                                                       const std::shared_ptr<rt::DisplayObjectContainer>& parent) {
    // A parent that was given wins over the scene's root. With neither there is nowhere to put the
    // particles, and the call throws before any is made.
    const auto holder = parent ? parent : displayRoot();
    if (!holder)
        throw std::logic_error("createFlyParticles: no display to fly on");
    Particles particles;
    particles.reserve(amount);
    // Every particle is an image of its own over the shared texture. No position is set here; that
    // is left to the animation that receives the list.
    for (unsigned i = 0; i < amount; ++i)
        particles.push_back(holder->addChild(std::make_shared<orvane::Image>(texture)));
    return particles;
}

// The counterpart of createFlyParticles, reached from the end of a flight while the theme lives.
// An empty list does nothing.
void Match3Theme::disposeFlyParticles(const Particles& particles) {
    for (const auto& particle : particles)
        particle->removeFromParent(true);
}

} // namespace match3
