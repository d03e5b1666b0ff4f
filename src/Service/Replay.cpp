/*
 * Judges a recording in two passes over the same text. The first pass reads the header and checks
 * the commands one by one without running them; the second builds a headless game session and
 * plays them, gathering the printed lines into a transcript and picking scores and achievements
 * out of it. Each pass opens its own reader and so reads the header again. A refusal travels as a
 * verdict with a reason, and `accepted` is set only once the replay has run to its end within its
 * time.
 */
#include "Service/Replay.h"

#include <time.h>

#include <charconv>
#include <deque>
#include <exception>
#include <optional>
#include <sstream>
#include <string>

#include "Driver/CommandLine.h"
#include "Driver/RecordingHeader.h"
#include "Driver/ScriptParser.h"
#include "Driver/ScriptReader.h"
#include "Driver/ScriptRunner.h"
#include "Driver/Session.h"
#include "Driver/TemporaryFolder.h"
#include "Engine/TextLayout.h"
#include "Platform/Headless/HeadlessApplication.h"
#include "Scene/GameHooks.h"
#include "Service/Secrets.h"

namespace service {

namespace {

using Kind = driver::ScriptCommand::Kind;
using Type = engine::InputEvent::Type;

// `accepted` keeps its default of false and the lists stay empty, so a refusal carries nothing but
// its reason, even when scores had been collected before it.
ReplayVerdict Refused(std::string reason) {
    ReplayVerdict verdict;
    verdict.reason = std::move(reason);
    return verdict;
}

// Counts the processor time of the calling thread only, so time spent waiting is not charged. The
// two fields are joined into seconds: 2 s and 500,000,000 ns give 2.5.
double ThreadCpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Header {
    driver::RecordingHeader recorded;
    driver::CommandLine line;
};

// The header and the options it names; `reason` says why a recording cannot be scored.
std::optional<Header> ReadHeader(driver::ScriptReader& reader, std::string& reason) {
    std::string error;
    auto recorded = driver::ReadRecordingHeader(reader, error);
    // The error is looked at before the missing header: an empty result without an error means
    // that the text has no header at all, and gets its own message.
    if (!error.empty()) {
        reason = "the recording's header: " + error;
        return std::nullopt;
    }
    if (!recorded) {
        reason = "not a recording: it must begin with its header, as --record writes it";
        return std::nullopt;
    }
    const std::vector<std::string> words = driver::WithRecordedOptions(*recorded, {});
    Header header{*recorded, driver::ParseCommandLine(
                                 std::vector<std::string_view>(words.begin(), words.end()),
                                 recorded->options.size())};
    // A bad option does not throw; it comes back as text inside the parsed line, so the options
    // must not be used before this test.
    if (!header.line.error.empty()) {
        reason = "the recording's options: " + header.line.error;
        return std::nullopt;
    }
    // The developer switch opens shortcuts a player does not have.
    if (header.line.options.developerMode) {
        reason = "a game played in developer mode is not scored";
        return std::nullopt;
    }
    return header;
}

// The events that count towards the tap limit. Moves and releases do not, so one long drag is a
// single tap.
bool IsPress(Type type) {
    return type == Type::FingerDown || type == Type::MouseDown;
}

// Reads the commands after the header without running them: only what a window records, and
// only what a hand can do.
class InputCheck {
  public:
    // Keeps a reference to `limits`, which must outlive the check. The screen size is the recorded
    // one until a screen command changes it.
    InputCheck(const driver::SessionOptions& options, const ReplayLimits& limits)
        : limits_(limits), width_(options.screenWidth), height_(options.screenHeight) {
        context_.screenWidth = options.screenWidth;
        context_.screenHeight = options.screenHeight;
        context_.frameSeconds = options.frameSeconds;
    }

    // What is wrong with the commands, or "".
    std::string Check(driver::ScriptReader& reader) {
        driver::ScriptReader::Line line;
        while (reader.Next(line)) {
            std::string problem = driver::ScriptReader::Problem(line);
            if (problem.empty()) {
                const auto parsed = driver::ParseScriptLine(line.text, line.number, context_);
                problem = parsed.error;
                // A line that gives neither an error nor a command passes as it is.
                if (parsed.command) {
                    problem = Take(*parsed.command);
                }
            }
            if (!problem.empty()) {
                return "line " + std::to_string(line.number) + ": " + problem;
            }
        }
        return std::string();
    }

