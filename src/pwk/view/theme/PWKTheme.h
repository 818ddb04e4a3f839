// The edition's look: the match-3 theme with the edition's splash pictures (stored in the program,
// so the splash shows before any download), its two distance-field fonts and text records, the
// skins cut from the main atlas, its dialog sizes and the skinned factories.
#pragma once

#include "match3/view/theme/Match3Theme.h"

namespace orvane {
class IconLabelSettings;
class ScaleGridTexture;
class ProgressBar;
} // namespace orvane

namespace pwk {

class PWKTheme : public match3::Match3Theme {
public:
    // The pictures stored in the program.
    static constexpr const char* SPLASH_BACKGROUND = "splash_background.jpg";
    static constexpr const char* LOADING_BACKGROUND = "loading_background.png";
    static constexpr const char* LOADING_BAR = "loading_bar.png";
    static constexpr const char* KELVADRO = "kelvadro.png";
    static constexpr const char* BODY_FONT = "opensanscondensed_48";
    static constexpr const char* TITLE_FONT = "lobster_48";

    std::shared_ptr<orvane::TextSettings> createTextDefaultSettings() override;
    void init() override;

    virtual std::shared_ptr<orvane::Button> createIconButton(const std::shared_ptr<rt::Texture>& up,
                                                             const std::shared_ptr<rt::Texture>& down = nullptr);
    virtual std::shared_ptr<orvane::Button> createCheckButton();
    virtual std::shared_ptr<orvane::Button> createCrossButton();
    virtual std::shared_ptr<orvane::Button> createButtonBlue(const OptionalText& text = std::nullopt,
                                                             const std::shared_ptr<rt::Texture>& icon = nullptr);
    // A button of buttonSettingsSmallMain, as the shop's price points carry.
    virtual std::shared_ptr<orvane::Button> createButtonSmallMain(const OptionalText& text = std::nullopt);

    std::shared_ptr<orvane::VMiniGameLoading> createLoadingModal() override;
    // Alerts and confirmations open without a title: while they have none they stand on the panel
    // without the title band, their message from near its top.
    std::shared_ptr<orvane::VMiniGameDialogAlert> createDialogAlert() override;
    std::shared_ptr<orvane::VMiniGameDialogConfirm>
    createDialogConfirm(const std::shared_ptr<orvane::IconLabel>& price = nullptr) override;
    // The options' buttons, all labelled in one size.
    std::shared_ptr<orvane::Button> createOptionsButton(const OptionalText& text = std::nullopt,
                                                        const std::shared_ptr<rt::Texture>& icon = nullptr) override;
    // The score bar: the yellow bar over its groove, the score in the task progress's style.
    std::shared_ptr<orvane::ProgressBar> createProgressBar() override;
    // The panels over the main atlas's insets, the game's padded by 20 and 193 high, the dialogs'
    // within side margins of 70 and 230 high; the engine's panels while the atlas lacks the insets.
    std::shared_ptr<match3::VObjectives> createVObjectivesGame(match3::CGameRun& crun) override;
    std::shared_ptr<match3::VObjectives> createVObjectivesDialog(match3::CGameRun& crun,
                                                                 bool onlyUnCompleteObjectives = false) override;
    std::shared_ptr<rt::DisplayObject> createObjectiveComplete(const match3::Objective& objective) override;
    std::shared_ptr<orvane::Text> createObjectiveText(const match3::Objective& objective,
                                                      const std::string& mode) override;
    std::shared_ptr<rt::DisplayObject> createObjectiveHiddenDisplay(const std::string& type) override;
    std::shared_ptr<orvane::IconLabel> createObjectiveCoinsIconLabel() override;
    std::shared_ptr<rt::DisplayObject> createObjectiveCoinsFly() override;
    std::shared_ptr<orvane::Text> createObjectivesCompleteContinueText() override;
    std::shared_ptr<orvane::IconLabel> createIconLabelButtonPrice() override;
    // The edition's booster button; the plain one while the main atlas lacks its skins.
    std::shared_ptr<match3::VBooster> createBoosterInstance(bool ingame) override;
    std::shared_ptr<orvane::Text> createBoosterQuantityText() override;
    std::shared_ptr<rt::DisplayObject> createBoosterIcon(const match3::Booster& booster) override;
    std::shared_ptr<orvane::Text> createBoosterPurchaseAmountText() override;
    std::shared_ptr<orvane::Button> createGameOptionsButton() override;
    std::shared_ptr<orvane::Button> createDialogButtonClose() override;
    std::shared_ptr<rt::DisplayObject> createTaskBackground() override;
    std::shared_ptr<orvane::Button> createTaskButtonPlay() override;
    std::shared_ptr<orvane::Text> createTaskText() override;
    std::shared_ptr<orvane::Progress> createTaskProgress() override;
    std::shared_ptr<rt::DisplayObject> createTaskRewardIcon() override;
    std::shared_ptr<orvane::Text> createTaskRewardText() override;
    std::shared_ptr<orvane::Progress> createTaskRewardProgress() override;
    std::shared_ptr<orvane::Button> createTrackButtonPlay() override;
    std::shared_ptr<orvane::Button> createTrackButtonOptions() override;
    // The bubble and its name plate from the main atlas, the name 7 pixels above the plate's middle;
    // the engine's bubble while the atlas lacks them.
    std::shared_ptr<match3::VDialogueBubble> createDialogueBubble(bool left) override;
    using Match3Theme::createDialogueBubble;
    std::shared_ptr<orvane::VMiniGameCurrency> createCurrencyPremium() override;
    std::shared_ptr<match3::VLives> createCurrencyLives() override;
    std::shared_ptr<match3::VLivesDialog> createLivesDialog() override;

