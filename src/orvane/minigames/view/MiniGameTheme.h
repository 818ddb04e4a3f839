// The one place where the shell's look is decided: every style record of the shell UI with its
// defaults, the dialog size table, the splash and loading pictures, the short duration format, the
// language and runtime modifiers, and a factory for every widget and dialog. One theme serves one
// language. A game restyles the shell by subclassing: it replaces single factories, builds its
// default text in createTextDefaultSettings, its sizes in initDialogSizes, changes records after
// the base's build() and the textures' records after the base's init().
//
// Make a theme with create<T>(game, lang): the constructor stores the game and language, looks up
// the modifiers and sets the splash and loading values; build() then makes the records through the
// most derived overrides, which see only what the constructor made.
#pragma once

#include "orvane/minigames/seams/ThemeHost.h"
#include "orvane/minigames/view/MiniGameViewMakers.h"
#include "orvane/utils/Value.h"
#include "runtime/classic/TextFormat.h"
#include "runtime/display/BitmapData.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace rt {
class DisplayObject;
class Texture;
} // namespace rt

namespace orvane {

class Button;
class ButtonSettings;
class ButtonToggle;
class Callout;
class CalloutSettings;
class IconLabel;
class IconLabelSettings;
class Image;
class InfiniteContainerItemText;
class Input;
class InputAutoComplete;
class InputSettings;
class MiniGame;
class MiniGameAssets;
class MiniGameChatItem;
class MiniGameInboxMessage;
class MiniGameInboxRecipient;
class MiniGameDialogSettings;
class MiniGameThemeModifier;
class PaymentItem;
class ProgressBar;
class ProgressCircle;
class ScaleGridTexture;
class Select;
class SelectOption;
class SelectSettings;
class Slider;
class Text;
class TextArea;
class TextSettings;
class Timer;
class ToggleSwitch;
class VMiniGameChat;
class VMiniGameChatItem;
class VMiniGameCurrency;
class VMiniGameDialog;
class VMiniGameDialogAlert;
class VMiniGameDialogConfirm;
class VMiniGameDialogMessage;
class VMiniGameDialogPopup;
class VMiniGameFacebookFriendItemRenderer;
class VMiniGameFacebookFriendsDialog;
class VMiniGameFacebookPicture;
class VMiniGameFacebookRankingItemRenderer;
class VMiniGameFacebookRequestItemRenderer;
class VMiniGameFacebookRequestsDialog;
class VMiniGameFacebookShareDialog;
class VMiniGameGuildEdit;
class VMiniGameGuildMemberEdit;
class VMiniGameGuildRequest;
class VMiniGameGuildRequestList;
class VMiniGameHomeScreen;
class VMiniGameInbox;
class VMiniGameInboxItem;
class VMiniGameInboxMessage;
class VMiniGameInboxWrite;
class VMiniGameLinkDialog;
class VMiniGameLoading;
class VMiniGameNetworkDisplay;
class VMiniGameNotification;
class VMiniGameOptionsDialog;
class VMiniGameOptionsGroup;
class VMiniGamePaymentDialog;
class VMiniGamePaymentItemRenderer;
class VMiniGameSplashScreen;
class VMiniGameTutorial;

class MiniGameTheme : public ThemeHost, public std::enable_shared_from_this<MiniGameTheme> {
public:
    // Width and height of a dialog. The table holds these objects themselves: changing one
    // changes every key that holds it.
    using DialogSize = std::array<int, 2>;
    using DialogSizePtr = std::shared_ptr<DialogSize>;
    // An entry of the size table: none, full screen, or a size.
    struct DialogSizeEntry {
        static DialogSizeEntry none() { return {}; }
        static DialogSizeEntry fullScreen() { return {nullptr, true}; }
        static DialogSizeEntry of(DialogSizePtr size) { return {std::move(size), false}; }
        bool isSet() const { return size || full; }

        DialogSizePtr size;
        bool full = false;
    };
    using DialogMaker = std::function<std::shared_ptr<VMiniGameDialog>()>;
    using OptionalText = std::optional<std::string>;
    using ChatItemFactory = std::function<std::shared_ptr<VMiniGameChatItem>()>;
    using AutoCompleteLabel = std::function<std::string(const Value& item)>;

