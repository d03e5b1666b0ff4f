// What the built scene promises its assets and its animations: every picture and clip it names is
// a file of assets/, every animation track finds its object, every clip's length is its file's,
// and a tour through every state of the game logs nothing worse than information. The checks walk
// the whole object tree, so a new screen is covered as soon as the scene builds it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Animator.h"
#include "Engine/AudioSource.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/ParticleEffect.h"
#include "Engine/SpriteRenderer.h"
#include "GameRun.h"
#include "support/CaseName.h"

namespace gametest {
namespace {

using Strings = std::vector<std::string>;

// Root of the file lookups below, which read pictures from its art folder and sounds from its
// audio folder.
const std::filesystem::path kAssets{ARMWRESTLE_ASSET_DIR};

// "Canvas/lobbyUI/lobbyBtnStart", for the failure messages (the world's root is left out).
std::string PathOf(const engine::GameObject& object) {
    // Ends the recursion. The root gives an empty string, so a component on the root itself is
    // reported with no path at all.
    if (object.parent() == nullptr) {
        return "";
    }
    const std::string above = PathOf(*object.parent());
    // An empty prefix means the parent is the root, so no slash is put in front: a root child
    // gives "Canvas", and its own child gives "Canvas/lobbyUI".
    return above.empty() ? object.name() : above + "/" + object.name();
}

// Depth first: an object's own components come before those of its children. Nothing here asks
// whether an object is active, and the visitors must not add or remove components or children,
// because the walk goes by index.
template <class Visit>
void ForEachComponent(engine::GameObject& object, const Visit& visit) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        visit(object.GetComponentAt(i));
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        ForEachComponent(object.GetChild(i), visit);
    }
}

// Every track of every state of every animator, with where it is, for the messages.
template <class Visit>
void ForEachTrack(engine::GameObject& root, const Visit& visit) {
    ForEachComponent(root, [&](engine::Component& component) {
        // The cast gives null for a component of another kind, which is passed over. An animator
        // without a controller is passed over as well, so a test that cares about it has to look
        // for it separately, as EveryTrackFindsWhatItAnimates does.
        auto* animator = dynamic_cast<engine::Animator*>(&component);
        if (animator == nullptr || animator->controller() == nullptr) {
            return;
        }
        // A controller used by two animators is visited once for each, since a track's path is
        // resolved from the animator that plays it and may hold under one and fail under the
        // other.
        for (const engine::AnimationState& state : animator->controller()->states) {
            for (const engine::AnimationTrack& track : state.tracks) {
                visit(*animator, track,
                      PathOf(animator->gameObject()) + " state " + state.name + " track '" +
                          track.path + "'");
            }
        }
    });
}

// One use of an asset: the name as the scene gives it, and the object path or track description
// that a failure message prints beside it.
struct Named {
    std::string asset;
    std::string where;
};

// Uses are not merged. A picture named by two objects stands here twice, so a missing file is
// reported at both places.
struct SceneAssets {
    std::vector<Named> pictures;
    std::vector<Named> clips;
};

// Every asset name the scene hands the backends to draw or to play.
SceneAssets NamedAssets(engine::GameObject& root) {
    SceneAssets found;
    // An empty picture is no file: a plain rectangle, or nothing drawn.
    auto picture = [&found](engine::AssetName name, std::string where) {
        if (!name.empty()) {
            found.pictures.push_back({name.str(), std::move(where)});
        }
    };
    ForEachComponent(root, [&](engine::Component& component) {
        const std::string where = PathOf(component.gameObject());
        if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(&component)) {
            picture(sprite->sprite, where);
        } else if (auto* image = dynamic_cast<engine::Image*>(&component)) {
            picture(image->sprite, where);
        } else if (auto* effect = dynamic_cast<engine::ParticleEffect*>(&component)) {
            picture(effect->sprite, where);
        } else if (auto* source = dynamic_cast<engine::AudioSource*>(&component)) {
            // Unlike a picture, a clip is recorded even when its name is empty, so a source
            // without a clip shows up as a missing file.
            found.clips.push_back({source->clip.name.str(), where});
        }
    });
    // A picture that an animation switches in need not be on any component while the scene is at
    // rest, so the tracks are searched too.
    ForEachTrack(root, [&](const engine::Animator&, const engine::AnimationTrack& track,
                           const std::string& where) {
        for (engine::AssetName name : track.pictures) {
            picture(name, where);
        }
    });
    return found;
}

