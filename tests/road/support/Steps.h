// The steps of the game's own screens that many roads take, each as a player takes it: found on the
// screen by the texts the game shows (in the player's language), done by touching there, and over
// once the screen that follows shows.
#pragma once

#include "road/support/Player.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvane {
class Input;
}
namespace match3 {
class CGameRun;
}

namespace road {

// Waits until the first start's privacy prompt shows in full, in the player's language; returns its
// accept button.
Spot waitForPrivacyPrompt(Player& player);

// The first start's privacy prompt: its accept button, whatever text it shows.
void acceptPrivacy(Player& player);

// Waits for the story's dialogue, taps its bubble line after line until the story has gone and the
// main screen's Play button shows.
void readStory(Player& player);

// The main screen's Play button, then the task list's first Play (the first task's level); returns
// once the preview of level `level` ("Niveau N") shows.
void openFirstTask(Player& player, int level);

// The first start's introduction on the main screen: its step on Play, then its step on the first
// task's row, each tapped once it shows; returns once the preview of level `level` shows.
void followIntroduction(Player& player, int level);

// The preview's Play; returns once the board shows.
void playFromPreview(Player& player);

// How a level's play ended for the player.
enum class LevelEnd {
    won,           // the final scene waits for its tap ("Touchez pour continuer")
    continueOffer, // the board is out of moves and the continue offer shows
};

// Makes the moves the game's hint shows, one after the other, until the level is won or offers to
// continue.
LevelEnd playHints(Player& player);

// Plays as a player who reads the board: once it rests, a swap that lines gems up (Player::readMove);
// while a guided step holds the player to its cells, the move its hint shows. Until the level is won
// or offers to continue; quicker than playHints, which waits for every hint.
LevelEnd playMoves(Player& player);

// The won level's final scene: waits until it waits for its tap ("Touchez pour continuer"), then taps.
void endWonLevel(Player& player);

// Taps the text input, waits until its editor takes the keyboard, then types the text there.
void typeInto(Player& player, orvane::Input& field, const std::string& text);

// A swap a player sees on the board: the two cells, and the colour of the line of three or more
// plain gems it makes, the line's topmost row.
struct Swap {
    Cell from;
    Cell to;
    std::string colour;
    int top = 0;
};

// Every swap of two neighbouring gems that lines up three or more plain gems of one colour, as the
// board draws them now; top to bottom.
std::vector<Swap> swapsShown(const std::vector<ShownGem>& gems);

// Waits until the board has come to rest (every gem drawn where it stays, none moving, growing or
// fading, for a fifth of a second) or the level has ended; returns how it ended, if it has.
std::optional<LevelEnd> waitForRest(Player& player);

// Picks the swap to make among those the board shows (top to bottom, as swapsShown gives them); none
// makes the move the game's hint shows instead.
using SwapChoice =
    std::function<std::optional<Swap>(const std::vector<ShownGem>& gems, const std::vector<Swap>& swaps)>;

// Plays the level by swaps read off the board, each dragged as soon as the board rests (while the
// tutorial guides a move, the move its hint shows), until the level is won or offers to continue.
LevelEnd playSwaps(Player& player, const SwapChoice& choose);

// The lowest swap that lines up gems of that colour, else the lowest one: a line low on the board
// sets more gems falling.
SwapChoice preferring(const std::string& colour);

// --- Reading the board's own model, as a player reads the gems, for roads that steer a level's end
// (won with moves left, or lost to its last move).
// Frames of a board with nothing changing on it before a road reads its moves: longer than a swap.
constexpr int REST_FRAMES = 30;

// The level's run while a board shows.
match3::CGameRun* runOf(const Player& player);

// The move counter as the board's model holds it; -1 while no board shows.
int movesLeft(const Player& player);

// The level is decided (won or lost): the board takes no more moves.
bool decided(const Player& player);

// A swap the board allows now: the board at rest (input on, no gem moving) and one of the matches its
// own search found there, both gems still where it found them, on cells a tutorial's step leaves open.
// `best` takes the match the search rates highest (else the lowest), counting gems of `colour` first.
std::optional<std::pair<Cell, Cell>> readMove(const Player& player, bool best, const std::string& colour = {});

// Plays the level until it is decided: while a tutorial runs, the moves it shows and the taps its
// advice asks for; then swaps read off the board (readMove), each dragged and counted by the board
// before the next. `best` false with a colour the level asks for loses it on its last move.
void playToTheEnd(Player& player, bool best, const std::string& colour = {});

// The title of the level's preview ("Niveau 1").
std::string levelTitle(Player& player, int level);

} // namespace road