    // The modifiers registry, searched in order by getModifier.
    static std::vector<std::shared_ptr<MiniGameThemeModifier>> MODIFIERS;
    // The makers of the community library's views; plain views until that library sets its own.
    static MiniGameViewMakers& viewMakers();

    // Builds T in the two phases. T's constructor takes (game, lang, arguments...).
    template <class T, class... A> static std::shared_ptr<T> create(MiniGame* game, std::string lang, A&&... arguments);

    ~MiniGameTheme() override;

    // The first modifier that answers to the key; for a language with none, the "default" one.
    static std::shared_ptr<MiniGameThemeModifier> getModifier(const std::string& search);
    // Appends one installed-app modifier to the registry (the shell's hook does this).
    static void addAppModifier();

    const std::string& lang() const override { return lang_; }
    // Second phase, once the GPU display exists: the textures and the records that hold them.
    // Every run rebuilds them from the current buttonSettingsBase.
    void init() override;
    // The language modifier's init, then the runtime's.
    void initModifiers() override;
    // Run once every UI asset is ready; nothing here.
    virtual void initAllAssets() {}

    virtual std::shared_ptr<TextSettings> createTextDefaultSettings();
    // Sizes the dialog by the last of its class names that has a size in the table; without one,
    // the screen less the dialog's full-screen margin on each side.
    virtual void dialogAutoSize(VMiniGameDialog& dialog);

    // Made on first use from their bitmaps; none without a bitmap.
    virtual std::shared_ptr<rt::Texture> loadingTexture();
    virtual std::shared_ptr<rt::Texture> backgroundTexture();
    virtual std::shared_ptr<rt::Texture> brandTexture();
    // The game's shell assets; null before the game has made them.
    const std::shared_ptr<MiniGameAssets>& assets() const;
    // The display host's design size.
    unsigned width() const;
    unsigned height() const;

    // The duration written with the format timeFormatShort picks for it.
    virtual std::string timeShort(double time);
    // A countdown on the text, its format chosen once from the starting time, with the prefix and
    // a blank before it when the prefix is not empty.
    virtual std::shared_ptr<Timer> createTimerShort(const std::shared_ptr<Text>& text, double time,
                                                    const OptionalText& prefix = std::nullopt,
                                                    const OptionalText& completeText = std::nullopt);
    // Days beyond three days, else hours (with minutes when not whole), else minutes (with
    // seconds when not whole), else seconds.
    virtual std::string timeFormatShort(double time);

    // Texts and inputs.
    virtual std::shared_ptr<Text> createText(const std::shared_ptr<TextSettings>& settings = nullptr);
    // Width or height 0 keeps the record's.
    virtual std::shared_ptr<Input> createTextInput(unsigned width = 0, unsigned height = 0, bool cancel = true);
    virtual std::shared_ptr<rt::DisplayObject> createTextInputBackground();
    virtual std::shared_ptr<Button> createTextInputClearButton();
    virtual std::shared_ptr<TextArea> createTextArea(unsigned width = 0, unsigned height = 0);
    virtual std::shared_ptr<rt::DisplayObject> createTextAreaBackground();
    virtual std::shared_ptr<IconLabel> createIconLabel(const std::shared_ptr<rt::DisplayObject>& icon = nullptr,
                                                       const OptionalText& text = std::nullopt,
                                                       const std::shared_ptr<IconLabelSettings>& settings = nullptr);
    virtual std::shared_ptr<IconLabel>
    createIconLabelImage(const std::shared_ptr<rt::Texture>& texture = nullptr, const OptionalText& text = std::nullopt,
                         const std::shared_ptr<IconLabelSettings>& settings = nullptr);

