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
    out.Key("Id");
    out.Int(enemy.Id);
    out.Key("Power");
    out.Float(enemy.Power);
    out.Key("WeakChance");
    out.Float(enemy.WeakChance);
    out.Key("StrongChance");
    out.Float(enemy.StrongChance);
    out.Key("FistSpeed");
    out.Float(enemy.FistSpeed);
    out.Key("FistIntervalMin");
    out.Float(enemy.FistIntervalMin);
    out.Key("FistIntervalMax");
    out.Float(enemy.FistIntervalMax);
    out.Key("FistNumber");
    out.Int(enemy.FistNumber);
    out.Key("FistPower");
    out.Float(enemy.FistPower);
    out.Key("TrashNumber");
    out.Int(enemy.TrashNumber);
    out.EndObject();
}

void DumpGame(engine::JsonWriter& out) {
    const game::GameCore* core = game::GameCore::instance;
    if (core == nullptr) {
        return;
    }
    out.Key("state");
    out.String(game::GameStateName(core->gameState));
    out.Key("resultState");
    out.String(game::ResultStateName(core->resultState));
    out.Key("round");
    out.Int(core->round);
    out.Key("roundl");
    out.Int(core->roundl);
    out.Key("winningRate");
    out.Float(core->winningRate);
    out.Key("gameTime");
    out.Float(core->gameTime);
    out.Key("maxGameTime");
    out.Float(core->maxGameTime);
    out.Key("enemy");
    DumpEnemy(out, core->_enemy);
    out.Key("enemyPowerDice");
    out.Float(core->enemyPowerDice);
    out.Key("enemyActingTime");
    out.Float(core->enemyActingTime);
    out.Key("faceNum");
    out.Int(core->faceNum);
    out.Key("hpmCount");
    out.Int(core->hpmCount);
    out.Key("hpmScore");
    out.Int(core->hpmScore);
    out.Key("isTimeToShowUnlock");
    out.Bool(core->isTimeToShowUnlock);
    out.Key("isTimeToShowEnding");
    out.Bool(core->isTimeToShowEnding);
    if (const game::UIOperator* ui = game::UIOperator::instance) {
        out.Key("preventDoubleClickFlag");
        out.Bool(ui->preventDoubleClickFlag);
    }
    out.Key("isFirstBackButton");
    out.Bool(core->isFirstBackButton);
    out.Key("timeBackButton");
    out.Float(core->timeBackButton);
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
