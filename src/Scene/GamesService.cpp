// The games service: the Achievement and LeaderBoard components, and the service's two screens as
// the local client shows them, over everything else: a tall board with the seven achievements
// (medals, titles, descriptions, the day each was earned) or with the ten best scores.
#include <array>
#include <string>

#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/JsonWriter.h"
#include "Engine/Text.h"
#include "Scene/Layout.h"
#include "Scene/Screens.h"
#include "Scene/ServiceOverlays.h"
#include "Scripts/External/Achievement.h"
#include "Scripts/External/LeaderBoard.h"

namespace scene {
namespace {

using game::Achievement;

// The board's rectangle and its header; the rows fill the space between.
constexpr float kBoardY = -20;
constexpr float kBoardWidth = 940;
constexpr float kBoardHeight = 1640;
constexpr float kHeaderY = 690;
constexpr float kCloseX = 370;
constexpr float kCloseY = 700;

constexpr TextStyle kHeader{62, palette::kGold, 9, palette::kInk};
constexpr TextStyle kRowTitle{36, palette::kGold, 6, palette::kInk};
constexpr TextStyle kRowText{30, palette::kCream, 0, palette::kInk};
constexpr TextStyle kDay{24, palette::kCream, 0, palette::kInk};
constexpr TextStyle kCount{50, palette::kCream, 7, palette::kInk};
constexpr TextStyle kMark{56, palette::kCream, 8, palette::kInk};
constexpr TextStyle kPlace{52, palette::kCream, 8, palette::kInk};
constexpr TextStyle kScore{56, palette::kGold, 8, palette::kInk};

struct AchievementLook {
    std::string_view id;
    const char* titleKey;
    const char* descriptionKey;
    const char* medal;
    const char* mark;  // the Endless round on the medal, or nothing
};
constexpr std::array<AchievementLook, 7> kAchievements{{
    {Achievement::achievement_novice, "ACH_WIN_NOVICE", "ACH_WIN_NOVICE_DESC", "medal_bronze", ""},
    {Achievement::achievement_expert, "ACH_WIN_EXPERT", "ACH_WIN_EXPERT_DESC", "medal_silver", ""},
    {Achievement::achievement_master, "ACH_WIN_MASTER", "ACH_WIN_MASTER_DESC", "medal_gold", ""},
    {Achievement::achievement_limitless3r, "ACH_LIMITLESS_3", "ACH_LIMITLESS_3_DESC",
     "medal_limitless", "3"},
    {Achievement::achievement_limitless6r, "ACH_LIMITLESS_6", "ACH_LIMITLESS_6_DESC",
     "medal_limitless", "6"},
    {Achievement::achievement_limitless9r, "ACH_LIMITLESS_9", "ACH_LIMITLESS_9_DESC",
     "medal_limitless", "9"},
    {Achievement::achievement_limitless15r, "ACH_LIMITLESS_15", "ACH_LIMITLESS_15_DESC",
     "medal_limitless", "15"},
}};

constexpr float kAchievementTop = 505;
constexpr float kAchievementStep = 188;
constexpr float kLeaderboardTop = 530;
constexpr float kLeaderboardStep = 128;
constexpr int kLeaderboardPlaces = 10;

// The dimmed room, the board, the header with its icon and title, the close mark.
engine::GameObject& Screen(engine::GameObject& layer, std::string name, const char* icon,
                           const char* titleKey) {
    engine::GameObject& screen = Node(layer, std::move(name));
    Picture(screen, "Shade", {}, 0, 0, 4000, 4000, palette::kWindowShade);
    engine::GameObject& board = Node(screen, "Board", 0, kBoardY);
    Picture(board, "Frame", Art("service_board"), 0, 0, kBoardWidth, kBoardHeight);
    Picture(board, "Icon", Art(icon), -330, kHeaderY, 110, 110);
    Label(board, "Title", titleKey, 25, kHeaderY, 540, 110, kHeader);
    Picture(board, "Close", Art("icon_close"), kCloseX, kCloseY, 100, 100);
    screen.SetActive(false);
    return screen;
}

engine::GameObject& BuildAchievementsScreen(engine::GameObject& layer, ServiceOverlays& overlays) {
    engine::GameObject& screen =
        Screen(layer, "achievementsOverlay", "icon_achievements", "UI_ACHIEVEMENTS");
    engine::GameObject& board = *screen.Find("Board");
    for (std::size_t i = 0; i < kAchievements.size(); ++i) {
        const AchievementLook& look = kAchievements[i];
        const float y = kAchievementTop - static_cast<float>(i) * kAchievementStep;
        engine::GameObject& row = Node(board, "Row" + std::to_string(i), 0, y, 840, 178);
        Picture(row, "Strip", Art("service_row"), 0, 0, 840, 178);
        ServiceOverlays::AchievementRow wired;
        wired.id = look.id;
        wired.earnedMedal = Art(look.medal);
        wired.medal = &Picture(row, "Medal", Art("medal_locked"), -335, 10, 120, 120);
        if (*look.mark != '\0') {
            wired.mark =
                &PlainLabel(row, "RoundMark", look.mark, -335, 16, 100, 70, kMark).gameObject();
        }
        wired.day = &PlainLabel(row, "EarnedDay", "", 300, -64, 200, 30, kDay);
        wired.day->align = engine::TextAlign::Right;
        wired.title = &Label(row, "Title", look.titleKey, 72, 44, 684, 46, kRowTitle);
        wired.title->align = engine::TextAlign::Left;
        wired.description =
            &Label(row, "Description", look.descriptionKey, 72, -10, 684, 72, kRowText);
        wired.description->align = engine::TextAlign::Left;
        overlays.achievementRows.push_back(wired);
    }
    Picture(board, "CountPlate", Art("time_base"), 0, -764, 200, 100);
    overlays.earnedCount = &PlainLabel(board, "EarnedCount", "", 0, -762, 160, 60, kCount);
    return screen;
}

engine::GameObject& BuildLeaderboardScreen(engine::GameObject& layer, ServiceOverlays& overlays) {
    engine::GameObject& screen =
        Screen(layer, "leaderboardOverlay", "icon_leaderboard", "UI_LEADERBOARD");
    engine::GameObject& board = *screen.Find("Board");
    // The first three places wear the medals of the first three achievements' metals.
    constexpr std::array<const char*, 3> kPodium{"medal_gold", "medal_silver", "medal_bronze"};
    for (int i = 0; i < kLeaderboardPlaces; ++i) {
        const float y = kLeaderboardTop - static_cast<float>(i) * kLeaderboardStep;
        engine::GameObject& row = Node(board, "Place" + std::to_string(i + 1), 0, y, 820, 100);
        Picture(row, "Strip", Art("score_row"), 0, 0, 820, 100);
        // The place's number, and beside it the podium's medal.
        PlainLabel(row, "PlaceNumber", std::to_string(i + 1), -340, 2, 80, 70, kPlace);
        if (i < static_cast<int>(kPodium.size())) {
            Picture(row, "Medal", Art(kPodium[static_cast<std::size_t>(i)]), -255, -2, 76, 76);
        }
        ServiceOverlays::ScoreRow wired;
        wired.score = &PlainLabel(row, "PlaceScore", "-", -20, 0, 360, 76, kScore);
        wired.score->align = engine::TextAlign::Right;
        wired.day = &PlainLabel(row, "PlaceDay", "", 260, 0, 230, 50, kDay);
        overlays.scoreRows.push_back(wired);
    }
    return screen;
}

}  // namespace

void BuildGamesService(engine::GameObject& root, engine::GameObject& canvas, Wiring& wiring) {
    auto& achievement = Node(root, "Achievement").AddComponent<game::Achievement>();
    auto& leaderBoard = Node(root, "LeaderBoard").AddComponent<game::LeaderBoard>();
    // A script opens the service's screens by the components' own names, as the lobby's buttons
    // do after their click.
    wiring.Handler("ShowAchievementsUI", [&achievement] { achievement.ShowAchievementsUI(); });
    wiring.Handler("ShowBoard", [&leaderBoard] { leaderBoard.ShowBoard(); });
    wiring.DumpSection([&achievement](engine::JsonWriter& out) {
        out.Field("signedIn", achievement.Authenticated());
    });

    engine::GameObject& layer = Node(canvas, "ServiceScreens");
    auto& overlays = layer.AddComponent<ServiceOverlays>();
    overlays.achievementsScreen =
        &wiring.Hold("achievementsOverlay", BuildAchievementsScreen(layer, overlays));
    overlays.leaderboardScreen =
        &wiring.Hold("leaderboardOverlay", BuildLeaderboardScreen(layer, overlays));
    wiring.index.serviceScreens = &overlays;
}

}  // namespace scene
