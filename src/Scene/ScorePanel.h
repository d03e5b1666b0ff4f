#pragma once

#include "Scene/Screens.h"

namespace engine {
class GameObject;
}

namespace scene {

// The score panel of the result screen (the field `score`, with scoreAnim and scoreEffectAnim),
// built into `result` between the banner and the buttons; also adds the round's counters to the
// dump.
void BuildScorePanel(engine::GameObject& result, Wiring& wiring);

}  // namespace scene