    // Buttons and toggles.
    virtual std::shared_ptr<Button> createButton(const OptionalText& text = std::nullopt,
                                                 const std::shared_ptr<rt::Texture>& icon = nullptr);
    virtual std::shared_ptr<Button> createButtonMain(const OptionalText& text = std::nullopt,
                                                     const std::shared_ptr<rt::Texture>& icon = nullptr);
    virtual std::shared_ptr<Button> createButtonCancel(const OptionalText& text = std::nullopt,
                                                       const std::shared_ptr<rt::Texture>& icon = nullptr);
    virtual std::shared_ptr<ButtonToggle>
    createButtonToggle(const OptionalText& textUnSelected = std::nullopt,
                       const OptionalText& textSelected = std::nullopt,
                       const std::shared_ptr<rt::Texture>& textureUnChecked = nullptr,
                       const std::shared_ptr<rt::Texture>& textureChecked = nullptr);
    virtual std::shared_ptr<Button> createButtonCheck();
    virtual std::shared_ptr<Button> createButtonClose();
    // Paddings, gap, offsets and icon placement from the record; the record's background when the
    // target has none; the icon and the text when given; w and h unless -1.
    virtual Button& applyButtonSettings(Button& target, const ButtonSettings& settings,
                                        const OptionalText& text = std::nullopt,
                                        const std::shared_ptr<rt::Texture>& icon = nullptr);

    // Controls.
    virtual std::shared_ptr<Select> createSelect(const std::shared_ptr<SelectSettings>& settings = nullptr);
    virtual std::shared_ptr<SelectOption> createSelectOption(Select& select,
                                                             const std::shared_ptr<ButtonSettings>& buttonSettings);
    virtual std::shared_ptr<ProgressBar> createProgressBar();
    virtual std::shared_ptr<ProgressCircle> createProgressCircle();
    virtual std::shared_ptr<Slider> createSlider();
    virtual std::shared_ptr<ToggleSwitch> createToggleSwitch();
    virtual std::shared_ptr<VMiniGameCurrency> createCurrencyPremium();
    virtual std::shared_ptr<Callout> createCallout(const OptionalText& text = std::nullopt,
                                                   const std::shared_ptr<CalloutSettings>& settings = nullptr);

    // Dialogs.
    virtual std::shared_ptr<rt::DisplayObject> createDialogOverlay();
    // The maker's dialog with the game, a copy of the settings (the theme's record when none), the
    // background, a title, a close button unless the settings say none, then its init.
    virtual std::shared_ptr<VMiniGameDialog>
    createDialog(const DialogMaker& dialogClass, const std::shared_ptr<MiniGameDialogSettings>& settings = nullptr);
    template <class T>
    std::shared_ptr<T> createDialog(const std::shared_ptr<MiniGameDialogSettings>& settings = nullptr) {
        static_assert(std::is_base_of_v<VMiniGameDialog, T>, "createDialog makes dialogs");
        auto dialog =
            std::dynamic_pointer_cast<T>(createDialog(DialogMaker([] { return std::make_shared<T>(); }), settings));
        if (!dialog)
            throw std::logic_error("createDialog: the theme made a dialog of another class");
        return dialog;
    }
    virtual std::shared_ptr<Button> createDialogButtonClose();
    virtual std::shared_ptr<VMiniGameCurrency> createDialogPremium();
    virtual std::shared_ptr<VMiniGameDialogMessage> createDialogMessage();
    virtual std::shared_ptr<VMiniGameDialogAlert> createDialogAlert();
    virtual std::shared_ptr<VMiniGameDialogConfirm>
    createDialogConfirm(const std::shared_ptr<IconLabel>& price = nullptr);
    // A message dialog for a pop-up; its caller sizes it.
    virtual std::shared_ptr<VMiniGameDialogPopup> createDialogPopup();

    // Notices.
    // A toast: the text over a black background at 0.8, right of the icon when one is given.
    virtual std::shared_ptr<VMiniGameNotification>
    createNotification(const std::string& text, const std::shared_ptr<rt::DisplayObject>& icon = nullptr);
    // A black square at 0.8 with a red no-signal picture in its centre.
    virtual std::shared_ptr<VMiniGameNetworkDisplay> createNetworkDisplay();

    // The options dialog and the account-link dialog.
    // Titled, with an empty list and the footer "ID: " + member id (or "?") + " / v" + build.
    virtual std::shared_ptr<VMiniGameOptionsDialog> createOptionsDialog();
    virtual std::shared_ptr<Button> createOptionsButton(const OptionalText& text = std::nullopt,
                                                        const std::shared_ptr<rt::Texture>& icon = nullptr);
    virtual std::shared_ptr<VMiniGameOptionsGroup> createOptionsGroup(const OptionalText& title = std::nullopt);
    // A toggle whose label is the service's icon and name.
    virtual std::shared_ptr<ButtonToggle> createOptionsLinkButtonToggle(const std::string& type);
    virtual std::shared_ptr<VMiniGameLinkDialog> createLinkDialog();

