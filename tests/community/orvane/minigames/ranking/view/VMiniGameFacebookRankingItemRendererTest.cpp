// The ranking tile with the base theme in English: a ranked friend's place, first name, picture and
// score; an empty slot's invitation over the default picture; and both layouts.
#include "orvane/minigames/ranking/view/VMiniGameFacebookRankingItemRenderer.h"

#include "orvane/minigames/community/MiniGameCommunityViews.h"
#include "orvane/minigames/ranking/FacebookRankingItem.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/minigames/view/MiniGameViewMakers.h"
#include "orvane/minigames/view/VMiniGameFacebookPicture.h"
#include "orvane/multiplatform/facebook/FacebookFriend.h"
#include "orvane/scene/text/IconLabel.h"
#include "orvane/scene/text/Text.h"
#include "shellui/support/ShellUiTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using orvane::FacebookFriend;
using orvane::FacebookRankingItem;
using orvane::Value;
namespace community = orvane::community;

// Notes the friends it is asked to show.
class RecordingPicture : public orvane::VMiniGameFacebookPicture {
public:
    using VMiniGameFacebookPicture::VMiniGameFacebookPicture;
    // Notes the id and does not call the base method, so nothing the base would do with the friend
    // happens here. The last entry of shown is the friend the tile asked for most recently.
    void setFriend(const FacebookFriend& f) override { shown.push_back(f.id); }
    std::vector<std::string> shown;
};

// Swaps the picture maker before a tile is made and puts the plain makers back afterwards, because
// viewMakers() is shared state that outlives a single test.
class RankingTile : public shellui_testing::ShellUiTest {
protected:
    RankingTile() {
        orvane::MiniGameCommunityViews::install();
        orvane::MiniGameTheme::viewMakers().facebookPicture =
            [](orvane::MiniGame* game, unsigned size, const std::shared_ptr<rt::Texture>& placeholder, bool trilinear) {
                return std::make_shared<RecordingPicture>(game, size, placeholder, trilinear);
            };
    }
    ~RankingTile() override { orvane::MiniGameTheme::viewMakers() = orvane::MiniGameViewMakers::plain(); }

    std::shared_ptr<community::VMiniGameFacebookRankingItemRenderer> tile(double w, double h) {
        auto made = std::dynamic_pointer_cast<community::VMiniGameFacebookRankingItemRenderer>(
            theme().createFacebookRankingItemRenderer());
        EXPECT_TRUE(made);
        made->resize(w, h);
        return made;
    }
    // Goes through FacebookRankingItem::toRecord(), so the tile is fed the same record shape a
    // real item gives. The position is set by hand because nothing is sorted here.
    static Value ranked(const std::string& id, const std::string& name, double score, unsigned position) {
        FacebookRankingItem item(FacebookFriend(Value{{"uid", id}, {"name", name}, {"is_app_user", true}}), score);
        item.position = position;
        return item.toRecord();
    }
    // The cast to a reference throws std::bad_cast when the tile's picture did not come from the
    // replaced maker, so a test cannot go on with the wrong view.
    static RecordingPicture& picture(community::VMiniGameFacebookRankingItemRenderer& t) {
        return dynamic_cast<RecordingPicture&>(*t.picture);
    }
};

TEST_F(RankingTile, ARankedFriendShowsPlaceFirstNamePictureAndScore) {
    auto t = tile(140, 80);
    EXPECT_EQ(t->inviteText, "Invite");
    struct Case {
        Value item;
        const char* name;
        const char* score;
    };
    // The name is cut at its first space and follows the place and a dot: "Ann Lee Smith" at
    // position 2 gives "2. Ann". A whole score prints without decimals, while 12.5 keeps its
    // fraction.
    const Case cases[] = {
        {ranked("fb-a", "Ann Lee Smith", 500, 2), "2. Ann", "500"},
        {ranked("fb-b", "Bob", 12.5, 10), "10. Bob", "12.5"},
    };
    // One tile takes both cases in turn, so the second also shows that setData replaces the name,
    // score and picture of the first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t->setData(c.item);
        EXPECT_EQ(t->username->text(), c.name);
        EXPECT_EQ(t->score->label()->text(), c.score);
        EXPECT_TRUE(t->score->visible());
        EXPECT_EQ(picture(*t).shown.back(), c.item["friend"]["id"]);
    }
}

TEST_F(RankingTile, AnEmptySlotInvitesOverTheDefaultPicture) {
    auto t = tile(140, 80);
    // Filled first, so that the empty data below has to clear a name, a visible score and a
    // picture instead of meeting a fresh tile.
    t->setData(ranked("fb-a", "Ann", 500, 1));
    // Three shapes count as empty: a default value, an object without a friend, and a friend that
    // is a string where an object is expected.
    for (const Value& empty : {Value(), Value::object(), Value{{"friend", "fb-a"}}}) {
        SCOPED_TRACE(empty.dump());
        t->setData(empty);
        EXPECT_EQ(t->username->text(), "Invite");
        EXPECT_FALSE(t->score->visible());
        // A friend without an id: the default picture, nothing loaded.
        EXPECT_EQ(picture(*t).shown.back(), "");
    }
    // Without the theme's text the slot says so in developer text.
    EXPECT_EQ(community::VMiniGameFacebookRankingItemRenderer().inviteText, "!Invite Friends");
}

TEST_F(RankingTile, AWideTilePutsThePictureLeftAndNameOverScore) {
    auto t = tile(300, 100);
    t->setData(ranked("fb-a", "Ann", 500, 1));
    const auto& p = *t->picture;
    EXPECT_EQ(p.x(), t->paddingL);
    EXPECT_NEAR(p.y() + p.height() / 2, 50, 1);
    // Left to right the tile holds paddingL, the picture, the gap and the name, whose right edge
    // ends at 300 - paddingR. The name therefore takes whatever width the picture leaves.
    EXPECT_EQ(t->username->x(), p.x() + p.width() + t->gap);
    EXPECT_EQ(t->score->x(), t->username->x());
    EXPECT_EQ(t->score->y(), t->username->y() + t->username->height() + t->gap);
    EXPECT_EQ(t->username->x() + t->username->width(), 300 - t->paddingR);
    // Name and score are centred together.
    const double top = t->username->y();
    const double bottom = t->score->y() + t->score->h();
    // The space above the name matches the space below the score: a block 40 high would run from
    // 30 to 70 and leave 30 on both sides.
    EXPECT_NEAR(top, 100 - bottom, 1);
}

TEST_F(RankingTile, ATallTileStacksNamePictureAndScore) {
    auto t = tile(100, 200);
    t->setData(ranked("fb-a", "Ann", 500, 1));
    const auto& p = *t->picture;
    // The name hangs from the top padding and the score stands on the bottom one, while the
    // picture is centred in the tile itself: 100 / 2 = 50 across and 200 / 2 = 100 down.
    EXPECT_EQ(t->username->y(), t->paddingT);
    EXPECT_EQ(t->username->width(), 100 - t->paddingL - t->paddingR);
    EXPECT_NEAR(p.x() + p.width() / 2, 50, 1);
    EXPECT_NEAR(p.y() + p.height() / 2, 100, 1);
    EXPECT_EQ(t->score->y() + t->score->h(), 200 - t->paddingB);
    EXPECT_EQ(t->score->w(), 100 - t->paddingL - t->paddingR);
    // Turned wide again, it lays out side by side.
    t->resize(300, 100);
    // p was taken before the resize, so the tile has to move its existing picture; one made anew
    // would not be seen through this reference.
    EXPECT_EQ(p.x(), t->paddingL);
}

} // namespace
