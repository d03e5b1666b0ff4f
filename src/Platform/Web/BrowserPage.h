#pragma once

namespace web {

// What the game asks of the page around it (src/Platform/Web/page).

// The folder the page keeps in IndexedDB; every change to a file in it is written through.
inline constexpr const char* kSaveFolder = "/save";

// Hides the loading screen: the first frame is drawn.
void ShowGame();
// Shows a message in place of the game (it cannot start).
void ShowProblem(const char* text);
// Starts the audio on the first touch end, pointer up or key, the gestures that may start it.
void StartAudioOnFirstGesture();
// Calls armwrestle_visibility_changed() whenever the tab is hidden or shown again, after SDL
// has seen the change (the browser stops the frames of a hidden tab).
void ListenForVisibility();
// Waits for the browser's next frame (the script's pacing); the page keeps running meanwhile.
void WaitForNextFrame();
// Tells the page (and a test watching it) that a script has ended with `status`.
void ScriptEnded(int status);

}  // namespace web
