// The sound operator on the real scene: its pools, which player a sound takes, pitch and volume,
// the two mute groups, sounds from animation timelines, the SOUND line, and the game's calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Animator.h"
#include "Engine/AudioSource.h"
#include "Engine/GameObject.h"
#include "GameRun.h"
#include "Scene/SoundEvents.h"
#include "Scripts/Logic/FistArea.h"
#include "Scripts/Logic/SoundOperator.h"
#include "Scripts/Logic/SoundPlayOnEvent.h"
#include "support/AllocationCounter.h"
#include "support/CaseName.h"
#include "support/Transcript.h"

namespace gametest {
namespace {

using game::ResultState;
using game::SoundOperator;
using ID = SoundOperator::ID;
using Strings = std::vector<std::string>;

// The instance is dereferenced without a null check, so a test must have built its GameRun or
// Session before calling this.
SoundOperator& Sound() {
    return *SoundOperator::instance;
}

// Index is the player's place in the pool's own list, starting at 0. at() throws when the index is
// past the end, so a pool that came out too short fails the test instead of reading beyond the
// list.
engine::AudioSource& Player(ID name, std::size_t index) {
    return *Sound().Pool(name).aud.at(index);
}

// Looks at the components of the group object itself, not of its children, and keeps their
// component order. Components of other types fail the dynamic_cast and are passed over.
std::vector<engine::AudioSource*> PlayersOn(const engine::GameObject& group) {
    std::vector<engine::AudioSource*> players;
    for (std::size_t i = 0; i < group.componentCount(); ++i) {
        if (auto* player = dynamic_cast<engine::AudioSource*>(&group.GetComponentAt(i))) {
            players.push_back(player);
        }
    }
    return players;
}

// The SOUND lines among the transcript lines, without "SOUND "; only their identifiers.
constexpr auto& Sounds = testsupport::SoundTextsIn;
constexpr auto& SoundIds = testsupport::SoundIdsIn;

// Builds the text expected for a sound at normal pitch and volume, without the "SOUND " prefix, to
// match what Sounds() returns. Plain("Button", true) gives "Button pitch=1 volume=1 muted=1".
std::string Plain(std::string_view id, bool muted = false) {
    return std::string(id) + " pitch=1 volume=1 muted=" + (muted ? "1" : "0");
}

// What one pool must look like. The name does double duty: it labels the test case and is also the
// text that SoundName must return for the identifier.
struct PoolCase {
    ID id;
    const char* name;
    std::size_t players;
    const char* clip;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of PoolCase. With it a failure prints the case's name rather than the raw bytes of the struct.
void PrintTo(const PoolCase& c, std::ostream* out) {
    *out << c.name;
}

// The array's size comes from kIdCount. A row too many does not compile, but a row too few does:
// it leaves an empty entry with a null name at the end. A new identifier therefore needs its row
// here, and its players also change the total of 30 checked below.
constexpr std::array<PoolCase, SoundOperator::kIdCount> kPools{{
    {ID::Button, "Button", 1, "button"},
    {ID::TableHit, "TableHit", 1, "table_hit"},
    {ID::Heartbeat, "Heartbeat", 1, "heartbeat"},
    {ID::Bottle, "Bottle", 4, "bottle"},
    {ID::Mug, "Mug", 4, "mug"},
    {ID::StartFight, "StartFight", 1, "start_fight"},
    {ID::Paperflip, "Paperflip", 1, "paperflip"},
    {ID::Crowd, "Crowd", 1, "crowd"},
    {ID::Congrats, "Congrats", 1, "congrats"},
    {ID::Ready, "Ready", 1, "ready"},
    {ID::VoiceFuddled, "VoiceFuddled", 1, "voice_fuddled"},
    {ID::VoiceWeak, "VoiceWeak", 1, "voice_weak"},
    {ID::VoiceStrong, "VoiceStrong", 1, "voice_strong"},
    {ID::Punch, "Punch", 2, "punch"},
    {ID::PunchWarning, "PunchWarning", 2, "punch_warning"},
    {ID::PunchCancel, "PunchCancel", 3, "punch_cancel"},
    {ID::Gate, "Gate", 1, "gate"},
    {ID::Grunt, "Grunt", 1, "grunt"},
    {ID::PowerUp, "PowerUp", 1, "power_up"},
    {ID::ShowScore, "ShowScore", 1, "show_score"},
}};

class SoundPool : public testing::TestWithParam<PoolCase> {};

TEST_P(SoundPool, IsBuiltOnceOnTheEffectsGroupWithItsClip) {
    const PoolCase& c = GetParam();
    GameRun run;
    const auto& players = Sound().Pool(c.id).aud;
    ASSERT_EQ(players.size(), c.players);
    // Gathered from the scene object, independently of the pool's list, so the loop can check that
    // the players in the pool really sit on the effects group.
    const std::vector<engine::AudioSource*> onGroup = PlayersOn(*Sound().soundFxGroup);
    for (const engine::AudioSource* player : players) {
        EXPECT_EQ(player->clip.name.str(), c.clip);
        EXPECT_GT(player->clip.length, 0.0f);
        EXPECT_FALSE(player->playOnAwake);
        EXPECT_FALSE(player->isPlaying());
        EXPECT_NE(std::find(onGroup.begin(), onGroup.end(), player), onGroup.end());
        // A player listed twice in one pool would shrink the real choice while the size still
        // looked right, so each pointer must occur exactly once.
        EXPECT_EQ(std::count(players.begin(), players.end(), player), 1);
    }
    EXPECT_EQ(game::SoundName(c.id), c.name);
    // Through the intro and into the lobby, the pools stay as they were made.
    run.ToLobby();
    EXPECT_EQ(Sound().Pool(c.id).aud, players);
}

INSTANTIATE_TEST_SUITE_P(Identifiers, SoundPool, testing::ValuesIn(kPools),
                         testsupport::CaseName{});

TEST(SoundPools, ThirtyPlayersInAllAndTheMusicOnItsOwnGroup) {
    GameRun run;
    // The sum of the player counts in kPools: 13 pools of one make up most of the identifiers, and
    // the larger ones add 4 + 4 + 2 + 2 + 3. With the remaining single pools the total is 30, so a
    // stray player on the group would show here.
    EXPECT_EQ(PlayersOn(*Sound().soundFxGroup).size(), 30u);
    const std::vector<engine::AudioSource*> music = PlayersOn(*Sound().musicGroup);
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0]->clip.name.str(), "music_jig");
    EXPECT_TRUE(music[0]->loop);
    run.ToLobby();
    EXPECT_TRUE(music[0]->isPlaying());  // it plays by itself; no code starts it
    // The table above lists twenty identifiers, and the allocation test casts from 0 upwards, so
    // 20 is the first value past the last one. An unknown identifier gives an empty name.
    EXPECT_EQ(game::SoundName(static_cast<ID>(20)), "");
}

// Which player of the Bottle pool a play takes, from where each one stands (seconds played; 0 is
// not playing): the one that has played longest, the lowest on a tie.
struct ChoiceCase {
    const char* name;
    std::array<float, 4> positions;
    std::size_t chosen;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) {
    *out << c.name;
}

class PlayerChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(PlayerChoice, TakesThePlayerThatHasPlayedLongest) {
    const ChoiceCase& c = GetParam();
    GameRun run;
    // Play counts are noted after the setup below, because setting a position calls Play() itself.
    // Only what PlaySound adds is then compared.
    std::array<std::uint32_t, 4> plays{};
    for (std::size_t i = 0; i < 4; ++i) {
        engine::AudioSource& player = Player(ID::Bottle, i);
        if (c.positions[i] > 0) {
            player.Play();
            // Moves this one player along directly, without running game frames, so the four
            // positions stay exactly as the case gives them.
            player.Advance(c.positions[i]);
            // Guards the setup: a position beyond the end of the clip would leave the player
            // stopped, and the case would no longer test what its name says.
            ASSERT_TRUE(player.isPlaying());
        }
        plays[i] = player.playCount();
    }
    Sound().PlaySound(ID::Bottle);
    for (std::size_t i = 0; i < 4; ++i) {
        const engine::AudioSource& player = Player(ID::Bottle, i);
        if (i == c.chosen) {
            EXPECT_EQ(player.playCount(), plays[i] + 1) << "player " << i;
            EXPECT_EQ(player.time(), 0.0f);  // restarted from the beginning
            EXPECT_TRUE(player.isPlaying());
        } else {
            EXPECT_EQ(player.playCount(), plays[i]) << "player " << i;
            // The players not chosen keep their position, which shows that the play neither
            // stopped nor rewound them.
            EXPECT_FLOAT_EQ(player.time(), c.positions[i]);
        }
    }
}

// With 0.1, 0.25, 0.2 and 0.15 the largest is 0.25, so player 1 is restarted even though it is
// still sounding. With 0, 0.2, 0.2 and 0 players 1 and 2 tie and the lower index wins; four zeros
// are a tie as well, which gives player 0.
INSTANTIATE_TEST_SUITE_P(
    Positions, PlayerChoice,
    testing::Values(ChoiceCase{"NonePlaying", {0, 0, 0, 0}, 0},
                    ChoiceCase{"OnlyTheLastPlaying", {0, 0, 0, 0.05f}, 3},
                    ChoiceCase{"LongestWins", {0.1f, 0.3f, 0.2f, 0}, 1},
                    ChoiceCase{"TieGoesToTheLowest", {0, 0.2f, 0.2f, 0}, 1},
                    ChoiceCase{"FullPoolReusesTheLongestPlayed", {0.1f, 0.25f, 0.2f, 0.15f}, 1}),
    testsupport::CaseName{});

// The first play is a tie at zero and takes player 0. Two frames later that player is the only one
// with time behind it, so the longest-played rule picks it again, and players 1 to 3 stay unused
// however often the sound repeats.
TEST(PlayerChoice, QuickRepeatsRestartTheFirstPlayerAndNeverOverlap) {
    GameRun run;
    run.ToLobby();
    for (int i = 0; i < 5; ++i) {
        Sound().PlaySound(ID::Bottle);
        run.Run("frames 2");
        EXPECT_TRUE(Player(ID::Bottle, 0).isPlaying());
        // The exact count also relies on nothing between the start of the game and the lobby
        // having played Bottle.
        EXPECT_EQ(Player(ID::Bottle, 0).playCount(), static_cast<std::uint32_t>(i + 1));
    }
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(Player(ID::Bottle, i).playCount(), 0u) << "player " << i;
    }
}

