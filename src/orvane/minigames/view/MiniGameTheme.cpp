/*
 * Builds the style records and textures of a mini-game's look and assembles ready-styled views
 * from them. The constructor picks the modifiers and lets them create; build() then fills the
 * records that need no texture, and init() makes the textures and the button records that carry
 * backgrounds. init() clones and writes into records made by build(), so build() has to run first,
 * and the view makers need both. Dialogs go through createDialog, which gives each one a private
 * clone of its settings, while buttons go through applyButtonSettings. Most texts start in
 * createText, which falls back to textSettingsDefault.
 */
#include "orvane/minigames/view/MiniGameTheme.h"

#include "orvane/log/Log.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/view/MiniGameDialogSettings.h"
#include "orvane/minigames/view/MiniGameThemeModifier.h"
#include "orvane/minigames/view/MiniGameThemeModifierApp.h"
#include "orvane/minigames/view/VMiniGameDialogAlert.h"
#include "orvane/minigames/view/VMiniGameDialogConfirm.h"
#include "orvane/minigames/view/VMiniGameDialogMessage.h"
#include "orvane/minigames/view/VMiniGameDialogPopup.h"
#include "orvane/minigames/view/VMiniGameHomeScreen.h"
#include "orvane/minigames/view/VMiniGameLinkDialog.h"
#include "orvane/minigames/view/VMiniGameLoading.h"
#include "orvane/minigames/view/VMiniGameNetworkDisplay.h"
#include "orvane/minigames/view/VMiniGameNotification.h"
#include "orvane/minigames/view/VMiniGameOptionsDialog.h"
#include "orvane/minigames/view/VMiniGameOptionsGroup.h"
#include "orvane/minigames/view/VMiniGamePaymentDialog.h"
#include "orvane/minigames/view/VMiniGamePaymentItemRenderer.h"
#include "orvane/minigames/view/VMiniGamePremium.h"
#include "orvane/minigames/view/VMiniGameSplashScreen.h"
#include "orvane/minigames/view/VMiniGameTutorial.h"
#include "orvane/scene/containers/FiniteList.h"
#include "orvane/scene/containers/InfiniteList.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/controls/ButtonBackgroundImage.h"
#include "orvane/scene/controls/ButtonBackgroundQuad.h"
#include "orvane/scene/controls/ButtonSettings.h"
#include "orvane/scene/controls/ButtonToggle.h"
#include "orvane/scene/controls/Callout.h"
#include "orvane/scene/controls/CalloutSettings.h"
#include "orvane/scene/controls/ProgressBar.h"
#include "orvane/scene/controls/ProgressCircle.h"
#include "orvane/scene/controls/Select.h"
#include "orvane/scene/controls/SelectOption.h"
#include "orvane/scene/controls/SelectSettings.h"
#include "orvane/scene/controls/Slider.h"
#include "orvane/scene/controls/ToggleSwitch.h"
#include "orvane/scene/display/Image.h"
#include "orvane/scene/text/IconLabel.h"
#include "orvane/scene/text/IconLabelSettings.h"
#include "orvane/scene/text/Input.h"
#include "orvane/scene/text/InputSettings.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/TextArea.h"
#include "orvane/scene/text/TextSettings.h"
#include "orvane/scene/text/Timer.h"
#include "orvane/scene/textures/ScaleGridTexture.h"
#include "orvane/scene/textures/TextureGraphics.h"
#include "orvane/utils/StringUtils.h"
#include "orvane/utils/TimeUtils.h"
#include "runtime/display/BitmapCodec.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Texture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace orvane {

namespace {

Log& logger() {
    static Log& log = Log::use(LogClass("orvane.minigames.view.MiniGameTheme"));
    return log;
}

// Makes pixel data only, no texture, which is enough for the constructor; textureOf can turn such
// data into a texture later.
std::shared_ptr<rt::BitmapData> opaque(std::uint32_t width, std::uint32_t height, std::uint32_t rgb) {
    return std::make_shared<rt::BitmapData>(rt::BitmapCodec::filled(width, height, rgb, 255));
}

std::shared_ptr<rt::Texture> solidTexture(std::uint32_t width, std::uint32_t height, std::uint32_t rgb,
                                          std::uint8_t alpha = 255) {
    return rt::Texture::fromBitmapData(rt::BitmapCodec::filled(width, height, rgb, alpha));
}

// A missing bitmap gives a null texture, so the lazy getters below can be called for pictures that
// a theme does not have.
std::shared_ptr<rt::Texture> textureOf(const std::shared_ptr<rt::BitmapData>& bitmap) {
    if (!bitmap)
        return nullptr;
    rt::TextureOptions options;
    options.mipMapping = false;
    return rt::Texture::fromBitmapData(*bitmap, options);
}

// The stretchable middle of the 16 by 16 white texture: a border of 2 on each side and 12 between
// them, 2 + 12 + 2 = 16.
const rt::Rectangle kWhiteGrid{2, 2, 12, 12};

// Size × factor, rounded to the nearest whole size.
double scaled(double size, double factor) {
    return std::round(size * factor);
}

// The no-signal picture: a dot and three bands around the middle of the bottom edge, cut to the
// quarter that opens upwards; smoothed by sampling each pixel 4 × 4 times.
rt::BitmapData noSignalPicture(std::uint32_t rgb) {
    constexpr std::uint32_t width = 106, height = 75, samples = 4;
    // The circles' centre is the middle of the bottom edge, (53, 75). The outer radius of 75
    // equals the height, and at 45 degrees it reaches 75 × 0.707 = 53 sideways, so a width of 106
    // just holds the whole wedge.
    const double cx = width / 2.0, cy = height;
    // Rows count downwards, so the height above the centre is cy - y. Demanding |dx| <= up keeps
    // 45 degrees on either side of the vertical: the point (53, 45) has up 30 and r 30 and falls
    // in the first band, while (93, 45) has dx 40 and is cut off.
    const auto inside = [cx, cy](double x, double y) {
        const double dx = x - cx, up = cy - y;
        if (up < 0 || std::abs(dx) > up)
            return false;
        const double r = std::hypot(dx, up);
        // A dot of radius 15, then bands 10 wide with gaps of 10 between them: 15 to 25, 35 to 45
        // and 55 to 65 stay empty.
        return r <= 15 || (r >= 25 && r <= 35) || (r >= 45 && r <= 55) || (r >= 65 && r <= 75);
    };
    rt::BitmapData picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.resize(std::size_t(width) * height * 4);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            // Counts the samples that fall inside the shape, 0 to 16. They are taken at the
            // centres of a 4 × 4 grid, at offsets 0.125, 0.375, 0.625 and 0.875 within the pixel.
            std::uint32_t hits = 0;
            for (std::uint32_t j = 0; j < samples; ++j)
                for (std::uint32_t i = 0; i < samples; ++i)
                    hits += inside(x + (i + 0.5) / samples, y + (j + 0.5) / samples) ? 1 : 0;
            std::uint8_t* p = picture.rgba.data() + (std::size_t(y) * width + x) * 4;
            // The colour is written at full strength even where nothing was hit; only the alpha
            // byte carries the coverage.
            p[0] = std::uint8_t(rgb >> 16);
            p[1] = std::uint8_t(rgb >> 8);
            p[2] = std::uint8_t(rgb);
            // Coverage becomes alpha with rounding to the nearest step: 8 hits give (2040 + 8) /
            // 16 = 128, 16 hits give 255 and none gives 0. Adding half the divisor does the
            // rounding in integer arithmetic.
            p[3] = std::uint8_t((hits * 255 + samples * samples / 2) / (samples * samples));
        }
    return picture;
}