    std::shared_ptr<orvane::ButtonSettings> buttonSettingsBlue;
    std::shared_ptr<orvane::ButtonSettings> buttonSettingsSmall;
    std::shared_ptr<orvane::ButtonSettings> buttonSettingsSmallMain;
    std::shared_ptr<orvane::ButtonSettings> buttonSettingsSmallCancel;
    std::shared_ptr<orvane::ButtonSettings> buttonSettingsSmallBlue;
    std::shared_ptr<orvane::TextSettings> textSettingsSpecial;
    std::shared_ptr<orvane::TextSettings> textSettingsObjectives;
    std::shared_ptr<orvane::TextSettings> textSettingsObjectivesDark;
    std::shared_ptr<orvane::TextSettings> textSettingsObjectiveMoves;
    std::shared_ptr<orvane::TextSettings> textSettingsTaskProgress;
    std::shared_ptr<orvane::TextSettings> textSettingsTaskText;
    std::shared_ptr<orvane::TextSettings> textSettingsTaskRewardText;
    std::shared_ptr<orvane::TextSettings> textSettingsTaskRewardProgressText;
    std::shared_ptr<orvane::IconLabelSettings> iconLabelSettingsButtonTag;
    std::shared_ptr<orvane::TextSettings> textSettingsDialogueText;
    std::shared_ptr<orvane::TextSettings> textSettingsDialogueTitle;
    std::shared_ptr<orvane::ButtonSettings> buttonSettingsCurrency;
    std::shared_ptr<orvane::TextSettings> textSettingsCoins;
    std::shared_ptr<orvane::IconLabelSettings> iconLabelSettingsCoins;
    // The options dialog's buttons.
    std::shared_ptr<orvane::ButtonSettings> buttonSettingsOptions;

protected:
    friend class orvane::MiniGameTheme;
    PWKTheme(orvane::MiniGame* game, std::string lang);

    void build() override;
    void initDialogSizes() override;

    // A bar from "progress_background" and "progress_bar_" + colour with a label of the record.
    virtual std::shared_ptr<orvane::ProgressBar>
    createProgressBar(const std::string& color, const std::shared_ptr<orvane::TextSettings>& textSettings);

    // The main atlas's panel without the title band; none without it.
    std::shared_ptr<orvane::ScaleGridTexture> bandlessPanel() const;
    // The currency backdrop, the icon, a "?" label and the plus sign on a HUD badge.
    template <class Badge> void dressCurrency(Badge& badge, const std::string& icon);
    // The main atlas's texture; none before the atlas is loaded or when it lacks the name.
    std::shared_ptr<rt::Texture> mainTexture(const std::string& name) const;
};

} // namespace pwk
