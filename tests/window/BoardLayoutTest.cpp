// The boards of the game laid out with the window's real fonts, in the eight languages and at the
// three shapes of screen: the pieces of a board that must stay apart (a label's inked words, a
// picture, a button) do not overlap, and the words on a button stay between its rivets.

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Driver/ScriptRunner.h"
#include "Driver/Session.h"
#include "Engine/GameObject.h"
#include "Engine/Text.h"
#include "Engine/World.h"
#include "Platform/Sdl/FontLibrary.h"
#include "Platform/Sdl/SdlTextLayout.h"
#include "Platform/Sdl/Utf8Script.h"
#include "Scene/GameHooks.h"
#include "Scene/Layout.h"
#include "Scene/ServiceScreens.h"
#include "Scripts/Logic/Localize.h"

namespace window_test {
namespace {

// A device that speaks one language and has nothing else behind it.
class SpeakingDevice : public engine::Application {
  public:
    explicit SpeakingDevice(engine::SystemLanguage language) : language_(language) {}
    engine::SystemLanguage systemLanguage() const override { return language_; }
    engine::RuntimePlatform platform() const override { return engine::RuntimePlatform::Other; }
    void OpenURL(std::string_view) override {}
    void Quit() override {}

  private:
    engine::SystemLanguage language_;
};

// A rectangle in world units.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "(" << b.x0 << ", " << b.y0 << ")-(" << b.x1 << ", " << b.y1 << ")";
}

bool Overlap(const Box& a, const Box& b) {
    return !a.empty() && !b.empty() && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// The object's rectangle as the scene lays it out (turns left out: none of these is turned).
Box BoxOf(const engine::GameObject& object) {
    const engine::Vector3 at = object.WorldPosition();
    const engine::Vector3 scale = object.WorldScale();
    const float w = object.transform.size.x * scale.x / 2;
    const float h = object.transform.size.y * scale.y / 2;
    return {at.x - w, at.y - h, at.x + w, at.y + h};
}

// A session on a screen of one shape, speaking one language, with the window's fonts.
class Board {
  public:
    Board(int width, int height, engine::SystemLanguage language)
        : device_(language), fonts_(log_), layout_(fonts_) {
        driver::SessionOptions options;
        options.screenWidth = width;
        options.screenHeight = height;
        options.language = language;
        session_ = std::make_unique<driver::Session>(
            options, scene::MakeGameHooks(),
            driver::SessionServices{device_, layout_, [](std::string_view) {}});
    }

    void Run(const std::string& script) {
        std::string error;
        driver::ScriptRunner runner(*session_, [&error](std::string_view line) { error = line; });
        std::istringstream in(script);
        ASSERT_EQ(runner.Run(in), driver::ScriptRunner::kCompleted) << error;
    }

    // What a games service would put on its screens.
    void Show(const std::function<void(scene::ServiceScreens&)>& show) {
        show(*session_->index().serviceScreens);
        Run("frames 2\n");
    }

    engine::GameObject& Find(const std::string& path) {
        engine::GameObject* found = session_->world().root().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }

    // The label's lines as the window breaks them.
    std::vector<std::string> LinesOf(const engine::GameObject& object) {
        const auto& text = *object.GetComponent<engine::Text>();
        std::vector<std::string> lines;
        for (const sdl::LineRange& line : layout_.Lay(text)) {
            lines.push_back(text.text().substr(line.begin, line.end - line.begin));
        }
        return lines;
    }

    // Where a label's words are inked: its lines' widths with the real font, placed as the label
    // aligns them, over the height of its lines about its middle.
    Box InkOf(const engine::GameObject& object) {
        const auto& text = *object.GetComponent<engine::Text>();
        const std::vector<sdl::LineRange>& lines = layout_.Lay(text);
        const float toCanvas = text.fontSize / sdl::SdlTextLayout::kLayoutPixels;
        TTF_Font* font =
            fonts_.Get(sdl::ScriptOf(text.text()), text.bold, sdl::SdlTextLayout::kLayoutPixels, 0);
        float widest = 0;
        for (const sdl::LineRange& line : lines) {
            int w = 0;
            int h = 0;
            const std::string piece = text.text().substr(line.begin, line.end - line.begin);
            TTF_SizeUTF8(font, piece.c_str(), &w, &h);
            widest = std::max(widest, static_cast<float>(w) * toCanvas);
        }
        const float scale = object.WorldScale().x;
        const Box box = BoxOf(object);
        const float width = widest * scale;
        const float lineSkip = static_cast<float>(TTF_FontLineSkip(font)) * toCanvas;
        const float height =
            std::min(box.y1 - box.y0, static_cast<float>(lines.size()) * lineSkip * scale);
        const float middle = (box.y0 + box.y1) / 2;
        Box ink{box.x0, middle - height / 2, box.x0 + width, middle + height / 2};
        if (text.align == engine::TextAlign::Center) {
            ink.x0 = (box.x0 + box.x1 - width) / 2;
            ink.x1 = ink.x0 + width;
        } else if (text.align == engine::TextAlign::Right) {
            ink.x0 = box.x1 - width;
            ink.x1 = box.x1;
        }
        return ink;
    }

  private:
    engine::Log log_;
    SpeakingDevice device_;
    sdl::FontLibrary fonts_;
    sdl::SdlTextLayout layout_;
    std::unique_ptr<driver::Session> session_;
};

struct Shape {
    const char* name;
    int width;
    int height;
};
constexpr Shape kShapes[] = {{"3:4", 720, 960}, {"9:16", 540, 960}, {"9:21", 540, 1260}};

// What must stay apart: `ink` is a label (its inked words), `box` any object; "ink:" marks a
// label on either side.
struct Apart {
    std::string a;
    std::string b;
    float gap = 0;  // canvas units that must stay between them
};

// A board reached by a script (and filled by a games service), and the pairs on it that must not
// overlap.
struct BoardCase {
    const char* name;
    const char* script;
    std::vector<Apart> apart;
    std::function<void(scene::ServiceScreens&)> show = nullptr;
};

constexpr const char* kLobby = "until InLobby 10\nseconds 0.5\npress letterBtnOK\nseconds 0.5\n";
const std::string kEndless = std::string(kLobby) +
                             "set UnlockedMode 4\nset CurrentMode 4\npress lobbyBtnStart\n"
                             "until Playing 20\n";

const std::vector<BoardCase>& Cases() {
    static const std::vector<BoardCase> cases{
        {"EndlessLost",
         "until Result 40\nseconds 1.5\n",
         {{"ink:Canvas/resultUI/Banner/resultEndlessText", "Canvas/battleUI/speech/Bubble/Picture"},
          {"Canvas/resultUI/ButtonQuitRound", "Canvas/battleUI/hpmDisplay/Plate"},
          {"Canvas/resultUI/ButtonRetryRound", "Canvas/resultUI/ButtonQuitRound"},
          {"ink:Canvas/resultUI/ButtonRetryRound/Label",
           "Canvas/resultUI/ButtonRetryRound/retryIconNn"}}},
        {"EndlessWon",
         "taps 28 25\nuntil Result 30\nseconds 1.5\n",
         {{"ink:Canvas/resultUI/Banner/resultEndlessText", "Canvas/resultUI/score/Board"},
          {"ink:Canvas/resultUI/Banner/resultEndlessText", "Canvas/battleUI/speech/Bubble/Picture"},
          {"Canvas/resultUI/ButtonQuitRound", "Canvas/battleUI/hpmDisplay/Plate"},
          {"Canvas/resultUI/ButtonProceedRound", "Canvas/resultUI/score/Board"}}},
    };
    return cases;
}

// The online service's screens: names of every script the game writes in (and one too long for
// its place), the player's own place below the ten, the line about the service under the title.
scene::SharedBoard SharedBoardOfEveryScript(bool withScore) {
    scene::SharedBoard board;
    board.top = {
        {1, "a", "Copper Knuckle 9999", 9999999},
        {2, "b", "Bartholomew the Unbreakable of the Cellar 12", 48213},
        {3, "c",
         "\u0e19\u0e31\u0e01\u0e21\u0e27\u0e22\u0e1c\u0e39\u0e49\u0e22\u0e34"
         "\u0e48\u0e07\u0e43\u0e2b\u0e0d\u0e48\u0e41\u0e2b\u0e48\u0e07\u0e42"
         "\u0e23\u0e07\u0e40\u0e15\u0e35\u0e4a\u0e22\u0e21",
         30100},
        {4, "d", "\ubb34\uc1e0\ud314 \uc7a5\uc0ac \uc120\uc220\uc9d1 \ucc54\ud53c\uc5b8 7777",
         20000},
        {5, "e",
         "\u0416\u0435\u043b\u0435\u0437\u043d\u044b\u0439 \u041a\u0443\u043b"
         "\u0430\u043a \u0422\u0430\u0432\u0435\u0440\u043d\u044b 4321",
         8250},
        {6, "f", "Tr\u1ea7n V\u0103n Qu\u00e1n R\u01b0\u1ee3u 5555", 7000},
        {7, "g", "Thumb Thunder 9999", 6000},
    };
    board.playerId = "me";
    board.playerName = "Thumb Thunder 8888";
    if (withScore) {
        board.playerRank = 123456;
        board.playerScore = 6543210;
    }
    return board;
}

const std::vector<BoardCase>& ServiceCases() {
    const std::string board = "Canvas/ServiceScreens/leaderboardOverlay/Board/";
    const std::string medals = "Canvas/ServiceScreens/achievementsOverlay/Board/";
    std::vector<Apart> shared = {
        {board + "Place9", board + "Place10"},
        {"ink:" + board + "PlayerPlace/Caption", board + "Place10"},
        {"ink:" + board + "PlayerPlace/Caption", board + "PlayerPlace/Row"},
        {"ink:" + board + "PlayerPlace/Row/PlayerRank",
         "ink:" + board + "PlayerPlace/Row/PlayerName"},
    };
    for (int place = 1; place <= 6; ++place) {
        const std::string row = board + "Place" + std::to_string(place);
        // A name and its score read apart: their outlines (5 and 8 units), and a space.
        shared.push_back({"ink:" + row + "/PlaceName", "ink:" + row + "/PlacePoints", 30});
        shared.push_back({"ink:" + row + "/PlaceName", "ink:" + row + "/PlaceNumber"});
        if (place <= 3) {
            shared.push_back({"ink:" + row + "/PlaceName", row + "/Medal"});
        }
    }
    std::vector<Apart> scored = shared;
    scored.push_back({"ink:" + board + "Title", board + "ServiceLine"});
    scored.push_back({board + "ServiceLine", board + "Place1"});
    scored.push_back({"ink:" + board + "PlayerPlace/Row/PlayerName",
                      "ink:" + board + "PlayerPlace/Row/PlayerScore", 30});
    std::vector<Apart> unscored = shared;
    unscored.push_back({"ink:" + board + "PlayerPlace/Row/PlayerName",
                        "ink:" + board + "PlayerPlace/Row/NoScore", 30});
    static const std::vector<BoardCase> cases{
        {"SharedBoardLastAnswer", "", scored,
         [](scene::ServiceScreens& screens) {
             screens.ShowSharedBoard(SharedBoardOfEveryScript(true),
                                     scene::ServiceLine::LastAnswer);
         }},
        {"SharedBoardNoScoreYet", "", unscored,
         [](scene::ServiceScreens& screens) {
             screens.ShowSharedBoard(SharedBoardOfEveryScript(false), scene::ServiceLine::Answered);
         }},
        {"LocalBoardThisDevice",
         "",
         {{"ink:" + board + "Title", board + "ServiceLine"},
          {"ink:" + board + "ServiceLine/ThisDevice", board + "Place1"},
          {board + "Place9", board + "Place10"},
          {"ink:" + board + "Place1/PlaceNumber", board + "Place1/Medal"}},
         [](scene::ServiceScreens& screens) {
             const std::vector<scene::ServiceScore> best = {{9999999, 1718000000}};
             screens.ShowLeaderboard(best, scene::ServiceLine::ThisDevice);
         }},
        {"AchievementsLastAnswer",
         "",
         {{"ink:" + medals + "Title", medals + "ServiceLine"},
          {"ink:" + medals + "ServiceLine/LastAnswer", medals + "Row0"},
          {medals + "ServiceLine", medals + "Row0"},
          {medals + "Row5", medals + "Row6"},
          {medals + "Row6", medals + "CountPlate"},
          {"ink:" + medals + "Row6/Description", "ink:" + medals + "Row6/EarnedDay"}},
         [](scene::ServiceScreens& screens) {
             screens.ShowAchievements({}, scene::ServiceLine::LastAnswer);
         }},
    };
    return cases;
}

class BoardLayout : public testing::TestWithParam<Shape> {
  protected:
    void SetUp() override { TTF_Init(); }
    void TearDown() override { TTF_Quit(); }

    // Checks every pair of `apart` on the board as it stands.
    static void ExpectApart(Board& board, const std::vector<Apart>& apart) {
        for (const Apart& pair : apart) {
            SCOPED_TRACE(pair.a + " / " + pair.b);
            auto side = [&board](std::string path) {
                const bool ink = path.starts_with("ink:");
                engine::GameObject& object = board.Find(ink ? path.substr(4) : path);
                EXPECT_TRUE(object.activeInHierarchy());
                return ink ? board.InkOf(object) : BoxOf(object);
            };
            Box a = side(pair.a);
            const Box b = side(pair.b);
            const float gap = pair.gap / scene::kCanvasPerWorld;
            a = {a.x0 - gap, a.y0, a.x1 + gap, a.y1};
            EXPECT_FALSE(Overlap(a, b)) << a << " and " << b;
        }
    }
};

TEST_P(BoardLayout, TheResultsPiecesStayApartInEveryLanguage) {
    const Shape& shape = GetParam();
    for (engine::SystemLanguage language : game::Localize::kOfferedLanguages) {
        SCOPED_TRACE(game::Localize::LanguageName(language));
        for (const BoardCase& c : Cases()) {
            SCOPED_TRACE(c.name);
            Board board(shape.width, shape.height, language);
            board.Run(kEndless + c.script);
            ExpectApart(board, c.apart);
        }
    }
}

// A word of one letter (a preposition, a conjunction) at the end of a line, away from the word
// it goes with.
bool EndsWithOneLetterWord(const std::string& line) {
    std::size_t end = line.find_last_not_of(' ');
    if (end == std::string::npos) {
        return false;
    }
    const std::size_t space = line.find_last_of(' ', end);
    const std::string word = line.substr(space == std::string::npos ? 0 : space + 1,
                                         end - (space == std::string::npos ? 0 : space + 1) + 1);
    std::size_t at = 0;
    sdl::NextCodePoint(word, at);
    return space != std::string::npos && at == word.size();
}

// The title breaks between words that may part, the words on every big button stay between its
// rivets, and each place of the leaderboard writes its number beside its medal.
TEST_P(BoardLayout, TheLobbysAndTheLeaderboardsWordsKeepClearInEveryLanguage) {
    const Shape& shape = GetParam();
    for (engine::SystemLanguage language : game::Localize::kOfferedLanguages) {
        SCOPED_TRACE(game::Localize::LanguageName(language));
        Board board(shape.width, shape.height, language);
        board.Run(std::string(kLobby) + "call ShowBoard\nseconds 0.5\n");
        const std::vector<std::string> title =
            board.LinesOf(board.Find("Canvas/lobbyUI/TitleSign/Title"));
        for (std::size_t i = 0; i + 1 < title.size(); ++i) {
            EXPECT_FALSE(EndsWithOneLetterWord(title[i])) << title[i];
        }
        for (const char* button : {"Canvas/lobbyUI/lobbyBtnStart"}) {
            SCOPED_TRACE(button);
            const Box face = BoxOf(board.Find(button));
            const Box ink = board.InkOf(board.Find(std::string(button) + "/Label"));
            // button_big's rivets: radius 12 at 274 of its half width 320 from the middle.
            const float half = (face.x1 - face.x0) / 2;
            const float middle = (face.x0 + face.x1) / 2;
            const float inner = half * (274.0f - 12) / 320;
            EXPECT_GE(ink.x0, middle - inner) << ink;
            EXPECT_LE(ink.x1, middle + inner) << ink;
        }
        for (int place = 1; place <= 3; ++place) {
            const std::string row =
                "Canvas/ServiceScreens/leaderboardOverlay/Board/Place" + std::to_string(place);
            EXPECT_FALSE(Overlap(board.InkOf(board.Find(row + "/PlaceNumber")),
                                 BoxOf(board.Find(row + "/Medal"))))
                << place;
        }
    }
}

// The online service's screens: every name on one line clear of its neighbours, the line about
// the service between the title and the rows, the player's place clear of the ten.
TEST_P(BoardLayout, TheOnlineServicesScreensKeepClearInEveryLanguage) {
    const Shape& shape = GetParam();
    for (engine::SystemLanguage language : game::Localize::kOfferedLanguages) {
        SCOPED_TRACE(game::Localize::LanguageName(language));
        for (const BoardCase& c : ServiceCases()) {
            SCOPED_TRACE(c.name);
            Board board(shape.width, shape.height, language);
            board.Run(std::string(kLobby) + c.script);
            board.Show(c.show);
            ExpectApart(board, c.apart);
            // The longest names the service gives (its longest nickname and four digits) show
            // whole.
            if (std::string(c.name).starts_with("SharedBoard")) {
                const std::string places = "Canvas/ServiceScreens/leaderboardOverlay/Board/";
                for (const auto& [path, name] :
                     {std::pair{"Place1/PlaceName", "Copper Knuckle 9999"},
                      std::pair{"Place7/PlaceName", "Thumb Thunder 9999"},
                      std::pair{"PlayerPlace/Row/PlayerName", "Thumb Thunder 8888"}}) {
                    EXPECT_EQ(board.Find(places + path).GetComponent<engine::Text>()->text(), name);
                }
            }
            for (const Apart& pair : c.apart) {
                for (const std::string& side : {pair.a, pair.b}) {
                    if (side.starts_with("ink:") && side.find("Name") != std::string::npos) {
                        EXPECT_EQ(board.LinesOf(board.Find(side.substr(4))).size(), 1u) << side;
                    }
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BoardLayout, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<Shape>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ':', 'x');
                             return "Shape" + name;
                         });

}  // namespace
}  // namespace window_test