TEST(RandomPitch, PitchIsDrawnFirstThenVolumeAndAPlainPlayResetsBoth) {
    GameRun run;
    run.ToLobby();
    run.TakeLines();
    // A copy of the shared generator, not a reference: drawing from it predicts the coming values
    // without moving the game's own sequence. It must be taken right before the play, since a draw
    // in between would put the two out of step.
    engine::Random expected = run.world().random;
    const float pitch = expected.Range(0.9f, 1.2f);
    const float volume = expected.Range(0.2f, 0.5f);
    // The ranges 0.9 to 1.2 and 0.2 to 0.5 do not overlap, so pitch and volume cannot be mistaken
    // for each other if the order of the draws changes.
    ASSERT_NE(pitch, volume);

    Sound().PlaySoundRandomPitch(ID::Bottle, 0.9f, 1.2f, 0.2f, 0.5f);
    engine::AudioSource& player = Player(ID::Bottle, 0);
    EXPECT_EQ(player.pitch, pitch);
    // Comparing the next value of both generators catches an extra or a left-out draw, which the
    // pitch and volume checks alone would not show.
    EXPECT_EQ(player.volume, volume);
    // Both draws came from the shared generator, which now stands where our copy stands.
    EXPECT_EQ(run.world().random.Value(), expected.Value());
    run.Run("frames 3");
    EXPECT_EQ(player.pitch, pitch);  // kept until the pool is played again

    Sound().PlaySound(ID::Bottle);
    EXPECT_EQ(player.pitch, 1.0f);
    EXPECT_EQ(player.volume, 1.0f);
    // The transcript now holds the random-pitch line too, so the plain play is looked for at the
    // end.
    EXPECT_EQ(Sounds(run.TakeLines()).back(), Plain("Bottle"));
}

