#pragma once

#include "Scene/GameHooks.h"

namespace sdl {

// The window's own test scene (`armwrestle --demo`): a stand-in lobby with pictures at known
// places, fills, a particle fountain, a turning fist, the title in the scripts of all eight
// languages, a looping jig and a button that clicks. The window's screenshot tests look for it.
scene::GameHooks MakeDemoHooks();

// Where the demo puts things, in canvas units of the 1080 x 1920 reference (centre origin).
namespace demo {
inline constexpr float kStarX = -300, kStarY = 760, kStarSize = 240;
inline constexpr float kBlockX = 300, kBlockY = 760, kBlockSize = 200;
inline constexpr unsigned kBlockColor = 0x1b998b;
inline constexpr float kTitleTop = 480, kTitleStep = 130, kTitleWidth = 980, kTitleSize = 64;
inline constexpr int kTitleCount = 8;  // English first, then Indonesian, Korean, Portuguese,
                                       // Russian, Thai, Turkish, Vietnamese
}  // namespace demo

}  // namespace sdl
