/*
 * Plays whole stretches of the game through a Player: the privacy prompt, the story, the way into
 * a level, and the level itself up to its end. The level players share one loop: wait until a move
 * can be made or the end shows, make the move by touch, then wait for the board's answer. Some
 * judge the board by what is drawn, while readMove and playToTheEnd read the game's own model to
 * choose a move and to know when the level is decided. Labels are fetched before the waits that
 * use them, because text() may itself have to wait.
 */
#include "road/support/Steps.h"

#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/help/CHelp.h"
#include "match3/controller/game/input/CInput.h"
#include "match3/controller/game/objectives/CObjectives.h"
#include "match3/controller/game/trigger/CTrigger.h"
#include "match3/controller/tutorial/CTutorial.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/types/Type.h"
#include "match3/model/game/moves/MoveSwap.h"
#include "match3/model/game/objectives/ObjectiveMoves.h"
#include "match3/view/game/gems/VGem.h"
#include "match3/view/game/grids/VGrid.h"
#include "match3/view/story/dialogue/VDialogue.h"
#include "match3/view/story/dialogue/VDialogueBubble.h"
#include "match3/view/tutorial/VTutorial.h"
#include "orvane/scene/text/Input.h"
#include "orvane/scene/text/InputTextField.h"
#include "orvane/scene/text/renderers/TextFieldRenderer.h"
#include "pwk/controller/app/CMainPWK.h"
#include "pwk/view/game/games/VGamePWK.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/native/NativeTextInput.h"

#include <cmath>
#include <cstdint>
#include <iostream>
#include <map>
#include <sstream>
#include <utility>