// Serves the debug line of dialogAutoSize only. "none" is also what a dialog gets when no class
// name of it has a set entry.
std::string pairText(const MiniGameTheme::DialogSizeEntry& entry) {
    if (entry.size)
        return std::to_string((*entry.size)[0]) + "x" + std::to_string((*entry.size)[1]);
    return entry.full ? "full screen" : "none";
}

} // namespace

// Shared by all themes and searched front to back by getModifier, so among modifiers that match
// the same name the earlier one wins.
std::vector<std::shared_ptr<MiniGameThemeModifier>> MiniGameTheme::MODIFIERS;

// The makers are built on the first call, which avoids any dependence on static initialisation
// order. The reference is writable: a maker replaced through it is used for the views made
// afterwards, by every theme.
MiniGameViewMakers& MiniGameTheme::viewMakers() {
    static MiniGameViewMakers makers = MiniGameViewMakers::plain();
    return makers;
}

// The game pointer is kept raw and may be null; the accessors further down handle that case. The
// modifiers are looked up once, here, so one that is added to the list later does not reach this
// theme.
MiniGameTheme::MiniGameTheme(MiniGame* game, std::string lang) : game(game), lang_(std::move(lang)) {
    // The installed-app entry adds the runtime's modifier through the shell.
    ThemeHost::setAppModifierHook(&MiniGameTheme::addAppModifier);
    // A language without a modifier of its own gets the one for "default", if there is one; "app"
    // has no such fallback, so appModifier may stay null.
    langModifier = getModifier(lang_);
    appModifier = getModifier("app");
    if (langModifier)
        langModifier->create(*this);
    if (appModifier)
        appModifier->create(*this);

    // These defaults are assigned after the modifiers' create calls and so replace whatever create
    // put into the same fields.
    splashScreenTextFormat.font = "Arial";
    splashScreenTextFormat.size = 12;
    splashScreenTextFormat.color = 0xFFFFFF;
    splashScreenTextFormat.bold = true;
    loadingBitmapData = opaque(32, 32, 0xFFFFFF);
    loadingBarBitmapData = opaque(120, 32, 0xFFFFFF);
    loadingBackgroundBitmapData = opaque(120, 32, 0x444444);
    // Only the width is set here. makeHomeScreen applies width and height separately and skips a
    // value of -1, which leaves that side as the button's own record made it.
    homeScreenButtonSettings = std::make_shared<ButtonSettings>();
    homeScreenButtonSettings->w = 400;
}

MiniGameTheme::~MiniGameTheme() = default;

// Fills the records that need no texture. The default text record comes first because the others
// clone it; changing it after this call does not restyle the clones.
void MiniGameTheme::build() {
    textSettingsDefault = createTextDefaultSettings();

    textInputSettings = std::make_shared<InputSettings>();
    // Inputs do not follow the default text record: that one is black, and the input's background
    // is the dark grey quad from createTextInputBackground, so the text here is white.
    textInputSettings->textSettings =
        std::make_shared<TextSettings>("Arial", 40, 0xFFFFFF, false, "left", "top", false);
    textInputSettings->paddingL = textInputSettings->paddingT = textInputSettings->paddingB = 2;
    textInputSettings->paddingR = 0;
    textInputSettings->gap = 2;
    textInputSettings->width = 200;
    textInputSettings->height = 50;
    textInputSettings->textFontEmbedded = false;
    // Cloned only after the input's record is complete, so the text area takes over its paddings,
    // gap and font and just gets a taller box.
    textAreaSettings = textInputSettings->clone();
    textAreaSettings->width = 200;
    textAreaSettings->height = 200;
    textAreaSettings->textSettings->setHorizontalAlign("left");
    textAreaSettings->textSettings->setVerticalAlign("top");

    // A clone, so that the automatic width stays with icon labels and does not spread to every
    // plain text.
    auto iconText = textSettingsDefault->cloneSettings();
    iconText->setAutoSizeH(true);
    iconLabelSettings = std::make_shared<IconLabelSettings>(iconText);
    iconLabelSettings->iconAlign = "right";
    iconLabelSettings->gap = 0;
    // -1 means no fixed size: createIconLabel applies a width or height only from 0 upwards.
    iconLabelSettings->width = iconLabelSettings->height = -1;

    initDialogSizes();

    // Has no background texture until init() sets one. The title and message styles are clones, so
    // bold and left alignment on the title do not reach the default record.
    dialogSettings = std::make_shared<MiniGameDialogSettings>();
    dialogSettings->isCloseableOutside = true;
    dialogSettings->titleSettings = textSettingsDefault->cloneSettings();
    dialogSettings->titleSettings->setBold(true);
    dialogSettings->titleSettings->setHorizontalAlign("left");
    dialogSettings->textSettings = textSettingsDefault->cloneSettings();
    dialogSettings->titleY = 10;
    dialogSettings->titleSpacing = 10;
    dialogSettings->setPadding(10);
    dialogSettings->setMargin(0);
    dialogSettings->layoutGap = 10;
    dialogSettings->fullscreenMargin = 20;
    dialogSettings->overlayColor = 0x000000;
    dialogSettings->overlayOpacity = 0.7;

    // Geometry and text shared by the button styles. It carries no background; init() clones it
    // and gives each style a background of its own.
    buttonSettingsBase = std::make_shared<ButtonSettings>();
    buttonSettingsBase->w = 140;
    buttonSettingsBase->h = 40;
    buttonSettingsBase->gap = 10;
    buttonSettingsBase->paddingL = buttonSettingsBase->paddingR = 10;
    // Shared on purpose: every copy of the record clones it.
    buttonSettingsBase->textSettings = textSettingsDefault;

    selectSettings = std::make_shared<SelectSettings>();
    // Provisional: at this point no button style has a background, and init() puts a clone of the
    // finished buttonSettings here.
    selectSettings->buttonSettings = buttonSettingsBase->clone();
    selectSettings->optionTextSettings = textSettingsDefault->cloneSettings();
    selectSettings->optionTextSettings->setHorizontalAlign("left");
    selectSettings->optionGap = 10;
    // Read by the click handler that createSelect installs: false opens the selection as a dialog,
    // true as a callout.
    selectSettings->isCallout = false;

    calloutSettings = std::make_shared<CalloutSettings>();
    // The minimum size is what createCallout gives a callout that is made without text.
    calloutSettings->minWidth = 70;
    calloutSettings->minHeight = 20;
    calloutSettings->padding = 20;
    calloutSettings->margin = 10;
    calloutSettings->arrowOffset = 0;
    calloutSettings->arrowPadding = 30;
    calloutSettings->textSettings = textSettingsDefault->cloneSettings();
    calloutSettings->textSettings->autoFill = true;
    calloutSettings->textSettings->maxWidth = 200;
    calloutSettings->textSettings->maxHeight = 200;

    paymentItemTextSettings = textSettingsDefault->cloneSettings();
    paymentItemTextSettings->width = 300;
    paymentItemTextSettings->setSize(32);
    paymentItemTextSettings->setBold(true);
    paymentItemTextSettings->setHorizontalAlign("left");
    paymentItemTextSettings->height = 32;
    // Cloned after the item's style is finished, so the bonus line inherits size 32, bold and left
    // alignment and differs only in width and colour.
    paymentBonusTextSettings = paymentItemTextSettings->cloneSettings();
    paymentBonusTextSettings->width = 260;
    paymentBonusTextSettings->setColor(0x00DD00);
    paymentPriceTextSettings = textSettingsDefault->cloneSettings();
    paymentPriceTextSettings->setFont("Arial Black");
    paymentPriceTextSettings->setColor(0x000000);
    paymentPriceTextSettings->setHorizontalAlign("right");
    paymentPriceTextSettings->setSize(40);
    paymentPriceTextSettings->height = 40;

    facebookRankingScoreIconLabelSettings = iconLabelSettings->clone();

    tutorialTextSettings = textSettingsDefault->cloneSettings();
    tutorialTextSettings->setColor(0xFFFFFF);
    tutorialTextSettings->setBold(true);
    tutorialTextSettings->setSize(30);
    tutorialTextSettings->width = 500;
    tutorialTextSettings->height = 300;

    // Sizes follow the default record as the most derived theme built it.
    const double size = textSettingsDefault->size();
    // Returns a fresh clone on each call, so the setters that follow each change a single record.
    const auto left = [this] {
        auto s = textSettingsDefault->cloneSettings();
        s->setHorizontalAlign("left");
        return s;
    };
    // The row's background is dark grey: black text on it, halved for a read message, cannot be read.
    inboxItemFromSettings = left();
    inboxItemFromSettings->setColor(0xFFFFFF);
    inboxItemTitleSettings = left();
    inboxItemTitleSettings->setColor(0xFFFFFF);
    // With the default size of 20 this gives 16, and the factor 0.7 used for the message details
    // gives 14; a theme with larger text gets these in proportion.
    inboxItemTitleSettings->setSize(scaled(size, 0.8));
    inboxMessageMembersSettings = left();
    inboxMessageMembersSettings->setSize(scaled(size, 0.8));
    inboxMessageTitleSettings = left();
    inboxMessageDetailsSettings = left();
    inboxMessageDetailsSettings->setSize(scaled(size, 0.7));
    inboxMessageTextSettings = left();
    // The body lies on the rows' dark grey.
    inboxMessageTextSettings->setColor(0xFFFFFF);
    inboxMessageTextSettings->setAutoSizeV(true);
    // The guild's join requests and the guilds a search found lie on the same dark grey.
    guildRequestItemTextSettings = left();
    guildRequestItemTextSettings->setColor(0xFFFFFF);
    // Cloned after the colour is set, so the found guilds are white as well.
    guildFoundTextSettings = guildRequestItemTextSettings->cloneSettings();
    guildRequestItemPointsSettings = iconLabelSettings->clone();
    guildRequestItemPointsSettings->textSettings->setColor(0xFFFFFF);

    // The services are listed with null pictures, and a null picture yields a label without an
    // icon. A theme that has pictures puts them in under these keys.
    linkServiceIcons = {{"facebook", nullptr}, {"playstore", nullptr}, {"ios", nullptr}};
}

