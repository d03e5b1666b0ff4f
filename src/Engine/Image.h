#pragma once

#include "Engine/AssetName.h"
#include "Engine/Component.h"
#include "Engine/Math.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
// Horizontal: Left/Right; Vertical: Bottom/Top; Radial360: where the sweep begins (Top = 12
// o'clock).
enum class FillOrigin { Left, Right, Bottom, Top };

// An interface picture in its object's rectangle, optionally drawn only in part (gauges, timers).
class Image : public Component {
  public:
    AssetName sprite;  // empty: a plain rectangle of `color`
    Color color;
    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    float fillAmount = 1;  // 0..1
    // A shown picture takes the presses on its rectangle from the buttons drawn beneath it (a
    // window over the duel, a closing curtain); a button's own pictures press that button.
    bool blocksPresses = true;
};

}  // namespace engine
