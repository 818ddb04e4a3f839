/*
 * Builds its controls once from the theme, fills them from the data given to setup, and checks
 * them when the button is tapped. What the user enters lives in the controls themselves: submitFn
 * receives no arguments, so the values are read from the public fields. The recruiting choice
 * decides whether the points field shows, through a signal and through a direct call at the end of
 * setup. Setup can run again on the same form, reusing the controls, the price tag and the shake
 * animations.
 */
#include "orvane/minigames/community/view/VMiniGameGuildEdit.h"

#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameGuild.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/scene/animations/OnceAnimationShake.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/controls/ButtonSettings.h"
#include "orvane/scene/controls/Select.h"
#include "orvane/scene/display/Image.h"
#include "orvane/scene/layouts/LayoutHorizontal.h"
#include "orvane/scene/layouts/LayoutVertical.h"
#include "orvane/scene/text/IconLabel.h"
#include "orvane/scene/text/Input.h"
#include "orvane/scene/text/TextArea.h"
#include "orvane/utils/StringUtils.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

namespace orvane::community {

namespace {

std::string lower(std::string text) {
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
    // plain char may hold for bytes above 127.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

VMiniGameGuildEdit::VMiniGameGuildEdit(MiniGame* game) : orvane::VMiniGameGuildEdit(game) {
    // Nearly all the controls come from the theme, so the form cannot exist without one.
    if (!theme)
        throw std::logic_error("VMiniGameGuildEdit: the game has no shell theme");
    const Lang& lang = game->lang;
    const double buttonH = theme->buttonSettings && theme->buttonSettings->h > 0 ? theme->buttonSettings->h : 0;

    title = theme->createTextInput(0, static_cast<unsigned>(buttonH));
    title->setMaxChars(static_cast<std::int32_t>(TITLE_MAX));
    title->setPlaceHolder(lang.t("lib.guilds.edit.name"));
    description = theme->createTextArea();
    description->setMaxChars(static_cast<std::int32_t>(DESCRIPTION_MAX));
    description->setPlaceHolder(lang.t("lib.guilds.edit.description"));

    country = theme->createSelect();
    // A code such as "FR" is looked up as "lib.countries.fr". A null or empty value shows the
    // prompt to choose, which is also the state that submitForm rejects.
    country->setFormatText([game](const Value& code) {
        if (!code.is_string() || code.get<std::string>().empty())
            return game->lang.t("lib.countries.select");
        return game->lang.t("lib.countries." + lower(code.get<std::string>()));
    });

    options = std::make_shared<Container>();
    options->layout = std::make_shared<LayoutHorizontal>(options.get(), GAP);
    recruiting = theme->createSelect();
    recruiting->setFormatText([game](const Value& method) {
        return method.is_string() ? game->lang.t("lib.guilds.recruiting." + method.get<std::string>()) : std::string();
    });
    recruiting->setValues(Value::array(
        {MiniGameGuild::RECRUITING_OPEN, MiniGameGuild::RECRUITING_INVITATION, MiniGameGuild::RECRUITING_REQUEST}));
    recruiting->setValue(MiniGameGuild::RECRUITING_OPEN);
    points = theme->createTextInput(0, static_cast<unsigned>(buttonH));
    points->setPlaceHolder(lang.t("lib.guilds.recruiting.points"));
    options->addChild(recruiting);
    options->addChild(points);

    submit = theme->createButtonMain(lang.t("lib.general.submit"));
    submit->click = [this] { return submitForm(); };

    addChild(title);
    addChild(description);
    addChild(country);
    addChild(options);
    addChild(submit);
    layout = std::make_shared<LayoutVertical>(this, GAP);
    // Connected after the initial value is set, so building the form does not trigger it; setup
    // brings the points field up to date itself.
    recruiting->signalChanged.add([this] { showPoints(); });
}

VMiniGameGuildEdit::~VMiniGameGuildEdit() = default;

void VMiniGameGuildEdit::setup(const Data& data) {
    member = data.member;
    guild = data.guild;
    countries = data.countries;
    price = data.price;
    currency = data.currency;
    submitFn = data.submitFn;

    Value codes = Value::array();
    for (const auto& code : countries)
        codes.push_back(code);
    country->setValues(std::move(codes));
    placePrice();

    if (guild) {
        title->setText(guild->name);
        description->setText(guild->description);
        country->setValue(guild->country);
        recruiting->setValue(guild->recruitingMethod());
        // Zero, NaN and infinity all count as no requirement and leave the field blank.
        const double asked = guild->requiresPoints;
        points->setText(std::isfinite(asked) && asked != 0 ? StringUtils::numberToText(asked) : std::string());
    } else {
        title->setText("");
        description->setText("");
        // With no member the value is null, so the prompt appears and a country has to be picked.
        country->setValue(member ? Value(member->country) : Value());
        recruiting->setValue(MiniGameGuild::RECRUITING_OPEN);
        points->setText("");
    }
    // Called directly, so the points field fits the method whether or not setValue signalled a
    // change.
    showPoints();
}

// The tag is made the first time a price is above 0 and then reused: a later price rewrites its
// text, and a price of 0 or less hides it.
void VMiniGameGuildEdit::placePrice() {
    const auto& tag = submit->tag();
    if (price <= 0) {
        if (tag)
            tag->setVisible(false);
        return;
    }
    const std::string text = game->lang.number(price);
    if (!tag) {
        submit->addTag(theme->createIconLabelImage(currency ? currency : theme->textureEmpty, text));
        return;
    }
    tag->setVisible(true);
    tag->setText(text);
    if (const auto image = tag->iconImage(); image && currency)
        image->setTexture(currency);
    // The new text may differ in width, so the tag is positioned again.
    submit->updateTagPosition();
}

// Anything but a string reads as open, which also makes the points field visible.
std::string VMiniGameGuildEdit::recruitingMethod() const {
    const Value& method = recruiting->value();
    return method.is_string() ? method.get<std::string>() : std::string(MiniGameGuild::RECRUITING_OPEN);
}

void VMiniGameGuildEdit::showPoints() {
    points->setVisible(recruitingMethod() == MiniGameGuild::RECRUITING_OPEN);
    // Hiding a field does not by itself move its neighbours here, so the row is laid out again.
    if (options->layout)
        options->layout->update();
}

// Sizes are settled from the inside out, and the outer layout runs last, once the heights it
// stacks are final. At a width of 620 the two options get (620 - 20) / 2 = 300 each.
void VMiniGameGuildEdit::resize(double width, double height) {
    orvane::VMiniGameGuildEdit::resize(width, height);
    const double optionW = std::floor(std::max(0.0, width - GAP) / 2);
    recruiting->setW(optionW);
    points->setW(optionW);
    const double optionsH = std::max(recruiting->h(), points->h());
    options->resize(width, optionsH);
    options->layout->update();
    title->setW(width);
    country->setW(width);
    submit->setW(width);
    description->setW(width);
    // The description takes what the other four rows and the four gaps leave. With a height of
    // 800, title, country and options at 60 and the button at 80, that is 800 - 260 - 80 = 460. It
    // does not shrink below the title's height, so in a very low form the column runs past the
    // bottom.
    const double left = height - title->h() - country->h() - optionsH - submit->h() - 4 * GAP;
    description->setH(std::max(title->h(), left));
    layout->update();
}

// Collects the failures instead of stopping at the first, so the failing fields shake together. An
// empty promise is returned when a check fails or no submitFn is set.
Promise<void> VMiniGameGuildEdit::submitForm() {
    std::vector<std::shared_ptr<rt::DisplayObject>> failed;
    const std::size_t name = length(title->text());
    if (name < TITLE_MIN || name > TITLE_MAX)
        failed.push_back(title);
    if (length(description->text()) > DESCRIPTION_MAX)
        failed.push_back(description);
    const Value& chosen = country->value();
    if (!chosen.is_string() || chosen.get<std::string>().empty())
        failed.push_back(country);
    // A points text that is no number, or a negative one, is dropped without blocking.
    const auto asked = leadingInteger(points->text());
    // The parsed number serves for this check alone and is not written back: "-5" and "abc" clear
    // the field, while "12abc" stays as typed.
    if (!asked || *asked < 0)
        points->setText("");
    for (const auto& field : failed)
        shake(field);
    if (!failed.empty() || !submitFn)
        return {};
    return submitFn();
}

// Keeps one animation per field, found by its target, so a repeated failure replays it instead of
// running a second one on the same object.
void VMiniGameGuildEdit::shake(const std::shared_ptr<rt::DisplayObject>& field) {
    for (const auto& running : shakes_) {
        if (running->target == field) {
            running->play();
            return;
        }
    }
    shakes_.push_back(std::make_shared<OnceAnimationShake>(field));
    shakes_.back()->play();
}

// Skips leading white space and takes one sign, so " -7 pts" gives -7 and a lone "+" gives none.
std::optional<std::int64_t> VMiniGameGuildEdit::leadingInteger(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
        return std::nullopt;
    std::int64_t value = 0;
    // The cap applies after each digit, so the next step reaches at most 10,000,000,000,009 and
    // cannot overflow. A run of fourteen nines ends as 1,000,000,000,000.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = std::min<std::int64_t>(value * 10 + (text[i] - '0'), 1'000'000'000'000);
    return negative ? -value : value;
}

// Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx). "Zoé" is four bytes
// but counts as 3, so it falls short of TITLE_MIN.
std::size_t VMiniGameGuildEdit::length(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace orvane::community