// The names none of whose files `folder/<name><extension>` exists, with where they are named.
Strings MissingFiles(const std::vector<Named>& named, const std::string& folder,
                     const Strings& extensions) {
    Strings missing;
    for (const Named& n : named) {
        bool present = false;
        for (const std::string& extension : extensions) {
            // One extension that exists is enough, and after the first hit the disk is not asked
            // again. The extension is appended to the name as text, so a dot inside a name
            // survives: "a.b" is looked up as "a.b.png".
            present = present ||
                      std::filesystem::is_regular_file(kAssets / folder / (n.asset + extension));
        }
        if (!present) {
            missing.push_back("'" + n.asset + "' at " + n.where);
        }
    }
    return missing;
}

// Each entry starts with its own line break, so the list can follow straight after a heading, and
// an empty list adds nothing.
std::string Listed(const Strings& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += "\n  " + line;
    }
    return text;
}

// The format and size of a WAV file, read from its RIFF header; `error` says why it is none.
struct Wave {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::uint32_t dataBytes = 0;
    // Empty on success. Test it before using the numbers, which may still be zero after a failure.
    std::string error;

    // A frame is one sample for each channel, with the bits rounded up to whole bytes: 12 bits
    // take (12 + 7) / 8 = 2. At 16 bits in stereo a frame has 4 bytes, so 176400 data bytes make
    // 44100 frames. Needs positive channels and bits, or it divides by zero.
    std::uint32_t frames() const {
        return dataBytes / static_cast<std::uint32_t>(channels * ((bits + 7) / 8));
    }
    // The cast comes before the division so that the fraction is kept: 66150 frames at 44100 Hz
    // are 1.5 s, where whole numbers would give 1.
    double seconds() const { return static_cast<double>(frames()) / rate; }
};

// Lowest byte first: the bytes 44 AC 00 00 (hex) read as 44100. The caller makes sure that the
// bytes exist, and a count above 4 does not fit the result.
std::uint32_t LittleEndian(const std::string& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        // Plain char may be signed. Without the step through unsigned char, a byte such as AC
        // would widen to a negative number and set all the bits above it.
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return value;
}

// Walks the chunks until the first data chunk and takes the size that chunk declares; the samples
// are not looked at. Failures are returned in the error field.
Wave ReadWave(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    Wave wave;
    if (!file) {
        wave.error = "no such file";
        return wave;
    }
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    // The length test comes first because comparing from position 8 throws on a shorter string.
    // The size field between the two tags is not checked.
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        wave.error = "no RIFF/WAVE file";
        return wave;
    }
    bool haveFormat = false;
    // The condition keeps the 8 bytes of tag and size inside the file. An empty chunk still moves
    // the walk on by those 8 bytes, so it always ends.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string tag = bytes.substr(at, 4);
        const std::uint32_t size = LittleEndian(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        // Only the first 16 bytes of the body are needed, so a longer format chunk is accepted.
        // One that is too short is skipped like an unknown chunk, and the data chunk then reports
        // the missing format.
        if (tag == "fmt " && size >= 16 && body + 16 <= bytes.size()) {
            wave.channels = static_cast<int>(LittleEndian(bytes, body + 2, 2));
            wave.rate = static_cast<int>(LittleEndian(bytes, body + 4, 4));
            wave.bits = static_cast<int>(LittleEndian(bytes, body + 14, 2));
            haveFormat = true;
        } else if (tag == "data") {
            wave.dataBytes = size;
            // These limits are what frames() and seconds() rely on: a frame has at least one byte
            // and the rate is not zero.
            if (!haveFormat || wave.channels <= 0 || wave.rate <= 0 || wave.bits < 8) {
                wave.error = "no usable fmt chunk before the data";
            } else if (body + size > bytes.size()) {
                wave.error = "data chunk runs past the end of the file";
            }
            return wave;
        }
        // A chunk at 12 with 5 bytes has its body at 20, and the next chunk starts at 20 + 5 + 1 =
        // 26.
        at = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    wave.error = "no data chunk";
    return wave;
}

// A fresh game, built and begun as the driver builds it.
class SceneContract : public testing::Test {
  protected:
    // GoogleTest makes a new fixture for each test, so every test walks a scene of its own.
    engine::GameObject& root() { return run_.world().root(); }