    // Screens.
    // On the classic display list: the splash bitmaps or the splash colour, the message line, the
    // loading bar and the version label.
    virtual std::shared_ptr<VMiniGameSplashScreen> createSplashScreen();
    // A black background at 0.7 under the spinner picture.
    virtual std::shared_ptr<VMiniGameLoading> createLoadingModal();
    // The background and brand with the three login buttons.
    virtual std::shared_ptr<VMiniGameHomeScreen> createHomeScreen();
    // The background and brand only.
    virtual std::shared_ptr<VMiniGameHomeScreen> createSimpleBackground();

    // Payments.
    virtual std::shared_ptr<VMiniGamePaymentDialog> createPaymentDialog();
    virtual std::shared_ptr<VMiniGamePaymentItemRenderer> createPaymentItem();
    // The texture at the index, the last one past the end; none for a negative index or none at all.
    virtual std::shared_ptr<rt::Texture> getPaymentItemTexture(const PaymentItem* item, int index);
    virtual std::shared_ptr<VMiniGameDialogMessage> createPaymentCompleteDialog();

    // Social network, inbox, guilds and chat: the community library's views, made through the view
    // makers and given their parts here.
    // Full screen less the margins, whatever size "facebook" has.
    virtual std::shared_ptr<VMiniGameFacebookFriendsDialog> createFacebookFriendsDialog();
    virtual std::shared_ptr<VMiniGameFacebookFriendItemRenderer> createFacebookFriendItemRenderer();
    virtual std::shared_ptr<VMiniGameFacebookRequestsDialog> createFacebookRequestsDialog();
    virtual std::shared_ptr<VMiniGameFacebookRequestItemRenderer> createFacebookRequestItemRenderer();
    virtual std::shared_ptr<VMiniGameFacebookPicture> createFacebookPicture();
    // The text of "fb.requests." + the request's data, with the sender's name as name.
    virtual std::string getFacebookRequestMessage(const Value& request);
    virtual std::shared_ptr<rt::Texture> getFacebookRequestTexture(const OptionalText& type = std::nullopt);
    virtual std::shared_ptr<VMiniGameFacebookRankingItemRenderer> createFacebookRankingItemRenderer();
    virtual std::shared_ptr<VMiniGameFacebookShareDialog> createFacebookShareDialog();

    virtual std::shared_ptr<VMiniGameInbox> createInbox();
    // Full opacity for a new message, half for a read one.
    virtual void formatInboxItemTitle(Text& title, const MiniGameInboxMessage& message);
    virtual void formatInboxItemFrom(Text& from, const MiniGameInboxMessage& message);
    virtual void formatInboxItemIcon(Image& icon, const MiniGameInboxMessage& message);
    virtual std::shared_ptr<VMiniGameInboxMessage> createInboxMessage(const MiniGameInboxMessage* message = nullptr);
    virtual std::shared_ptr<VMiniGameInboxWrite> createInboxWrite();
    // A button as wide as its label plus its side paddings.
    virtual std::shared_ptr<Button> createInboxRecipient(const MiniGameInboxRecipient& recipient);
    virtual std::shared_ptr<InputAutoComplete> createAutoComplete(const AutoCompleteLabel& labelProvider = nullptr);

    virtual std::shared_ptr<VMiniGameGuildEdit> createGuildEdit();
    virtual std::shared_ptr<VMiniGameGuildMemberEdit> createGuildMemberEdit();
    virtual std::shared_ptr<VMiniGameGuildRequestList> createGuildRequestList();
    virtual std::shared_ptr<VMiniGameGuildRequest> createGuildRequestItem();
    virtual std::shared_ptr<VMiniGameChat> createChat();
    // The message row for a member's message, the event row for any other entry.
    virtual ChatItemFactory getChatItemFactory(const MiniGameChatItem& item);

    // The tutorial overlay: four dimming quads of the overlay colour, the corners, the label, the
    // arrow and the skip button.
    virtual std::shared_ptr<VMiniGameTutorial> createTutorial();

