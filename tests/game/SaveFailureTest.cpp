// Progress that cannot be saved: the game keeps to the folder it locked, logs the first failure,
// and tells the player once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Driver/DataFolderLock.h"
#include "Engine/GameObject.h"
#include "Engine/Text.h"
#include "GameRun.h"

namespace gametest {
namespace {

using Strings = std::vector<std::string>;

Strings Errors(GameRun& run) {
    Strings errors;
    for (const std::string& line : run.TakeLines()) {
        if (line.starts_with("LOG ERROR")) {
            errors.push_back(line);
        }
    }
    return errors;
}

bool NoticeShown(GameRun& run) {
    const engine::GameObject* notice = run.world().root().Find("Canvas/saveNotice");
    EXPECT_NE(notice, nullptr);
    return notice != nullptr && notice->activeSelf();
}

TEST(SaveFailure, AFolderRemovedUnderTheGameIsNotMadeAgainAndThePlayerIsToldOnce) {
    GameRun run;
    run.ToLobby();
    EXPECT_FALSE(NoticeShown(run));
    const std::filesystem::path folder = run.store().folder();
    std::filesystem::remove_all(folder);
    run.TakeLines();

    run.Run("call ButtonSelectNext\ncall ButtonSelectPrev\ncall ButtonSelectNext\nframes 1");
    // Made again, the folder would be one no lock of this copy holds.
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(Errors(run),
              Strings{"LOG ERROR Could not save prefs.txt: the data folder was removed or replaced "
                      "while the game ran, so nothing is saved in it; progress is not being "
                      "saved"});
    ASSERT_TRUE(NoticeShown(run));
    const auto* label =
        run.world().root().Find("Canvas/saveNotice/Label")->GetComponent<engine::Text>();
    EXPECT_EQ(label->text(), "Progress is not being saved");

    // A second copy may now take the folder made again; this one leaves it alone.
    std::filesystem::create_directories(folder);
    const driver::DataFolderLock second(folder);
    EXPECT_EQ(second.outcome(), driver::DataFolderLock::Outcome::Held);
    run.Run("call ButtonSelectPrev\nseconds 6");
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_FALSE(NoticeShown(run));
    run.Run("call ButtonSelectNext\nframes 2");
    EXPECT_FALSE(NoticeShown(run));  // once a run
    EXPECT_TRUE(Errors(run).empty());
}

}  // namespace
}  // namespace gametest