  private:
    GameRun run_;
};

TEST_F(SceneContract, EveryPictureIsAnArtFile) {
    const SceneAssets assets = NamedAssets(root());
    // Without this, a walk that found nothing would pass, as there would be no name to miss.
    ASSERT_FALSE(assets.pictures.empty());
    const Strings missing = MissingFiles(assets.pictures, "art", {".svg", ".png"});
    EXPECT_TRUE(missing.empty()) << "pictures with no assets/art/<name>.svg or .png:"
                                 << Listed(missing);
}

TEST_F(SceneContract, EverySoundIsAnAudioFile) {
    const SceneAssets assets = NamedAssets(root());
    ASSERT_FALSE(assets.clips.empty());
    const Strings missing = MissingFiles(assets.clips, "audio", {".wav"});
    EXPECT_TRUE(missing.empty()) << "clips with no assets/audio/<name>.wav:" << Listed(missing);
}

TEST_F(SceneContract, EveryTrackFindsWhatItAnimates) {
    Strings faults;
    int tracks = 0;
    ForEachTrack(root(), [&](const engine::Animator& animator, const engine::AnimationTrack& track,
                             const std::string& where) {
        ++tracks;
        const engine::GameObject* target =
            track.path.empty() ? &animator.gameObject() : animator.gameObject().Find(track.path);
        // Both flags stay false when there is no target. The chain below asks for the target
        // first, so a track is reported for at most one reason.
        const bool image = target != nullptr && target->GetComponent<engine::Image>() != nullptr;
        const bool sprite =
            target != nullptr && target->GetComponent<engine::SpriteRenderer>() != nullptr;
        if (target == nullptr) {
            faults.push_back(where + ": no such object under the animator");
        } else if (track.property == engine::TrackProperty::Picture && !image && !sprite) {
            faults.push_back(where + ": switches pictures on an object with none");
        } else if (track.property == engine::TrackProperty::FillAmount && !image) {
            faults.push_back(where + ": fills an object with no Image");
        }
    });
    // A second walk, because ForEachTrack says nothing about animators that have no controller.
    ForEachComponent(root(), [&](engine::Component& component) {
        auto* animator = dynamic_cast<engine::Animator*>(&component);
        if (animator != nullptr && animator->controller() == nullptr) {
            faults.push_back(PathOf(animator->gameObject()) + ": an animator with no controller");
        }
    });
    ASSERT_GT(tracks, 0);
    EXPECT_TRUE(faults.empty()) << "animation tracks that miss:" << Listed(faults);
}

// The animator finds a track's segment by halving, which needs the keys in time order.
TEST_F(SceneContract, EveryTrackHasItsKeysInTimeOrder) {
    Strings faults;
    ForEachTrack(root(), [&](const engine::Animator&, const engine::AnimationTrack& track,
                             const std::string& where) {
        // Starts at the second key, so a track with no key or a single one passes.
        for (std::size_t i = 1; i < track.keys.size(); ++i) {
            // Equal times are allowed: 0, 0.5, 0.5 passes, while 0, 0.5, 0.3 reports key 2.
            // Written as a negated "not later" so that a time that is not a number fails too,
            // which a plain "greater than" would let through.
            if (!(track.keys[i - 1].time <= track.keys[i].time)) {
                faults.push_back(where + ": key " + std::to_string(i) + " comes before key " +
                                 std::to_string(i - 1));
            }
        }
    });
    EXPECT_TRUE(faults.empty()) << "tracks with keys out of order:" << Listed(faults);
}

TEST_F(SceneContract, EveryClipLengthIsItsFilesLength) {
    Strings faults;
    int clips = 0;
    ForEachComponent(root(), [&](engine::Component& component) {
        auto* source = dynamic_cast<engine::AudioSource*>(&component);
        if (source == nullptr) {
            return;
        }
        ++clips;
        const std::string name = source->clip.name.str();
        const std::string where = "'" + name + "' at " + PathOf(source->gameObject());
        const Wave wave = ReadWave(kAssets / "audio" / (name + ".wav"));
        std::ostringstream fault;
        // The error is tested first, since the rate may be zero without a format. Otherwise the
        // lengths may differ by half a sample, about 0.0000113 s at 44100 Hz.
        if (!wave.error.empty()) {
            fault << where << ": " << wave.error;
        } else if (std::abs(source->clip.length - wave.seconds()) > 0.5 / wave.rate) {
            // The default six digits would print 12.34567 and 12.34569 both as 12.3457, hiding the
            // very difference being reported.
            fault.precision(9);
            fault << where << ": the scene says " << source->clip.length << " s, the file holds "
                  << wave.frames() << " samples at " << wave.rate << " Hz = " << wave.seconds()
                  << " s";
        }
        if (!fault.str().empty()) {
            faults.push_back(fault.str());
        }
    });
    ASSERT_GT(clips, 0);
    EXPECT_TRUE(faults.empty()) << "clips whose length is not their file's:" << Listed(faults);
}

