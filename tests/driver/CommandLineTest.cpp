// The options of armwrestle-run land in the session options the game and the driver read.

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "Driver/CommandLine.h"

namespace driver_test {
namespace {

// Runs argument lists through the option parser inside the test process, without starting the
// program, and checks the CommandLine that comes back. An empty error means the arguments were
// accepted; only then do the tests look at the options, the script name and the help flag. The
// views in the list point at string literals, so they stay valid after the list itself is gone.
driver::CommandLine Parse(std::vector<std::string_view> args) {
    return driver::ParseCommandLine(args);
}

TEST(CommandLine, DefaultsAreThoseOfTheContract) {
    const driver::CommandLine line = Parse({});
    EXPECT_EQ(line.error, "");
    // "-" stands for standard input.
    EXPECT_EQ(line.script, "-");
    EXPECT_FALSE(line.dataFolderGiven);
    EXPECT_EQ(line.options.seed, 1u);
    EXPECT_EQ(line.options.screenWidth, 1080);
    EXPECT_EQ(line.options.screenHeight, 1920);
    EXPECT_EQ(line.options.language, engine::SystemLanguage::English);
    EXPECT_EQ(line.options.platform, engine::RuntimePlatform::Android);
    EXPECT_EQ(line.options.input, driver::InputKind::Touch);
    EXPECT_FALSE(line.options.developerMode);
    EXPECT_TRUE(line.options.gamesServiceSignsIn);
    EXPECT_FLOAT_EQ(line.options.frameSeconds, 1.0f / 60.0f);
}

TEST(CommandLine, EveryOptionIsRecorded) {
    const driver::CommandLine line =
        Parse({"--seed", "18446744073709551615", "--data", "saves", "--screen", "100x10000",
               "--language", "Vietnamese", "--platform", "ios", "--input", "mouse", "--dev",
               "--games-service", "fail", "--frame", "0.3333333333", "round.txt"});
    ASSERT_EQ(line.error, "");
    EXPECT_EQ(line.options.seed, 18446744073709551615u);
    EXPECT_TRUE(line.dataFolderGiven);
    EXPECT_EQ(line.options.dataFolder, "saves");
    EXPECT_EQ(line.options.screenWidth, 100);
    EXPECT_EQ(line.options.screenHeight, 10000);
    EXPECT_EQ(line.options.language, engine::SystemLanguage::Vietnamese);
    EXPECT_EQ(line.options.platform, engine::RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(line.options.input, driver::InputKind::Mouse);
    EXPECT_TRUE(line.options.developerMode);
    EXPECT_FALSE(line.options.gamesServiceSignsIn);
    // The ten digits given are not exactly a third, but they agree within the few float steps this
    // check allows.
    EXPECT_FLOAT_EQ(line.options.frameSeconds, 1.0f / 3.0f);
    EXPECT_EQ(line.script, "round.txt");
    EXPECT_FALSE(line.help);
}

TEST(CommandLine, BadValuesNameTheOption) {
    // These are near misses: 0.0001 is too short a frame although 0.001 is accepted, and a third
    // screen number is not ignored. An option without its value gets a message of its own.
    const std::vector<std::pair<std::vector<std::string_view>, std::string>> cases = {
        {{"--frame", "0.0001"}, "bad value for --frame"},
        {{"--frame", "-0.01"}, "bad value for --frame"},
        {{"--screen", "99x1920"}, "bad value for --screen"},
        {{"--screen", "1080x1920x3"}, "bad value for --screen"},
        {{"--language", "Englisch"}, "bad value for --language"},
        {{"--data", ""}, "bad value for --data"},
        {{"--input"}, "--input needs a value"},
        {{"-x"}, "unknown option -x"},
    };
    for (const auto& [args, why] : cases) {
        const driver::CommandLine line = Parse(args);
        // Only part of the message is compared, so the text around it may change freely.
        EXPECT_NE(line.error.find(why), std::string::npos) << line.error;
    }
}

TEST(CommandLine, HelpIsNotAnError) {
    const driver::CommandLine line = Parse({"--help"});
    EXPECT_TRUE(line.help);
    EXPECT_EQ(line.error, "");
}

}  // namespace
}  // namespace driver_test
