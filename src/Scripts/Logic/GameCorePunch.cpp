// The punch exchange of GameCore: the rage gauge, the bull's-eye and the strike, and what the
// opponent's fists do to the duel.
#include <algorithm>

#include "Engine/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/World.h"
#include "Scripts/Logic/FistArea.h"
#include "Scripts/Logic/GameCore.h"
#include "Scripts/Logic/Shake.h"
#include "Scripts/Logic/SoundOperator.h"

namespace game {

void GameCore::PunchInit() {
    pnchCnclScore = 0;
    strikeScore = 0;
    PunchSetRage(0);
}

void GameCore::PunchEnable() {
    rageBase->SetActive(true);
    headHitEffect->SetActive(true);
    FistArea& fists = *FistArea::instance;
    fists.SetEnabled(true);
    fists.Create(_enemy.FistNumber, _enemy.FistIntervalMin, _enemy.FistIntervalMax,
                 _enemy.FistSpeed);
    // They wait for the round's start.
    fists.Pause(true);
}

void GameCore::PunchDisable() {
    rageBase->SetActive(false);
    headHitEffect->SetActive(false);
}

void GameCore::PunchSetRage(float power) {
    if (power == 0) {
        rageAmount = 0;
    } else {
        rageAmount = std::clamp(rageAmount + power * world().time.deltaTime, 0.0f, 1.0f);
    }
    rageGauge->fillAmount = rageAmount;
}

void GameCore::PunchUpdate() {
    if (rageAmount < 1) {
        PunchSetRage(GameData::RageDropSpeed);
        return;
    }
    // A full gauge stays full until the strike.
    if (bullsEyeEnabled) {
        return;
    }
    PunchActivateBullsEye(true);
    if (!playerFist->IsInState("Ready")) {
        playerFist->Play("Ready");
        SoundOperator::instance->PlaySound(SoundOperator::ID::Grunt);
    }
}

void GameCore::PunchActivateBullsEye(bool value) {
    bullsEyeEnabled = value;
    bullsEyeMark->SetActive(value);
    if (!value) {
        return;
    }
    bullsEyeEnabledNum = world().random.Range(0, static_cast<int>(bullsEyePos.size()));
    const engine::Vector3 place =
        bullsEyePos[static_cast<std::size_t>(bullsEyeEnabledNum)]->WorldPosition();
    bullsEyeMark->SetWorldPosition(place);
    headHitEffect->SetWorldPosition(place);
}

void GameCore::PunchCheckBullsEyeTap(float tapX, float tapY) {
    if (!bullsEyeEnabled) {
        return;
    }
    const engine::Vector3 tap = cam->ScreenToWorldPoint({tapX, tapY, 0});
    const engine::Vector3 place =
        bullsEyePos[static_cast<std::size_t>(bullsEyeEnabledNum)]->WorldPosition();
    const float dx = place.x - tap.x;
    const float dy = place.y - tap.y;
    // On the circle itself is a miss.
    if (dx * dx + dy * dy < bullsEyeRadius * bullsEyeRadius) {
        PunchEnemyHead();
    }
}

void GameCore::PunchEnemyHead() {
    ++strikeScore;
    PunchActivateBullsEye(false);
    headHitEffect->GetComponent<engine::Animator>()->Play("Play");
    PunchPlayerAttack();
    setFace(2);
    SoundOperator::instance->PlaySound(SoundOperator::ID::Punch);
    SoundOperator::instance->PlaySound(SoundOperator::ID::VoiceFuddled);
    PunchSetRage(0);
    // The first place is the big hit: twice the stun and twice the ground.
    const bool big = bullsEyeEnabledNum == 0;
    if (big) {
        shake->ShakeBig();
    } else {
        shake->ShakeSmall();
    }
    const float factor = big ? 2.0f : 1.0f;
    enemyHead->Play(big ? "HitBig" : "HitSmall");
    enemyPowerDice = 0;
    enemyActingTime = factor * GameData::FaintTime;
    winningRate += factor * GameData::StrikePower;
    // A strike never wins the round by itself.
    if (winningRate >= 1) {
        winningRate = 1 - GameData::StrikeBuffer;
    }
}

void GameCore::PunchPlayerStay() {
    playerFist->Play("Stay");
}

void GameCore::PunchPlayerAttack() {
    playerFist->Play("Attack");
}

void GameCore::PunchEnemyReady() {
    enemyFist->Play("Ready");
}

void GameCore::PunchEnemyStop() {
    enemyFist->Play("Stop");
}

void GameCore::PunchEnemyCancelScoreAdd() {
    ++pnchCnclScore;
}

void GameCore::PunchPlayerAttacked() {
    shake->ShakeBig();
    winningRate -= _enemy.FistPower;
    // A fist never loses the round by itself.
    if (winningRate <= 0) {
        winningRate = GameData::StrikeBuffer;
    }
}

}  // namespace game