  private:
    // Returns "" when the command is acceptable, like the other checks here, and advances the
    // clock, the screen size and the mouse state that later commands are judged by.
    std::string Take(const driver::ScriptCommand& command) {
        switch (command.kind) {
            case Kind::Frame:
                // The sum runs over the whole recording, so splitting a long run into many frame
                // commands does not get past the limit. Exactly `maxFrames` is still allowed.
                frames_ += command.count;
                if (frames_ > limits_.maxFrames) {
                    return "the game runs longer than " + std::to_string(limits_.maxFrames) +
                           " frames";
                }
                // Only frames move the clock: 60 frames of 1/60 s add about one second. Presses
                // with no frame between them therefore share one time.
                now_ +=
                    static_cast<double>(command.frameSeconds) * static_cast<double>(command.count);
                return std::string();
            case Kind::Screen:
                // Touches after this line are measured against the new size.
                width_ = command.width;
                height_ = command.height;
                return std::string();
            case Kind::Event:
                return TakeEvent(command.event);
            case Kind::TouchScreen:
            case Kind::Focus:
            case Kind::Pause:
                return std::string();
            default:
                // Script commands (`set`, `call`, `press`, `taps`, ...) reach into the game in
                // ways no player's device does.
                return "a recording of a played game holds only the commands a window records";
        }
    }

    std::string TakeEvent(const engine::InputEvent& event) {
        if (event.type == Type::MouseDown) {
            mouseDown_ = true;
        }
        // A mouse moved while its button is up touches nothing; everything else does.
        const bool touches = event.type == Type::FingerDown || event.type == Type::FingerMove ||
                             event.type == Type::FingerUp || event.type == Type::MouseDown ||
                             event.type == Type::MouseUp ||
                             (event.type == Type::MouseMove && mouseDown_);
        if (event.type == Type::MouseUp) {
            mouseDown_ = false;
        }
        // The edges belong to the screen: on a width of 800, x = 0 and x = 800 both pass.
        if (touches && (event.position.x < 0 || event.position.y < 0 ||
                        event.position.x > static_cast<float>(width_) ||
                        event.position.y > static_cast<float>(height_))) {
            return "a touch off the screen";
        }
        if (!IsPress(event.type)) {
            return std::string();
        }
        // Any one second: the presses within the last second of the game's clock, this one too.
        while (!presses_.empty() && presses_.front() <= now_ - 1.0) {
            presses_.pop_front();
        }
        // With a limit of 25, take 25 presses at 0.0 s. One more at 0.9 s makes 26 and is refused;
        // at 1.0 s the old ones have just left the window, and it passes.
        presses_.push_back(now_);
        if (static_cast<int>(presses_.size()) > limits_.maxTapsPerSecond) {
            return "more than " + std::to_string(limits_.maxTapsPerSecond) +
                   " taps within one second: no person taps that fast";
        }
        return std::string();
    }

    const ReplayLimits& limits_;
    driver::ScriptContext context_;
    int width_;
    int height_;
    std::int64_t frames_ = 0;
    // Seconds of game time so far, summed from the frame commands and not read from any real
    // clock.
    double now_ = 0;
    bool mouseDown_ = false;
    // Times of the presses in the current window, oldest at the front.
    std::deque<double> presses_;
};

// The game's own reports, as the transcript prints them.
void Collect(std::string_view line, ReplayVerdict& into) {
    // The space is part of the prefix, so "SCORE 120" is a score and "SCORES 120" is not.
    constexpr std::string_view kScore = "SCORE ";
    constexpr std::string_view kAchievement = "ACHIEVEMENT ";
    if (line.starts_with(kScore)) {
        const std::string_view digits = line.substr(kScore.size());
        std::int64_t score = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), score);
        // The whole rest of the line must be one number that fits 64 bits; "SCORE 12x" or an
        // overflowing value is passed over without an error.
        if (error == std::errc() && end == digits.data() + digits.size()) {
            into.scores.push_back(score);
        }
    } else if (line.starts_with(kAchievement)) {
        into.achievements.emplace_back(line.substr(kAchievement.size()));
    }
}

