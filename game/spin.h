// The spin: GO, the one command of the game, and the two timers that run
// the light around the ring.
//
// GO does the first of four things that applies: collect a pending win,
// give 100 coins to a player who has none and no bet, restore the last
// game's bets, or start a spin. During a spin 时钟1 moves the light one tile
// a tick, first faster and then slower, and 时钟2 pulls the light's tail in
// behind the head and settles on the tile where the head stopped.
#pragma once

#include "game/game.h"

void goPressed(Game& game);     // clicked: 图形按钮_go
void runTick(Game& game);       // periodic: 时钟1
void catchUpTick(Game& game);   // periodic: 时钟2

// The texts of GO's message boxes, as the player reads them.
inline constexpr const char* kGiftMessage = "你没有游戏币了，确定后送你100个游戏币！。";
inline constexpr const char* kNothingToRepeatMessage = "请选取你喜欢的卡通人物！";
inline constexpr const char* kNotEnoughCoinsMessage = "你的游戏币不够了，请手动押分！";
