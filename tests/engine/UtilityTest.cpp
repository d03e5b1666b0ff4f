/*
 * Pins down the exact results of small helpers that need no world: JSON text, log formatting and
 * delivery, language names and interned asset names. Each test stands alone and compares whole
 * strings or counts, so even a change of spacing or escaping in the JSON shows up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "Engine/Application.h"
#include "Engine/AssetName.h"
#include "Engine/JsonWriter.h"
#include "Engine/Log.h"
#include "support/AllocationCounter.h"

namespace enginetest {
namespace {

TEST(JsonWriterTest, WritesCompactEscapedDeterministicJson) {
    engine::JsonWriter json;
    json.BeginObject();
    json.Key("frame");
    json.Int(-12);
    json.Key("rate");
    // Must come out as 0.1, the shortest text that reads back as the same double, and not as its
    // long binary expansion.
    json.Float(0.1);
    json.Key("big");
    json.Float(1e21);
    json.Key("bad");
    // JSON has no way to write NaN or an infinity, so both become null and the document stays
    // readable.
    json.Float(std::numeric_limits<double>::quiet_NaN());
    json.Key("say \"hi\"\\");
    json.String("tab\there\n\x01");
    json.Key("list");
    json.BeginArray();
    json.Bool(true);
    json.Null();
    // Empty containers between other values check the commas: none inside the empty pair, one
    // before the next sibling.
    json.BeginObject();
    json.EndObject();
    json.BeginArray();
    json.EndArray();
    json.Float(-std::numeric_limits<double>::infinity());
    json.EndArray();
    json.EndObject();
    EXPECT_EQ(json.str(), R"({"frame":-12,"rate":0.1,"big":1e+21,"bad":null,"say \"hi\"\\":)"
                          R"("tab\u0009here\u000a\u0001","list":[true,null,{},[],null]})");
}

TEST(LogTest, FormatReplacesEveryPlaceholderAndSinkGetsLevelAndText) {
    EXPECT_EQ(engine::FormatText("{0} and {0}!", "x"), "x and x!");
    // Only {0} is replaced; another index stays in the text as it is.
    EXPECT_EQ(engine::FormatText("no placeholder {1}", "x"), "no placeholder {1}");
    EXPECT_EQ(engine::FormatText("{0}", ""), "");

    engine::Log log;
    // Without a sink the message is dropped for good: it does not turn up in the text collected
    // once a sink is set.
    log.Info("dropped without a sink");
    std::string seen;
    log.SetSink([&](engine::LogLevel level, std::string_view text) {
        seen += std::string(engine::LogLevelName(level)) + ":" + std::string(text) + ";";
    });
    log.Info("a");
    log.Warning("b");
    log.Error("c");
    EXPECT_EQ(seen, "INFO:a;WARNING:b;ERROR:c;");
}

TEST(SystemLanguageTest, EveryCodeHasItsOwnNameAndOthersAreUnknown) {
    std::set<std::string> names;
    for (int code = 0; code <= static_cast<int>(engine::SystemLanguage::Unknown); ++code) {
        // The set swallows repeats, so a name shared by two codes would make it smaller.
        names.insert(engine::SystemLanguageName(code));
    }
    EXPECT_EQ(names.size(), 44u);
    EXPECT_STREQ(engine::SystemLanguageName(static_cast<int>(engine::SystemLanguage::English)),
                 "English");
    EXPECT_STREQ(engine::SystemLanguageName(static_cast<int>(engine::SystemLanguage::Thai)),
                 "Thai");
    EXPECT_STREQ(
        engine::SystemLanguageName(static_cast<int>(engine::SystemLanguage::ChineseTraditional)),
        "ChineseTraditional");
    EXPECT_STREQ(engine::SystemLanguageName(static_cast<int>(engine::SystemLanguage::Vietnamese)),
                 "Vietnamese");
    EXPECT_STREQ(engine::SystemLanguageName(44), "Unknown");
    // A negative code gives the fallback name as well, so a caller can pass a raw number without
    // checking it first.
    EXPECT_STREQ(engine::SystemLanguageName(-1), "Unknown");
}

TEST(AssetNameTest, InternsOnceAndComparesByIdentity) {
    // Interned ahead of the counted stretch, since the first use of a name may have to store its
    // text.
    const engine::AssetName first = engine::AssetName::Of("fist_idle");
    std::uint64_t allocations = 0;
    engine::AssetName again;
    {
        testsupport::AllocationScope scope;
        again = engine::AssetName::Of("fist_idle");
        // Taken while the scope is still open and checked only after it closes, so the test's own
        // checks stay out of the count.
        allocations = scope.Count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(first, again);
    EXPECT_FALSE(first == engine::AssetName::Of("fist_hit"));
    EXPECT_EQ(first.str(), "fist_idle");
    // A name that was never given a text can still be read: it reports empty and yields an empty
    // string.
    EXPECT_TRUE(engine::AssetName().empty());
    EXPECT_EQ(engine::AssetName().str(), "");
    EXPECT_TRUE(engine::AssetName::Of("").empty());
}

}  // namespace
}  // namespace enginetest
