// One function per clip. Each returns the raw sound; levels and edge fades are applied by the
// caller.
#pragma once

#include "Dsp.h"

namespace synth {

// Struck wood, glass and bodies.
Clip buttonClick();
Clip tableHit();
Clip heartbeat();
Clip bottleClink();
Clip mugClunk();
Clip punchThump();
Clip blockClack();

// Pitched: bell, fanfare, sweep, ding.
Clip boxingBell();
Clip brassFanfare();
Clip powerUpSweep();
Clip scoreDing();

// Noise-based: paper, whoosh, drum roll, crowd, creaking gate.
Clip paperFlip();
Clip whoosh();
Clip drumRoll();
Clip crowdCheer();
Clip gateCreak();

// Voices.
Clip dazedGroan();
Clip weakWhine();
Clip strongRoar();
Clip playerGrunt();

// Music: a seamless loop (the last sample flows into the first).
Clip tavernJig();

}  // namespace synth
