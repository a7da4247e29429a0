// What the program tells the page it runs in, and asks of it: the drawing
// scale the browser's window and pixel ratio call for, whether the screen is
// a phone held upright, when either changes, the moments the page shows (the
// first frame, the end of the game), the time of every present (for the
// page's own measurements) and a seed that differs from load to load. The
// page's side is platform/web/page/page.js.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// The whole-number scale at which the game (clientWidth x clientHeight)
// fills the room the page gives it sharply: the room in device pixels,
// rounded up so that the browser shrinks a sharper frame rather than blurs
// a smaller one; from 1 to largest. tall: the room of the upright phone's
// arrangement, under the page's own bar.
int pageDrawingScale(int clientWidth, int clientHeight, bool tall, int largest);

// What the screen is like (a screen played by touch, taller than wide or
// not): the page's own judgement.
ScreenForm pageScreenForm();
// Where the page puts its own buttons over the game when it has no margin
// for them (client coordinates; empty: its top right corner).
void tellPageOwnControlsPlace(const Rect& place, int clientWidth, int clientHeight);

// Makes a resize of the browser's window, a turn of the phone or a change
// of the pixel ratio end the program's wait and be taken once by
// takeScreenChange(). Call once.
void listenForScreenChanges();
bool takeScreenChange();

// The canvas has its size (again): the page fits it, with its bar when tall.
void tellPageWindowOpened(bool tall);
void tellPagePresented();         // after every present; the first ends the loading
void tellPageGameEnded(int exitCode);
void tellPageMuted(bool muted);   // the speaker button shows it
void tellPageGroundColour(std::uint32_t rgb);  // around the game on the full screen
// The pictures' sharp twins are wanted (a scale of 2 or more): the page
// fetches them once, and when they come says the screen changed, so that the
// game is drawn afresh with them.
void askPageForSharpTwins();
// Whether the speaker button was pressed since the last call (one press
// each call).
bool takePageMuteRequest();
// Whether the player ended the game on the page's question (asked when Esc
// is pressed); once for each answer.
bool takePageEndRequest();
// What the game shows changed: the page tells it in words (its live
// region) and names the coins at stake when it asks before the game ends.
void tellPageNews(const GameNews& news);

// What the player asked the browser for: prefers-reduced-motion: reduce and
// prefers-contrast: more (as the page loaded).
bool pagePrefersReducedMotion();
bool pagePrefersMoreContrast();

// Milliseconds of the wall clock, cut to 32 bits.
std::uint32_t pageMillisecondsSeed();