// The root of the text styles: build() clones it for the other records, and its 200 by 30 box is
// also the starting size of each text made by createText.
std::shared_ptr<TextSettings> MiniGameTheme::createTextDefaultSettings() {
    auto s = std::make_shared<TextSettings>();
    s->setColor(0x000000);
    s->setSize(20);
    s->width = 200;
    s->height = 30;
    return s;
}

// Maps dialog class names to sizes for dialogAutoSize. An entry without a size, whether none() or
// fullScreen(), can never yield fixed dimensions; a dialog that ends up with one fills the scene
// minus its margin.
void MiniGameTheme::initDialogSizes() {
    dialogSizes["default"] = DialogSizeEntry::none();
    dialogSizes["small"] = DialogSizeEntry::of(dialogSizeSmall);
    dialogSizes["payment"] = DialogSizeEntry::of(dialogSizeDefault);
    dialogSizes["facebook"] = DialogSizeEntry::of(dialogSizeDefault);
    dialogSizes["facebook.friends"] = DialogSizeEntry::fullScreen();
    dialogSizes["facebook.requests"] = DialogSizeEntry::of(dialogSizeDefault);
    dialogSizes["facebook.share"] = DialogSizeEntry::of(dialogSizeDefault);
    dialogSizes["options"] = DialogSizeEntry::of(dialogSizeDefault);
    dialogSizes["select"] = DialogSizeEntry::of(dialogSizeDefault);
    dialogSizes["guilds.edit"] = DialogSizeEntry::none();
    dialogSizes["guilds.member"] = DialogSizeEntry::none();
    dialogSizes["inbox"] = DialogSizeEntry::none();
    dialogSizes["inbox.write"] = DialogSizeEntry::none();
}

// Makes the textures and the records that hold them. It dereferences buttonSettingsBase,
// selectSettings, calloutSettings and dialogSettings, so it fails if build() has not run.
void MiniGameTheme::init() {
    // Fully transparent. It stands in where an image object is needed but there is no picture: the
    // icon of a select option and the hidden arrow of a callout.
    textureEmpty = solidTexture(16, 16, 0x000000, 0);
    textureWhite_ = solidTexture(16, 16, 0xFFFFFF);

    buttonSettings = buttonSettingsBase->clone();
    buttonSettings->background = std::make_shared<ButtonBackgroundQuad>(0xCCCCCC, 0x999999, 0xEEEEEE, 0x555555);
    // The clone keeps geometry and text, and then gets a new background object. Replacing the
    // pointer rather than recolouring the object leaves buttonSettings grey, even if a clone
    // shares its background.
    buttonSettingsMain = buttonSettings->clone();
    buttonSettingsMain->background = std::make_shared<ButtonBackgroundQuad>(0x00FF00, 0x00AA00, 0x55AA55, 0x00AAAA);
    buttonSettingsCancel = buttonSettings->clone();
    buttonSettingsCancel->background = std::make_shared<ButtonBackgroundQuad>(0xFF0000, 0xAA0000, 0xAA5555, 0xAAAA00);
    listItemButtonSettings = buttonSettings->clone();
    listItemButtonSettings->gap = 10;
    listItemButtonSettings->setPadding(10);
    buttonSettingsToggle = buttonSettings->clone();
    // Starts from an empty record instead of the base one, so it brings no label style and none of
    // the base's dimensions. createButtonToggle also borrows its two pictures, red for unchecked
    // and green for checked.
    buttonSettingsCheck = std::make_shared<ButtonSettings>();
    buttonSettingsCheck->background =
        std::make_shared<ButtonBackgroundImage>(solidTexture(16, 16, 0xFF0000), solidTexture(16, 16, 0x00FF00));

    // Replaces the provisional record from build(), so selects get the grey background of plain
    // buttons.
    selectSettings->buttonSettings = buttonSettings->clone();

    calloutSettings->backgroundTexture = textureWhite_;
    calloutSettings->backgroundScale9Grid = kWhiteGrid;
    dialogSettings->texture = std::make_shared<ScaleGridTexture>(textureWhite_, kWhiteGrid);

    facebookDefaultPictureTexture = solidTexture(50, 50, 0x9999FF);

    // Follows the list item style as it stands now; later changes to listItemButtonSettings have
    // to be repeated here.
    paymentItemButtonSettings = listItemButtonSettings->clone();
    // A list that a theme has already filled keeps its length and its further entries; the first
    // entry is replaced in either case.
    if (paymentItemTextures.empty())
        paymentItemTextures.resize(1);
    paymentItemTextures[0] = solidTexture(100, 86, 0xEEEEEE);
}

// Runs the language modifier before the app modifier, the same order as in the constructor, so the
// app modifier has the last word on a field that both set. init() does not call this; it is a
// separate step.
void MiniGameTheme::initModifiers() {
    if (langModifier)
        langModifier->init(*this);
    if (appModifier)
        appModifier->init(*this);
}

// Takes the first modifier that matches, and otherwise retries once with "default". The two
// excluded names end the search: "fr" without a match looks for "default", and if that is missing
// too the result is null instead of endless recursion. For "app" a miss means no modifier, so the
// default one is not applied twice.
std::shared_ptr<MiniGameThemeModifier> MiniGameTheme::getModifier(const std::string& search) {
    for (const auto& modifier : MODIFIERS)
        if (modifier && modifier->matches(search))
            return modifier;
    if (search != "app" && search != "default")
        return getModifier("default");
    return nullptr;
}

