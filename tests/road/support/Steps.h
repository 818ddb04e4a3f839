// The steps of the game's own screens that many roads take, each as a player takes it: found on the
// screen by the texts the game shows (in the player's language), done by touching there, and over
// once the screen that follows shows.
#pragma once

#include "road/support/Player.h"

#include <string>

namespace road {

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

// The title of the level's preview ("Niveau 1").
std::string levelTitle(const Player& player, int level);

} // namespace road
