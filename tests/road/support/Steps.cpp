#include "road/support/Steps.h"

#include "match3/view/story/dialogue/VDialogue.h"
#include "match3/view/story/dialogue/VDialogueBubble.h"
#include "match3/view/tutorial/VTutorial.h"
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

LevelEnd playMoves(Player& player) {
    const std::string tapToContinue = player.text("lib.general.tapToContinue");
    const std::string offer = player.text("game.failure.moves.title");
    // The board rests a few frames before it is read: a cascade can pause between two falls.
    constexpr int RESTING = 10;
    for (int moves = 0;; ++moves) {
        LevelEnd end = LevelEnd::won;
        bool over = false;
        int resting = 0;
        std::vector<Cell> move;
        bool hinted = false;
        // A guided step the player taps away shows the same "tap to continue" line as the won level.
        std::optional<Spot> guidedTap;
        player.waitUntil("a move to make or the level's end", [&] {
            const auto* screen = player.findShown<pwk::VGamePWK>();
            if (screen && screen->isWaitingForTap()) {
                end = LevelEnd::won;
                over = true;
            } else if (player.findText(offer)) {
                end = LevelEnd::continueOffer;
                over = true;
            } else if (player.findShown<match3::VTutorial>() && (guidedTap = player.findText(tapToContinue)) &&
                       guidedTap->opacity >= 0.99) {
                return true;
            } else if (!(move = player.hintedMove()).empty()) {
                hinted = true;
            } else {
                guidedTap.reset();
                resting = player.boardAtRest() ? resting + 1 : 0;
                if (resting >= RESTING)
                    move = player.readMove();
            }
            return over || !move.empty();
        });
        if (over) {
            std::cout << "road: the level ended after " << moves << " moves" << std::endl;
            return end;
        }
        if (guidedTap && move.empty() && !hinted) {
            std::cout << "road: tap the guided step away" << std::endl;
            player.tap(*guidedTap);
            player.waitUntil("the guided step to go", [&] {
                const auto line = player.findText(tapToContinue);
                return !line || line->opacity < 0.99 || !player.findShown<match3::VTutorial>();
            });
            continue;
        }
        const std::optional<Spot> a = player.findCell(move.front());
        const std::optional<Spot> b = player.findCell(move.back());
        if (!a || !b)
            player.stop("a gem of the move is outside the board's window");
        std::cout << "road: " << (hinted ? "the hinted move " : "the move read from the board ") << a->what
                  << (move.size() > 1 ? " onto " + b->what : std::string()) << std::endl;
        if (move.size() == 1)
            player.tap(*a);
        else
            player.drag(*a, *b);
        // Taken once the board moves and the hint of the move is gone. A move it refused (a guided
        // step not armed yet) is made again after a second; a refused read move waits for the hint.
        int frames = 0;
        player.waitUntil("the board to take the move", [&] {
            const std::vector<Cell> shown = player.hintedMove();
            const auto* screen = player.findShown<pwk::VGamePWK>();
            return (shown != move && (!player.boardAtRest() || !shown.empty())) || (hinted && ++frames >= 60) ||
                   (screen && screen->isWaitingForTap()) || player.findText(offer);
        });
    }
}

} // namespace road