// Each call appends another instance. Only themes constructed afterwards see it, because the
// lookup happens in their constructor.
void MiniGameTheme::addAppModifier() {
    MODIFIERS.push_back(std::make_shared<MiniGameThemeModifierApp>());
}

// Sizes a dialog by its class names. Call it after the names are set and after any change to the
// dialog's fullscreenMargin, since both are read here and nowhere stored.
void MiniGameTheme::dialogAutoSize(VMiniGameDialog& dialog) {
    DialogSizeEntry entry;
    // Read from the back, so the name added last, the most specific one, wins. A name that is
    // missing from the table or whose entry is not set is passed over in favour of an earlier one.
    for (auto it = dialog.classNames.rbegin(); it != dialog.classNames.rend(); ++it) {
        const auto found = dialogSizes.find(*it);
        if (found != dialogSizes.end() && found->second.isSet()) {
            entry = found->second;
            break;
        }
    }
    if (entry.size) {
        dialog.resize((*entry.size)[0], (*entry.size)[1]);
    } else {
        // Taken from the dialog's own settings, not from the theme's, so one dialog can keep a
        // different distance. With a scene of 960 by 640 and a margin of 20 the dialog becomes 920
        // by 600. The margin is a double, so the subtraction is not done in unsigned arithmetic.
        const double margin = dialog.settings ? dialog.settings->fullscreenMargin : 0;
        dialog.resize(width() - 2 * margin, height() - 2 * margin);
    }
    std::string names;
    for (const auto& name : dialog.classNames)
        names += (names.empty() ? "" : ",") + name;
    logger().debug("dialogAutoSize:", dialog.name(), names, pairText(entry));
}

// Made on the first request and kept, so changing the bitmap after that has no effect. While the
// bitmap is null nothing is kept, and a bitmap set later is still picked up. The next two getters
// work the same way.
std::shared_ptr<rt::Texture> MiniGameTheme::loadingTexture() {
    if (!_loadingTexture)
        _loadingTexture = textureOf(loadingBitmapData);
    return _loadingTexture;
}

std::shared_ptr<rt::Texture> MiniGameTheme::backgroundTexture() {
    if (!_backgroundTexture)
        _backgroundTexture = textureOf(splashScreenBackgroundBitmapData);
    return _backgroundTexture;
}

std::shared_ptr<rt::Texture> MiniGameTheme::brandTexture() {
    if (!_brandTexture)
        _brandTexture = textureOf(splashScreenBrandBitmapData);
    return _brandTexture;
}

// The result is a reference, so the case without a game needs an object that outlives the call;
// the static null pointer is that object.
const std::shared_ptr<MiniGameAssets>& MiniGameTheme::assets() const {
    static const std::shared_ptr<MiniGameAssets> none;
    return game ? game->assets : none;
}

// 0 without a game or a scene, which callers must expect while the theme exists on its own.
unsigned MiniGameTheme::width() const {
    return game && game->scene ? game->scene->width : 0;
}

unsigned MiniGameTheme::height() const {
    return game && game->scene ? game->scene->height : 0;
}

// Without a game there is no language table, and the key itself comes back marked, as in
// "!{lib.general.ok}", instead of an empty text.
std::string MiniGameTheme::t(const std::string& key) const {
    return game ? game->lang.t(key) : "!{" + key + "}";
}

std::string MiniGameTheme::t(const std::string& key, const Value& params) const {
    return game ? game->lang.t(key, params) : "!{" + key + "}";
}

// Unlike t, this has a readable text to return when there is no game, which suits the plain Ok and
// Cancel buttons.
std::string MiniGameTheme::st(const std::string& fallback, const std::string& key) const {
    return game ? game->lang.st(fallback, key) : fallback;
}

std::string MiniGameTheme::timeShort(double time) {
    return TimeUtils::time(time, timeFormatShort(time));
}

// The pattern is chosen once, from the starting time, and handed to the timer as a fixed string;
// it is not chosen again here as the time changes.
std::shared_ptr<Timer> MiniGameTheme::createTimerShort(const std::shared_ptr<Text>& text, double time,
                                                       const OptionalText& prefix, const OptionalText& completeText) {
    std::string format = timeFormatShort(time);
    // An empty prefix is treated like a missing one, since joining it would leave a leading space.
    if (prefix && !prefix->empty())
        format = *prefix + " " + format;
    auto timer = std::make_shared<Timer>(text, completeText, format);
    timer->setTime(time);
    return timer;
}

// Chooses at most two units, with their letters taken from the translations. 90 minutes gives
// hours and minutes, exactly 2 hours gives hours alone, 5 minutes gives minutes alone, and
// anything under a minute, zero included, gives seconds.
std::string MiniGameTheme::timeFormatShort(double time) {
    const std::string h = t("lib.time.h"), m = t("lib.time.m"), d = t("lib.time.d"), s = t("lib.time.s");
    // Above three days only the days are shown and the remaining hours are dropped. The comparison
    // is strict: exactly three days goes on to the next branch and, being whole hours, is shown in
    // hours.
    if (time > 3 * TimeUtils::DAY)
        return "{d}" + d;
    if (time >= TimeUtils::HOUR) {
        if (std::fmod(time, TimeUtils::HOUR) == 0)
            return "{H}" + h;
        return "{H}" + h + " {m}" + m;
    }
    if (time >= TimeUtils::MINUTE) {
        if (std::fmod(time, TimeUtils::MINUTE) == 0)
            return "{m}" + m;
        return "{m}" + m + " {s}" + s;
    }
    return "{s}" + s;
}

// A null record means the default one. Callers lean on this, for instance createDialog when a
// settings record has no title style.
std::shared_ptr<Text> MiniGameTheme::createText(const std::shared_ptr<TextSettings>& settings) {
    auto text = std::make_shared<Text>(textSettingsDefault->width, textSettingsDefault->height);
    text->setSettings(settings ? settings : textSettingsDefault);
    return text;
}

std::shared_ptr<Input> MiniGameTheme::createTextInput(unsigned width, unsigned height, bool cancel) {
    // Works on a clone, so a requested size stays with this input. A width or height of 0 keeps
    // the record's value.
    auto settings = textInputSettings->clone();
    if (width != 0)
        settings->width = width;
    if (height != 0)
        settings->height = height;
    auto input = std::make_shared<Input>(settings);
    input->addBackground(createTextInputBackground());
    if (cancel)
        input->addCancel(createTextInputClearButton());
    // Comes last, when background and clear button are in place, so that the size is applied to
    // the complete input.
    input->resize(settings->width, settings->height);
    return input;
}

std::shared_ptr<rt::DisplayObject> MiniGameTheme::createTextInputBackground() {
    return std::make_shared<rt::Quad>(100, 20, 0x444444);
}

// Goes through createButtonClose, as the dialogs' close button does, so a change there shows in
// both places.
std::shared_ptr<Button> MiniGameTheme::createTextInputClearButton() {
    return createButtonClose();
}

std::shared_ptr<TextArea> MiniGameTheme::createTextArea(unsigned width, unsigned height) {
    // Same rules as in createTextInput: a private clone, and 0 for the record's own size. There is
    // no clear button.
    auto settings = textAreaSettings->clone();
    if (width != 0)
        settings->width = width;
    if (height != 0)
        settings->height = height;
    auto area = std::make_shared<TextArea>(settings);
    area->addBackground(createTextAreaBackground());
    area->resize(settings->width, settings->height);
    return area;
}

std::shared_ptr<rt::DisplayObject> MiniGameTheme::createTextAreaBackground() {
    return createTextInputBackground();
}

