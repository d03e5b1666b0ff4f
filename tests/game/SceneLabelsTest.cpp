// Every label of the scene that shows words carries a key of the language tables; the only
// labels without one show what the code writes into them.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/KeyValueStore.h"
#include "Engine/Log.h"
#include "Engine/Resources.h"
#include "Engine/Text.h"
#include "Engine/TextLayout.h"
#include "Engine/World.h"
#include "Platform/Headless/HeadlessApplication.h"
#include "Scene/Scene.h"
#include "Scripts/Logic/LanguageTable.h"
#include "Scripts/Logic/Localize.h"
#include "support/Files.h"

namespace gametest {
namespace {

// Numbers and "Round 2/3": written by the code; the developer's notice is for developers only;
// the games service's screens write days, places, scores, the Endless rounds on the medals and
// the names the online service gave its players;
// a language is named by its own name in every language.
const std::set<std::string> kCodeWritten = {
    "timeText",       "roundCountText", "resultEndlessText", "modeEndlessBest", "devModeNotice",
    "hpmDisplayText", "hpmResultText",  "pnchCnclTxt",       "strkTxt",         "scoreLevelBonus",
    "scoreTotalTxt",  "EarnedDay",      "RoundMark",         "EarnedCount",     "PlaceNumber",
    "PlaceScore",     "PlaceDay",       "PlaceName",         "PlacePoints",     "PlayerRank",
    "PlayerName",     "PlayerScore",    "languageText"};

struct Label {
    std::string path;
    std::string text;
    bool localized;
};

void CollectLabels(const engine::GameObject& object, const std::string& path,
                   std::vector<Label>& out) {
    if (const auto* text = object.GetComponent<engine::Text>()) {
        out.push_back({path, text->text(), object.GetComponent<game::Localize>() != nullptr});
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        const engine::GameObject& child = object.GetChild(i);
        CollectLabels(child, path + "/" + child.name(), out);
    }
}

TEST(SceneLabels, EveryWordShowingLabelCarriesAKeyEnglishHas) {
    engine::Log log;
    engine::KeyValueStore store(log, {});
    engine::Resources resources(log, ARMWRESTLE_ASSET_DIR);
    headless::HeadlessApplication device(engine::SystemLanguage::English,
                                         engine::RuntimePlatform::Android, [](std::string_view) {});
    engine::EstimatedTextLayout layout;
    engine::World world({log, store, resources, device, layout});
    scene::Build(world, {});  // built, not begun: every label still shows its key

    game::LanguageDict english;
    game::ReadLanguageTable(testsupport::ReadFile(std::filesystem::path(ARMWRESTLE_ASSET_DIR) /
                                                  "Locale" / "English.txt"),
                            english);
    std::vector<Label> labels;
    CollectLabels(world.root(), "", labels);
    ASSERT_GT(labels.size(), 20u);
    std::set<std::string> plain;
    for (const Label& label : labels) {
        SCOPED_TRACE(label.path);
        const std::string name = label.path.substr(label.path.rfind('/') + 1);
        if (label.localized) {
            EXPECT_TRUE(english.contains(label.text)) << "no English line for " << label.text;
        } else {
            EXPECT_TRUE(kCodeWritten.contains(name)) << "\"" << label.text << "\" has no key";
            plain.insert(name);
        }
    }
    EXPECT_EQ(plain, kCodeWritten);
}

}  // namespace
}  // namespace gametest