TEST(ButtonSound, PlaysTheClickAsItIsAndNothingElse) {
    GameRun run;
    run.ToLobby();
    run.TakeLines();
    engine::AudioSource& click = Player(ID::Button, 0);
    click.pitch = 0.5f;  // as no call of ours would leave it: the button sound must not touch it
    Sound().PlayButtonSound();
    EXPECT_TRUE(click.isPlaying());
    EXPECT_EQ(click.pitch, 0.5f);
    // Comparing the whole list, not just its last entry, shows that the click was the one sound
    // started.
    EXPECT_EQ(Sounds(run.TakeLines()), Strings{"Button pitch=0.5 volume=1 muted=0"});
}

// The line's numbers: at most three decimals, no trailing zeros.
struct LineCase {
    float pitch;
    float volume;
    const char* line;
};

class SoundLine : public testing::TestWithParam<LineCase> {};

TEST_P(SoundLine, ShowsWhatTheStartedPlayerCarries) {
    const LineCase& c = GetParam();
    GameRun run;
    run.ToLobby();
    run.TakeLines();
    // Giving the same value as lower and upper bound leaves the random draw no room, so the player
    // carries exactly the numbers of the case.
    Sound().PlaySoundRandomPitch(ID::Mug, c.pitch, c.pitch, c.volume, c.volume);
    EXPECT_EQ(run.TakeLines(), Strings{std::string("SOUND ") + c.line});
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, SoundLine,
    testing::Values(LineCase{1, 1, "Mug pitch=1 volume=1 muted=0"},
                    LineCase{1.2f, 0.5f, "Mug pitch=1.2 volume=0.5 muted=0"},
                    LineCase{1.0473254f, 0.32149f, "Mug pitch=1.047 volume=0.321 muted=0"},
                    LineCase{0.9f, 0.2f, "Mug pitch=0.9 volume=0.2 muted=0"},
                    LineCase{1.9996f, 0.0004f, "Mug pitch=2 volume=0 muted=0"}));

