#pragma once

#include <array>

#include "Engine/Component.h"

namespace game {

// One opponent: copied into GameCore::_enemy at the start of each round.
struct Enemy {
    int Id = 0;  // 1..10: looks, lines and the DefeatLevel progress value
    float Power = 0;
    float WeakChance = 0;
    float StrongChance = 0;
    float FistSpeed = 0;
    float FistIntervalMin = 0;
    float FistIntervalMax = 0;
    int FistNumber = 0;
    float FistPower = 0;
    int TrashNumber = 0;
};

// The balance numbers of the game. Only the statics matter; the component itself does nothing
// and the scene needs no instance of it.
class GameData : public engine::Component {
  public:
    static constexpr float MaxGameTimeLimited = 30;
    static constexpr float MaxGameTimeEndless = 30;
    static constexpr float PushPower = 0.01f;
    static constexpr float RageGainAmount = 10;
    static constexpr float RageDropSpeed = -0.5f;
    static constexpr float StrikePower = 0.01f;
    static constexpr float StrikeBuffer = 0.02f;
    static constexpr float ActingTimeMin = 0.2f;
    static constexpr float ActingTimeMax = 0.8f;
    static constexpr float FaintTime = 0.8f;
    static constexpr int PunchCancelBonus = 500;
    static constexpr int StrikeBonus = 1000;

    // Rounds 1 to 3 of Easy, Normal and Hard; the one Endless opponent before it grows.
    static constexpr std::array<Enemy, 3> enemyData1{{
        {1, 0.002f, 0.8f, 0.2f, 1, 10, 10, 0, 0, 0},
        {2, 0.002f, 0.6f, 0.4f, 1, 10, 10, 0, 0, 0},
        {3, 0.003f, 0.5f, 0.5f, 1, 10, 10, 0, 0, 0},
    }};
    static constexpr std::array<Enemy, 3> enemyData2{{
        {4, 0.003f, 0.5f, 0.5f, 1, 1, 5, 1, 0.1f, 0},
        {5, 0.003f, 0.5f, 0.5f, 1.3f, 1, 4, 2, 0.1f, 0},
        {6, 0.004f, 0.4f, 0.6f, 1.6f, 1, 3, 3, 0.1f, 0},
    }};
    static constexpr std::array<Enemy, 3> enemyData3{{
        {7, 0.004f, 0.5f, 0.5f, 1.2f, 1, 5, 2, 0.1f, 2},
        {8, 0.004f, 0.5f, 0.5f, 1.4f, 1, 4, 3, 0.1f, 3},
        {9, 0.005f, 0.4f, 0.6f, 1.6f, 1, 3, 4, 0.1f, 4},
    }};
    static constexpr Enemy enemyData4{10, 0.004f, 0.5f, 0.5f, 1, 1, 5, 2, 0.1f, 2};

    // The Endless opponent of a round: the base record grown by the round number.
    static Enemy EndlessEnemy(int round);
};

}  // namespace game
