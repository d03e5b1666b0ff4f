/*
 * Builds an Endless opponent by growing a copy of the base record with the round number, so
 * nothing carries over from one round to the next.
 */
#include "Scripts/Logic/GameData.h"

#include <algorithm>
#include <cmath>

namespace game {

Enemy GameData::EndlessEnemy(int round) {
    Enemy enemy = enemyData4;
    const float r = static_cast<float>(round);
    enemy.StrongChance += r * 0.04f;
    if (enemy.StrongChance > 0.8f) {
        enemy.StrongChance = 0.8f;
        enemy.WeakChance += (r - 10) * -0.04f;
        // From the base 0.5 this first holds at round 18 (0.5 - 0.32 = 0.18), so Power starts to
        // grow there.
        if (enemy.WeakChance < 0.2f) {
            enemy.WeakChance = 0.2f;
            enemy.Power += (r - 15) * 0.0001f;
        }
    }
    enemy.FistNumber = std::min(enemy.FistNumber + static_cast<int>(std::floor(r * 0.3f)), 5);
    enemy.FistSpeed = std::min(enemy.FistSpeed + r * 0.1f, 4.0f);
    enemy.TrashNumber = std::min(enemy.TrashNumber + static_cast<int>(std::floor(r * 0.35f)), 6);
    return enemy;
}

}  // namespace game