    MiniGame* const game;
    bool isRTL = false;
    std::shared_ptr<MiniGameThemeModifier> langModifier;
    std::shared_ptr<MiniGameThemeModifier> appModifier;
    unsigned gap = 10;
    std::shared_ptr<rt::Texture> textureEmpty;
    std::uint32_t splashScreenBackgroundColor = 0x333333;
    std::shared_ptr<rt::BitmapData> splashScreenLogoBitmapData;
    std::shared_ptr<rt::BitmapData> splashScreenBrandBitmapData;
    std::shared_ptr<rt::BitmapData> splashScreenBackgroundBitmapData;
    rt::classic::TextFormat splashScreenTextFormat;
    std::shared_ptr<rt::BitmapData> loadingBitmapData;
    std::shared_ptr<rt::BitmapData> loadingBarBitmapData;
    std::shared_ptr<rt::BitmapData> loadingBackgroundBitmapData;
    std::shared_ptr<ButtonSettings> homeScreenButtonSettings;
    std::shared_ptr<TextSettings> textSettingsDefault;
    std::shared_ptr<InputSettings> textInputSettings;
    std::shared_ptr<InputSettings> textAreaSettings;
    std::shared_ptr<IconLabelSettings> iconLabelSettings;
    std::shared_ptr<ButtonSettings> buttonSettingsBase;
    std::shared_ptr<ButtonSettings> buttonSettings;
    std::shared_ptr<ButtonSettings> buttonSettingsMain;
    std::shared_ptr<ButtonSettings> buttonSettingsCancel;
    std::shared_ptr<ButtonSettings> buttonSettingsToggle;
    std::shared_ptr<ButtonSettings> buttonSettingsCheck;
    std::shared_ptr<SelectSettings> selectSettings;
    std::shared_ptr<CalloutSettings> calloutSettings;
    std::shared_ptr<rt::Texture> progressCircleBackgroundTexture;
    std::shared_ptr<rt::Texture> progressCircleTexture;
    std::shared_ptr<ButtonSettings> listItemButtonSettings;
    std::map<std::string, DialogSizeEntry> dialogSizes;
    std::shared_ptr<MiniGameDialogSettings> dialogSettings;
    std::shared_ptr<ButtonSettings> paymentItemButtonSettings;
    bool paymentDialogShowPremium = true;
    unsigned paymentItemHeight = 88;
    unsigned paymentItemSpacing = 4;
    std::vector<std::shared_ptr<rt::Texture>> paymentItemTextures;
    std::shared_ptr<TextSettings> paymentItemTextSettings;
    std::shared_ptr<TextSettings> paymentBonusTextSettings;
    std::shared_ptr<TextSettings> paymentPriceTextSettings;
    std::shared_ptr<rt::Texture> facebookDefaultPictureTexture;
    unsigned facebookFriendItemColumns = 3;
    unsigned facebookFriendItemW = 171;
    unsigned facebookFriendItemH = 80;
    unsigned facebookFriendItemSpacing = 4;
    // None: the default text record.
    std::shared_ptr<TextSettings> facebookFriendItemTextSettings;
    unsigned facebookRequestItemH = 90;
    unsigned facebookRequestItemSpacing = 4;
    std::shared_ptr<TextSettings> facebookRequestItemTextSettings;
    std::shared_ptr<TextSettings> facebookRankingUsernameTextSettings;
    std::shared_ptr<IconLabelSettings> facebookRankingScoreIconLabelSettings;
    std::shared_ptr<TextSettings> tutorialTextSettings;
    std::uint32_t tutorialOverlayColor = 0x000000;
    double tutorialOverlayAlpha = 0.6;
    // 0: square corners.
    unsigned tutorialCornerRadius = 16;
    std::shared_ptr<rt::Texture> tutorialCornerTexture;
    std::shared_ptr<TextSettings> inboxItemFromSettings;
    std::shared_ptr<TextSettings> inboxItemTitleSettings;
    std::shared_ptr<TextSettings> inboxMessageMembersSettings;
    std::shared_ptr<TextSettings> inboxMessageTitleSettings;
    std::shared_ptr<TextSettings> inboxMessageDetailsSettings;
    std::shared_ptr<TextSettings> inboxMessageTextSettings;
    std::shared_ptr<TextSettings> guildRequestItemTextSettings;
    std::shared_ptr<TextSettings> guildFoundTextSettings;
    std::shared_ptr<IconLabelSettings> guildRequestItemPointsSettings;
    // Icons of the account-link toggles by service key.
    std::map<std::string, std::shared_ptr<rt::Texture>> linkServiceIcons;
    // Exist before any construction step, so that initDialogSizes finds them.
    const DialogSizePtr dialogSizeDefault = std::make_shared<DialogSize>(DialogSize{560, 500});
    const DialogSizePtr dialogSizeSmall = std::make_shared<DialogSize>(DialogSize{500, 240});

protected:
    // An alert's message and button, then its size; a confirmation's message, buttons and price,
    // then its size: shared by the themes' own dialogs.
    void fillDialogAlert(VMiniGameDialogAlert& dialog);
    void fillDialogConfirm(VMiniGameDialogConfirm& dialog, const std::shared_ptr<IconLabel>& price);
    // The game's language table texts.
    std::string t(const std::string& key) const;
    std::string t(const std::string& key, const Value& params) const;
    std::string st(const std::string& fallback, const std::string& key) const;