// Runs the commands for real. It does not repeat the input checks, so the text must have gone
// through InputCheck first.
ReplayVerdict Play(const std::string& text, const ReplayLimits& limits) {
    std::istringstream in(text);
    driver::ScriptReader reader(in);
    std::string reason;
    const auto header = ReadHeader(reader, reason);
    if (!header) {
        return Refused(reason);
    }
    driver::SessionOptions options = header->line.options;
    // Declared before the session, so it is destroyed after it: the session never outlives the
    // object that holds its data folder.
    const driver::TemporaryFolder folder;
    // Replaces whatever data folder the options carried, so the replay works in its own folder.
    options.dataFolder = folder.path();
    // The saved store has to be in place before the session is built below. A recording without
    // one starts from the empty folder.
    if (!header->recorded.store.empty() &&
        !driver::SeedStore(options.dataFolder, header->recorded.store)) {
        return Refused("the recording's saved store cannot be written");
    }

    ReplayVerdict verdict;
    std::string transcript;
    // Holds references to the verdict and the transcript, which are declared above the application
    // and the session and so outlive them.
    const driver::LineSink output = [&verdict, &transcript](std::string_view line) {
        Collect(line, verdict);
        transcript.append(line);
        // The line break keeps the borders between lines in the hash: "ab", "c" and "a", "bc" give
        // different transcripts.
        transcript += '\n';
    };
    std::string failure;
    const driver::LineSink errors = [&failure](std::string_view line) {
        // Keeps the first error only, which is the one the refusal quotes.
        if (failure.empty()) {
            failure = line;
        }
    };
    headless::HeadlessApplication application(options.language, options.platform, output);
    engine::EstimatedTextLayout textLayout;
    driver::Session session(options, scene::MakeGameHooks(), {application, textLayout, output});
    // Taken after the session is built, so setting up is not charged. The thread may have used
    // time before: 0.4 s used and a limit of 10 give 10.4.
    const double cpuLimit = ThreadCpuSeconds() + limits.maxCpuSeconds;
    bool outOfTime = false;
    driver::ScriptRunner runner(session, errors,
                                {.afterFrame = {},
                                 .stopRequested =
                                     [&] {
                                         // Once set, the flag stays set. It lets the code after
                                         // the run tell a replay cut off for its time from one
                                         // that ended because the game quit.
                                         outOfTime = outOfTime || ThreadCpuSeconds() > cpuLimit;
                                         return outOfTime || application.quitRequested();
                                     },
                                 .frameCap = limits.maxFrames});
    if (runner.Run(reader) != driver::ScriptRunner::kCompleted) {
        return Refused("the replay stopped at " + failure);
    }
    if (outOfTime) {
        return Refused("the replay took longer than its time");
    }
    verdict.accepted = true;
    // Hashes what the game printed, not the recording's own text.
    verdict.transcriptHash = Sha256Hex(transcript);
    return verdict;
}

}  // namespace

ReplayVerdict ReplayRecording(std::string_view recording, const ReplayLimits& limits) {
    // Tested before the text is copied or parsed, so an oversized recording costs next to nothing.
    if (recording.size() > driver::kMaxScriptBytes) {
        return Refused("the recording is larger than a game's 4 MiB");
    }
    const std::string text(recording);
    {
        std::istringstream in(text);
        driver::ScriptReader reader(in);
        std::string reason;
        const auto header = ReadHeader(reader, reason);
        if (!header) {
            return Refused(reason);
        }
        InputCheck check(header->line.options, limits);
        // The reader continues behind the header that ReadHeader has just consumed.
        if (std::string problem = check.Check(reader); !problem.empty()) {
            return Refused(problem);
        }
    }
    // Exceptions from the game or its setup become refusals. The first pass stands outside this
    // block, so what it throws reaches the caller.
    try {
        return Play(text, limits);
    } catch (const std::exception& error) {
        return Refused(std::string("the replay failed: ") + error.what());
    }
}

}  // namespace service
