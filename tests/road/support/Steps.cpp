#include "road/support/Steps.h"

#include "match3/view/story/dialogue/VDialogue.h"
#include "match3/view/story/dialogue/VDialogueBubble.h"
#include "pwk/view/game/games/VGamePWK.h"

#include <iostream>

namespace road {

void acceptPrivacy(Player& player) {
    // The prompt may come before the language table: its button is looked for by the text the game
    // shows once it has one.
    const std::string key = "lib.privacy.both.accept";
    player.waitUntil("the privacy prompt's accept button",
                     [&] { return player.findButton(player.text(key)).has_value(); });
    player.tapButton(player.text(key));
}

void readStory(Player& player) {
    player.waitUntil("the story's dialogue", [&] { return player.findShown<match3::VDialogueBubble>() != nullptr; });
    const std::string play = player.text("lib.general.play");
    for (;;) {
        std::optional<Spot> bubble;
        bool main = false;
        player.waitUntil("a line of the story or the main screen", [&] {
            if (auto* shown = player.findShown<match3::VDialogueBubble>())
                bubble = player.spotOf(*shown, "the story's bubble");
            else
                bubble.reset();
            // The story's overlay stays while the track moves between two lines.
            main = !bubble && !player.findShown<match3::VDialogue>() && player.findButton(play).has_value();
            return bubble.has_value() || main;
        });
        if (main)
            return;
        player.tap(*bubble);
        // The line's answer: the next line, or the bubble leaving.
        player.frames(20);
    }
}

void endWonLevel(Player& player) {
    const Spot text = player.waitForText(player.text("lib.general.tapToContinue"));
    player.waitUntil("the final scene's wait for a tap", [&] {
        const auto* screen = player.findShown<pwk::VGamePWK>();
        return screen && screen->isWaitingForTap();
    });
    player.tap(text);
}

std::string levelTitle(const Player& player, int level) {
    return player.text("lib.general.level") + " " + std::to_string(level);
}

void openFirstTask(Player& player, int level) {
    const std::string play = player.text("lib.general.play");
    player.tapButton(play);
    player.waitForText(player.text("tasks.title"));
    // The first task's Play: the topmost one the dialog shows (the main screen's is under it).
    player.tapButton(play);
    player.waitForText(levelTitle(player, level));
}

void followIntroduction(Player& player, int level) {
    const std::string play = player.text("lib.general.play");
    // Only what a step points at takes a tap while it shows: the main screen's Play, then the first
    // task's.
    player.waitForText(player.text("tutorial.play"));
    player.tapButton(play);
    player.waitForText(player.text("tutorial.tasks"));
    player.tapButton(play);
    player.waitForText(levelTitle(player, level));
}

void playFromPreview(Player& player) {
    player.tapButton(player.text("lib.general.play"));
    player.waitUntil("the board", [&] { return player.board() != nullptr; });
}

LevelEnd playHints(Player& player) {
    const std::string won = player.text("lib.general.tapToContinue");
    const std::string offer = player.text("game.failure.moves.title");
    for (int moves = 0;; ++moves) {
        LevelEnd end = LevelEnd::won;
        bool over = false;
        player.waitUntil("a hinted move or the level's end", [&] {
            if (player.findText(won)) {
                end = LevelEnd::won;
                over = true;
            } else if (player.findText(offer)) {
                end = LevelEnd::continueOffer;
                over = true;
            }
            return over || !player.hintedMove().empty();
        });
        if (over) {
            std::cout << "road: the level ended after " << moves << " moves" << std::endl;
            return end;
        }
        player.playHint();
    }
}

} // namespace road
