// A window larger than any screen the game can use opens at the largest it can, its shape kept,
// so its pictures (rasterized at the size drawn) stay within reach of memory and the cache.

#include <gtest/gtest.h>

#include "Driver/TemporaryFolder.h"
#include "WindowHarness.h"

namespace window_test {
namespace {

TEST(WindowSize, AWindowPastWhatTheGameCanUseOpensSmaller) {
    driver::TemporaryFolder folder;
    const GameRun run = RunGame(folder.path(), {"--demo", "--screen", "10000x5000"},
                                "frames 1\nscreenshot shot.png\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err,
              "armwrestle: a window of 10000x5000 is larger than the game can use; it opens at "
              "3840x1920\n");
    const Screenshot shot(folder.path() / "shot.png");
    ASSERT_TRUE(shot.loaded());
    EXPECT_EQ(shot.width(), 3840);
    EXPECT_EQ(shot.height(), 1920);
}

}  // namespace
}  // namespace window_test
