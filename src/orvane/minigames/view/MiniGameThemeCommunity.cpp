// The theme's factories of the community views: social network, inbox, guilds and chat. The
// views come from the view makers; here they get their parts, records, sizes and texts.
#include "orvane/minigames/MiniGameInboxMessage.h"
#include "orvane/minigames/MiniGameInboxRecipient.h"
#include "orvane/minigames/view/MiniGameChatMessage.h"
#include "orvane/minigames/view/MiniGameDialogSettings.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/minigames/view/VMiniGameChat.h"
#include "orvane/minigames/view/VMiniGameChatItem.h"
#include "orvane/minigames/view/VMiniGameFacebookFriendItemRenderer.h"
#include "orvane/minigames/view/VMiniGameFacebookFriendsDialog.h"
#include "orvane/minigames/view/VMiniGameFacebookPicture.h"
#include "orvane/minigames/view/VMiniGameFacebookRankingItemRenderer.h"
#include "orvane/minigames/view/VMiniGameFacebookRequestItemRenderer.h"
#include "orvane/minigames/view/VMiniGameFacebookRequestsDialog.h"
#include "orvane/minigames/view/VMiniGameFacebookShareDialog.h"
#include "orvane/minigames/view/VMiniGameGuildEdit.h"
#include "orvane/minigames/view/VMiniGameGuildMemberEdit.h"
#include "orvane/minigames/view/VMiniGameGuildRequest.h"
#include "orvane/minigames/view/VMiniGameGuildRequestList.h"
#include "orvane/minigames/view/VMiniGameInbox.h"
#include "orvane/minigames/view/VMiniGameInboxItem.h"
#include "orvane/minigames/view/VMiniGameInboxMessage.h"
#include "orvane/minigames/view/VMiniGameInboxWrite.h"
#include "orvane/scene/containers/InfiniteContainerItemText.h"
#include "orvane/scene/containers/InfiniteList.h"
#include "orvane/scene/containers/InfiniteTiledList.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/controls/ButtonSettings.h"
#include "orvane/scene/controls/ButtonToggle.h"
#include "orvane/scene/controls/IButtonBackground.h"
#include "orvane/scene/controls/InputAutoComplete.h"
#include "orvane/scene/display/Image.h"
#include "orvane/scene/text/IconLabel.h"
#include "orvane/scene/text/Input.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/TextArea.h"
#include "orvane/scene/text/TextSettings.h"
#include "orvane/utils/JSONUtils.h"
#include "runtime/display/Quad.h"

#include <stdexcept>

