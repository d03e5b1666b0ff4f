#pragma once

namespace web {

// What the game asks of the page around it (src/Platform/Web/page).

// The folder the page keeps in IndexedDB; a flush of a file in it, or of the folder, returns
// once IndexedDB has the folder as it is (the store flushes every save).
inline constexpr const char* kSaveFolder = "/save";

// Hides the loading screen: the first frame is drawn.
void ShowGame();
// Shows a message in place of the game (it cannot start).
void ShowProblem(const char* text);
// Starts the audio on the first touch end, pointer up or key, the gestures that may start it.
void StartAudioOnFirstGesture();
// Waits for the browser's next frame, or for the tab to be hidden or shown; the page keeps
// running meanwhile.
void WaitForNextFrame();
// Tells the page (and a test watching it) that a script has ended with `status`.
void ScriptEnded(int status);
// A hit for the player to feel: "landing", "strike", "win" or "loss" (the page vibrates where
// the browser can).
void Feel(const char* name);
// Whether the screen should stay on (a round is under way); the page lets it go while hidden.
void KeepScreenOn(bool on);
// Shows a message over the game for a while, which plays on (what the address asked and did
// not get).
void ShowNotice(const char* text);
// How many times the browser's own back (a phone's back button) was pressed since the last call.
int TakeBackPresses();
// The device's own pixels a point (the browser's devicePixelRatio).
double DevicePixelRatio();
// Has the canvas drawn at `ratio` pixels a point (at most the device's), from the next frame.
void DrawAtPixelRatio(double ratio);

}  // namespace web
