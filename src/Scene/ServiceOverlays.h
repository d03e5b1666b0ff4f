#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "Engine/AssetName.h"
#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Scene/ServiceScreens.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace scene {

// The games service's two screens over everything else: the achievements and the best scores
// (this device's, or the board the players share). One is up at a time; while it is, it holds
// the back key from the game, and a tap anywhere or the back key closes it. With an online
// service the rows stand closer, to leave room for the line about the service under the title.
class ServiceOverlays : public engine::Component, public ServiceScreens {
  public:
    // The player's own place on the shared board stands in the lamp's light.
    static constexpr engine::Color kOwnPlaceTint = engine::Hex(0xffd08a);
    // The players' names: smaller for a long one, cut only past the smallest.
    static constexpr float kNameSize = 36;
    static constexpr float kSmallestNameSize = 28;

    // Where a row stands: alone under the title, or below the service's line.
    struct Placing {
        float y = 0;
        float height = 0;
    };
    // One achievement of the game as its screen shows it: the medal (its earned picture, or the
    // locked one), the mark on the medal (the Endless round, if any), title, description and the
    // day it was earned.
    struct AchievementRow {
        std::string_view id;
        engine::AssetName earnedMedal;
        engine::GameObject* row = nullptr;
        engine::Image* strip = nullptr;
        Placing alone;
        Placing belowLine;
        engine::Image* medal = nullptr;
        engine::GameObject* mark = nullptr;
        engine::Text* title = nullptr;
        engine::Text* description = nullptr;
        engine::Text* day = nullptr;
    };
    // One place of the board: this device's score and its day, or a shared place's player and
    // score.
    struct ScoreRow {
        engine::GameObject* row = nullptr;
        engine::Image* strip = nullptr;
        Placing alone;
        Placing belowLine;
        engine::Text* score = nullptr;
        engine::Text* day = nullptr;
        engine::Text* name = nullptr;
        engine::Text* points = nullptr;
    };
    // The line about the service on one screen: one label for each thing it can say.
    struct Line {
        engine::GameObject* line = nullptr;
        engine::GameObject* lastAnswer = nullptr;
        engine::GameObject* thisDevice = nullptr;
    };
    // The player's own place on the shared board, under its best places.
    struct PlayerPlace {
        engine::GameObject* place = nullptr;
        engine::Text* rank = nullptr;
        engine::Text* name = nullptr;
        engine::Text* score = nullptr;
        engine::GameObject* noScore = nullptr;
    };

    engine::GameObject* achievementsScreen = nullptr;
    engine::GameObject* leaderboardScreen = nullptr;
    std::vector<AchievementRow> achievementRows;
    engine::Text* earnedCount = nullptr;  // "3/7"
    Line achievementsLine;
    std::vector<ScoreRow> scoreRows;
    Line leaderboardLine;
    PlayerPlace playerPlace;

    void ShowAchievements(std::span<const ServiceAchievement> unlocked, ServiceLine line) override;
    void ShowLeaderboard(std::span<const ServiceScore> best, ServiceLine line) override;
    void ShowSharedBoard(const SharedBoard& board, ServiceLine line) override;
    Screen Showing() const override;
    bool IsOpen() const;
    // What the screen that is up says of the service (None without an online one).
    ServiceLine line() const { return line_; }
    // Whether the leaderboard that is up is the shared one.
    bool showsSharedBoard() const { return shared_; }

    void Update() override;

  private:
    void Open(engine::GameObject& screen);
    void Close();
    void Say(const Line& on, ServiceLine line);
    void PlaceLeaderboardRows(ServiceLine line);

    ServiceLine line_ = ServiceLine::None;
    bool shared_ = false;
};

}  // namespace scene