// Muting one group leaves the other alone, and never stops a player.
struct MuteCase {
    const char* name;
    // A pointer to the member function under test, so that one test body serves both mute calls.
    // It must agree with the effects flag below, which says where the muting is expected.
    void (SoundOperator::*mute)(bool);
    bool effects;  // which group it mutes
};

void PrintTo(const MuteCase& c, std::ostream* out) {
    *out << c.name;
}

class MuteGroup : public testing::TestWithParam<MuteCase> {};

TEST_P(MuteGroup, MutesItsOwnGroupOnly) {
    const MuteCase& c = GetParam();
    GameRun run;
    run.ToLobby();
    // Gives the effects group a sound in progress, so that a mute that stopped its players would
    // be noticed.
    Sound().PlaySound(ID::Crowd);
    const std::vector<engine::AudioSource*> effects = PlayersOn(*Sound().soundFxGroup);
    const std::vector<engine::AudioSource*> music = PlayersOn(*Sound().musicGroup);
    // The order matters: muting first and unmuting second shows that the second call really takes
    // the flag off again.
    for (const bool value : {true, false}) {
        (Sound().*c.mute)(value);
        for (const engine::AudioSource* player : effects) {
            // Muted is expected just when this case is about the effects and the value is true;
            // the music loop uses the opposite flag in the same way.
            EXPECT_EQ(player->mute, c.effects && value);
        }
        for (const engine::AudioSource* player : music) {
            EXPECT_EQ(player->mute, !c.effects && value);
            EXPECT_TRUE(player->isPlaying());
        }
        EXPECT_TRUE(Player(ID::Crowd, 0).isPlaying());
    }
}

INSTANTIATE_TEST_SUITE_P(Groups, MuteGroup,
                         testing::Values(MuteCase{"Effects", &SoundOperator::MuteSound, true},
                                         MuteCase{"Music", &SoundOperator::MuteMusic, false}),
                         testsupport::CaseName{});

