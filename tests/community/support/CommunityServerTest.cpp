/*
 * Builds and tears down the players of a community test and reads back what the server received
 * and stored. newPlayer() gives a game its texts, UI and theme before logging it in and attaching
 * a guild client. The players vector then owns the result until the destructor disposes of it.
 * count() opens the server's database file directly, while fieldsTo() draws on the noted requests.
 */
#include "community/support/CommunityServerTest.h"

#include "common/SourceRoot.h"
#include "devserver/Database.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/minigames/view/MiniGameViewMakers.h"

#include <fstream>
#include <iterator>

namespace community_testing {

std::string Player::memberId() const {
    return game->member->me()->memberId.value_or("");
}

CommunityServerTest::CommunityServerTest() = default;

CommunityServerTest::~CommunityServerTest() {
    // The guild client holds a plain pointer to its game, so it is disposed first.
    for (auto& player : players) {
        player->guilds->dispose();
        player->game->dispose();
    }
    players.clear();
    orvane::MiniGameTheme::viewMakers() = orvane::MiniGameViewMakers::plain();
}

Player& CommunityServerTest::newPlayer() {
    auto player = std::make_unique<Player>();
    player->game = makeServerGame();
    auto& game = *player->game;
    std::ifstream in(testsupport::sourceRoot() / "content/lang/en.json");
    const std::string texts{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    game.lang.changeFromText("en", texts);
    player->ui = std::make_shared<shellui_testing::TestUi>(&game);
    game.ui = player->ui;
    game.setTheme(orvane::MiniGameTheme::create<orvane::MiniGameTheme>(&game, "en"));
    startDisplay(game);
    player->ui->initScene();
    // Set before initShared() and from the size before the push: the first player gets 1, the
    // second 2.
    game.config["sharedVersion"] = static_cast<int>(players.size()) + 1;
    auto read = settle(game.member->initShared());
    EXPECT_TRUE(read->value);
    login(game);
    player->guilds = std::make_shared<orvane::MiniGameGuilds>(&game);
    game.guilds = player->guilds;
    players.push_back(std::move(player));
    // Each Player sits behind a unique_ptr, so this reference stays valid when the vector grows
    // for a later player.
    return *players.back();
}

std::int64_t CommunityServerTest::count(const std::string& sql) {
    devserver::Database db(standIn->settings().dbPath);
    return db.transaction([&] {
        auto st = db.prepare(sql);
        st.step();
        return st.integer(0);
    });
}

std::vector<CommunityServerTest::Json> CommunityServerTest::fieldsTo(const std::string& path) {
    std::vector<Json> out;
    for (const Json& request : requestsTo(path))
        out.push_back(request["fields"]);
    return out;
}

} // namespace community_testing
