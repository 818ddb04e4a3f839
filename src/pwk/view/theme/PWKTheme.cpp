/*
 * Dresses the match-3 theme in the edition's fonts, colours and atlas art. It works in two stages:
 * build prepares the text settings, and init copies them into button, dialog and callout settings
 * and adds the atlas skins, so build has to run before init. The create methods then turn these
 * settings and further pictures into views on request. Where a key picture is missing, many of
 * them pass the call to the base theme, so an incomplete atlas still yields a view.
 */
#include "pwk/view/theme/PWKTheme.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/model/game/objectives/ObjectiveMoves.h"
#include "match3/model/player/Booster.h"
#include "match3/view/player/VLivesDialog.h"
#include "match3/view/ui/VLives.h"
#include "match3/view/ui/VPremium.h"
#include "orvane/minigames/view/MiniGameDialogSettings.h"
#include "orvane/minigames/view/VMiniGameDialogAlert.h"
#include "orvane/minigames/view/VMiniGameDialogConfirm.h"
#include "orvane/minigames/view/VMiniGameLoading.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/controls/ButtonBackgroundImage.h"
#include "orvane/scene/controls/ButtonSettings.h"
#include "orvane/scene/controls/CalloutSettings.h"
#include "orvane/scene/controls/ProgressBar.h"
#include "orvane/scene/controls/SelectSettings.h"
#include "orvane/scene/display/Image.h"
#include "orvane/scene/text/IconLabel.h"
#include "orvane/scene/text/IconLabelSettings.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/TextSettings.h"
#include "orvane/scene/textures/ScaleGridTexture.h"
#include "pwk/view/player/VBoosterPWK.h"
#include "pwk/view/theme/SplashImages.h"
#include "pwk/view/theme/VBandlessDialog.h"
#include "pwk/view/theme/VLoading.h"
#include "runtime/display/Texture.h"

#include <algorithm>

