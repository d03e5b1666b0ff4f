#include "Scene/GameHooks.h"

#include <array>
#include <utility>

#include "Engine/JsonWriter.h"
#include "Scripts/Logic/GameCore.h"
#include "Scripts/Logic/UIOperator.h"

namespace scene {

namespace {

using Handler = void (game::UIOperator::*)();

constexpr std::array<std::pair<std::string_view, Handler>, 10> kHandlers{{
    {"ButtonStartGame", &game::UIOperator::ButtonStartGame},
    {"ButtonSelectPrev", &game::UIOperator::ButtonSelectPrev},
    {"ButtonSelectNext", &game::UIOperator::ButtonSelectNext},
    {"ButtonQuitRound", &game::UIOperator::ButtonQuitRound},
    {"ButtonProceedRound", &game::UIOperator::ButtonProceedRound},
    {"ButtonRetryRound", &game::UIOperator::ButtonRetryRound},
    {"ButtonPauseWindow", &game::UIOperator::ButtonPauseWindow},
    {"ButtonPauseQuit", &game::UIOperator::ButtonPauseQuit},
    {"ButtonPauseContinue", &game::UIOperator::ButtonPauseContinue},
    {"ResetPreventDoubleClickFlag", &game::UIOperator::ResetPreventDoubleClickFlag},
}};

bool CallHandler(std::string_view name) {
    game::UIOperator* ui = game::UIOperator::instance;
    if (ui == nullptr) {
        return false;
    }
    for (const auto& [handlerName, handler] : kHandlers) {
        if (handlerName == name) {
            (ui->*handler)();
            return true;
        }
    }
    return false;
}

void DumpEnemy(engine::JsonWriter& out, const game::Enemy& enemy) {
    out.BeginObject();
    out.Field("Id", enemy.Id);
    out.Field("Power", enemy.Power);
    out.Field("WeakChance", enemy.WeakChance);
    out.Field("StrongChance", enemy.StrongChance);
    out.Field("FistSpeed", enemy.FistSpeed);
    out.Field("FistIntervalMin", enemy.FistIntervalMin);
    out.Field("FistIntervalMax", enemy.FistIntervalMax);
    out.Field("FistNumber", enemy.FistNumber);
    out.Field("FistPower", enemy.FistPower);
    out.Field("TrashNumber", enemy.TrashNumber);
    out.EndObject();
}

void DumpGame(engine::JsonWriter& out) {
    const game::GameCore* core = game::GameCore::instance;
    if (core == nullptr) {
        return;
    }
    out.Field("state", game::GameStateName(core->gameState));
    out.Field("resultState", game::ResultStateName(core->resultState));
    out.Field("round", core->round);
    out.Field("roundl", core->roundl);
    out.Field("winningRate", core->winningRate);
    out.Field("gameTime", core->gameTime);
    out.Field("maxGameTime", core->maxGameTime);
    out.Key("enemy");
    DumpEnemy(out, core->_enemy);
    out.Field("enemyPowerDice", core->enemyPowerDice);
    out.Field("enemyActingTime", core->enemyActingTime);
    out.Field("faceNum", core->faceNum);
    out.Field("hpmCount", core->hpmCount);
    out.Field("hpmScore", core->hpmScore);
    out.Field("isTimeToShowUnlock", core->isTimeToShowUnlock);
    out.Field("isTimeToShowEnding", core->isTimeToShowEnding);
    if (const game::UIOperator* ui = game::UIOperator::instance) {
        out.Field("preventDoubleClickFlag", ui->preventDoubleClickFlag);
    }
    out.Field("isFirstBackButton", core->isFirstBackButton);
    out.Field("timeBackButton", core->timeBackButton);
}

}  // namespace

GameHooks MakeGameHooks() {
    GameHooks hooks;
    hooks.build = &Build;
    hooks.stateName = [] {
        const game::GameCore* core = game::GameCore::instance;
        return core != nullptr ? game::GameStateName(core->gameState) : std::string();
    };
    hooks.callHandler = &CallHandler;
    hooks.dumpGame = &DumpGame;
    return hooks;
}

}  // namespace scene
