#pragma once

#include "Scene/GameHooks.h"

namespace fixture {

// A small stand-in for the game, so the driver is tested on a scene whose behaviour the tests
// know exactly: it starts in "Intro", enters "InLobby" after half a second, and "Playing" when
// btnStart is clicked or ButtonStartGame is called. It counts the input it sees and dumps it.
//
// Objects: btnStart (a button in the lower half), btnHidden (inactive), btnLocked (not
// interactable), btnSwitchedOff (its button component disabled; not in the index), and a text label
// "title" holding quotes, backslashes, control bytes and a byte that is not UTF-8. Handlers:
// ButtonStartGame, ButtonQuit, ButtonOpenShop. Tap target: "start" (btnStart, while in the lobby).
scene::GameHooks MakeFixtureHooks();

}  // namespace fixture