std::shared_ptr<IconLabel> MiniGameTheme::createIconLabel(const std::shared_ptr<rt::DisplayObject>& icon,
                                                          const OptionalText& text,
                                                          const std::shared_ptr<IconLabelSettings>& settings) {
    const auto& s = settings ? settings : iconLabelSettings;
    auto label = std::make_shared<IconLabel>();
    // The label is added even when there is no text, because the text is set through it and
    // callers may want to adjust it afterwards.
    label->addLabel(createText(s->textSettings));
    if (text)
        label->setText(*text);
    if (icon)
        label->addIcon(icon);
    label->gap = static_cast<std::int32_t>(s->gap);
    label->setHorizontalAlign(std::string(s->horizontalAlign()));
    label->setIconAlign(s->iconAlign);
    if (s->width >= 0)
        label->setW(s->width);
    if (s->height >= 0)
        label->setH(s->height);
    return label;
}

std::shared_ptr<IconLabel> MiniGameTheme::createIconLabelImage(const std::shared_ptr<rt::Texture>& texture,
                                                               const OptionalText& text,
                                                               const std::shared_ptr<IconLabelSettings>& settings) {
    // A null texture is passed on as no icon, not as an image without a picture.
    return createIconLabel(texture ? std::make_shared<Image>(texture) : nullptr, text, settings);
}

// Puts a style on a button that may already have parts: spacing is overwritten, missing parts are
// added and existing ones are kept. That is why it serves new buttons as well as toggles, selects,
// options and payment rows. Without text no label is created.
Button& MiniGameTheme::applyButtonSettings(Button& target, const ButtonSettings& settings, const OptionalText& text,
                                           const std::shared_ptr<rt::Texture>& icon) {
    target.paddingL = settings.paddingL;
    target.paddingR = settings.paddingR;
    target.paddingT = settings.paddingT;
    target.paddingB = settings.paddingB;
    target.gap = settings.gap;
    target.offsetX = settings.offsetX;
    target.offsetY = settings.offsetY;
    target.iconInLayout = settings.iconInLayout;
    target.iconOffsetX = settings.iconOffsetX;
    target.iconOffsetY = settings.iconOffsetY;
    // Each button gets a clone of the background, since the record is used for many buttons. A
    // background the target already has stays.
    if (settings.background && !target.background())
        target.addBackground(settings.background->clone());
    // Three cases: no icon yet, so one is added; an image icon, whose texture is swapped; any
    // other kind of icon, which is left as it is.
    if (icon) {
        if (!target.icon())
            target.addIconImage(icon);
        else if (target.iconImage())
            target.setIconTexture(icon);
    }
    if (text) {
        // A record without a text style adds no label, so setTextLabel then works with whatever
        // label the target has.
        if (!target.label() && settings.textSettings)
            target.addLabel(createText(settings.textSettings));
        target.setTextLabel(*text);
    }
    // The size is applied after the parts; -1 leaves the side at what the button already has. With
    // the base record this makes 140 by 40.
    if (settings.w != -1)
        target.setW(settings.w);
    if (settings.h != -1)
        target.setH(settings.h);
    return target;
}

std::shared_ptr<Button> MiniGameTheme::createButtonFromSettings(const ButtonSettings& settings,
                                                                const OptionalText& text,
                                                                const std::shared_ptr<rt::Texture>& icon) {
    auto button = std::make_shared<Button>();
    applyButtonSettings(*button, settings, text, icon);
    return button;
}

std::shared_ptr<Button> MiniGameTheme::createButton(const OptionalText& text,
                                                    const std::shared_ptr<rt::Texture>& icon) {
    return createButtonFromSettings(*buttonSettings, text, icon);
}

std::shared_ptr<Button> MiniGameTheme::createButtonMain(const OptionalText& text,
                                                        const std::shared_ptr<rt::Texture>& icon) {
    return createButtonFromSettings(*buttonSettingsMain, text, icon);
}

std::shared_ptr<Button> MiniGameTheme::createButtonCancel(const OptionalText& text,
                                                          const std::shared_ptr<rt::Texture>& icon) {
    return createButtonFromSettings(*buttonSettingsCancel, text, icon);
}

std::shared_ptr<ButtonToggle> MiniGameTheme::createButtonToggle(const OptionalText& textUnSelected,
                                                                const OptionalText& textSelected,
                                                                const std::shared_ptr<rt::Texture>& textureUnChecked,
                                                                const std::shared_ptr<rt::Texture>& textureChecked) {
    // The default check pictures exist only if the check style uses an image background. With
    // another kind the cast gives null, and a texture the caller did not pass stays null too.
    const auto checks = std::dynamic_pointer_cast<ButtonBackgroundImage>(buttonSettingsCheck->background);
    auto toggle =
        std::make_shared<ButtonToggle>(textureUnChecked ? textureUnChecked : (checks ? checks->up() : nullptr),
                                       textureChecked ? textureChecked : (checks ? checks->down() : nullptr));
    applyButtonSettings(*toggle, *buttonSettingsToggle, textUnSelected);
    toggle->textUnSelected = textUnSelected.value_or("");
    // Without a text for the selected state the other text is used for both, and with neither both
    // are empty.
    toggle->textSelected = textSelected.value_or(toggle->textUnSelected);
    return toggle;
}

std::shared_ptr<Button> MiniGameTheme::createButtonCheck() {
    return createButtonFromSettings(*buttonSettingsCheck);
}

// The cancel style brings its record's width of 140, so the button is made square afterwards.
std::shared_ptr<Button> MiniGameTheme::createButtonClose() {
    auto button = createButtonCancel("X");
    button->resize(40, 40);
    return button;
}

std::shared_ptr<Select> MiniGameTheme::createSelect(const std::shared_ptr<SelectSettings>& settings) {
    const auto& s = settings ? settings : selectSettings;
    auto select = std::make_shared<Select>();
    // A private clone, set before the first option is made, because createSelectOption reads the
    // icon and text style from it.
    select->settings = s->clone();
    // The option that the select itself shows. It gets no button style of its own, since the
    // select as a whole is styled below.
    select->addOption(createSelectOption(*select, nullptr));
    if (select->settings->iconTexture) {
        select->alignRight = true;
        select->addIconImage(select->settings->iconTexture);
    }
    applyButtonSettings(*select, *select->settings->buttonSettings);
    // The handler is stored inside the select, so a strong pointer here would form a cycle and the
    // select would never be freed. The game is captured raw and must outlive the select.
    std::weak_ptr<Select> weak = select;
    MiniGame* owner = game;
    select->click = [owner, weak]() -> Promise<void> {
        const auto self = weak.lock();
        const auto ui = owner ? std::dynamic_pointer_cast<MiniGameUI>(owner->ui) : nullptr;
        // Reached when the select is gone, when there is no game or when its ui is not a
        // MiniGameUI. A resolved promise is returned, so whoever waits for the click can go on.
        if (!self || !ui) {
            logger().warn("select: no UI host to choose with");
            return Promise<void>::resolvedWith();
        }
        // Checked at the click, not at creation, so isCallout can still be changed on the finished
        // select.
        if (self->settings && self->settings->isCallout)
            return ui->showSelectCallout(self);
        return ui->showSelectDialog(self);
    };
    return select;
}

std::shared_ptr<SelectOption> MiniGameTheme::createSelectOption(Select& select,
                                                                const std::shared_ptr<ButtonSettings>& buttonSettings) {
    auto option = std::make_shared<SelectOption>(select);
    // With an icon formatter the option needs an image object to put pictures into, so a
    // transparent one is added when the settings have no icon.
    if (select.formatIcon()) {
        const auto& icon =
            select.settings && select.settings->iconTexture ? select.settings->iconTexture : textureEmpty;
        if (icon)
            option->addIconImage(icon);
    }
    option->addLabel(createText(select.settings ? select.settings->optionTextSettings : nullptr));
    if (buttonSettings)
        applyButtonSettings(*option, *buttonSettings);
    return option;
}