namespace road {

namespace {

// Every gem the board draws, where and how: it changes from one frame to the next while anything on
// the board moves, grows, shrinks or fades.
std::string boardLook(const Player& player) {
    // The numbers are written with the stream's default six significant digits, so tiny drifts
    // vanish: 123.4561 and 123.4563 both read 123.456. With no gem shown the result is empty,
    // which callers must not take for a board at rest.
    std::ostringstream look;
    player.eachShown([&](rt::DisplayObject& object) {
        if (auto* view = dynamic_cast<match3::VGem*>(&object)) {
            const rt::Point at = view->localToGlobal({0, 0});
            look << at.x << ',' << at.y << ',' << view->scaleX() << ',' << view->alpha() << ';';
        }
    });
    return look.str();
}

// A fifth of a second.
constexpr int STILL_FRAMES = 12;

} // namespace

Spot waitForPrivacyPrompt(Player& player) {
    // The prompt may come before the language table: its button is looked for by the text the game
    // shows once it has one (text() waits for the table).
    return player.waitForButton(player.text("lib.privacy.both.accept"));
}

void acceptPrivacy(Player& player) {
    player.tap(waitForPrivacyPrompt(player));
}

void readStory(Player& player) {
    // The first bubble is awaited on its own, so that a main screen seen before the story opens is
    // not mistaken for its end.
    player.waitUntil("the story's dialogue", [&] { return player.findShown<match3::VDialogueBubble>() != nullptr; });
    const std::string play = player.text("lib.general.play");
    for (;;) {
        std::optional<Spot> bubble;
        bool main = false;
        player.waitUntil("a line of the story or the main screen", [&] {
            // Looked up afresh in each frame, and cleared when there is none, so that the tap
            // below goes to where the bubble stands now.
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
    // The line of text alone does not prove that the level is over, as a guided step can show the
    // same words. The tap is sent only when the screen itself says it waits for one.
    player.waitUntil("the final scene's wait for a tap", [&] {
        const auto* screen = player.findShown<pwk::VGamePWK>();
        return screen && screen->isWaitingForTap();
    });
    player.tap(text);
}

void typeInto(Player& player, orvane::Input& field, const std::string& text) {
    // Tapped once it has come to rest where a tap reaches it (a dialog moves in as it opens).
    Spot spot;
    // Counts frames in a row in which the field is tappable and its left and top have not changed.
    // One frame of movement or cover sets it back to zero; ten bring the tap.
    int still = 0;
    player.waitUntil("the text input at rest", [&] {
        const Spot now = player.spotOf(field, "a text input");
        still = player.tappable(field) && now.left == spot.left && now.top == spot.top ? still + 1 : 0;
        spot = now;
        return still >= 10;
    });
    player.tap(spot);
    // Key text goes to whatever holds the focus, so typing waits until the field's native editor
    // exists and has it; text sent sooner could miss the field.
    player.waitUntil("the text input's keyboard", [&] {
        const auto& editor = field.inputText()->textFieldRenderer().instance;
        return editor && editor->hasFocus();
    });
    player.type(text);
}

// Tries each coloured gem against its right and lower neighbours and keeps the swaps that form a
// line of three or more. One exchange can yield two entries, one for each gem that lands in a
// line, with `from` naming the gem that makes it.
std::vector<Swap> swapsShown(const std::vector<ShownGem>& gems) {
    std::map<std::pair<int, int>, std::string> colour;
    // Holds the gems without a colour too: a plain gem can change places with one, though such a
    // gem never counts towards a line.
    std::map<std::pair<int, int>, bool> present;
    for (const ShownGem& gem : gems) {
        present[{gem.cell.column, gem.cell.row}] = true;
        if (!gem.colour.empty())
            colour[{gem.cell.column, gem.cell.row}] = gem.colour;
    }
    const auto at = [&](int x, int y) {
        const auto it = colour.find({x, y});
        return it == colour.end() ? std::string() : it->second;
    };
    std::vector<Swap> swaps;
    // The line through (x, y) of gems of that colour once the gem from `from` stands there.
    const auto line = [&](int x, int y, const std::string& c, const Cell& from, int& top) {
        // The cell the gem came from no longer counts, as it now holds the other gem, which is of
        // another colour.
        const auto same = [&](int cx, int cy) { return !(cx == from.column && cy == from.row) && at(cx, cy) == c; };
        int left = 0, right = 0, up = 0, down = 0;
        while (same(x - left - 1, y))
            ++left;
        while (same(x + right + 1, y))
            ++right;
        while (same(x, y - up - 1))
            ++up;
        while (same(x, y + down + 1))
            ++down;
        // Two equal neighbours and the moved gem make three. With red at (0,5) and (1,5), a red
        // gem moved from (2,4) to (2,5) gives left = 2, so the line runs across and top is 5. Two
        // reds above it instead would give up = 2 and top = 3.
        const bool across = left + right >= 2, along = up + down >= 2;
        top = along ? y - up : y;
        return across || along;
    };
    for (const auto& [cell, c] : colour) {
        const auto [x, y] = cell;
        // Right and down are enough: looking left and up as well would meet the same pair of
        // coloured gems a second time.
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
            const Cell a{x, y}, b{x + dx, y + dy};
            if (!present.count({b.column, b.row}))
                continue;
            const std::string other = at(b.column, b.row);
            // Exchanging two gems of one colour leaves the board as it was.
            if (other == c)
                continue;
            int top = 0;
            if (line(b.column, b.row, c, a, top))
                swaps.push_back({a, b, c, top});
            // The test for an empty colour must stay: cells with no coloured gem and cells off the
            // board also read as empty, so the counting loops in line() would never end.
            if (!other.empty() && line(a.column, a.row, other, b, top))
                swaps.push_back({b, a, other, top});
        }
    }
    // Rows count downwards, so the last entry is the lowest line on the board. Equal rows keep the
    // order in which they were found, by column and then by row.
    std::stable_sort(swaps.begin(), swaps.end(), [](const Swap& a, const Swap& b) { return a.top < b.top; });
    return swaps;
}

// Must match the title on the screen character for character, since findText compares whole texts:
// a level text of "Level" and the number 7 give "Level 7".
std::string levelTitle(Player& player, int level) {
    return player.text("lib.general.level") + " " + std::to_string(level);
}

// `level` has to be the level of the first task. With another number the last wait looks for a
// title that does not come.
void openFirstTask(Player& player, int level) {
    const std::string play = player.text("lib.general.play");
    player.tapButton(play);
    // Both buttons carry the same label, so without this wait the second tap could land on the
    // main screen's button again.
    player.waitForText(player.text("tasks.title"));
    // The first task's Play: the topmost one the dialog shows (the main screen's is under it).
    player.tapButton(play);
    player.waitForText(levelTitle(player, level));
}

// For a player whose introduction still has to run; otherwise the first wait does not end. Each
// tap waits for its step's text to be shown in full.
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

// Returns as soon as a board is on the screen, which may be before it takes moves; the functions
// that play a level wait for that themselves.
void playFromPreview(Player& player) {
    player.tapButton(player.text("lib.general.play"));
    player.waitUntil("the board", [&] { return player.board() != nullptr; });
}

// Plays nothing but the game's hints, so each move waits until the board has rested long enough
// for one. An offer to continue is reported and left open for the caller to answer.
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

// Plays the hint if one shows, and otherwise a move read from the resting board, which saves
// waiting for the hint. It also taps away guided steps, and returns at the won level's final tap
// or at the offer to continue, without answering either.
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
            // Asked before the texts: the screen's own state tells a won level from a guided step
            // that shows the same line.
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
                // Drops a line found while still fading, so that it is not tapped later as if it
                // had been shown in full.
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
        // The line may have been found half faded in the same frame as a hint. The move then goes
        // first, which is why an optional that holds a value is not enough here.
        if (guidedTap && move.empty() && !hinted) {
            std::cout << "road: tap the guided step away" << std::endl;
            player.tap(*guidedTap);
            player.waitUntil("the guided step to go", [&] {
                const auto line = player.findText(tapToContinue);
                return !line || line->opacity < 0.99 || !player.findShown<match3::VTutorial>();
            });
            continue;
        }
        // For a hint of one gem, front and back are the same cell, and the size decides below
        // between a tap and a drag.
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
        // A missing hint is no answer by itself, since hintedMove() is also empty between two
        // beats of the same hint. So the board must have left its rest as well, or another hint
        // must be showing.
        player.waitUntil("the board to take the move", [&] {
            const std::vector<Cell> shown = player.hintedMove();
            const auto* screen = player.findShown<pwk::VGamePWK>();
            return (shown != move && (!player.boardAtRest() || !shown.empty())) || (hinted && ++frames >= 60) ||
                   (screen && screen->isWaitingForTap()) || player.findText(offer);
        });
    }
}

// Returns the level's end as soon as its text is found, or nothing once the board has looked the
// same for long enough. An empty look keeps the count at zero, so a board not drawn yet does not
// pass for one at rest.
std::optional<LevelEnd> waitForRest(Player& player) {
    const std::string won = player.text("lib.general.tapToContinue");
    const std::string offer = player.text("game.failure.moves.title");
    std::optional<LevelEnd> end;
    std::string last;
    int still = 0;
    player.waitUntil("the board at rest or the level's end", [&] {
        if (player.findText(won))
            end = LevelEnd::won;
        else if (player.findText(offer))
            end = LevelEnd::continueOffer;
        std::string look = boardLook(player);
        still = !look.empty() && look == last ? still + 1 : 0;
        last = std::move(look);
        return end || still >= STILL_FRAMES;
    });
    return end;
}

// Lets `choose` pick among the swaps that swapsShown finds in the drawn gems. When it returns
// nothing, or while a tutorial is shown, the game's hint is played instead, so a choice is never
// forced.
LevelEnd playSwaps(Player& player, const SwapChoice& choose) {
    const std::string won = player.text("lib.general.tapToContinue");
    const std::string offer = player.text("game.failure.moves.title");
    for (int moves = 0;; ++moves) {
        if (const std::optional<LevelEnd> end = waitForRest(player)) {
            std::cout << "road: the level ended after " << moves << " moves" << std::endl;
            return *end;
        }
        // Taken before the move, because the touch itself runs frames in which the board may
        // already change.
        const std::string before = boardLook(player);
        // The tutorial's guided moves are the only ones it lets through.
        const auto gems = player.gemsShown();
        const std::optional<Swap> swap =
            player.findShown<match3::VTutorial>() ? std::nullopt : choose(gems, swapsShown(gems));
        if (!swap) {
            player.playHint();
        } else {
            const auto from = player.findCell(swap->from);
            const auto to = player.findCell(swap->to);
            if (!from || !to)
                player.stop("a swap's gem is outside the board's window");
            std::cout << "road: drag " << from->what << " onto " << to->what << " (" << swap->colour << ")"
                      << std::endl;
            player.drag(*from, *to);
        }
        // The move's answer (a board that does not answer has ended the level).
        player.waitUntil("the board's answer to the move",
                         [&] { return player.findText(won) || player.findText(offer) || boardLook(player) != before; });
    }
}

// Picks the lowest swap of the colour, or the lowest of all if none has it. With lines at rows 2
// red, 5 blue and 7 red, "blue" gives row 5 and "green" gives row 7. The colour is captured by
// value, so the returned function may outlive the argument.
SwapChoice preferring(const std::string& colour) {
    return [colour](const std::vector<ShownGem>&, const std::vector<Swap>& swaps) -> std::optional<Swap> {
        if (swaps.empty())
            return std::nullopt;
        for (auto swap = swaps.rbegin(); swap != swaps.rend(); ++swap)
            if (swap->colour == colour)
                return *swap;
        return swaps.back();
    };
}

// Null while no board is shown. The pointer is borrowed, so the waits below ask for it again in
// each frame instead of keeping it while the game runs.
match3::CGameRun* runOf(const Player& player) {
    match3::VGrid* grid = player.board();
    return grid ? grid->crun : nullptr;
}

// Gives -1 both without a run and for a level that has no moves objective; callers can only
// compare it with an earlier reading.
int movesLeft(const Player& player) {
    const match3::CGameRun* run = runOf(player);
    if (!run || !run->game)
        return -1;
    for (const auto& objective : run->game->objectives)
        if (const auto* moves = dynamic_cast<const match3::ObjectiveMoves*>(objective.get()))
            return moves->moves;
    return -1;
}

// Reads the objectives and not the screen, so it does not depend on any closing text. It does not
// tell a win from a loss.
bool decided(const Player& player) {
    match3::CGameRun* run = runOf(player);
    return run && run->cobjectives && run->cobjectives->isTriggered();
}

// Chooses from the swaps the game's own search has listed. An empty result means that no move can
// be made at this moment, not that the level has none, so playToTheEnd asks again in each frame.
std::optional<std::pair<Cell, Cell>> readMove(const Player& player, bool best, const std::string& colour) {
    match3::CGameRun* run = runOf(player);
    if (!run || !run->cinput || !run->cinput->enabled || !run->cinput->enabledMoves || !run->ctrigger || !run->game ||
        !run->game->grid || decided(player))
        return std::nullopt;
    // Play has started once the level's opening is over: hints on, the board listening.
    if (!run->chelp || !run->chelp->enabled() || !run->cinput->touchListener)
        return std::nullopt;
    const match3::Grid& grid = *run->game->grid;
    // A single gem on its way, or a cell whose gem is leaving, puts off the whole reading: the
    // listed moves may not fit the board that is about to settle.
    for (unsigned y = 0; y < grid.cellsY; ++y)
        for (unsigned x = 0; x < grid.cellsX; ++x)
            if (const match3::Cell* cell = grid.getCell(static_cast<int>(x), static_cast<int>(y));
                cell && cell->gem && (cell->gem->isMoving || cell->leaving))
                return std::nullopt;
    std::optional<std::pair<Cell, Cell>> chosen;
    long long chosenRank = 0;
    for (const auto& move : run->ctrigger->moves) {
        const auto* swap = dynamic_cast<const match3::MoveSwap*>(move.get());
        if (!swap || !swap->swapped[0] || !swap->swapped[1])
            continue;
        const match3::Gem& a = *swap->swapped[0];
        const match3::Gem& b = *swap->swapped[1];
        // The list may be older than the board. A move counts only while both gems live and each
        // gem's cell still holds that very gem.
        if (!a.isAlive || !b.isAlive || !a.cell || !b.cell || a.cell->gem.get() != &a || b.cell->gem.get() != &b)
            continue;
        // A tutorial's step leaves only its own swap open.
        if (!run->cinput->isAllowed(a.cell) || !run->cinput->isAllowed(b.cell))
            continue;
        const int dx = static_cast<int>(a.cell->gridX) - static_cast<int>(b.cell->gridX);
        const int dy = static_cast<int>(a.cell->gridY) - static_cast<int>(b.cell->gridY);
        // Keeps gems that lie side by side, as a drag needs: (2,3) and (3,3) add up to 1, while
        // the diagonal pair (2,3) and (3,4) gives 2.
        if (std::abs(dx) + std::abs(dy) != 1)
            continue;
        long long ofColour = 0;
        for (const auto& gem : move->gems)
            if (gem && gem->type && gem->type->match == colour)
                ++ofColour;
        // The number of gems of the colour outweighs the priority as long as priorities stay well
        // below a million. Three such gems at priority 50 rank 3000050, and none at priority 900
        // ranks 900: `best` takes the first, otherwise the second is taken. On a tie the earlier
        // move stays.
        const long long rank = ofColour * 1000000 + move->priority;
        if (!chosen || (best ? rank > chosenRank : rank < chosenRank)) {
            chosenRank = rank;
            chosen = {{static_cast<int>(a.cell->gridX), static_cast<int>(a.cell->gridY)},
                      {static_cast<int>(b.cell->gridX), static_cast<int>(b.cell->gridY)}};
        }
    }
    return chosen;
}

// A level's tutorial plays its script on the board.
static bool tutorialRunning(const Player& player) {
    // The cast gives null for a tutorial of another class, which then counts as not running.
    const auto* tutorial = dynamic_cast<const match3::CTutorial*>(&player.game().ctutorial());
    return tutorial && tutorial->scriptRunning();
}

// Follows the tutorial while its script runs, by its hinted swap or a tap on its advice, and
// otherwise plays what readMove picks. It returns once the objectives are decided, whether won or
// lost, and leaves the closing scene to the caller.
void playToTheEnd(Player& player, bool best, const std::string& colour) {
    const std::string tapToContinue = player.text("lib.general.tapToContinue");
    for (int made = 0;; ++made) {
        std::optional<std::pair<Cell, Cell>> move;
        std::vector<Cell> hinted;
        std::optional<road::Spot> advice;
        // The board at rest: nothing on it has changed for a while, so its move search has run again.
        std::uint64_t changes = 0;
        int still = 0;
        player.waitUntil("a move to make or the level decided", [&] {
            if (decided(player))
                return true;
            const match3::CGameRun* run = runOf(player);
            const std::uint64_t now = run && run->game && run->game->grid ? run->game->grid->changeCount() : 0;
            // Counts frames in which the grid's change counter stood still. It starts anew for
            // each move, so the rest before one move does not count for the next.
            still = now == changes ? still + 1 : 0;
            changes = now;
            if (tutorialRunning(player)) {
                hinted = player.hintedMove();
                advice = player.findText(tapToContinue);
                move.reset();
                // A script's hint is followed only when it names two cells, since the step below
                // is a drag. Advice must be fully opaque before it is tapped.
                return hinted.size() == 2 || (advice && advice->opacity >= 1);
            }
            // Clears what an earlier frame of the script left behind, so that after its end only a
            // move from readMove ends the wait.
            hinted.clear();
            advice.reset();
            move = still >= REST_FRAMES ? readMove(player, best, colour) : std::nullopt;
            return move.has_value();
        });
        if (decided(player)) {
            std::cout << "road: the level was decided after " << made << " moves" << std::endl;
            return;
        }
        // The level is not decided and there is no swap, so the wait can only have ended on the
        // advice, which therefore holds a value.
        if (hinted.size() != 2 && !move) {
            std::cout << "road: tap the tutorial's advice" << std::endl;
            player.tap(*advice);
            player.frames(20);
            // Cancels the loop's own increment, as tapping advice is not a move.
            --made;
            continue;
        }
        const Cell from = hinted.size() == 2 ? hinted[0] : move->first;
        const Cell to = hinted.size() == 2 ? hinted[1] : move->second;
        const std::optional<road::Spot> a = player.findCell(from);
        const std::optional<road::Spot> b = player.findCell(to);
        if (!a || !b)
            player.stop("a gem of the move is outside the board's window");
        // Read before the drag, which runs frames of its own in which the count may already drop.
        const int before = movesLeft(player);
        std::cout << "road: drag " << a->what << " onto " << b->what << std::endl;
        player.drag(*a, *b);
        // The board counts the move once the swap has matched; a swap it refused counts nothing and the
        // next look reads the board again.
        int frames = 0;
        // Where the count stays the same, as after a refused swap or in a level without a moves
        // objective, the wait gives up at the 61st look, about a second later.
        player.waitUntil("the move counted", [&] { return movesLeft(player) != before || ++frames > 60; });
    }
}

} // namespace road