TEST(Mute, AMutedSoundRunsOnSilentlyAndIsHeardAgainWhereItHasGot) {
    GameRun run;
    run.ToLobby();
    run.TakeLines();
    engine::AudioSource& crowd = Player(ID::Crowd, 0);
    Sound().PlaySound(ID::Crowd);
    Sound().MuteSound(true);
    Sound().PlayButtonSound();  // a click while the effects are off: started, but not heard
    run.Run("seconds 1");
    EXPECT_TRUE(crowd.isPlaying());
    EXPECT_TRUE(crowd.mute);
    const float mutedAt = crowd.time();
    // Time went on while muted: one second was run, and the bound of 0.9 leaves room for frame
    // steps. The exact position is kept to compare after unmuting.
    EXPECT_GT(mutedAt, 0.9f);
    // The muted one still counts in the choice: it has played longest, so it is the one restarted.
    EXPECT_EQ(Sounds(run.TakeLines()), (Strings{Plain("Crowd"), Plain("Button", true)}));

    Sound().MuteSound(false);
    Sound().PlayButtonSound();
    EXPECT_TRUE(crowd.isPlaying());
    EXPECT_FALSE(crowd.mute);
    // No frame runs between the two readings, so the times must be equal exactly; a restart would
    // have put the player back to 0.
    EXPECT_EQ(crowd.time(), mutedAt);  // the rest of it, not a new start
    EXPECT_EQ(Sounds(run.TakeLines()), Strings{Plain("Button")});
    run.Run("seconds 2");
    EXPECT_FALSE(crowd.isPlaying());  // it ends where it would have ended unmuted
}

// An animation that calls the sound at a point of its timeline.
engine::AnimationControllerPtr DrumController() {
    // A controller with a single state and a single sound at 0.25. The test below brackets that
    // point by looking after 0.2 s and again after 0.3 s.
    return std::make_shared<const engine::AnimationController>(engine::AnimationController{
        {scene::WithSounds(engine::AnimationState{"Roll", 1, false, "", {}, {}},
                           {scene::SoundAt(0.25f, ID::Ready)})},
        {}});
}

TEST(PlayOnEvent, AnAnimationEventPlaysTheSoundAsPlaySoundWould) {
    GameRun run;
    run.ToLobby();
    run.TakeLines();
    engine::AudioSource& ready = Player(ID::Ready, 0);
    Sound().PlaySound(ID::Ready);
    // The line of a direct call is the reference the animation's line is compared with later, so
    // the two ways of playing are held to the same text.
    const Strings byCall = Sounds(run.TakeLines());
    // The direct call left this player running. Without the stop, the check that nothing plays
    // before the event would fail.
    ready.Stop();

    // The animator and the component that answers its events go on the same object, added while
    // the game is already running in the lobby.
    engine::GameObject& drum = run.world().root().AddChild("Drum");
    run.world().AddComponent<engine::Animator>(drum, DrumController());
    run.world().AddComponent<game::SoundPlayOnEvent>(drum);
    run.Run("seconds 0.2");
    EXPECT_FALSE(ready.isPlaying());
    EXPECT_TRUE(Sounds(run.TakeLines()).empty());
    run.Run("seconds 0.1");
    EXPECT_TRUE(ready.isPlaying());
    EXPECT_EQ(ready.pitch, 1.0f);
    EXPECT_EQ(ready.volume, 1.0f);
    EXPECT_EQ(Sounds(run.TakeLines()), byCall);
    run.Run("seconds 2");
    EXPECT_TRUE(Sounds(run.TakeLines()).empty());  // once: the state holds at its end
}

TEST(PlayOnEvent, EveryTimelineSoundIsHeardByItsObject) {
    GameRun run;
    int sounds = 0;
    for (const engine::Animator* animator : run.world().animators()) {
        for (const engine::AnimationState& state : animator->controller()->states) {
            for (const engine::AnimationEventKey& event : state.events) {
                // Timelines may carry events for other functions; their arguments are not sound
                // identifiers and must not be read as such.
                if (event.function != game::SoundPlayOnEvent::kFunction) {
                    continue;
                }
                ++sounds;
                // An event names its function and argument, but it takes this component on the
                // animator's object to turn it into a sound.
                EXPECT_NE(animator->gameObject().GetComponent<game::SoundPlayOnEvent>(), nullptr)
                    << animator->gameObject().name() << " " << state.name;
                // The argument is a plain integer in the timeline, so nothing checks it at compile
                // time. SoundName gives an empty text for a number that is no identifier.
                EXPECT_NE(game::SoundName(static_cast<ID>(event.argument)), "")
                    << state.name << " " << event.argument;
            }
        }
    }
    // Keeps the loops from passing with nothing examined, for instance if the function name
    // changed and no event matched any more.
    EXPECT_GE(sounds, 4);
}