std::shared_ptr<ProgressBar> MiniGameTheme::createProgressBar() {
    auto bar = std::make_shared<ProgressBar>();
    bar->addBackground(std::make_shared<rt::Quad>(100, 40, 0xFFFFFF));
    bar->addBar(std::make_shared<rt::Quad>(100, 40, 0x00FF00));
    bar->addLabel(createText());
    bar->resize(100, 40);
    // Set once bar and label exist, so the bar starts out empty rather than at its full 100.
    bar->setProgress(0);
    return bar;
}

std::shared_ptr<ProgressCircle> MiniGameTheme::createProgressCircle() {
    // Both textures are drawn for the first circle and reused by later ones. A theme that sets
    // them beforehand keeps its own.
    if (!progressCircleBackgroundTexture)
        progressCircleBackgroundTexture = TextureGraphics::create().fill(0x000000, 0.6).circle(40).toTexture();
    if (!progressCircleTexture)
        progressCircleTexture = TextureGraphics::create()
                                    .size(80, 80)
                                    .fill(0xFFFFFF)
                                    .circle(36, 40, 40)
                                    .layer()
                                    .erase()
                                    .fill()
                                    .circle(26, 40, 40)
                                    .toTexture();
    auto circle = std::make_shared<ProgressCircle>();
    circle->addBackground(std::make_shared<Image>(progressCircleBackgroundTexture));
    circle->addCircle(progressCircleTexture);
    circle->addLabel(createText());
    circle->resize(80, 80);
    circle->setProgress(0);
    return circle;
}

std::shared_ptr<Slider> MiniGameTheme::createSlider() {
    auto slider = std::make_shared<Slider>();
    slider->addBackground(std::make_shared<rt::Quad>(100, 20, 0xFFFFFF));
    slider->addBar(std::make_shared<rt::Quad>(100, 20, 0x00FF00));
    // The cursor is 30 high on a track of 20, so it stands out over the bar.
    slider->addCursor(std::make_shared<rt::Quad>(30, 30, 0x55FF55));
    return slider;
}

std::shared_ptr<ToggleSwitch> MiniGameTheme::createToggleSwitch() {
    auto toggle = std::make_shared<ToggleSwitch>();
    auto button = createButton();
    // The knob is made square from the button's height, and the whole switch is two and a half
    // knobs long: a height of 40 gives a 40 by 40 knob on a switch of 100 by 40.
    button->setW(button->h());
    toggle->addButton(button);
    auto on = createText();
    on->setText("ON");
    toggle->addLabelOn(on);
    auto off = createText();
    off->setText("OFF");
    toggle->addLabelOff(off);
    toggle->resize(2.5 * button->w(), button->h());
    return toggle;
}

std::shared_ptr<VMiniGameCurrency> MiniGameTheme::createCurrencyPremium() {
    auto premium = std::make_shared<VMiniGamePremium>();
    auto background = std::make_shared<ButtonBackgroundQuad>();
    background->setUp(0xFFFFFF);
    premium->addBackground(background);
    premium->addLabel(createText());
    premium->resize(120, 40);
    return premium;
}

std::shared_ptr<Callout> MiniGameTheme::createCallout(const OptionalText& text,
                                                      const std::shared_ptr<CalloutSettings>& settings) {
    const auto& s = settings ? settings : calloutSettings;
    // A settings record can name its own callout class through constr; otherwise the plain one is
    // made.
    auto callout = s->constr ? s->constr() : std::make_shared<Callout>();
    // The callout keeps a clone, and everything below reads from it, so later changes to the
    // passed record do not reach this callout.
    callout->settings = s->clone();
    const auto& own = *callout->settings;
    if (own.backgroundTexture) {
        auto background = std::make_shared<Image>(own.backgroundTexture);
        if (own.backgroundScale9Grid)
            background->setScale9Grid(own.backgroundScale9Grid);
        callout->addBackground(background);
    }
    // An arrow is added even when the settings have no picture for it, as long as the transparent
    // texture exists, but it is then invisible.
    const auto& arrowTexture = own.arrowTexture ? own.arrowTexture : textureEmpty;
    if (arrowTexture) {
        auto arrow = std::make_shared<Image>(arrowTexture);
        arrow->setVisible(own.arrowTexture != nullptr);
        callout->addArrow(arrow);
    }
    if (text) {
        callout->addLabel(createText(own.textSettings));
        callout->setText(*text);
    } else {
        callout->resize(own.minWidth, own.minHeight);
    }
    return callout;
}

// Colour and opacity come from the theme's record, not from the clone a dialog holds, so changing
// them on one dialog does not affect the overlay made here.
std::shared_ptr<rt::DisplayObject> MiniGameTheme::createDialogOverlay() {
    auto overlay = std::make_shared<rt::Quad>(100, 100, dialogSettings->overlayColor);
    overlay->setAlpha(dialogSettings->overlayOpacity);
    return overlay;
}

// The common path of the dialogs: make, attach game and settings, add background, title and close
// button, then init(). Messages, buttons and the final size are left to the caller. A maker that
// returns null is an error and throws.
std::shared_ptr<VMiniGameDialog> MiniGameTheme::createDialog(const DialogMaker& dialogClass,
                                                             const std::shared_ptr<MiniGameDialogSettings>& settings) {
    auto dialog = dialogClass();
    if (!dialog)
        throw std::logic_error("createDialog: the maker made no dialog");
    // Game and settings are attached before any part is added and before init() runs, so init()
    // finds both in place.
    dialog->game = game;
    dialog->settings = (settings ? settings : dialogSettings)->clone();
    const auto& own = *dialog->settings;
    if (own.texture)
        dialog->addBackground(own.texture);
    // The title is always added, even if it stays empty; dialogs without one, such as the alert,
    // hide it instead.
    dialog->addTitle(createText(own.titleSettings));
    if (!own.noCloseButton)
        dialog->addClose(own.closeSettings ? createButtonFromSettings(*own.closeSettings) : createDialogButtonClose());
    dialog->init();
    return dialog;
}

// A separate step, so the close button of dialogs can be changed without touching the clear button
// of inputs. It is used only if the settings bring no close style.
std::shared_ptr<Button> MiniGameTheme::createDialogButtonClose() {
    return createButtonClose();
}

std::shared_ptr<VMiniGameCurrency> MiniGameTheme::createDialogPremium() {
    return createCurrencyPremium();
}

// Gives a dialog with a message but no buttons and no size; createPaymentCompleteDialog shows how
// a caller fills in the rest.
std::shared_ptr<VMiniGameDialogMessage> MiniGameTheme::createDialogMessage() {
    auto dialog = createDialog<VMiniGameDialogMessage>();
    dialog->addMessage(createText(dialogSettings->textSettings));
    return dialog;
}

std::shared_ptr<VMiniGameDialogAlert> MiniGameTheme::createDialogAlert() {
    auto dialog = createDialog<VMiniGameDialogAlert>();
    fillDialogAlert(*dialog);
    return dialog;
}

// Kept apart from the creation, so a dialog made in another way, of a derived class for instance,
// can get the same parts.
void MiniGameTheme::fillDialogAlert(VMiniGameDialogAlert& dialog) {
    dialog.title->setVisible(false);
    dialog.addMessage(createText(dialogSettings->textSettings));
    auto accept = createButtonMain(st("Ok", "lib.general.ok"));
    // At least 200 wide: the record's 140 is raised to 200, while a theme whose buttons are 240
    // keeps 240.
    accept->setW(std::max(200.0, accept->w()));
    dialog.addAccept(accept);
    dialogAutoSize(dialog);
}

std::shared_ptr<VMiniGameDialogConfirm> MiniGameTheme::createDialogConfirm(const std::shared_ptr<IconLabel>& price) {
    auto dialog = createDialog<VMiniGameDialogConfirm>();
    fillDialogConfirm(*dialog, price);
    return dialog;
}

