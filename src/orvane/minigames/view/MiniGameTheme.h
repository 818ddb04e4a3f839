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
class Input;
class InputSettings;
class MiniGame;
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
class VMiniGameCurrency;
class VMiniGameDialog;
class VMiniGameDialogAlert;
class VMiniGameDialogConfirm;
class VMiniGameDialogMessage;
class VMiniGamePaymentDialog;
class VMiniGamePaymentItemRenderer;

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

    // Payments.
    virtual std::shared_ptr<VMiniGamePaymentDialog> createPaymentDialog();
    virtual std::shared_ptr<VMiniGamePaymentItemRenderer> createPaymentItem();
    // The texture at the index, the last one past the end; none for a negative index or none at all.
    virtual std::shared_ptr<rt::Texture> getPaymentItemTexture(const PaymentItem* item, int index);
    virtual std::shared_ptr<VMiniGameDialogMessage> createPaymentCompleteDialog();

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
    // Icons of the account-link toggles by service key.
    std::map<std::string, std::shared_ptr<rt::Texture>> linkServiceIcons;
    // Exist before any construction step, so that initDialogSizes finds them.
    const DialogSizePtr dialogSizeDefault = std::make_shared<DialogSize>(DialogSize{560, 500});
    const DialogSizePtr dialogSizeSmall = std::make_shared<DialogSize>(DialogSize{500, 240});

protected:
    // The game's language table texts.
    std::string t(const std::string& key) const;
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
