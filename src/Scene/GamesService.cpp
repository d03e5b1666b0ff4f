// The games service: the Achievement and LeaderBoard components, and the service's two screens
// over everything else: a tall board with the seven achievements (medals, titles, descriptions,
// the day each was earned) or with the ten best scores (this device's with their days, or the
// online board's players with the player's own place below). With an online service a line under
// the title says when it cannot be reached, and the rows stand closer to make room for it.
#include <array>
#include <string>

#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/JsonWriter.h"
#include "Engine/Text.h"
#include "Scene/Layout.h"
#include "Scene/Screens.h"
#include "Scene/ServiceOverlays.h"
#include "Scene/TextFit.h"
#include "Scripts/External/Achievement.h"
#include "Scripts/External/LeaderBoard.h"

namespace scene {
namespace {

using game::Achievement;

// The board's rectangle and its header; the rows fill the space between.
constexpr float kBoardY = -20;
constexpr float kBoardWidth = 940;
// Centred at y -20, the board runs from -840 to 800 on the canvas, inside the 1920-tall reference;
// its own children have -820 to 820.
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
constexpr TextStyle kName{ServiceOverlays::kNameSize, palette::kCream, 5, palette::kInk};
constexpr TextStyle kPoints{52, palette::kGold, 8, palette::kInk};
constexpr TextStyle kServiceLine{30, palette::kAmber, 4, palette::kInk};
constexpr TextStyle kCaption{32, palette::kCream, 5, palette::kInk};

// One achievement's fixed look. `mark` must be an empty string, not null, when there is no round
// to show, since the row builder reads its first character.
struct AchievementLook {
    std::string_view id;
    const char* titleKey;
    const char* descriptionKey;
    const char* medal;
    const char* mark;  // the Endless round on the medal, or nothing
};
// Table order is the row order from the top. The size is fixed at 7: an entry left out would be
// filled with null pointers, and its null `mark` would be read.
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

// Rows alone under the title, and closer below the service's line.
constexpr ServiceOverlays::Placing kAchievementTop{505, 178};
constexpr float kAchievementStep = 188;
constexpr ServiceOverlays::Placing kAchievementTopBelowLine{436, 164};
constexpr float kAchievementStepBelowLine = 174;
constexpr ServiceOverlays::Placing kLeaderboardTop{530, 100};
constexpr float kLeaderboardStep = 128;
constexpr ServiceOverlays::Placing kLeaderboardTopBelowLine{470, 88};
constexpr float kLeaderboardStepBelowLine = 104;
constexpr int kLeaderboardPlaces = 10;
// The service's line, between the header and the first row.
constexpr float kLineY = 556;
constexpr float kLineWidth = 840;
constexpr float kLineHeight = 48;
// The player's own place, under the ten best.
constexpr float kCaptionY = -556;
constexpr float kPlayerPlaceY = -642;

ServiceOverlays::Placing Nth(ServiceOverlays::Placing top, float step, int n) {
    return {top.y - static_cast<float>(n) * step, top.height};
}

// The line about the service: a dark band, one label for each thing it can say, each kept on
// one line in a wordy language.
ServiceOverlays::Line ServiceLineOn(engine::GameObject& board) {
    ServiceOverlays::Line line;
    line.line = &Picture(board, "ServiceLine", {}, 0, kLineY, kLineWidth, kLineHeight,
                         engine::Hex(0x1e1410, 0.6f))
                     .gameObject();
    auto said = [&line](const char* name, const char* key) {
        engine::Text& text =
            Label(*line.line, name, key, 0, 0, kLineWidth - 40, kLineHeight - 4, kServiceLine);
        text.gameObject().AddComponent<TextFit>(text, kServiceLine.size, 18);
        return &text.gameObject();
    };
    line.lastAnswer = said("LastAnswer", "ONLINE_UNREACHABLE_LAST");
    line.thisDevice = said("ThisDevice", "ONLINE_UNREACHABLE_LOCAL");
    line.line->SetActive(false);
    return line;
}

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
        const int n = static_cast<int>(i);
        ServiceOverlays::AchievementRow wired;
        wired.alone = Nth(kAchievementTop, kAchievementStep, n);
        wired.belowLine = Nth(kAchievementTopBelowLine, kAchievementStepBelowLine, n);
        engine::GameObject& row =
            Node(board, "Row" + std::to_string(i), 0, wired.alone.y, 840, wired.alone.height);
        wired.row = &row;
        wired.strip = &Picture(row, "Strip", Art("service_row"), 0, 0, 840, wired.alone.height);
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
    overlays.achievementsLine = ServiceLineOn(board);
    return screen;
}

// The player's own place on the shared board: a caption, then a row in the lamp's light with the
// rank (a dash before a first score), the name and the best score.
void BuildPlayerPlace(engine::GameObject& board, ServiceOverlays::PlayerPlace& wired) {
    engine::GameObject& place = Node(board, "PlayerPlace");
    wired.place = &place;
    engine::Text& caption =
        Label(place, "Caption", "ONLINE_YOUR_PLACE", -20, kCaptionY, 780, 56, kCaption);
    caption.align = engine::TextAlign::Left;
    caption.gameObject().AddComponent<TextFit>(caption, kCaption.size, 20);
    engine::GameObject& row = Node(place, "Row", 0, kPlayerPlaceY, 820, 100);
    Picture(row, "Strip", Art("score_row"), 0, 0, 820, 100, ServiceOverlays::kOwnPlaceTint);
    wired.rank = &PlainLabel(row, "PlayerRank", "-", -300, 2, 160, 70, kPlace);
    wired.rank->gameObject().AddComponent<TextFit>(*wired.rank, kPlace.size, 26);
    wired.name = &PlainLabel(row, "PlayerName", "", -20, 0, 370, 56, kName);
    wired.name->align = engine::TextAlign::Left;
    wired.name->color = palette::kAmber;
    wired.score = &PlainLabel(row, "PlayerScore", "", 284, 0, 172, 64, kPoints);
    wired.score->align = engine::TextAlign::Right;
    wired.score->gameObject().AddComponent<TextFit>(*wired.score, kPoints.size, 28);
    engine::Text& noScore = Label(row, "NoScore", "ONLINE_NO_SCORE", 284, 0, 172, 64, kCaption);
    noScore.align = engine::TextAlign::Right;
    noScore.gameObject().AddComponent<TextFit>(noScore, kCaption.size, 18);
    wired.noScore = &noScore.gameObject();
    place.SetActive(false);
}

engine::GameObject& BuildLeaderboardScreen(engine::GameObject& layer, ServiceOverlays& overlays) {
    engine::GameObject& screen =
        Screen(layer, "leaderboardOverlay", "icon_leaderboard", "UI_LEADERBOARD");
    engine::GameObject& board = *screen.Find("Board");
    // The first three places wear the medals of the first three achievements' metals.
    constexpr std::array<const char*, 3> kPodium{"medal_gold", "medal_silver", "medal_bronze"};
    for (int i = 0; i < kLeaderboardPlaces; ++i) {
        ServiceOverlays::ScoreRow wired;
        wired.alone = Nth(kLeaderboardTop, kLeaderboardStep, i);
        wired.belowLine = Nth(kLeaderboardTopBelowLine, kLeaderboardStepBelowLine, i);
        engine::GameObject& row =
            Node(board, "Place" + std::to_string(i + 1), 0, wired.alone.y, 820, wired.alone.height);
        wired.row = &row;
        wired.strip = &Picture(row, "Strip", Art("score_row"), 0, 0, 820, wired.alone.height);
        // The place's number, and beside it the podium's medal.
        PlainLabel(row, "PlaceNumber", std::to_string(i + 1), -340, 2, 80, 70, kPlace);
        if (i < static_cast<int>(kPodium.size())) {
            Picture(row, "Medal", Art(kPodium[static_cast<std::size_t>(i)]), -255, -2, 76, 76);
        }
        wired.score = &PlainLabel(row, "PlaceScore", "-", -20, 0, 360, 76, kScore);
        wired.score->align = engine::TextAlign::Right;
        wired.day = &PlainLabel(row, "PlaceDay", "", 260, 0, 230, 50, kDay);
        // A shared place: the player's name after the medal, the score at the right end.
        wired.name = &PlainLabel(row, "PlaceName", "", -20, 0, 370, 56, kName);
        wired.name->align = engine::TextAlign::Left;
        wired.name->gameObject().SetActive(false);
        wired.points = &PlainLabel(row, "PlacePoints", "-", 284, 0, 172, 64, kPoints);
        wired.points->align = engine::TextAlign::Right;
        wired.points->gameObject().AddComponent<TextFit>(*wired.points, kPoints.size, 28);
        wired.points->gameObject().SetActive(false);
        overlays.scoreRows.push_back(wired);
    }
    overlays.leaderboardLine = ServiceLineOn(board);
    BuildPlayerPlace(board, overlays.playerPlace);
    return screen;
}

const char* LineName(ServiceLine line) {
    switch (line) {
        case ServiceLine::None:
            return "None";
        case ServiceLine::Answered:
            return "Answered";
        case ServiceLine::LastAnswer:
            return "LastAnswer";
        case ServiceLine::ThisDevice:
            return "ThisDevice";
    }
    return "";
}

// What an online service's screen shows, while one is up: its line and, on the shared board,
// each place's rank, name and score as the labels read, and the player's own place. Nothing
// without an online service, so a local game's dump stays as it was.
void DumpOnlineScreen(engine::JsonWriter& out, const ServiceOverlays& overlays) {
    if (!overlays.IsOpen() || overlays.line() == ServiceLine::None) {
        return;
    }
    out.Key("onlineScreen");
    out.BeginObject();
    out.Field("line", LineName(overlays.line()));
    if (overlays.Showing() == ServiceScreens::Screen::Leaderboard) {
        out.Field("shared", overlays.showsSharedBoard());
    }
    if (overlays.Showing() == ServiceScreens::Screen::Leaderboard && overlays.showsSharedBoard()) {
        out.Key("places");
        out.BeginArray();
        for (std::size_t i = 0; i < overlays.scoreRows.size(); ++i) {
            const ServiceOverlays::ScoreRow& row = overlays.scoreRows[i];
            out.BeginArray();
            out.Int(static_cast<std::int64_t>(i + 1));
            out.String(row.name->text());
            out.String(row.points->text());
            out.EndArray();
        }
        out.EndArray();
        const ServiceOverlays::PlayerPlace& player = overlays.playerPlace;
        out.Key("player");
        if (player.place->activeSelf()) {
            out.BeginArray();
            out.String(player.rank->text());
            out.String(player.name->text());
            if (player.noScore->activeSelf()) {
                out.Null();
            } else {
                out.String(player.score->text());
            }
            out.EndArray();
        } else {
            out.Null();
        }
    }
    out.EndObject();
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
    wiring.DumpSection([&overlays](engine::JsonWriter& out) { DumpOnlineScreen(out, overlays); });
}

}  // namespace scene
