// The guild views on the shell's screens: the form's checks and what it sends, its recruiting row and
// price tag, the rights editor's levels and kick, and the request rows' buttons against the row's tap.
#include "orvane/minigames/community/view/VMiniGameGuildEdit.h"

#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGameGuild.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/community/MiniGameCommunityViews.h"
#include "orvane/minigames/community/MiniGameGuilds.h"
#include "orvane/minigames/community/view/VMiniGameGuildMemberEdit.h"
#include "orvane/minigames/community/view/VMiniGameGuildRequest.h"
#include "orvane/minigames/community/view/VMiniGameGuildRequestList.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/scene/containers/InfiniteList.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/controls/Select.h"
#include "orvane/scene/controls/SelectOption.h"
#include "orvane/scene/text/IconLabel.h"
#include "orvane/scene/text/Input.h"
#include "orvane/scene/text/InputTextField.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/TextArea.h"
#include "orvane/scene/text/renderers/TextFieldRenderer.h"
#include "runtime/native/NativeTextInput.h"
#include "shellui/support/ShellUiTest.h"

#include <gtest/gtest.h>

namespace {

using orvane::MiniGameGuild;
using orvane::Value;
using orvane::community::VMiniGameGuildEdit;

// Fixture for the guild views, which come from the theme and are filled through their Data structs
// with no server behind them. The promise callbacks resolve at once, so what a test sees is the
// view's own behaviour. Sizes are set by hand, which lets the layout checks use plain numbers.
class GuildViews : public shellui_testing::ShellUiTest {
protected:
    // The community views are installed before a test asks the theme for one. The member id "4"
    // marks the player's own record in the rights editor test, and "FR" is the country a new
    // guild's form starts with.
    GuildViews() {
        orvane::MiniGameCommunityViews::install();
        uiGame->member->me()->memberId = "4";
        uiGame->member->me()->country = "FR";
    }

    // Without a guild the form is for a new one; with a guild it is filled from it. The result is
    // a raw cast that callers use unchecked.
    std::shared_ptr<VMiniGameGuildEdit> form(std::shared_ptr<MiniGameGuild> guild = nullptr, double price = 0) {
        auto made = std::dynamic_pointer_cast<VMiniGameGuildEdit>(theme().createGuildEdit());
        EXPECT_TRUE(made);
        VMiniGameGuildEdit::Data data;
        data.member = uiGame->member->me();
        data.guild = std::move(guild);
        data.countries = {"DE", "FR", "US"};
        data.price = price;
        // Counts the submits that got past the form's checks. The resolved promise ends each
        // submit at once, so the same form can be submitted again.
        data.submitFn = [this] {
            ++submitted;
            return orvane::Promise<void>::resolvedWith();
        };
        // The data goes in first, then the form joins the view layer and takes its size. The
        // layout tests compute with 900 and 1400.
        made->setup(data);
        ui->root()->layerViews->addChild(made);
        made->resize(900, 1400);
        return made;
    }
    // Whether the field moves 50 ms after the submit (a shake), standing back in its place afterwards.
    std::vector<std::string> shakenOnSubmit(VMiniGameGuildEdit& edit) {
        // The order here is the order of the names returned, so expected lists must be written as
        // title, description, country. The raw pointers are valid only while the form lives.
        const std::pair<const char*, rt::DisplayObject*> fields[] = {
            {"title", edit.title.get()}, {"description", edit.description.get()}, {"country", edit.country.get()}};
        std::vector<double> rest;
        for (const auto& [name, field] : fields)
            rest.push_back(field->x());
        edit.submitForm();
        advance(50);
        std::vector<std::string> moved;
        for (std::size_t i = 0; i < std::size(fields); ++i)
            if (fields[i].second->x() != rest[i])
                moved.push_back(fields[i].first);
        // The shakes must run out before returning. Otherwise the next call would read its resting
        // places from fields still in motion, and its comparison would mean nothing.
        advance(2000);
        for (std::size_t i = 0; i < std::size(fields); ++i)
            EXPECT_EQ(fields[i].second->x(), rest[i]);
        return moved;
    }