// The sounds of the scene's timelines, as a round is started and played.
TEST(Timelines, TheCurtainThenTheBannerAtTheStartOfARound) {
    GameRun run;
    run.ToLobby();
    run.TakeLines();
    run.Run("call ButtonStartGame\nuntil Playing 5");
    const Strings lines = run.TakeLines();
    Strings heard;
    for (const std::string& line : lines) {
        // State changes and sounds are kept in one list, so their order relative to each other is
        // checked as well.
        if (line.starts_with("STATE ") || line.starts_with("SOUND ")) {
            // Cuts "SOUND Gate pitch=1 ..." to "SOUND Gate". A STATE line has no " pitch", so find
            // returns npos and substr keeps the whole line.
            heard.push_back(line.substr(0, line.find(" pitch")));
        }
    }
    // The first round of all brings in its tutorial page with a paper flip.
    EXPECT_EQ(heard, (Strings{"SOUND StartFight", "SOUND Gate", "STATE Ready", "SOUND Ready",
                              "STATE Playing", "SOUND Paperflip"}));
}

TEST(Timelines, ThePowerUpOfTheSecondEndlessRound) {
    GameRun run;
    run.Run("set UnlockedMode 4");
    run.ToPlaying();
    const Strings first = SoundIds(run.TakeLines());
    // The first round must be without the sound, otherwise the count after the second start would
    // not show that it belongs to that round.
    EXPECT_EQ(std::count(first.begin(), first.end(), "PowerUp"), 0);
    run.EndRound(ResultState::Win);
    // Drops what the end of the first round reported, so that the count below covers just the step
    // into the next one.
    run.TakeLines();
    run.Run("press ButtonProceedRound\nuntil Playing 5");
    const Strings ids = SoundIds(run.TakeLines());
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "PowerUp"), 1);
}

// The crowd cheers once it has been wild a moment, once per outburst.
struct CrowdCase {
    const char* name;
    float wildSeconds;
    long cheers;
};

void PrintTo(const CrowdCase& c, std::ostream* out) {
    *out << c.name;
}

class CrowdCheer : public testing::TestWithParam<CrowdCase> {};

TEST_P(CrowdCheer, OnceTheCrowdHasGoneWild) {
    const CrowdCase& c = GetParam();
    GameRun run;
    run.Run("set UnlockedMode 3");
    run.ToPlaying();
    // Takes the opponent's push away, so that winningRate stays where the test puts it while time
    // runs.
    run.core()._enemy.Power = 0;
    game::FistArea::instance->DestroyAll();  // only the arms' place moves the crowd here
    run.core().winningRate = 0.5f;
    run.Run("seconds 0.5");
    // The crowd has to start from a known calmer state; otherwise the step to 0.8 might not be the
    // beginning of an outburst.
    ASSERT_TRUE(run.core().crowdAnim->IsInState("Mad"));
    run.TakeLines();
    run.core().winningRate = 0.8f;
    run.Run("seconds " + std::to_string(c.wildSeconds));
    EXPECT_TRUE(run.core().crowdAnim->IsInState("Wild"));
    // Ends the outburst and runs on a little, so that a cheer coming late, after a flicker of 0.1
    // s, would still be counted.
    run.core().winningRate = 0.5f;
    run.Run("seconds 0.5");
    const Strings ids = SoundIds(run.TakeLines());
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "Crowd"), c.cheers);
}

// The crowd is seen in Wild after just 0.1 s but does not cheer; by 0.5 s it has, and after 3 s
// the count is still one.
INSTANTIATE_TEST_SUITE_P(Outbursts, CrowdCheer,
                         testing::Values(CrowdCase{"AFlicker", 0.1f, 0},
                                         CrowdCase{"AMoment", 0.5f, 1},
                                         CrowdCase{"ALongWhile", 3, 1}),
                         testsupport::CaseName{});

// The game's own calls.
struct ResultCase {
    ResultState result;
    const char* name;
    long tableHits;
};

void PrintTo(const ResultCase& c, std::ostream* out) {
    *out << c.name;
}