// Through every state and every way out of it, pressing the buttons as a player would (a press of
// a button not on screen is itself a warning). Each step waits until the screen it needs is up.
constexpr const char* kTour = R"(
# A player who has just opened Normal. The intro ignores the back key and leads to the lobby.
set UnlockedMode 2
set DefeatLevel 3
frames 1
back
until InLobby 10
seconds 1.2
# Every mode panel the arrows reach, to either end; a locked mode does not start.
press lobbyBtnNext
press lobbyBtnStart
press lobbyBtnPrev
press lobbyBtnPrev
press lobbyBtnNext
# One back press opens the quit window; it closes again.
back
seconds 1.2
press lobbyBtnStart
until Ready 5
back
until Playing 10
# Pausing and going on: the pause button, the back key, focus loss, the system's pause.
press btnPause
press ButtonPauseContinue
back
back
focus off
focus on
press ButtonPauseContinue
pause on
pause off
press ButtonPauseContinue
# Lost by never tapping, retried, won by tapping fast, on to the next opponent.
until Result 40
back
seconds 0.8
press ButtonRetryRound
until Playing 10
taps 25 15
until Result 5
seconds 0.8
press ButtonProceedRound
until Playing 10
# Paused and quit to the lobby.
press btnPause
press ButtonPauseQuit
until InLobby 5
seconds 0.5
# Won and back to the lobby from the result screen.
press lobbyBtnStart
until Playing 10
taps 25 15
until Result 5
seconds 0.8
press ButtonQuitRound
until InLobby 5
seconds 0.5
# Two quick back presses quit the game.
back
seconds 0.3
back
)";

struct TourCase {
    const char* name;
    driver::InputKind input;
    bool developerMode;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of TourCase. It makes
// a failure show the case's name instead of its raw bytes.
void PrintTo(const TourCase& c, std::ostream* out) {
    *out << c.name;
}

class SceneTour : public testing::TestWithParam<TourCase> {};

TEST_P(SceneTour, EveryStateWithoutAWarning) {
    const TourCase& c = GetParam();
    // Both cases share one seed, so they differ only in the input kind and the developer mode.
    GameRun run({.seed = 7, .input = c.input, .developerMode = c.developerMode});
    run.Run(kTour);
    Strings complaints;
    std::set<std::string> states;
    bool quit = false;
    for (const std::string& line : run.TakeLines()) {
        if (line.starts_with("LOG WARNING") || line.starts_with("LOG ERROR")) {
            complaints.push_back(line);
        } else if (line.starts_with("STATE ")) {
            // The prefix is six characters long, so "STATE Ready" leaves "Ready". The set folds
            // repeated visits together and does not record their order.
            states.insert(line.substr(6));
        }
        quit = quit || line == "QUIT";
    }
    EXPECT_TRUE(complaints.empty()) << "the tour logged:" << Listed(complaints);
    // Equality works both ways: a state the tour no longer reaches fails, and so does a newly
    // reached one until it is added here.
    EXPECT_EQ(states,
              (std::set<std::string>{"Intro", "InLobby", "Ready", "Playing", "Pausing", "Result"}));
    // The quit comes from the last two back presses of the script, so this also shows that the
    // tour got to its end.
    EXPECT_TRUE(quit);
}

INSTANTIATE_TEST_SUITE_P(Inputs, SceneTour,
                         testing::Values(TourCase{"Touch", driver::InputKind::Touch, false},
                                         TourCase{"MouseDeveloper", driver::InputKind::Mouse,
                                                  true}),
                         testsupport::CaseName{});

}  // namespace
}  // namespace gametest