void MiniGameTheme::fillDialogConfirm(VMiniGameDialogConfirm& dialog, const std::shared_ptr<IconLabel>& price) {
    dialog.title->setVisible(false);
    dialog.addMessage(createText(dialogSettings->textSettings));
    auto reject = createButton(st("Cancel", "lib.general.cancel"));
    reject->setW(std::max(200.0, reject->w()));
    dialog.addReject(reject);
    auto accept = createButtonMain(st("Ok", "lib.general.ok"));
    dialog.addAccept(accept);
    // With a price the accept button's text moves to the left. The format is fetched, changed and
    // set again, so its other properties stay as the style gave them.
    if (price) {
        dialog.addPrice(price);
        if (const auto& label = accept->label()) {
            rt::TextFormat format = label->format();
            format.setHorizontalAlign("left");
            label->setFormat(format);
        }
    }
    // Measured only after the price is attached, so a button that has grown wider because of it is
    // not cut back to 200.
    accept->setW(std::max(200.0, accept->w()));
    dialogAutoSize(dialog);
}

// Takes the dialog from viewMakers, so another library can supply the class. The theme must be
// owned by a shared_ptr, because the list's row maker holds it through shared_from_this.
std::shared_ptr<VMiniGamePaymentDialog> MiniGameTheme::createPaymentDialog() {
    const auto& make = viewMakers().paymentDialog;
    auto dialog = std::dynamic_pointer_cast<VMiniGamePaymentDialog>(
        createDialog(DialogMaker([make]() -> std::shared_ptr<VMiniGameDialog> { return make(); })));
    if (!dialog)
        throw std::logic_error("createPaymentDialog: the maker made no payment dialog");
    if (paymentDialogShowPremium)
        dialog->addPremium(createDialogPremium());
    dialog->title->setText(t("lib.payments.title"));
    // Rows are made as the list scrolls: they hold the theme that styles them.
    auto self = shared_from_this();
    auto list =
        std::make_shared<InfiniteList>([self]() -> std::shared_ptr<Container> { return self->createPaymentItem(); },
                                       paymentItemHeight, paymentItemSpacing);
    dialog->addList(list);
    // Sizes the dialog with its list already in it.
    dialogAutoSize(*dialog);
    return dialog;
}

// Makes one row of the payment list. The row asks the theme for its picture through a callback
// that holds the theme, so the theme lives at least as long as its rows.
std::shared_ptr<VMiniGamePaymentItemRenderer> MiniGameTheme::createPaymentItem() {
    auto self = shared_from_this();
    auto item = viewMakers().paymentItem(
        t("general.premium"), t("lib.payments.free"),
        [self](const PaymentItem* paymentItem, int index) { return self->getPaymentItemTexture(paymentItem, index); });
    item->addItemText(createText(paymentItemTextSettings));
    item->addBonusText(createText(paymentBonusTextSettings));
    item->addPriceText(createText(paymentPriceTextSettings));
    // No text is passed, so no button label appears beside the three texts above. The first
    // texture only creates the icon; the callback can supply another one for the row's index.
    applyButtonSettings(*item, *paymentItemButtonSettings, std::nullopt,
                        paymentItemTextures.empty() ? nullptr : paymentItemTextures[0]);
    return item;
}

// The item is not looked at here, only its position. Positions past the end share the last
// texture: with three textures, index 5 gives the third. The empty check also keeps size() - 1
// from wrapping around.
std::shared_ptr<rt::Texture> MiniGameTheme::getPaymentItemTexture(const PaymentItem*, int index) {
    if (index < 0 || paymentItemTextures.empty())
        return nullptr;
    const auto i = std::min(static_cast<std::size_t>(index), paymentItemTextures.size() - 1);
    return paymentItemTextures[i];
}

std::shared_ptr<VMiniGameDialogMessage> MiniGameTheme::createPaymentCompleteDialog() {
    auto dialog = createDialogMessage();
    // dialogAutoSize reads the names from the back, so "small" takes precedence over the names the
    // dialog already has.
    dialog->classNames.push_back("small");
    dialog->title->setText(t("lib.payments.complete.title"));
    dialog->message->setText(t("lib.payments.complete.text"));
    // The button of the theme the game shows now, which a newer language may have replaced.
    auto current = game ? std::dynamic_pointer_cast<MiniGameTheme>(game->theme()) : nullptr;
    // Falls back to this theme if the game has none or one of another type. The local pointer
    // keeps the other theme alive while the button is made.
    MiniGameTheme& theme = current ? *current : *this;
    auto ok = theme.createButtonMain(theme.st("Ok", "lib.general.ok"));
    ok->setW(200);
    dialog->addButton(ok);
    return dialog;
}

std::shared_ptr<VMiniGameDialogPopup> MiniGameTheme::createDialogPopup() {
    auto dialog = createDialog<VMiniGameDialogPopup>();
    dialog->addMessage(createText(dialogSettings->textSettings));
    return dialog;
}

std::shared_ptr<VMiniGameNotification>
MiniGameTheme::createNotification(const std::string& text, const std::shared_ptr<rt::DisplayObject>& icon) {
    auto notification = std::make_shared<VMiniGameNotification>();
    notification->spacing.setPadding(10);
    notification->spacing.gap = 10;
    auto background = std::make_shared<rt::Quad>(100, 100, 0x000000);
    background->setAlpha(0.8);
    notification->addBackground(background);
    auto label = createText();
    // Switched on before the text is set, so the height follows the text and a long notification
    // is not held to the default 30.
    label->setAutoSizeV(true);
    label->setText(text);
    // Beside an icon the text starts at the left, next to it, instead of keeping the default
    // alignment.
    if (icon) {
        notification->addIcon(icon);
        rt::TextFormat format = label->format();
        format.setHorizontalAlign("left");
        label->setFormat(format);
    }
    notification->addLabel(label);
    return notification;
}

std::shared_ptr<VMiniGameNetworkDisplay> MiniGameTheme::createNetworkDisplay() {
    auto display = std::make_shared<VMiniGameNetworkDisplay>();
    auto square = std::make_shared<rt::Quad>(140, 140, 0x000000);
    square->setAlpha(0.8);
    display->addChild(square);
    auto picture = std::make_shared<Image>(rt::Texture::fromBitmapData(noSignalPicture(0xFF0000)));
    // Centres the 106 by 75 picture in the square. The cast comes before the division, so the
    // offsets are whole numbers: 34 / 2 = 17 across and 65 / 2 = 32 down.
    picture->setPosition(int(140 - picture->width()) / 2, int(140 - picture->height()) / 2);
    display->addChild(picture);
    return display;
}

std::shared_ptr<VMiniGameOptionsDialog> MiniGameTheme::createOptionsDialog() {
    auto dialog = createDialog<VMiniGameOptionsDialog>();
    dialog->isModal = true;
    dialog->title->setText(t("lib.options.title"));
    dialog->addList(std::make_shared<FiniteList>());
    // Stays empty without a game or its member part; the footer then shows "?" while the clipboard
    // gets an empty text rather than the question mark.
    std::optional<std::string> memberId;
    if (game && game->member)
        memberId = game->member->me()->memberId;
    auto footer = createText(dialogSettings->textSettings);
    footer->setText("ID: " + memberId.value_or("?") + " / v" + StringUtils::numberToText(game ? game->build : 0));
    dialog->clipboard = memberId.value_or("");
    dialog->addFooter(footer);
    // Makes room for the footer below the list, rounded up so that no fraction of a line is lost.
    // This changes the dialog's own clone, not the theme's record, and has to happen before the
    // dialog is sized.
    dialog->settings->paddingB += int(std::ceil(footer->height()));
    dialogAutoSize(*dialog);
    return dialog;
}