class ResultSound : public testing::TestWithParam<ResultCase> {};

TEST_P(ResultSound, TheArmsSlamTheTableUnlessTheClockRanOut) {
    const ResultCase& c = GetParam();
    GameRun run;
    run.ToPlaying();
    run.TakeLines();
    // The result is brought about by the test helper, so the three cases differ in the result
    // alone and not in how the round was played.
    run.EndRound(c.result);
    const Strings ids = SoundIds(run.TakeLines());
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "TableHit"), c.tableHits);
}

INSTANTIATE_TEST_SUITE_P(Results, ResultSound,
                         testing::Values(ResultCase{ResultState::Win, "Win", 1},
                                         ResultCase{ResultState::Lose, "Lose", 1},
                                         ResultCase{ResultState::TimeOut, "TimeOut", 0}),
                         testsupport::CaseName{});

// The opponent speaks only when its face changes.
struct VoiceCase {
    const char* name;
    float strongChance;
    float weakChance;
    Strings voices;
};

void PrintTo(const VoiceCase& c, std::ostream* out) {
    *out << c.name;
}

class OpponentVoice : public testing::TestWithParam<VoiceCase> {};

TEST_P(OpponentVoice, SpeaksOnceForARunOfTheSameStrength) {
    const VoiceCase& c = GetParam();
    GameRun run;
    run.ToPlaying();
    game::GameCore& core = run.core();
    core._enemy.Power = 0;
    // Chances of 1 and 0 take the luck out of the rolls: each one gives the same strength, and
    // with both at 0 neither voice is due.
    core._enemy.StrongChance = c.strongChance;
    core._enemy.WeakChance = c.weakChance;
    core.setFace(0);
    core.enemyActingTime = 0;
    run.TakeLines();
    // At 0.8 s or less per roll, 4 s hold about five rolls or more, yet a single voice line is
    // expected because the face changes with the first one alone.
    run.Run("seconds 4");  // several rolls: each lasts at most 0.8 s
    EXPECT_EQ(SoundIds(run.TakeLines()), c.voices);
}

INSTANTIATE_TEST_SUITE_P(Rolls, OpponentVoice,
                         testing::Values(VoiceCase{"AlwaysStrong", 1, 0, {"VoiceStrong"}},
                                         VoiceCase{"AlwaysWeak", 0, 1, {"VoiceWeak"}},
                                         VoiceCase{"AlwaysMiddle", 0, 0, {}}),
                         testsupport::CaseName{});

// The flow buttons: the click last, the bell for the start, nothing for a press not taken.
struct PressCase {
    const char* name;
    std::string before;  // driver commands that bring the game where the press is made
    const char* handler;
    Strings lines;  // what the press itself reports
};

void PrintTo(const PressCase& c, std::ostream* out) {
    *out << c.name;
}

class PressSound : public testing::TestWithParam<PressCase> {};

TEST_P(PressSound, EachAcceptedPressIsHeard) {
    const PressCase& c = GetParam();
    GameRun run;
    run.ToLobby();
    run.Run(c.before);
    // The way to the press makes lines of its own, such as the bell and the curtain; they are
    // dropped so that just the press is compared.
    run.TakeLines();
    run.Run(std::string("call ") + c.handler);
    // The full transcript is compared, state changes included and in order. An empty list
    // therefore means that the press neither sounded nor changed the state.
    EXPECT_EQ(run.TakeLines(), c.lines);
}

// These strings are initialised in the order written, and later ones are put together from earlier
// ones, so they must not be reordered.
const std::string kClick = "SOUND " + Plain("Button");
const std::string kToPlaying = "seconds 0.5\ncall ButtonStartGame\nuntil Playing 5";
const std::string kToPausing = kToPlaying + "\ncall ButtonPauseWindow";
// Left alone, the opponent wins the round (or the clock runs out).
const std::string kToResult = kToPlaying + "\nuntil Result 40";