namespace pwk {

namespace {

using orvane::ButtonSettings;
using orvane::TextSettings;

constexpr double OPTIONS_TEXT_SIZE = 40;
// The band-less dialog panel: its stretchable centre, and the top padding of a dialog on it.
const rt::Rectangle PLAIN_DIALOG_GRID{60, 60, 638, 280};
constexpr int PLAIN_DIALOG_PADDING_T = 90;

// Makes an independent copy, so changing it leaves the source alone. A negative height means one
// line as high as the size: size 70 alone gives height 70, while size 38 with 80 leaves room for
// two lines. The style comes along from the source until the caller replaces it.
std::shared_ptr<TextSettings> copyOf(const std::shared_ptr<TextSettings>& from, double size, std::uint32_t color,
                                     double height = -1) {
    auto made = from->cloneSettings();
    made->setSize(size);
    made->height = static_cast<std::int32_t>(height < 0 ? size : height);
    made->setColor(color);
    return made;
}

// A skin's record: its two textures with the stretchable centre, when the atlas has them; else the
// record keeps its background.
void skin(ButtonSettings& settings, const std::shared_ptr<rt::Texture>& up, const std::shared_ptr<rt::Texture>& down,
          std::optional<rt::Rectangle> grid, const std::shared_ptr<rt::Texture>& disabled = nullptr) {
    if (!up)
        return;
    // Without a pressed picture the normal one serves for both states. A null disabled picture is
    // passed on as it is.
    auto background = std::make_shared<orvane::ButtonBackgroundImage>(up, down ? down : up, disabled);
    background->setScale9Grid(grid);
    settings.background = background;
}

void buttonText(ButtonSettings& settings, const std::shared_ptr<TextSettings>& from, double size, std::uint32_t color,
                std::uint32_t outline) {
    // A fresh copy replaces whatever text settings the record had, so restyling a cloned button
    // cannot recolour the one it was cloned from.
    settings.textSettings = from->cloneSettings();
    settings.textSettings->setSize(size);
    settings.textSettings->height = static_cast<std::int32_t>(size);
    settings.textSettings->setColor(color);
    settings.textSettings->style = TextSettings::outline(1, outline, 1);
}

std::shared_ptr<orvane::Image> imageOf(const std::shared_ptr<rt::Texture>& texture, bool centred = false) {
    auto image = std::make_shared<orvane::Image>(texture);
    // Centring needs the picture's size, so an image without a texture keeps its pivot.
    if (centred && texture)
        image->centerPivot();
    return image;
}

} // namespace

PWKTheme::PWKTheme(orvane::MiniGame* game, std::string lang) : Match3Theme(game, std::move(lang)) {}

void PWKTheme::build() {
    // textSettingsDefault has to be set by the time this returns, as the copies below start from
    // it.
    Match3Theme::build();
    // The splash and loading pictures come from SplashImages, so they do not depend on the main
    // atlas; the skins cut from that atlas wait for init.
    splashScreenBackgroundBitmapData = SplashImages::image(SPLASH_BACKGROUND);
    splashScreenBrandBitmapData = SplashImages::image(KELVADRO);
    loadingBarBitmapData = SplashImages::image(LOADING_BAR);
    loadingBackgroundBitmapData = SplashImages::image(LOADING_BACKGROUND);

    const auto& base = textSettingsDefault;
    // The title style from which most of the settings below are copied. Each copy is taken on the
    // spot, so a later change to this record does not reach them.
    textSettingsSpecial = base->cloneSettings();
    textSettingsSpecial->setFont(TITLE_FONT);
    textSettingsSpecial->setSize(48);
    textSettingsSpecial->height = 48;
    textSettingsSpecial->setColor(0x333333);
    const auto& special = textSettingsSpecial;

    textSettingsObjectiveMoves = copyOf(special, 70, 0x592505);
    textSettingsObjectiveMoves->width = 100;
    textSettingsObjectiveMoves->style = TextSettings::glow(0.5, 0xF0D165, 0.5);
    textSettingsObjectives = copyOf(special, 48, 0xFFFFFF);
    textSettingsObjectives->style = TextSettings::shadow();
    textSettingsObjectivesDark = copyOf(textSettingsObjectives, 48, 0x592505);
    // The copy arrives with the shadow of textSettingsObjectives, and this outline takes its
    // place.
    textSettingsObjectivesDark->style = TextSettings::outline(0.25, 0xFFFFFF);
    textSettingsTaskProgress = copyOf(special, 48, 0x333333);
    textSettingsTaskProgress->style = TextSettings::outline(0.4, 0xF4DCB9);
    // Two lines of 38 need 76, which fits in the 80 given here; top alignment keeps a single line
    // at the upper edge.
    textSettingsTaskText = copyOf(base, 38, 0x333333, 80);
    textSettingsTaskText->setHorizontalAlign("left");
    textSettingsTaskText->setVerticalAlign("top");
    textSettingsTaskRewardText = copyOf(base, 40, 0x61338A);
    textSettingsTaskRewardText->setHorizontalAlign("left");
    textSettingsTaskRewardProgressText = copyOf(special, 48, 0xFFFFFF);
    textSettingsTaskRewardProgressText->style = TextSettings::outline(0.4, 0x3A0A55);

    iconLabelSettings = std::make_shared<orvane::IconLabelSettings>(special->cloneSettings());
    iconLabelSettings->gap = 10;
    iconLabelSettings->iconAlign = "left";
    iconLabelSettings->textSettings->setAutoSizeH(true);
    iconLabelSettingsButtonTag = iconLabelSettings->clone();
    // The text settings are copied separately before the colour changes, so the dark green of the
    // price tag stays out of iconLabelSettings.
    iconLabelSettingsButtonTag->textSettings = iconLabelSettings->textSettings->cloneSettings();
    iconLabelSettingsButtonTag->textSettings->setColor(0x123B00);
    iconLabelSettingsButtonTag->setHorizontalAlign("right");

    textSettingsDialogueText = copyOf(base, 40, 0x333333);
    textSettingsDialogueTitle = copyOf(special, 40, 0xFFFFFF, 75);
    textSettingsDialogueTitle->style = TextSettings::outline(0.4, 0x053057);
    textSettingsCoins = copyOf(special, 60, 0xFEC335);
    textSettingsCoins->style = TextSettings::outline(0.25, 0x5C2400);
    textSettingsCoins->setAutoSizeH(true);
    iconLabelSettingsCoins = iconLabelSettings->clone();
    // Shared and not copied: a change to textSettingsCoins also shows in the coin labels.
    iconLabelSettingsCoins->textSettings = textSettingsCoins;
    iconLabelSettingsCoins->iconAlign = "left";
    textSettingsTapToContinue = copyOf(special, 48, 0xFFFFFF);
    textSettingsTapToContinue->style = TextSettings::shadow();
}

std::shared_ptr<TextSettings> PWKTheme::createTextDefaultSettings() {
    auto settings = std::make_shared<TextSettings>(BODY_FONT, 40, 0x333333);
    settings->height = 40;
    settings->width = 200;
    settings->style = TextSettings::outline(0, 0x000000, 0);
    return settings;
}

void PWKTheme::initDialogSizes() {
    // Has to come first, because the next line writes through dialogSizeSmall. Whoever holds that
    // pointer sees the new 960 × 900, while the two named dialogs below get sizes of their own.
    Match3Theme::initDialogSizes();
    *dialogSizeSmall = {960, 900};
    dialogSizes["boosters.purchase"] = DialogSizeEntry::of(std::make_shared<DialogSize>(DialogSize{960, 1300}));
    dialogSizes["level.continue"] = DialogSizeEntry::of(std::make_shared<DialogSize>(DialogSize{960, 1100}));
}

// Null stands for a missing controller or missing assets, so callers can test one result before
// choosing the atlas look or a fallback.
std::shared_ptr<rt::Texture> PWKTheme::mainTexture(const std::string& name) const {
    if (!cmain || !cmain->cassets)
        return nullptr;
    return cmain->cassets->getMainTexture(name);
}

void PWKTheme::init() {
    // The base class fills the records first; the lines below then change them in place or replace
    // them.
    Match3Theme::init();
    const auto& special = textSettingsSpecial;
    // The stretching centres of the two button sizes: 7 × 3 for the large pictures and 3 × 2 for
    // the small, which leaves the rounded ends undistorted.
    const rt::Rectangle large{70, 62, 7, 3};
    const rt::Rectangle small{50, 44, 3, 2};

    // A switched-off button is grey, so that its label and price still read.
    const auto greyed = mainTexture("button_grey_up");
    const auto greyedSmall = mainTexture("button_grey_small_up");
    skin(*buttonSettings, mainTexture("button_white_up"), mainTexture("button_white_down"), large, greyed);
    buttonText(*buttonSettings, special, 56, 0x3F311F, 0xFFEFDA);
    // Size and padding are set before the colour variants are cloned, so the variants inherit
    // them.
    buttonSettings->w = 400;
    buttonSettings->h = 140;
    buttonSettings->paddingL = buttonSettings->paddingR = 60;
    // Each row points at the member itself, because the loop replaces the whole record and not
    // just its contents.
    const struct {
        std::shared_ptr<ButtonSettings>* record;
        const char* colour;
        std::uint32_t outline;
    } large3[] = {{&buttonSettingsMain, "green", 0x237000},
                  {&buttonSettingsCancel, "red", 0x910E1C},
                  {&buttonSettingsBlue, "blue", 0x244560}};
    for (const auto& row : large3) {
        *row.record = buttonSettings->clone();
        // The name is put together from the row: "green" gives "button_green_up" and
        // "button_green_down". If the atlas lacks the first, skin returns early and the clone
        // keeps the background it came with.
        skin(**row.record, mainTexture(std::string("button_") + row.colour + "_up"),
             mainTexture(std::string("button_") + row.colour + "_down"), large, greyed);
        buttonText(**row.record, special, 56, 0xFFFFFF, row.outline);
    }
    // Starts from the finished large button, then brings 400 × 140 down to 200 × 90 and the side
    // padding from 60 to 20. The small colour variants are cloned from this record after that.
    buttonSettingsSmall = buttonSettings->clone();
    skin(*buttonSettingsSmall, mainTexture("button_white_small_up"), mainTexture("button_white_small_down"), small,
         greyedSmall);
    buttonText(*buttonSettingsSmall, special, 40, 0x3F311F, 0xFFEFDA);
    buttonSettingsSmall->w = 200;
    buttonSettingsSmall->h = 90;
    buttonSettingsSmall->paddingL = buttonSettingsSmall->paddingR = 20;
    const struct {
        std::shared_ptr<ButtonSettings>* record;
        const char* colour;
        std::uint32_t outline;
    } small3[] = {{&buttonSettingsSmallMain, "green", 0x237000},
                  {&buttonSettingsSmallCancel, "red", 0x910E1C},
                  {&buttonSettingsSmallBlue, "blue", 0x244560}};
    for (const auto& row : small3) {
        *row.record = buttonSettingsSmall->clone();
        // Here "red" gives "button_red_small_up"; the small grid and the small grey picture go
        // with it.
        skin(**row.record, mainTexture(std::string("button_") + row.colour + "_small_up"),
             mainTexture(std::string("button_") + row.colour + "_small_down"), small, greyedSmall);
        buttonText(**row.record, special, 40, 0xFFFFFF, row.outline);
    }
    // The options' labels share one size, small enough for the longest to fit in two lines.
    buttonSettingsOptions = buttonSettings->clone();
    buttonText(*buttonSettingsOptions, special, OPTIONS_TEXT_SIZE, 0x3F311F, 0xFFEFDA);
    // buttonText has just set the height to a single line of 40, so doubling it to 80 has to come
    // afterwards.
    buttonSettingsOptions->textSettings->height = static_cast<std::int32_t>(2 * OPTIONS_TEXT_SIZE);
    buttonSettingsOptions->paddingL = buttonSettingsOptions->paddingR = 30;
    // Cloned once the text and padding are final, so the toggle starts with both.
    buttonSettingsToggle = buttonSettingsOptions->clone();
    // The check button is changed only if the unchecked picture exists; otherwise it keeps the
    // background from the base theme.
    if (const auto unchecked = mainTexture("icon_check_unchecked"))
        buttonSettingsCheck->background =
            std::make_shared<orvane::ButtonBackgroundImage>(unchecked, mainTexture("icon_check_checked"));
    selectSettings->buttonSettings = buttonSettingsOptions->clone();
    selectSettings->optionTextSettings = copyOf(special, OPTIONS_TEXT_SIZE, 0x3F311F);
    selectSettings->optionTextSettings->setHorizontalAlign("left");

    buttonSettingsCurrency = std::make_shared<ButtonSettings>();
    // There is no pressed picture, so skin uses the same one for both states. If the atlas lacks
    // it, the background stays null, which dressCurrency tests for.
    skin(*buttonSettingsCurrency, mainTexture("currency_background"), nullptr, rt::Rectangle{57, 0, 60, 85});
    buttonSettingsCurrency->textSettings = special->cloneSettings();
    buttonSettingsCurrency->textSettings->setColor(0x5E220B);
    buttonSettingsCurrency->w = 340;
    buttonSettingsCurrency->h = 85;
    buttonSettingsCurrency->paddingR = 20;
    buttonSettingsCurrency->iconOffsetX = -30;

    // The top 246 rows, the panel's head, keep their height; a taller dialog stretches just the 52
    // rows beneath them.
    if (const auto background = mainTexture("dialog_background"))
        dialogSettings->texture =
            std::make_shared<orvane::ScaleGridTexture>(background, rt::Rectangle{0, 246, 758, 52});
    dialogSettings->paddingT = 230;
    dialogSettings->paddingL = dialogSettings->paddingR = 60;
    dialogSettings->paddingB = 200;
    dialogSettings->closeOffsetX = -80;
    dialogSettings->closeOffsetY = 100;
    dialogSettings->titleSettings = copyOf(special, 70, 0x490004);
    dialogSettings->titleSettings->style = TextSettings::outline(0.25, 0xF5444D, 1);
    dialogSettings->titleSettings->width = 600;
    dialogSettings->titleY = 60;
    dialogSettings->currencyOffsetX = 30;
    dialogSettings->currencyOffsetY = -30;
    dialogSettings->textSettings = textSettingsDefault->cloneSettings();
    // Cloned after the paddings, title and offsets are set, so the shop dialog differs only in
    // what the next lines change: no panel texture and its own close button.
    dialogSettingsShop = dialogSettings->clone();
    dialogSettingsShop->texture = nullptr;
    // A new record, so the red cross does not replace the close button of ordinary dialogs.
    dialogSettingsShop->closeSettings = std::make_shared<ButtonSettings>();
    skin(*dialogSettingsShop->closeSettings, mainTexture("button_red_cross_up"), mainTexture("button_red_cross_down"),
         std::nullopt);
    dialogSettingsShop->closeOffsetX = -120;
    dialogSettingsShop->closeOffsetY = 150;

    // The texture and its grid change together, as the grid's numbers fit this picture alone.
    if (const auto background = mainTexture("callout_background")) {
        calloutSettings->backgroundTexture = background;
        calloutSettings->backgroundScale9Grid = rt::Rectangle{34, 36, 14, 53};
    }
    if (const auto arrow = mainTexture("callout_arrow"))
        calloutSettings->arrowTexture = arrow;
    calloutSettings->arrowOffset = -13;
    calloutSettings->arrowPadding = 30;
    calloutSettings->padding = 45;
    calloutSettings->textSettings = textSettingsDialogueText->cloneSettings();
    calloutSettings->textSettings->autoFill = true;
    calloutSettings->textSettings->maxWidth = 600;
    calloutSettings->textSettings->maxHeight = 600;
    // A missing picture leaves the earlier loading texture in use.
    if (const auto loading = mainTexture("loading"))
        _loadingTexture = loading;
}

std::shared_ptr<orvane::Button> PWKTheme::createIconButton(const std::shared_ptr<rt::Texture>& up,
                                                           const std::shared_ptr<rt::Texture>& down) {
    auto button = std::make_shared<orvane::Button>();
    // Without a picture the result is a text button with "?", made square, so callers get a button
    // either way.
    if (!up)
        return square(createButton("?"));
    button->addBackground(std::make_shared<orvane::ButtonBackgroundImage>(up, down ? down : up));
    // Both sides take the picture's height, so a picture of 120 × 100 gives a button of 100 × 100.
    button->setH(up->height());
    button->setW(up->height());
    return button;
}

std::shared_ptr<orvane::Button> PWKTheme::createCheckButton() {
    return createIconButton(mainTexture("button_green_check_up"), mainTexture("button_green_check_down"));
}

std::shared_ptr<orvane::Button> PWKTheme::createCrossButton() {
    return createIconButton(mainTexture("button_red_cross_up"), mainTexture("button_red_cross_down"));
}

std::shared_ptr<orvane::Button> PWKTheme::createButtonBlue(const OptionalText& text,
                                                           const std::shared_ptr<rt::Texture>& icon) {
    return createButtonFromSettings(*buttonSettingsBlue, text, icon);
}

std::shared_ptr<orvane::VMiniGameLoading> PWKTheme::createLoadingModal() {
    auto modal = std::make_shared<VLoading>();
    // The black layer at 0.7 is there even without a loading texture; only the icon depends on it.
    modal->addQuadBackground(0x000000, 0.7);
    if (const auto icon = loadingTexture())
        modal->addLoading(std::make_shared<orvane::Image>(icon, true));
    return modal;
}

std::shared_ptr<match3::VObjectives> PWKTheme::createVObjectivesGame(match3::CGameRun& crun) {
    const auto texture = mainTexture("objectives_inset");
    const auto& make = viewMakers().objectivesBackground;
    // Both the inset picture and an entry in the maker table are needed. With either missing, the
    // base theme builds the view.
    if (!texture || !make)
        return Match3Theme::createVObjectivesGame(crun);
    match3::ObjectivesBackdrop backdrop;
    auto inset = imageOf(texture);
    inset->setScale9Grid(rt::Rectangle{106, 0, 103, 193});
    backdrop.background = inset;
    backdrop.spacing = orvane::Value{{"padding", 20}};
    // Equal to the height of the grid's centre, which starts at row 0, so the inset stretches
    // sideways from its fixed ends.
    backdrop.height = 193;
    return make(*this, crun, false, backdrop);
}

std::shared_ptr<match3::VObjectives> PWKTheme::createVObjectivesDialog(match3::CGameRun& crun,
                                                                       bool onlyUnCompleteObjectives) {
    const auto texture = mainTexture("dialog_inset_background");
    const auto& make = viewMakers().objectivesBackground;
    if (!texture || !make)
        return Match3Theme::createVObjectivesDialog(crun, onlyUnCompleteObjectives);
    match3::ObjectivesBackdrop backdrop;
    auto inset = imageOf(texture);
    // This inset has a border of 26 on the left and 27 on top, so unlike the one in the game it
    // can grow in both directions.
    inset->setScale9Grid(rt::Rectangle{26, 27, 47, 46});
    backdrop.background = inset;
    backdrop.spacing = orvane::Value{{"marginL", 70}, {"marginR", 70}};
    backdrop.height = 230;
    // The caller's filter is passed on here, whereas createVObjectivesGame always passes false.
    return make(*this, crun, onlyUnCompleteObjectives, backdrop);
}

// Null tells the alert and confirm dialogs to use the base theme's version. Each call makes a new
// grid texture over the same atlas picture.
std::shared_ptr<orvane::ScaleGridTexture> PWKTheme::bandlessPanel() const {
    const auto plain = mainTexture("dialog_background_plain");
    return plain ? std::make_shared<orvane::ScaleGridTexture>(plain, PLAIN_DIALOG_GRID) : nullptr;
}

std::shared_ptr<orvane::VMiniGameDialogAlert> PWKTheme::createDialogAlert() {
    const auto bandless = bandlessPanel();
    if (!bandless)
        return Match3Theme::createDialogAlert();
    auto dialog = createDialog<VBandlessDialog<orvane::VMiniGameDialogAlert>>();
    // The panel and its top padding, 90 in place of the usual 230, are set before the content is
    // filled in, so anything measured while filling sees them.
    dialog->setBandless(bandless, PLAIN_DIALOG_PADDING_T);
    fillDialogAlert(*dialog);
    return dialog;
}

std::shared_ptr<orvane::VMiniGameDialogConfirm>
PWKTheme::createDialogConfirm(const std::shared_ptr<orvane::IconLabel>& price) {
    const auto bandless = bandlessPanel();
    if (!bandless)
        return Match3Theme::createDialogConfirm(price);
    auto dialog = createDialog<VBandlessDialog<orvane::VMiniGameDialogConfirm>>();
    dialog->setBandless(bandless, PLAIN_DIALOG_PADDING_T);
    fillDialogConfirm(*dialog, price);
    return dialog;
}

std::shared_ptr<orvane::Button> PWKTheme::createOptionsButton(const OptionalText& text,
                                                              const std::shared_ptr<rt::Texture>& icon) {
    return createButtonFromSettings(*buttonSettingsOptions, text, icon);
}

std::shared_ptr<orvane::ProgressBar> PWKTheme::createProgressBar() {
    // A copy at size 36, which fits the bar's height of 44; the task bar's own settings stay at
    // 48.
    auto text = copyOf(textSettingsTaskProgress, 36, 0x333333);
    return createProgressBar("yellow", text);
}

std::shared_ptr<rt::DisplayObject> PWKTheme::createObjectiveComplete(const match3::Objective& objective) {
    const auto texture = mainTexture("objective_check");
    if (!texture)
        return Match3Theme::createObjectiveComplete(objective);
    auto image = imageOf(texture, true);
    // Moving the pivot 10 down inside the picture draws the check 10 higher than true centre.
    image->setPivotY(image->pivotY() + 10);
    return image;
}

std::shared_ptr<orvane::Text> PWKTheme::createObjectiveText(const match3::Objective& objective,
                                                            const std::string& mode) {
    // The order of the tests matters. The editor gets plain text even for a moves objective, and a
    // moves objective keeps its own style even in a message, because it is recognised before the
    // "message" mode.
    if (mode == "editor")
        return createText();
    if (dynamic_cast<const match3::ObjectiveMoves*>(&objective))
        return createText(textSettingsObjectiveMoves);
    if (mode == "message")
        return createText(textSettingsObjectivesDark);
    return createText(textSettingsObjectives);
}

std::shared_ptr<rt::DisplayObject> PWKTheme::createObjectiveHiddenDisplay(const std::string& type) {
    // Taken from the grid textures and not the main atlas. The same picture serves whatever the
    // type; type matters only to the fallback.
    const auto texture = cmain && cmain->cassets ? cmain->cassets->getGridTexture("objective_hidden_icepop") : nullptr;
    if (!texture)
        return Match3Theme::createObjectiveHiddenDisplay(type);
    return imageOf(texture, true);
}

std::shared_ptr<orvane::IconLabel> PWKTheme::createObjectiveCoinsIconLabel() {
    return createIconLabelImage(mainTexture("icon_coin"), "0", iconLabelSettingsCoins);
}

std::shared_ptr<rt::DisplayObject> PWKTheme::createObjectiveCoinsFly() {
    const auto texture = mainTexture("icon_coin");
    if (!texture)
        return Match3Theme::createObjectiveCoinsFly();
    // Left uncentred, so the flying coin is placed by its corner, unlike the check mark above.
    return imageOf(texture);
}

std::shared_ptr<orvane::Text> PWKTheme::createObjectivesCompleteContinueText() {
    auto settings = copyOf(textSettingsSpecial, 56, 0xFFFFFF);
    settings->width = 800;
    settings->style = TextSettings::shadow();
    return createText(settings);
}

std::shared_ptr<orvane::IconLabel> PWKTheme::createIconLabelButtonPrice() {
    return createIconLabelImage(mainTexture("icon_button_coin"), "?", iconLabelSettingsButtonTag);
}

std::shared_ptr<match3::VBooster> PWKTheme::createBoosterInstance(bool ingame) {
    // VBoosterPWK throws on a missing picture, so one from each background set is looked up first,
    // whichever mode is asked for. It also needs cmain, which it reads without a test.
    if (!cmain || !mainTexture("button_booster_wood_up") || !mainTexture("button_booster_white_up"))
        return Match3Theme::createBoosterInstance(ingame);
    return std::make_shared<VBoosterPWK>(cmain, ingame);
}

std::shared_ptr<orvane::Text> PWKTheme::createBoosterQuantityText() {
    auto settings = textSettingsSpecial->cloneSettings();
    settings->setColor(0xFFFFFF);
    settings->style = TextSettings::outline(1, 0x5E1E0B, 1);
    return createText(settings);
}

std::shared_ptr<rt::DisplayObject> PWKTheme::createBoosterIcon(const match3::Booster& booster) {
    // The booster's type completes the picture's name, so a new type needs a matching
    // "icon_booster_" entry or it gets the base theme's icon.
    const auto texture = mainTexture("icon_booster_" + booster.type);
    if (!texture)
        return Match3Theme::createBoosterIcon(booster);
    return imageOf(texture);
}

std::shared_ptr<orvane::Text> PWKTheme::createBoosterPurchaseAmountText() {
    auto settings = copyOf(textSettingsSpecial, 200, 0x6B0FC1);
    settings->width = 200;
    settings->style = TextSettings::outline(0.25, 0xF4DEBB, 1, 0.05);
    return createText(settings);
}

std::shared_ptr<orvane::Button> PWKTheme::createGameOptionsButton() {
    auto button = createIconButton(mainTexture("icon_cogwheel"));
    // Scaled and not resized, so a picture 100 high is shown at 70 with its proportions kept.
    button->setScale(0.7);
    return button;
}

std::shared_ptr<orvane::Button> PWKTheme::createDialogButtonClose() {
    const auto texture = mainTexture("dialog_close");
    if (!texture)
        return Match3Theme::createDialogButtonClose();
    auto button = std::make_shared<orvane::Button>();
    button->addBackground(std::make_shared<orvane::ButtonBackgroundImage>(texture));
    // A fixed 50 × 50, whatever the picture's own size, unlike createIconButton.
    button->setW(50);
    button->setH(50);
    return button;
}

std::shared_ptr<orvane::Button> PWKTheme::createButtonSmallMain(const OptionalText& text) {
    return createButtonFromSettings(*buttonSettingsSmallMain, text);
}

std::shared_ptr<rt::DisplayObject> PWKTheme::createTaskBackground() {
    const auto texture = mainTexture("dialog_inset_click_background");
    if (!texture)
        return Match3Theme::createTaskBackground();
    auto image = imageOf(texture);
    // The borders around the 20 × 19 centre keep their size, so the row can take any width or
    // height without bending its corners.
    image->setScale9Grid(rt::Rectangle{23, 20, 20, 19});
    return image;
}

std::shared_ptr<orvane::Button> PWKTheme::createTaskButtonPlay() {
    auto button = createButtonFromSettings(*buttonSettingsSmallMain, t("lib.general.play"));
    // Set on this button and not on the shared settings, so other small green buttons keep their
    // width of 200.
    button->setW(250);
    return button;
}

std::shared_ptr<orvane::Text> PWKTheme::createTaskText() {
    return createText(textSettingsTaskText);
}

std::shared_ptr<orvane::Progress> PWKTheme::createTaskProgress() {
    return createProgressBar("yellow", textSettingsTaskProgress);
}

std::shared_ptr<rt::DisplayObject> PWKTheme::createTaskRewardIcon() {
    const auto texture = mainTexture("task_reward");
    if (!texture)
        return Match3Theme::createTaskRewardIcon();
    return imageOf(texture, true);
}

std::shared_ptr<orvane::Text> PWKTheme::createTaskRewardText() {
    return createText(textSettingsTaskRewardText);
}

std::shared_ptr<orvane::Progress> PWKTheme::createTaskRewardProgress() {
    // Differs from the task bar in the colour, which picks "progress_bar_purple", and in its text
    // settings.
    return createProgressBar("purple", textSettingsTaskRewardProgressText);
}

std::shared_ptr<orvane::ProgressBar> PWKTheme::createProgressBar(const std::string& color,
                                                                 const std::shared_ptr<TextSettings>& textSettings) {
    const auto background = mainTexture("progress_background");
    const auto full = mainTexture("progress_bar_" + color);
    // The base version is named in full because PWKTheme's own createProgressBar() calls this
    // method: going through it would loop without end while a picture is missing.
    if (!background || !full)
        return MiniGameTheme::createProgressBar();
    // One grid for both pictures, so the corners of the bar line up with those of its background.
    const rt::Rectangle grid{22, 20, 11, 5};
    auto bar = std::make_shared<orvane::ProgressBar>();
    auto back = imageOf(background);
    back->setScale9Grid(grid);
    bar->addBackground(back);
    auto front = imageOf(full);
    front->setScale9Grid(grid);
    bar->addBar(front);
    bar->addLabel(createText(textSettings));
    // A starting size and an empty bar, for the owner to change once it knows its layout and
    // progress.
    bar->resize(100, 44);
    bar->setProgress(0);
    return bar;
}

std::shared_ptr<orvane::Button> PWKTheme::createTrackButtonPlay() {
    const auto up = mainTexture("button_play_up");
    if (!up)
        return Match3Theme::createTrackButtonPlay();
    ButtonSettings play;
    play.background = std::make_shared<orvane::ButtonBackgroundImage>(up, mainTexture("button_play_down"));
    // Shares the main button's text settings, so a change there restyles this label too.
    play.textSettings = buttonSettingsMain->textSettings;
    play.paddingL = 40;
    // The uneven padding leaves 271 - 40 - 90 = 141 for the label, its middle 25 to the left of
    // the button's.
    play.paddingR = 90;
    play.w = 271;
    play.h = 292;
    return createButtonFromSettings(play, t("lib.general.play"));
}

// A template because the coins and lives badges are different classes that are dressed through the
// same members. Badge has to offer addBackground, addIcon, addLabel, addPlus, resize and the two
// layout fields.
template <class Badge> void PWKTheme::dressCurrency(Badge& badge, const std::string& icon) {
    // Cloned, so each badge has a background of its own and the one in the settings stays free for
    // the next.
    if (buttonSettingsCurrency->background)
        badge.addBackground(buttonSettingsCurrency->background->clone());
    if (const auto texture = mainTexture(icon))
        badge.addIcon(imageOf(texture));
    badge.iconOffsetX = buttonSettingsCurrency->iconOffsetX;
    badge.paddingR = buttonSettingsCurrency->paddingR;
    auto label = createText(buttonSettingsCurrency->textSettings);
    label->setText("?");
    badge.addLabel(label);
    if (const auto plus = mainTexture("button_currency_add_up"))
        badge.addPlus(imageOf(plus));
    // Comes last, so that the layout takes in all the parts and offsets set above.
    badge.resize(buttonSettingsCurrency->w, buttonSettingsCurrency->h);
}

std::shared_ptr<orvane::VMiniGameCurrency> PWKTheme::createCurrencyPremium() {
    // The badge is given a shared pointer to this theme, so the theme must itself be owned by a
    // shared_ptr; otherwise shared_from_this throws.
    auto badge = std::make_shared<match3::VPremium>(std::dynamic_pointer_cast<Match3Theme>(shared_from_this()));
    dressCurrency(*badge, "icon_coin");
    return badge;
}

std::shared_ptr<match3::VLives> PWKTheme::createCurrencyLives() {
    auto badge = std::make_shared<match3::VLives>(std::dynamic_pointer_cast<Match3Theme>(shared_from_this()));
    dressCurrency(*badge, "icon_life");
    // The number of lives is a text of its own, apart from the label dressCurrency adds, and is
    // shifted 5 sideways.
    auto count = copyOf(textSettingsSpecial, 70, 0xFFFFFF);
    count->style = TextSettings::outline(0.3, 0x8D0707);
    badge->addLives(createText(count));
    badge->livesOffsetX = 5;
    return badge;
}

std::shared_ptr<match3::VLivesDialog> PWKTheme::createLivesDialog() {
    auto dialog = createDialog<match3::VLivesDialog>();
    // The heart the lives dialog loads before it opens.
    dialog->addDisplay(imageOf(cmain && cmain->cassets ? cmain->cassets->getLivesDisplay() : nullptr, true));
    auto count = copyOf(textSettingsSpecial, 150, 0xFFFFFF);
    count->width = 150;
    count->style = TextSettings::outline(0.25, 0x910E1C, 1, 0.02);
    dialog->addLives(createText(count));
    dialog->livesOffsetX = 15;
    dialog->livesOffsetY = 10;
    dialog->addLifeNext(createText());
    dialog->addCountDown(createText());
    dialog->addBuy(createButtonPurchase(t("lives.dialog.refill")));
    dialog->addAsk(createButtonBlue(t("lives.dialog.friends")));
    // Runs after the heart, texts and buttons are in, so that the automatic size can count them
    // all.
    dialogAutoSize(*dialog);
    return dialog;
}

std::shared_ptr<match3::VDialogueBubble> PWKTheme::createDialogueBubble(bool left) {
    const auto body = mainTexture("dialogue_background");
    // Body and name plate are needed together; with one missing, the base theme makes the whole
    // bubble and the two looks are not mixed.
    const auto plate = mainTexture("dialogue_name_background");
    if (!body || !plate)
        return Match3Theme::createDialogueBubble(left);
    constexpr double plateW = 340;
    match3::DialogueBubbleParts parts;
    auto background = imageOf(body);
    background->setScale9Grid(rt::Rectangle{29, 17, 20, 30});
    parts.background = background;
    parts.text = createText(textSettingsDialogueText);
    auto titleBackground = imageOf(plate);
    titleBackground->setScale9Grid(rt::Rectangle{56, 0, 9, 75});
    // The plate and the title below share the width of 340, so the name is laid out across the
    // whole plate.
    titleBackground->setWidth(plateW);
    parts.titleBackground = titleBackground;
    // The width is set on a copy, because the shop's sticker label is made from the same title
    // settings.
    auto titleSettings = textSettingsDialogueTitle->cloneSettings();
    titleSettings->width = static_cast<std::int32_t>(plateW);
    parts.title = createText(titleSettings);
    parts.titleOffsetY = -7;
    // Calls the overload that takes ready-made parts; they are moved in, so parts is not to be
    // used after this.
    return createDialogueBubble(left, std::move(parts));
}

std::shared_ptr<orvane::Button> PWKTheme::createTrackButtonOptions() {
    // Without the cogwheel picture this gives the square "?" button from createIconButton.
    return createIconButton(mainTexture("button_cogwheel_up"), mainTexture("button_cogwheel_down"));
}

} // namespace pwk