namespace orvane {

namespace {

// Hands back the view a maker returned, or throws std::logic_error with the factory's name when it
// is null, so the factories can add parts without testing the pointer themselves.
template <class T> std::shared_ptr<T> made(std::shared_ptr<T> view, const char* factory) {
    if (!view)
        throw std::logic_error(std::string(factory) + ": the maker made no view");
    return view;
}

// A dialog of the maker's class through createDialog, so that it gets the theme's parts.
template <class T>
std::shared_ptr<T> madeDialog(MiniGameTheme& theme, const std::function<std::shared_ptr<T>()>& make,
                              const char* factory) {
    // createDialog takes a maker of the base dialog, so the typed maker is wrapped in one that
    // returns the base pointer, and the cast brings T back. The cast gives null both for no dialog
    // and for a dialog of another class, so the test below catches either case.
    auto dialog = std::dynamic_pointer_cast<T>(theme.createDialog(
        MiniGameTheme::DialogMaker([make]() -> std::shared_ptr<VMiniGameDialog> { return make(); })));
    if (!dialog)
        throw std::logic_error(std::string(factory) + ": the maker made no dialog of its class");
    return dialog;
}

// A new quad on each call, so no two views share one background. It starts at 100 by 100 whatever
// view it is for, and nothing in the callers here resizes it.
std::shared_ptr<rt::DisplayObject> solid(std::uint32_t rgb) {
    return std::make_shared<rt::Quad>(100, 100, rgb);
}

// The format is taken as a copy, so the alignment reaches the text only through setFormat. The
// same pointer comes back, which lets a call be nested in an argument list, as
// createAutoCompleteOption does.
template <class T> std::shared_ptr<T> aligned(std::shared_ptr<T> text, std::string_view horizontal) {
    auto format = text->format();
    format.setHorizontalAlign(horizontal);
    text->setFormat(format);
    return text;
}

} // namespace

// Social network.

std::shared_ptr<VMiniGameFacebookFriendsDialog> MiniGameTheme::createFacebookFriendsDialog() {
    // The maker is passed on uncalled, and createDialog decides when to run it. The title is used
    // straight afterwards, so createDialog must have set it by the time it returns.
    auto dialog = madeDialog(*this, viewMakers().facebookFriendsDialog, "createFacebookFriendsDialog");
    dialog->title->setText(t("lib.fb.friends.select"));
    auto search = createTextInput();
    search->setPlaceHolder(t("lib.general.search"));
    dialog->addSearch(search);
    dialog->addSubmit(createButtonMain(t("lib.fb.friends.send")));
    dialog->addToggle(createButtonToggle(t("lib.general.selectAll")));
    // Cells are made as the list scrolls: they hold the theme that styles them.
    auto self = shared_from_this();
    // The list lays out its cells with the same width and height fields that
    // createFacebookFriendItemRenderer sets on each cell. Change them together, or the cells no
    // longer match their places.
    dialog->addList(std::make_shared<InfiniteTiledList>(
        [self]() -> std::shared_ptr<Container> { return self->createFacebookFriendItemRenderer(); },
        facebookFriendItemW, facebookFriendItemH, facebookFriendItemSpacing, facebookFriendItemColumns));
    // Sizing comes last, once the search field, the buttons and the list are all in the dialog.
    dialogAutoSize(*dialog);
    return dialog;
}

std::shared_ptr<VMiniGameFacebookFriendItemRenderer> MiniGameTheme::createFacebookFriendItemRenderer() {
    auto item = made(viewMakers().facebookFriendItem(), "createFacebookFriendItemRenderer");
    // The settings are dereferenced without a test, so listItemButtonSettings must be set before
    // the first cell is made.
    const ButtonSettings& settings = *listItemButtonSettings;
    // One settings object serves many cells, so each takes its own clone of the background.
    // Without a background in the settings the cell simply has none.
    if (settings.background)
        item->addBackground(settings.background->clone());
    // Only the background, the gap and the four paddings of the button settings reach this cell.
    // The request row takes them through applyButtonSettings instead.
    item->gap = settings.gap;
    item->paddingL = settings.paddingL;
    item->paddingR = settings.paddingR;
    item->paddingT = settings.paddingT;
    item->paddingB = settings.paddingB;
    // These are the same arguments as in createFacebookPicture, but the maker is called directly,
    // so a change made there does not reach this cell.
    item->addPicture(viewMakers().facebookPicture(game, 50, facebookDefaultPictureTexture, false));
    item->addUsername(createText(facebookFriendItemTextSettings));
    item->addCheck(createButtonCheck());
    item->setW(facebookFriendItemW);
    item->setH(facebookFriendItemH);
    return item;
}

std::shared_ptr<VMiniGameFacebookRequestsDialog> MiniGameTheme::createFacebookRequestsDialog() {
    auto dialog = madeDialog(*this, viewMakers().facebookRequestsDialog, "createFacebookRequestsDialog");
    dialog->title->setText(t("lib.fb.requests.title"));
    dialog->addSubmit(createButtonMain(t("lib.fb.requests.accept")));
    dialog->addToggle(createButtonToggle(t("lib.general.selectAll")));
    auto self = shared_from_this();
    // A single column needs only a row height and a spacing. The height is the one
    // createFacebookRequestItemRenderer gives its rows.
    dialog->addList(std::make_shared<InfiniteList>(
        [self]() -> std::shared_ptr<Container> { return self->createFacebookRequestItemRenderer(); },
        facebookRequestItemH, facebookRequestItemSpacing));
    dialogAutoSize(*dialog);
    return dialog;
}

std::shared_ptr<VMiniGameFacebookRequestItemRenderer> MiniGameTheme::createFacebookRequestItemRenderer() {
    auto item = made(viewMakers().facebookRequestItem(), "createFacebookRequestItemRenderer");
    // The maker of this row takes no arguments, so the game is handed over here, before any part
    // is added.
    item->game = game;
    item->addCheck(createButtonCheck());
    item->addPicture(createFacebookPicture());
    item->addUsername(createText(facebookRequestItemTextSettings));
    auto message = createText(facebookRequestItemTextSettings);
    // Only the message is centred vertically. The username is built from the same settings and
    // keeps the alignment they give.
    auto format = message->format();
    format.setVerticalAlign("center");
    message->setFormat(format);
    item->addMessage(message);
    // The row may outlive a theme that a newer language replaced; it then formats nothing.
    std::weak_ptr<MiniGameTheme> weak = shared_from_this();
    item->messageFormatter = [weak](const Value& request) {
        auto theme = weak.lock();
        return theme ? theme->getFacebookRequestMessage(request) : std::string();
    };
    // No request is known while the row is being built, so the texture is asked for with nullopt
    // and the row starts with the default picture.
    item->addImage(getFacebookRequestTexture(std::nullopt));
    applyButtonSettings(*item, *listItemButtonSettings);
    // Set after the button settings, so that the row ends with the height its list counts on,
    // whatever height those settings carry.
    item->setH(facebookRequestItemH);
    return item;
}

std::shared_ptr<VMiniGameFacebookPicture> MiniGameTheme::createFacebookPicture() {
    return made(viewMakers().facebookPicture(game, 50, facebookDefaultPictureTexture, false), "createFacebookPicture");
}

// Turns a request into a sentence of the theme's language. With "data" as "gift" and a "from"
// object named "Sam", the text "fb.requests.gift" is looked up with name set to "Sam". An empty
// object looks up "fb.requests." with an empty name.
std::string MiniGameTheme::getFacebookRequestMessage(const Value& request) {
    // A request read from outside may lack either field: the key or the name is then empty.
    const Value* data = request.is_object() && request.contains("data") ? &request["data"] : nullptr;
    std::string name;
    // The tests run from left to right and stop at the first failure, so "from" and its "name" are
    // read only once they are known to exist.
    if (request.is_object() && request.contains("from") && request["from"].is_object() &&
        request["from"].contains("name"))
        name = JSONUtils::toText(request["from"]["name"]);
    return t("fb.requests." + (data ? JSONUtils::toText(*data) : std::string()), Value{{"name", name}});
}

// The argument is ignored, so each request gets the default picture, with or without a value.
std::shared_ptr<rt::Texture> MiniGameTheme::getFacebookRequestTexture(const OptionalText&) {
    return facebookDefaultPictureTexture;
}

std::shared_ptr<VMiniGameFacebookRankingItemRenderer> MiniGameTheme::createFacebookRankingItemRenderer() {
    auto item = made(viewMakers().facebookRankingItem(), "createFacebookRankingItemRenderer");
    // Both distances derive from the theme's gap, and the shifts round down: a gap of 10 gives a
    // padding of 5 and a space of 2 between the parts.
    item->setPadding(static_cast<int>(gap >> 1));
    item->gap = static_cast<int>(gap >> 2);
    item->addUsername(createText(facebookRankingUsernameTextSettings));
    item->addPicture(createFacebookPicture());
    item->addScore(createIconLabel(nullptr, std::nullopt, facebookRankingScoreIconLabelSettings));
    // Translated once, when the row is made. The row holds the finished string and needs no theme
    // to show it.
    item->inviteText = t("lib.fb.invite");
    return item;
}

std::shared_ptr<VMiniGameFacebookShareDialog> MiniGameTheme::createFacebookShareDialog() {
    auto dialog = madeDialog(*this, viewMakers().facebookShareDialog, "createFacebookShareDialog");
    auto message = std::make_shared<Text>(400, 100);
    // Both the dialog settings and their text settings may be missing. The message then keeps the
    // defaults of a new Text.
    if (dialogSettings && dialogSettings->textSettings)
        message->setSettings(dialogSettings->textSettings);
    dialog->addMessage(message);
    // The share button is as wide as the message, 400, beside a tweet button of 60. Both widths
    // are set before the dialog is sized.
    auto share = createButtonMain(t("lib.fb.share"));
    share->setW(400);
    dialog->addShare(share);
    auto tweet = createButtonMain(t("lib.fb.tweet"));
    tweet->setW(60);
    dialog->addTweet(tweet);
    dialogAutoSize(*dialog);
    return dialog;
}

// Inbox.

std::shared_ptr<VMiniGameInbox> MiniGameTheme::createInbox() {
    auto inbox = made(viewMakers().inbox(game), "createInbox");
    // The button that leads back carries the inbox's own title, so no separate title is added
    // here.
    inbox->addBack(createButton(t("lib.inbox.title")));
    inbox->addWrite(createButton(t("lib.inbox.new")));
    auto self = shared_from_this();
    // Each row has a height of 140 with a spacing of 4. createInboxItem sets no height itself, so
    // this call is the place to change it.
    inbox->addList(std::make_shared<InfiniteList>(
        [self]() -> std::shared_ptr<Container> { return self->createInboxItem(); }, 140, 4));
    return inbox;
}

std::shared_ptr<VMiniGameInboxItem> MiniGameTheme::createInboxItem() {
    // This maker takes the theme, where the other inbox makers take the game. shared_from_this
    // needs a theme already owned by a shared_ptr and throws std::bad_weak_ptr otherwise, so this
    // cannot run from the theme's constructor.
    auto item = made(viewMakers().inboxItem(shared_from_this()), "createInboxItem");
    item->spacing.setPadding(20);
    item->spacing.gap = 4;
    item->addBackground(createInboxItemBackground());
    item->addFrom(createText(inboxItemFromSettings));
    item->addTitle(createText(inboxItemTitleSettings));
    // The item has no message yet, so its icon part starts with the empty texture.
    item->addIcon(textureEmpty);
    return item;
}

std::shared_ptr<rt::DisplayObject> MiniGameTheme::createInboxItemBackground() {
    return solid(0x555555);
}

// New messages are opaque and the others half transparent. Both cases assign a value, so a text
// used again for another message does not keep the alpha of the one before.
void MiniGameTheme::formatInboxItemTitle(Text& title, const MiniGameInboxMessage& message) {
    title.setAlpha(message.isNew ? 1 : 0.5);
}

void MiniGameTheme::formatInboxItemFrom(Text& from, const MiniGameInboxMessage& message) {
    from.setAlpha(message.isNew ? 1 : 0.5);
}

// Follows the same rule as the title and the sender. Keep the three in step so that a row dims as
// a whole.
void MiniGameTheme::formatInboxItemIcon(Image& icon, const MiniGameInboxMessage& message) {
    icon.setAlpha(message.isNew ? 1 : 0.5);
}

// The message is not read, so the view is built the same way for each one, null included. The
// texts are made with their styles only and carry no content yet.
std::shared_ptr<VMiniGameInboxMessage> MiniGameTheme::createInboxMessage(const MiniGameInboxMessage*) {
    auto view = made(viewMakers().inboxMessage(game), "createInboxMessage");
    view->spacingHeader.gap = 10;
    // The header and the body have backgrounds, so their content is padded by 20 on the inside.
    // The footer gets no background here and only keeps 20 above it.
    view->spacingHeader.setPadding(20);
    view->spacingBody.setPadding(20);
    view->spacingFooter.marginT = 20;
    view->addHeaderBackground(createInboxMessageHeaderBackground());
    view->addBodyBackground(createInboxMessageBodyBackground());
    view->addFrom(createText(inboxMessageMembersSettings));
    view->addTo(createText(inboxMessageMembersSettings));
    view->addDetails(createText(inboxMessageDetailsSettings));
    view->addTitle(createText(inboxMessageTitleSettings));
    view->addText(createText(inboxMessageTextSettings));
    view->addReply(createButton(t("lib.inbox.reply")));
    return view;
}

std::shared_ptr<rt::DisplayObject> MiniGameTheme::createInboxMessageHeaderBackground() {
    return solid(0x888888);
}

std::shared_ptr<rt::DisplayObject> MiniGameTheme::createInboxMessageBodyBackground() {
    return solid(0x555555);
}

std::shared_ptr<VMiniGameInboxWrite> MiniGameTheme::createInboxWrite() {
    auto view = made(viewMakers().inboxWrite(game), "createInboxWrite");
    // Inputs take the height of the theme's buttons, so a button height of 80 gives 80. Missing
    // settings or a height that is not positive give 0; without that test a negative height would
    // turn into a huge unsigned number.
    const auto buttonH = static_cast<unsigned>(buttonSettings && buttonSettings->h > 0 ? buttonSettings->h : 0);
    auto recipient = createTextInput();
    recipient->setPlaceHolder(t("lib.inbox.write.addRecipient"));
    // At 0 the recipient field keeps the height that createTextInput gave it.
    if (buttonH)
        recipient->setH(buttonH);
    view->addRecipientInput(recipient);
    auto subject = createTextInput(0, buttonH);
    subject->setPlaceHolder(t("lib.inbox.write.subject"));
    view->addTitleInput(subject);
    // Suggestions may be objects or bare values. An object with "name" shows that field, so
    // {"name": "Sam"} reads Sam; anything else is shown as its whole value in text form.
    view->addAutoComplete(createAutoComplete([](const Value& item) {
        return item.is_object() && item.contains("name") ? JSONUtils::toText(item["name"]) : JSONUtils::toText(item);
    }));
    auto message = createTextArea(0, 500);
    message->setPlaceHolder(t("lib.inbox.write.message"));
    view->addMessageTextarea(message);
    view->addSend(createButton(t("lib.inbox.write.send")));
    return view;
}

std::shared_ptr<Button> MiniGameTheme::createInboxRecipient(const MiniGameInboxRecipient& recipient) {
    auto chip = createButton(recipient.name);
    // A button without a label keeps the width createButton gave it.
    if (const auto& label = chip->label()) {
        // The label must size itself to the name first, because the chip's width is computed from
        // it. A label 90 wide with paddings of 15 on either side makes a chip of 120.
        label->setAutoSizeH(true);
        chip->setW(label->width() + chip->paddingL + chip->paddingR);
    }
    return chip;
}

std::shared_ptr<InputAutoComplete> MiniGameTheme::createAutoComplete(const AutoCompleteLabel& labelProvider) {
    auto autoComplete = std::make_shared<InputAutoComplete>();
    autoComplete->spacing.setPadding(10);
    autoComplete->addBackground(createAutoCompleteBackground());
    auto self = shared_from_this();
    // The provider is captured by value because the list calls this factory long after the
    // reference parameter has ended; createInboxWrite even passes a temporary. The captured self
    // keeps the theme alive for as long as the list keeps the factory.
    autoComplete->addList(std::make_shared<InfiniteList>(
        [self, labelProvider]() -> std::shared_ptr<Container> { return self->createAutoCompleteOption(labelProvider); },
        80, 1));
    return autoComplete;
}

std::shared_ptr<rt::DisplayObject> MiniGameTheme::createAutoCompleteBackground() {
    return solid(0x555555);
}

std::shared_ptr<InfiniteContainerItemText>
MiniGameTheme::createAutoCompleteOption(const AutoCompleteLabel& labelProvider) {
    // The text starts out empty and left-aligned. The provider goes with it, so that the option
    // can turn its value into a label.
    return std::make_shared<InfiniteContainerItemText>(aligned(createText(), "left"), labelProvider);
}

// Guilds and chat.

std::shared_ptr<VMiniGameGuildEdit> MiniGameTheme::createGuildEdit() {
    // This factory and the next two add no parts: the maker's view is returned as it is once it
    // has passed the null check.
    return made(viewMakers().guildEdit(game), "createGuildEdit");
}

std::shared_ptr<VMiniGameGuildMemberEdit> MiniGameTheme::createGuildMemberEdit() {
    return made(viewMakers().guildMemberEdit(game), "createGuildMemberEdit");
}

std::shared_ptr<VMiniGameGuildRequestList> MiniGameTheme::createGuildRequestList() {
    return made(viewMakers().guildRequestList(game), "createGuildRequestList");
}

std::shared_ptr<VMiniGameGuildRequest> MiniGameTheme::createGuildRequestItem() {
    auto item = made(viewMakers().guildRequest(), "createGuildRequestItem");
    item->spacing.setPadding(20);
    item->spacing.gap = 4;
    item->addBackground(solid(0x555555));
    item->addLabel(createText(guildRequestItemTextSettings));
    // Made with its style only, since the points belong to a request that the row does not have
    // yet.
    item->addPoints(createIconLabel(nullptr, std::nullopt, guildRequestItemPointsSettings));
    item->addAccept(createButtonMain(t("lib.guilds.accept")));
    item->addReject(createButtonCancel(t("lib.guilds.reject")));
    return item;
}

std::shared_ptr<VMiniGameChat> MiniGameTheme::createChat() {
    // Only the spacing, the input and the submit button are set here. The rows come one by one
    // from the factories that getChatItemFactory returns.
    auto chat = made(viewMakers().chat(game), "createChat");
    chat->spacing.gap = 10;
    chat->addInput(createTextInput());
    chat->addSubmit(createButtonMain(t("lib.general.ok")));
    return chat;
}

MiniGameTheme::ChatItemFactory MiniGameTheme::getChatItemFactory(const MiniGameChatItem& item) {
    std::weak_ptr<MiniGameTheme> weak = shared_from_this();
    // The kind is settled now and kept as a bool, so the factory holds no reference to an item
    // that may be gone when it runs. Classes derived from MiniGameChatMessage count as messages,
    // and all other items are shown as events.
    const bool isMessage = dynamic_cast<const MiniGameChatMessage*>(&item) != nullptr;
    return [weak, isMessage]() -> std::shared_ptr<VMiniGameChatItem> {
        // Unlike the list factories above, this one does not keep the theme alive. It returns null
        // once the theme is gone, so its caller must be ready for that.
        auto theme = weak.lock();
        if (!theme)
            return nullptr;
        return isMessage ? theme->createChatMessage() : theme->createChatEvent();
    };
}

std::shared_ptr<VMiniGameChatItem> MiniGameTheme::createChatMessage() {
    // Messages and events come from the same maker and differ only in the parts and spacing they
    // receive.
    auto row = made(viewMakers().chatItem(game), "createChatMessage");
    row->spacing.setPadding(static_cast<std::int32_t>(gap));
    row->spacing.gap = static_cast<std::int32_t>(gap >> 1);
    row->addBackground(solid(0xFFFFFF));
    auto title = aligned(createText(), "left");
    // The title fits its width to its words, while the text below fits its height, so a long
    // message grows downwards.
    title->setAutoSizeH(true);
    row->addTitle(title);
    auto text = aligned(createText(), "left");
    text->setAutoSizeV(true);
    row->addText(text);
    return row;
}

std::shared_ptr<VMiniGameChatItem> MiniGameTheme::createChatEvent() {
    auto row = made(viewMakers().chatItem(game), "createChatEvent");
    // An event is a bare line: padded at the sides only, with no background and no title, and a
    // text as wide as its words.
    row->spacing.paddingL = row->spacing.paddingR = static_cast<std::int32_t>(gap);
    auto text = createText();
    text->setAutoSizeH(true);
    row->addText(text);
    return row;
}

} // namespace orvane