// An accepted pause or continue reports its new state before the click. Two steps of
// ButtonSelectNext reach a locked mode, where the start stays silent. After a retry has been
// accepted, the quit press on the same result is ignored, so it gives no second click.
INSTANTIATE_TEST_SUITE_P(
    Handlers, PressSound,
    testing::Values(
        PressCase{"StartRingsTheBell", "", "ButtonStartGame", {"SOUND " + Plain("StartFight")}},
        PressCase{"LockedModeIsNotStarted",
                  "call ButtonSelectNext\ncall ButtonSelectNext",
                  "ButtonStartGame",
                  {}},
        // Past the first round, so the redraw opens no greeting letter.
        PressCase{"Next", "set UnlockedMode 1", "ButtonSelectNext", {kClick}},
        PressCase{"Prev", "set UnlockedMode 1", "ButtonSelectPrev", {kClick}},
        PressCase{"PauseOutsideARound", "", "ButtonPauseWindow", {}},
        PressCase{"Pause", kToPlaying, "ButtonPauseWindow", {"STATE Pausing", kClick}},
        PressCase{"Continue", kToPausing, "ButtonPauseContinue", {"STATE Playing", kClick}},
        PressCase{"ContinueWhilePlaying", kToPlaying, "ButtonPauseContinue", {}},
        PressCase{"PauseQuit", kToPausing, "ButtonPauseQuit", {kClick}},
        PressCase{"Retry", kToResult, "ButtonRetryRound", {kClick}},
        PressCase{"QuitRound", kToResult, "ButtonQuitRound", {kClick}},
        PressCase{
            "SecondResultPress", kToResult + "\ncall ButtonRetryRound", "ButtonQuitRound", {}}),
    testsupport::CaseName{});

// Playing and muting touch nothing but the players: run here with a transcript that has its room.
TEST(SoundAllocation, PlayingAndMutingAllocateNothing) {
    // The locals are destroyed in reverse order, so the session goes first and the transcript,
    // output, application and folder it was given outlive it.
    const driver::TemporaryFolder folder;
    driver::SessionOptions options;
    options.dataFolder = folder.path();
    std::string transcript;
    // Room for 65536 characters is taken in advance. The sink appends to this string during the
    // measured part, and a string that had to grow there would be counted as an allocation.
    transcript.reserve(std::size_t{1} << 16);
    const driver::LineSink output = [&](std::string_view line) {
        transcript.append(line).push_back('\n');
    };
    headless::HeadlessApplication application(options.language, options.platform, output);
    engine::EstimatedTextLayout textLayout;
    driver::Session session(options, scene::MakeGameHooks(), {application, textLayout, output});
    session.RunFrame();
    // Added before the counting begins, since creating a component may allocate and is not what is
    // measured.
    game::SoundPlayOnEvent& onEvent =
        session.world().AddComponent<game::SoundPlayOnEvent>(session.world().root());
    // Marks where the setup's lines end, so that sounds reported before the measured part do not
    // enter the total.
    const std::size_t before = transcript.size();

    testsupport::AllocationScope scope;
    for (int round = 0; round < 3; ++round) {
        for (int id = 0; id < SoundOperator::kIdCount; ++id) {
            Sound().PlaySound(static_cast<ID>(id));
        }
        Sound().PlaySoundRandomPitch(ID::Bottle, 0.9f, 1.2f, 0.2f, 0.5f);
        Sound().PlayButtonSound();
        onEvent.OnAnimationEvent(game::SoundPlayOnEvent::kFunction, static_cast<int>(ID::Gate));
        // The rounds mute, unmute and mute again. As the switch comes after the plays, the second
        // round plays with both groups muted, and its sounds must still be reported.
        Sound().MuteSound(round % 2 == 0);
        Sound().MuteMusic(round % 2 == 0);
    }
    // Read before the string stream below is made, because that stream and its copy of the
    // transcript allocate while the scope is still open.
    EXPECT_EQ(scope.Count(), 0u);
    std::istringstream lines(transcript.substr(before));
    int sounds = 0;
    for (std::string line; std::getline(lines, line);) {
        sounds += line.starts_with("SOUND ") ? 1 : 0;
    }
    // Each round plays every identifier once and adds three more: the random-pitch bottle, the
    // button and the animation event. With twenty identifiers that is 3 * 23 = 69 lines.
    EXPECT_EQ(sounds, 3 * (SoundOperator::kIdCount + 3));
}

}  // namespace
}  // namespace gametest
