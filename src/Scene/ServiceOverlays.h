#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "Engine/AssetName.h"
#include "Engine/Component.h"
#include "Scene/ServiceScreens.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace scene {

// The local games service's two screens over everything else: the achievements and the best
// scores. One is up at a time; while it is, it holds the back key from the game, and a tap
// anywhere or the back key closes it.
class ServiceOverlays : public engine::Component, public ServiceScreens {
  public:
    // One achievement of the game as its screen shows it: the medal (its earned picture, or the
    // locked one), the mark on the medal (the Endless round, if any), title, description and the
    // day it was earned.
    struct AchievementRow {
        std::string_view id;
        engine::AssetName earnedMedal;
        engine::Image* medal = nullptr;
        engine::GameObject* mark = nullptr;
        engine::Text* title = nullptr;
        engine::Text* description = nullptr;
        engine::Text* day = nullptr;
    };
    // One place of the board.
    struct ScoreRow {
        engine::Text* score = nullptr;
        engine::Text* day = nullptr;
    };

    engine::GameObject* achievementsScreen = nullptr;
    engine::GameObject* leaderboardScreen = nullptr;
    std::vector<AchievementRow> achievementRows;
    engine::Text* earnedCount = nullptr;  // "3/7"
    std::vector<ScoreRow> scoreRows;

    void ShowAchievements(std::span<const ServiceAchievement> unlocked) override;
    void ShowLeaderboard(std::span<const ServiceScore> best) override;
    bool IsOpen() const;

    void Update() override;

  private:
    void Open(engine::GameObject& screen);
    void Close();
};

}  // namespace scene