    // Runs on through a whole test, so checks compare it with its value before the submit.
    int submitted = 0;
};

TEST_F(GuildViews, TheNameTakesFourToTwentyFiveCharactersAndOnlyFailedFieldsShake) {
    auto edit = form();
    EXPECT_EQ(edit->country->value(), "FR"); // the player's country for a new guild
    EXPECT_EQ(edit->recruitingMethod(), "open");
    // The limits are tried from both sides: three characters fail and four pass, and 25 still
    // pass. An empty name fails like a short one.
    struct Case {
        std::string name;
        std::vector<std::string> shaken;
    } cases[] = {{"Abc", {"title"}}, {"Abcd", {}}, {std::string(25, 'x'), {}}, {"Élan", {}}, {"", {"title"}}};
    for (const Case& c : cases) {
        const int before = submitted;
        edit->title->setText(c.name);
        EXPECT_EQ(shakenOnSubmit(*edit), c.shaken) << c.name;
        EXPECT_EQ(submitted, before + (c.shaken.empty() ? 1 : 0)) << c.name;
    }
    // The input takes no 26th character.
    edit->title->setText("");
    // The text is typed into the focused native input, because the limit is checked on typing and
    // not on setText. Of 26 characters the first 25 stay; the entry is not refused as a whole.
    auto& editor = *edit->title->inputText()->textFieldRenderer().instance;
    editor.assignFocus();
    editor.textInput(std::string(26, 'y'));
    EXPECT_EQ(edit->title->text(), std::string(25, 'y'));

    // An empty description passes; no country shakes only the country; a long description shakes it too.
    edit->description->setText("");
    // A null value clears the choice, and the select falls back to its prompt.
    edit->country->setValue(Value());
    EXPECT_EQ(edit->country->option()->textLabel(), "Choose a country");
    EXPECT_EQ(shakenOnSubmit(*edit), std::vector<std::string>{"country"});
    // The country is still unset from above, so now all three fields are wrong. All of them shake,
    // which shows that the checks don't stop at the first failure.
    edit->description->setText(std::string(1001, 'd'));
    edit->title->setText("Ab");
    EXPECT_EQ(shakenOnSubmit(*edit), (std::vector<std::string>{"title", "description", "country"}));
    edit->country->setValue("FR");
    EXPECT_EQ(edit->country->option()->textLabel(), "France");
}

TEST_F(GuildViews, WhatTheFormSendsAndItsRecruitingRow) {
    auto edit = form();
    edit->title->setText("Lighthouse");
    // sent is the number in the request and kept is the text left in the input after the submit.
    // For an open guild "-5" and "abc" count as 0 and are cleared, while "12abc" is read as 12 and
    // stays as typed. For the other methods 0 is sent whatever the input says, but the text is
    // kept in case the player switches back.
    struct Case {
        const char* method;
        const char* points;
        std::int64_t sent;
        const char* kept;
    } cases[] = {{"open", "-5", 0, ""},       {"open", "abc", 0, ""},          {"open", "12abc", 12, "12abc"},
                 {"open", "500", 500, "500"}, {"invitation", "500", 0, "500"}, {"request", "7", 0, "7"}};
    for (const Case& c : cases) {
        edit->recruiting->setValue(c.method);
        // The dispatch stands in for the player's pick; the row follows it in showing or hiding
        // the points.
        edit->recruiting->signalChanged.dispatch();
        edit->points->setText(c.points);
        edit->submitForm();
        EXPECT_EQ(edit->points->text(), c.kept) << c.points;
        // Reads the fields from the form after the submit, as they would go to the server.
        const Value fields = orvane::MiniGameGuilds::editFields(*edit);
        EXPECT_EQ(fields["requiresPoints"], c.sent) << c.method << " " << c.points;
        EXPECT_EQ(fields["requiresInvitation"], std::string(c.method) != "open") << c.method;
        // A guild joined by request sets both flags, since requiresInvitation is true for
        // everything but open.
        EXPECT_EQ(fields["requiresRequest"], std::string(c.method) == "request") << c.method;
        EXPECT_EQ(fields["name"], "Lighthouse");
        EXPECT_EQ(fields["country"], "FR");
        // The points input shows only for an open guild, and the two share the row whether it shows.
        EXPECT_EQ(edit->points->visible(), std::string(c.method) == "open");
        // The row is 900 wide with a gap of 20, so each half is 440. The select keeps that width
        // even while the points are hidden.
        EXPECT_EQ(edit->recruiting->w(), (900 - 20) / 2);
    }
    edit->recruiting->setValue("open");
    edit->recruiting->signalChanged.dispatch();
    EXPECT_TRUE(edit->points->visible());
    EXPECT_EQ(edit->points->text(), "7"); // as it was typed
    EXPECT_EQ(edit->recruiting->option()->textLabel(), "Open to all");

    // The description takes the height the other rows leave.
    const double others = edit->title->h() + edit->country->h() + edit->options->h() + edit->submit->h() + 4 * 20;
    EXPECT_EQ(edit->description->h(), 1400 - others);
    EXPECT_EQ(edit->submit->y() + edit->submit->h(), 1400);
}

TEST_F(GuildViews, AnExistingGuildFillsTheFormAndThePriceTagIsUpdatedInPlace) {
    // Not a number and zero both leave the points input empty, and only a real requirement is
    // written into it. NaN equals nothing, so the comparison with 500 below is false for it.
    for (const double asked : {std::numeric_limits<double>::quiet_NaN(), 0.0, 500.0}) {
        auto guild = std::make_shared<MiniGameGuild>();
        guild->name = "Old Port";
        guild->description = "Fishing";
        guild->country = "DE";
        guild->requiresPoints = asked;
        auto edit = form(guild);
        EXPECT_EQ(edit->title->text(), "Old Port");
        EXPECT_EQ(edit->description->text(), "Fishing");
        EXPECT_EQ(edit->country->value(), "DE");
        EXPECT_EQ(edit->points->text(), asked == 500 ? "500" : "");
    }
    // A price of 0 makes no tag at all, not a tag reading 0.
    auto free = form();
    EXPECT_FALSE(free->submit->tag());
    auto priced = form(nullptr, 50);
    ASSERT_TRUE(priced->submit->tag());
    EXPECT_EQ(priced->submit->tag()->text(), "50");
    // The tag is kept to compare it after a second setup. It must be the same object with a new
    // text, and the child count, one more than on the free button, shows that no second tag was
    // stacked on it.
    const auto tag = priced->submit->tag();
    VMiniGameGuildEdit::Data again;
    again.member = uiGame->member->me();
    again.price = 1200;
    priced->setup(again);
    EXPECT_EQ(priced->submit->tag(), tag);
    EXPECT_EQ(tag->text(), "1,200");
    EXPECT_EQ(priced->submit->numChildren(), free->submit->numChildren() + 1);
}

TEST_F(GuildViews, TheRightsEditorOffersLevelsUpToTheEditorsOwnAndNoKickOfOneself) {
    // The value serves as the editor's own level. With 3 the edited record also gets the player's
    // id "4", so that round is the one where players edit themselves.
    for (const std::uint32_t own : {0u, 2u, 3u}) {
        auto view =
            std::dynamic_pointer_cast<orvane::community::VMiniGameGuildMemberEdit>(theme().createGuildMemberEdit());
        ASSERT_TRUE(view);
        auto member = std::make_shared<orvane::MiniGameGuildMember>();
        member->memberId = own == 3 ? "4" : "9";
        member->rights = 0;
        int kicks = 0;
        int submits = 0;
        orvane::community::VMiniGameGuildMemberEdit::Data data;
        data.rightsMax = own;
        data.member = member;
        data.kickFn = [&] {
            ++kicks;
            return orvane::Promise<void>::resolvedWith();
        };
        data.submitFn = [&] {
            ++submits;
            return orvane::Promise<void>::resolvedWith();
        };
        view->setup(data);
        view->resize(600, 800);
        // The offer runs from 0 up to and including the editor's own level: 2 gives 0, 1, 2, and 0
        // leaves just the one choice.
        Value expected = Value::array();
        for (std::uint32_t level = 0; level <= own; ++level)
            expected.push_back(level);
        EXPECT_EQ(view->rights->values(), expected) << own;
        EXPECT_EQ(view->rights->value(), 0);
        EXPECT_EQ(view->rights->option()->textLabel(), "Member");
        // Kick goes by the member id and not by the level: the highest level is the one that loses
        // it here, because the record is the player's own.
        EXPECT_EQ(view->kick->enabled(), own != 3) << "the player's own record";
        EXPECT_EQ(view->kick->w(), (600 - 20) / 2);
        // Submitting works even though the level was not changed.
        view->submit->click();
        EXPECT_EQ(submits, 1);
        EXPECT_EQ(view->rightsText->text(), uiGame->lang.t("lib.guilds.rights.details"));
    }
}

TEST_F(GuildViews, TheRowsButtonsAnswerTheRequestAndATapElsewhereOpensTheProfile) {
    auto list =
        std::dynamic_pointer_cast<orvane::community::VMiniGameGuildRequestList>(theme().createGuildRequestList());
    ASSERT_TRUE(list);
    // All three callbacks write into one list, so the order shows as well as any extra call. A
    // button tap that also reached the row would add a "profile" entry.
    std::vector<std::string> calls;
    std::vector<std::shared_ptr<orvane::MiniGameGuildMember>> requests;
    for (const char* pseudo : {"Ann", "Tom"}) {
        auto m = std::make_shared<orvane::MiniGameGuildMember>();
        m->pseudo = pseudo;
        m->memberId = pseudo;
        m->points = 1200;
        requests.push_back(m);
    }
    orvane::community::VMiniGameGuildRequestList::Data data;
    data.requests = requests;
    data.acceptFn = [&](const auto& m) { calls.push_back("accept " + m->pseudo); };
    data.rejectFn = [&](const auto& m) { calls.push_back("reject " + m->pseudo); };
    data.profileFn = [&](const auto& m) { calls.push_back("profile " + m->pseudo); };
    list->setup(data);
    ui->root()->layerViews->addChild(list);
    list->resize(900, 600);
    // The list needs its size and then one frame before its rows can be collected.
    advance(kFrameMs);
    std::vector<std::shared_ptr<orvane::community::VMiniGameGuildRequest>> rows;
    // Renderers that are not visible are passed over, so only the rows on the screen are counted.
    for (const auto& renderer : list->list->itemRenderers())
        if (auto row = std::dynamic_pointer_cast<orvane::community::VMiniGameGuildRequest>(renderer);
            row && row->visible())
            rows.push_back(row);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->label->text(), "Ann");
    // The points in a row are written without a thousands separator, unlike the price tag on the
    // form.
    EXPECT_EQ(rows[0]->points->text(), "1200");
    EXPECT_EQ(rows[0]->h(), 140);
    tap(*rows[0]->accept);
    // Each tap gets 600 ms to play out before the next one begins.
    advance(600);
    tap(*rows[1]->reject);
    advance(600);
    // The label is not a button, so this tap belongs to the row and opens the profile.
    tap(*rows[1]->label);
    advance(600);
    EXPECT_EQ(calls, (std::vector<std::string>{"accept Ann", "reject Tom", "profile Tom"}));
}

} // namespace
