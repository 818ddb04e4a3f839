// The community tests against the stand-in in this process: players that are games on the shell's UI
// host and base theme, in English, each logged in as a member of its own (its own local copy) with a
// guild client; their dialogs, and what the server holds.
#pragma once

#include "orvane/minigames/community/MiniGameGuilds.h"
#include "orvane/minigames/view/VMiniGameDialogViewStack.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "shell/support/ServerShellTest.h"
#include "shellui/support/TestUi.h"

#include <memory>
#include <string>
#include <vector>

namespace community_testing {

struct Player {
    std::shared_ptr<shell_testing::TestGame> game;
    std::shared_ptr<shellui_testing::TestUi> ui;
    std::shared_ptr<orvane::MiniGameGuilds> guilds;

    std::string memberId() const;
    orvane::VMiniGameDialogViewStack& stack() const { return *ui->root()->layerDialogs; }
    // The dialog on top, when it is a T.
    template <class T> std::shared_ptr<T> shown() const {
        return stack().views.empty() ? nullptr : std::dynamic_pointer_cast<T>(stack().views.back());
    }
};

class CommunityServerTest : public shell_testing::ServerShellTest {
protected:
    CommunityServerTest();
    ~CommunityServerTest() override;

    // A new player; each has its own local copy, so each is a new member.
    Player& newPlayer();
    // Runs the loop until the promise settles (the server answering meanwhile).
    template <class T> std::shared_ptr<testing_support::Outcome<T>> run(const orvane::Promise<T>& promise) {
        return settle(promise);
    }
    // Lets the dialog stack finish its transitions.
    void settleDialogs() { loop.advance(500); }
    // The single integer an SQL query on the server's database gives.
    std::int64_t count(const std::string& sql);
    // The fields of every request to the path so far.
    std::vector<Json> fieldsTo(const std::string& path);

    std::vector<std::unique_ptr<Player>> players;
};

} // namespace community_testing