    // Stores the game and the language, runs the modifiers' create, sets the splash and loading
    // values and the home screen's button record.
    MiniGameTheme(MiniGame* game, std::string lang);
    // The default text record, the input and icon-label records, the size table, the dialog
    // record, the base button, select and callout records, the payment, social, tutorial and inbox
    // records. A subclass that changes them overrides this and runs the base's first.
    virtual void build();
    virtual void initDialogSizes();
    virtual std::shared_ptr<Button> createButtonFromSettings(const ButtonSettings& settings,
                                                             const OptionalText& text = std::nullopt,
                                                             const std::shared_ptr<rt::Texture>& icon = nullptr);
    // The tutorial overlay's parts. The corner is none with a radius of 0; else an image of one
    // shared texture, the outside of a rounded top-left corner.
    virtual std::shared_ptr<VMiniGameTutorial> createTutorialInstance();
    virtual std::shared_ptr<rt::DisplayObject> createTutorialArrow();
    virtual std::shared_ptr<rt::DisplayObject> createTutorialCorner();
    virtual std::shared_ptr<Button> createTutorialNextButton();
    // The home screen with or without its login buttons.
    std::shared_ptr<VMiniGameHomeScreen> makeHomeScreen(bool withButtons);

    // The community views' parts.
    virtual std::shared_ptr<VMiniGameInboxItem> createInboxItem();
    virtual std::shared_ptr<rt::DisplayObject> createInboxItemBackground();
    virtual std::shared_ptr<rt::DisplayObject> createInboxMessageHeaderBackground();
    virtual std::shared_ptr<rt::DisplayObject> createInboxMessageBodyBackground();
    virtual std::shared_ptr<rt::DisplayObject> createAutoCompleteBackground();
    virtual std::shared_ptr<InfiniteContainerItemText>
    createAutoCompleteOption(const AutoCompleteLabel& labelProvider = nullptr);
    virtual std::shared_ptr<VMiniGameChatItem> createChatMessage();
    virtual std::shared_ptr<VMiniGameChatItem> createChatEvent();

    std::shared_ptr<rt::Texture> _loadingTexture;
    std::shared_ptr<rt::Texture> _backgroundTexture;
    std::shared_ptr<rt::Texture> _brandTexture;

private:
    std::string lang_;
    // The opaque white 16 × 16 texture behind the callout and dialog backgrounds.
    std::shared_ptr<rt::Texture> textureWhite_;
};

template <class T, class... A>
std::shared_ptr<T> MiniGameTheme::create(MiniGame* game, std::string lang, A&&... arguments) {
    static_assert(std::is_base_of_v<MiniGameTheme, T>, "MiniGameTheme::create makes themes");
    auto theme = std::shared_ptr<T>(new T(game, std::move(lang), std::forward<A>(arguments)...));
    static_cast<MiniGameTheme&>(*theme).build();
    return theme;
}

} // namespace orvane