std::shared_ptr<Button> MiniGameTheme::createOptionsButton(const OptionalText& text,
                                                           const std::shared_ptr<rt::Texture>& icon) {
    return createButton(text, icon);
}

std::shared_ptr<VMiniGameOptionsGroup> MiniGameTheme::createOptionsGroup(const OptionalText& title) {
    auto group = std::make_shared<VMiniGameOptionsGroup>();
    // Only a missing title leaves the group without one; an empty text still adds a title object.
    if (title) {
        auto text = createText();
        text->setText(*title);
        group->addTitle(text);
    }
    return group;
}

std::shared_ptr<ButtonToggle> MiniGameTheme::createOptionsLinkButtonToggle(const std::string& type) {
    // Made without texts, so the toggle has no label of its own and the tag below can take that
    // place.
    auto toggle = createButtonToggle();
    const auto icon = linkServiceIcons.find(type);
    // A service that is not in the table and one listed with a null picture are treated alike: the
    // tag shows just the translated name.
    auto tag =
        createIconLabelImage(icon == linkServiceIcons.end() ? nullptr : icon->second, t("lib.login.services." + type));
    if (tag->label())
        tag->label()->setAutoSizeH(false);
    tag->setIconAlign("left");
    toggle->addTag(tag);
    toggle->setTagAsLabel();
    return toggle;
}

std::shared_ptr<VMiniGameLinkDialog> MiniGameTheme::createLinkDialog() {
    auto dialog = createDialog<VMiniGameLinkDialog>();
    dialog->isModal = true;
    dialog->addMessage(createText(dialogSettings->textSettings));
    dialog->addLoad(createButtonMain(t("lib.general.load")));
    dialog->addOverwrite(createButtonMain(t("lib.general.overwrite")));
    // As in the other dialogs, the size comes last, after message and buttons are added.
    dialogAutoSize(*dialog);
    return dialog;
}

// Works with bitmap data and plain colours only and uses nothing that init() makes, so the splash
// screen can be built before the textures exist. A picture that is missing is left out, and a
// missing background becomes a plain colour.
std::shared_ptr<VMiniGameSplashScreen> MiniGameTheme::createSplashScreen() {
    auto splash = std::make_shared<VMiniGameSplashScreen>();
    if (splashScreenBackgroundBitmapData)
        splash->addBackgroundImage(splashScreenBackgroundBitmapData);
    else
        splash->addBackgroundQuad(splashScreenBackgroundColor);
    if (splashScreenLogoBitmapData)
        splash->addLogo(splashScreenLogoBitmapData);
    if (splashScreenBrandBitmapData)
        splash->addBrandLogo(splashScreenBrandBitmapData);
    splash->addTextField(splashScreenTextFormat);
    splash->addLoadingBar(loadingBarBitmapData, loadingBackgroundBitmapData);
    rt::classic::TextFormat label;
    label.font = "Arial";
    label.size = 20;
    label.color = 0xFFFFFF;
    splash->addLabel(label, 0x000000, 4);
    return splash;
}

std::shared_ptr<VMiniGameLoading> MiniGameTheme::createLoadingModal() {
    auto modal = std::make_shared<VMiniGameLoading>();
    modal->addQuadBackground(0x000000, 0.7);
    // Without a spinner bitmap the modal is just the darkened background.
    if (const auto spinner = loadingTexture())
        modal->addLoading(std::make_shared<Image>(spinner));
    return modal;
}

// Builds both the login screen and the bare background, so the two look the same behind the
// buttons. The bitmap is tested rather than the texture, which backgroundTexture makes on demand.
std::shared_ptr<VMiniGameHomeScreen> MiniGameTheme::makeHomeScreen(bool withButtons) {
    auto screen = std::make_shared<VMiniGameHomeScreen>();
    if (splashScreenBackgroundBitmapData)
        screen->addBackgroundImage(backgroundTexture());
    else
        screen->addBackgroundQuad(splashScreenBackgroundColor);
    if (splashScreenBrandBitmapData)
        screen->addBrandImage(brandTexture());
    if (!withButtons)
        return screen;
    screen->addButtonList(20, 10);
    // Gives the three login buttons a common size and hands the button back, so the call can be
    // nested. With the default record this widens them to 400 and leaves the height alone when it
    // is -1.
    const auto sized = [this](std::shared_ptr<Button> button) {
        if (homeScreenButtonSettings->w != -1)
            button->setW(homeScreenButtonSettings->w);
        if (homeScreenButtonSettings->h != -1)
            button->setH(homeScreenButtonSettings->h);
        return button;
    };
    screen->addFacebookButton(sized(createButtonMain(t("lib.login.fb"))));
    screen->addGuestButton(sized(createButton(t("lib.login.guest"))));
    screen->addOrvaneButton(sized(createButton(t("lib.login.signin"))));
    return screen;
}

std::shared_ptr<VMiniGameHomeScreen> MiniGameTheme::createHomeScreen() {
    return makeHomeScreen(true);
}

std::shared_ptr<VMiniGameHomeScreen> MiniGameTheme::createSimpleBackground() {
    return makeHomeScreen(false);
}

// The tutorial overlay.

std::shared_ptr<VMiniGameTutorial> MiniGameTheme::createTutorial() {
    auto view = createTutorialInstance();
    // Each quad is a separate object with the same colour and opacity. 100 by 100 is only a
    // starting size.
    for (int i = 0; i < 4; ++i) {
        auto quad = std::make_shared<rt::Quad>(100, 100, tutorialOverlayColor);
        quad->setAlpha(tutorialOverlayAlpha);
        view->addOverlay(quad);
    }
    // One image for each corner, since a display object can have only one parent; they share one
    // texture. With a corner radius of 0 all four are null. The order passed on is clockwise from
    // the top left.
    auto tl = createTutorialCorner();
    auto tr = createTutorialCorner();
    auto br = createTutorialCorner();
    auto bl = createTutorialCorner();
    view->addCorners(tl, tr, br, bl);
    view->addLabel(createText(tutorialTextSettings));
    view->addArrow(createTutorialArrow());
    view->addNext(createTutorialNextButton());
    return view;
}

// A step of its own, so a theme can supply another tutorial view and still have createTutorial
// fill it.
std::shared_ptr<VMiniGameTutorial> MiniGameTheme::createTutorialInstance() {
    return std::make_shared<VMiniGameTutorial>();
}

std::shared_ptr<rt::DisplayObject> MiniGameTheme::createTutorialArrow() {
    return std::make_shared<Image>(
        TextureGraphics::create().fill(0xFFFFFF).arrow(100, 30, 30, 60).shadow(4, 45, 0x000000, 1, 4).toTexture());
}

std::shared_ptr<rt::DisplayObject> MiniGameTheme::createTutorialCorner() {
    const unsigned r = tutorialCornerRadius;
    if (r == 0)
        return nullptr;
    // A square of side r in the overlay's colour, from which a circle of radius r around its lower
    // right corner is erased. With r = 10, the upper left corner is 14.1 from that centre and
    // stays, while the lower right part becomes clear. The texture is kept, so later changes to
    // radius, colour or opacity do not show.
    if (!tutorialCornerTexture)
        tutorialCornerTexture = TextureGraphics::create()
                                    .size(r, r)
                                    .fill(tutorialOverlayColor, tutorialOverlayAlpha)
                                    .rect(r, r)
                                    .layer()
                                    .erase()
                                    .fill()
                                    .circle(r, r, r)
                                    .toTexture();
    return std::make_shared<Image>(tutorialCornerTexture);
}

std::shared_ptr<Button> MiniGameTheme::createTutorialNextButton() {
    auto next = createButtonMain(t("lib.general.skip"));
    // Replaces the width of 140 from the main button's record.
    next->setW(300);
    return next;
}

} // namespace orvane
