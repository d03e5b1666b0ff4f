/*
 * Turns a matching animation event into a PlaySound call on the shared SoundOperator, which must
 * have awoken first.
 */
#include "Scripts/Logic/SoundPlayOnEvent.h"

namespace game {

void SoundPlayOnEvent::PlayOnEvent(SoundOperator::ID name) {
    SoundOperator::instance->PlaySound(name);
}

void SoundPlayOnEvent::OnAnimationEvent(std::string_view function, int argument) {
    if (function == kFunction) {
        PlayOnEvent(static_cast<SoundOperator::ID>(argument));
    }
}

}  // namespace game
