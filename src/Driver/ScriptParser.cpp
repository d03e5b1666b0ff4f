/*
 * Turns one script line into a command or an error message. ParseScriptLine drops the comment,
 * splits the words and looks the first one up in kCommands, then in the context's extensions. It
 * checks the number of arguments before ReadArguments runs, which is why the readers index their
 * arguments directly. They share one ArgumentReader that keeps the first failure, and the command
 * is handed over only if there was none. FramesFor and TapCount do the arithmetic behind the
 * limits on waiting and tapping.
 */
#include "Driver/ScriptParser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include "Engine/NumberText.h"
#include "Engine/Time.h"

namespace driver {

namespace {

using Kind = ScriptCommand::Kind;

// One row for each command word. Several words may share a kind: finger, mouse and key are all
// Kind::Event, so ReadEvent needs the word as well. The usage text is what a wrong argument count
// reports.
struct CommandSpec {
    std::string_view name;
    Kind kind;
    int minArgs;
    int maxArgs;
    std::string_view usage;
};

constexpr std::array kCommands = {
    CommandSpec{"frames", Kind::Frames, 1, 1, "frames N"},
    CommandSpec{"seconds", Kind::Seconds, 1, 1, "seconds S"},
    CommandSpec{"until", Kind::Until, 1, 2, "until STATE [S]"},
    CommandSpec{"tap", Kind::Tap, 2, 2, "tap X Y"},
    CommandSpec{"touch", Kind::Touch, 2, 2, "touch X Y"},
    CommandSpec{"lift", Kind::Lift, 0, 0, "lift"},
    CommandSpec{"click", Kind::Click, 2, 2, "click X Y"},
    CommandSpec{"press", Kind::Press, 1, 1, "press NAME"},
    CommandSpec{"call", Kind::Call, 1, 1, "call HANDLER"},
    CommandSpec{"taps", Kind::Taps, 2, 4, "taps RATE S [X Y]"},
    CommandSpec{"back", Kind::Back, 0, 0, "back"},
    CommandSpec{"focus", Kind::Focus, 1, 1, "focus on|off"},
    CommandSpec{"pause", Kind::Pause, 1, 1, "pause on|off"},
    CommandSpec{"set", Kind::Set, 2, 2, "set KEY VALUE"},
    CommandSpec{"dump", Kind::Dump, 0, 0, "dump"},
    CommandSpec{"quit", Kind::Quit, 0, 0, "quit"},
    CommandSpec{"frame", Kind::Frame, 1, 2, "frame S [N]"},
    CommandSpec{"finger", Kind::Event, 4, 4, "finger down|move|up ID X Y"},
    CommandSpec{"mouse", Kind::Event, 3, 3, "mouse down|move|up X Y"},
    CommandSpec{"key", Kind::Event, 1, 1, "key back"},
    CommandSpec{"touchscreen", Kind::TouchScreen, 1, 1, "touchscreen on|off"},
    CommandSpec{"screen", Kind::Screen, 2, 2, "screen W H"},
};

constexpr double kDefaultUntilSeconds = 60;
// As the command line allows; a window may be resized below its smallest start.
constexpr int kMaxScreenSide = 10000;
// The window's own command; without the window it is not unknown, only out of reach.
constexpr std::string_view kWindowOnlyCommand = "screenshot";

// The words are views into the given text, so they are good only while that text lives; whatever a
// command keeps is copied into its own strings.
std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) {
            ++at;
        }
        const std::size_t start = at;
        while (at < text.size() && text[at] != ' ' && text[at] != '\t') {
            ++at;
        }
        if (at > start) {
            words.push_back(text.substr(start, at - start));
        }
    }
    return words;
}

bool HasControlByte(std::string_view text) {
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Tab is let through because it separates words. The unsigned byte keeps UTF-8 text from
        // being taken for control bytes.
        if ((byte < 0x20 && c != '\t') || byte == 0x7f) {
            return true;
        }
    }
    return false;
}

// The whole word as a finite number, or nothing ("nan", "inf", "1x" and "" are not numbers).
std::optional<double> ParseNumber(std::string_view word) {
    return engine::ReadFinite(word);
}

template <class Int>
std::optional<Int> ParseInteger(std::string_view word) {
    Int value = 0;
    const auto* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // from_chars stops at the first character that does not fit, so 12x leaves ptr short of the
    // end. An empty word, a leading '+' and a value too large for Int are refused as well.
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// Reads arguments of one command into its fields; the first failure is kept as the error.
class ArgumentReader {
  public:
    // Holds a view of the name and a reference to the command, so both must outlive the reader.
    ArgumentReader(std::string_view command, ScriptCommand& out) : command_(command), out_(out) {}

    // An empty text means no failure. That works because both Fail overloads start their message
    // with the command and a colon, so it is never empty.
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    // Seconds of waiting: within the bounds, and no more frames of `frameSeconds` than a
    // command may run (a tiny frame length makes a day of seconds tens of millions of frames).
    std::optional<double> Seconds(std::string_view what, std::string_view word,
                                  float frameSeconds) {
        const auto value = ParseNumber(word);
        // The bounds come before FramesFor, which converts to whole microseconds and needs a value
        // that fits.
        if (!value || *value < 0 || *value > kMaxSeconds) {
            Fail(std::string(what) + " must be seconds from 0 to " + FormatNumber(kMaxSeconds),
                 word);
            return std::nullopt;
        }
        if (const std::int64_t frames = FramesFor(*value, frameSeconds); frames > kMaxFrames) {
            Fail(std::string(what) + " makes " + std::to_string(frames) +
                     " frames, more than the " + std::to_string(kMaxFrames) +
                     " one command may run",
                 word);
            return std::nullopt;
        }
        return value;
    }

    void Coordinate(std::string_view what, std::string_view word, int limit, float& into) {
        const auto value = ParseNumber(word);
        // The limit itself is outside: on a screen 540 wide, 539.5 is accepted and 540 is not.
        if (!value || *value < 0 || *value >= limit) {
            Fail(std::string(what) + " must be a pixel from 0 to below " + std::to_string(limit) +
                     " (on the screen)",
                 word);
            return;
        }
        into = static_cast<float>(*value);
    }

    void Point(std::string_view xWord, std::string_view yWord, const ScriptContext& context) {
        Coordinate("X", xWord, context.screenWidth, out_.x);
        if (!failed()) {
            Coordinate("Y", yWord, context.screenHeight, out_.y);
        }
    }

    void Fail(std::string_view what, std::string_view word) {
        // Later failures are ignored, so the message names the first problem and a reader may
        // carry on after one.
        if (!failed()) {
            error_ = std::string(command_) + ": " + std::string(what) + ", got " + Quoted(word);
        }
    }
    void Fail(std::string_view what) {
        if (!failed()) {
            error_ = std::string(command_) + ": " + std::string(what);
        }
    }

  private:
    std::string_view command_;
    ScriptCommand& out_;
    std::string error_;
};

// The whole word as a finite float read as a float, so what a recording wrote reads back exactly.
std::optional<float> ParseFloat(std::string_view word) {
    return engine::ReadFiniteFloat(word);
}

bool IsKeyWord(std::string_view word) {
    for (char c : word) {
        if (c <= ' ' || c > '~' || c == '=') {
            return false;
        }
    }
    return !word.empty();
}

void ReadTaps(const std::vector<std::string_view>& args, const ScriptContext& context,
              ArgumentReader& reader, ScriptCommand& out) {
    const auto rate = ParseNumber(args[0]);
    if (!rate || *rate <= 0) {
        reader.Fail("RATE must be taps a second above 0", args[0]);
        return;
    }
    out.rate = *rate;
    // On a failure the seconds stay 0, and the check of the rate below is skipped because the
    // reader has already failed.
    if (const auto seconds = reader.Seconds("S", args[1], context.frameSeconds)) {
        out.seconds = *seconds;
    }
    // A tap takes two frames, its down and its up.
    const std::int64_t frames = FramesFor(out.seconds, context.frameSeconds);
    // At 1/60 s a frame, 2 seconds are 120 frames. A rate of 10 makes 20 taps and needs 40 of
    // them, which fits; a rate of 40 makes 80 taps and needs 160, so it is refused with "at most
    // 60 taps". The cap in TapCount keeps the doubling from overflowing.
    if (!reader.failed() && 2 * TapCount(out.rate, out.seconds) > frames) {
        reader.Fail("RATE must be taps a second that fit two frames a tap (at most " +
                        std::to_string(frames / 2) + " taps in " + FormatNumber(out.seconds) +
                        " s)",
                    args[0]);
    }
    // The table gives only a range of 2 to 4 arguments, so a lone X has to be caught here.
    if (args.size() == 3) {
        reader.Fail("give both X and Y, or neither");
    } else if (args.size() == 4) {
        reader.Point(args[2], args[3], context);
    } else {
        // Without a point the taps go to the middle of the screen: 270, 480 on 540x960. Converting
        // before dividing keeps the half pixel of an odd side.
        out.x = static_cast<float>(context.screenWidth) / 2;
        out.y = static_cast<float>(context.screenHeight) / 2;
    }
}

// A misspelled state would otherwise wait out its whole time limit before saying anything.
void ReadUntil(const std::vector<std::string_view>& args, const ScriptContext& context,
               ArgumentReader& reader, ScriptCommand& out) {
    out.name = args[0];
    const auto& states = context.states;
    // An empty list of states turns the check off, and any name is then accepted.
    if (!states.empty() && std::find(states.begin(), states.end(), args[0]) == states.end()) {
        std::string known;
        for (const std::string& state : states) {
            known += (known.empty() ? "" : ", ") + state;
        }
        reader.Fail("unknown state " + Quoted(args[0]) + " (the states are " + known + ")");
        return;
    }
    out.seconds = kDefaultUntilSeconds;
    if (args.size() == 2) {
        if (const auto seconds = reader.Seconds("S", args[1], context.frameSeconds)) {
            out.seconds = *seconds;
        }
    }
}

void ReadFrame(const std::vector<std::string_view>& args, ArgumentReader& reader,
               ScriptCommand& out) {
    const auto seconds = ParseFloat(args[0]);
    if (!seconds || *seconds <= 0 || *seconds > engine::Time::kMaxFrameTime) {
        reader.Fail("S must be seconds above 0 and at most " +
                        FormatNumber(engine::Time::kMaxFrameTime) + " (a frame)",
                    args[0]);
        return;
    }
    out.frameSeconds = *seconds;
    // The count is optional: "frame 0.02" is one frame, "frame 0.02 30" is thirty of that length.
    out.count = 1;
    if (args.size() == 2) {
        const auto count = ParseInteger<std::int64_t>(args[1]);
        if (!count || *count < 1 || *count > kMaxFrames) {
            reader.Fail("N must be a whole number from 1 to " + std::to_string(kMaxFrames),
                        args[1]);
            return;
        }
        out.count = *count;
    }
}

// A raw event lands wherever the window saw it, off the play area too (a letterbox, a mouse
// dragged out of the window), so its position is any finite number.
void ReadEvent(std::string_view name, const std::vector<std::string_view>& args,
               ArgumentReader& reader, ScriptCommand& out) {
    using Type = engine::InputEvent::Type;
    engine::InputEvent& event = out.event;
    if (name == "key") {
        if (args[0] != "back") {
            reader.Fail("the only key is back", args[0]);
        }
        // Set even after the failure above, which does no harm because ParseScriptLine drops a
        // command whose reader failed.
        event.type = Type::BackKeyUp;
        return;
    }
    const bool finger = name == "finger";
    const std::string_view phase = args[0];
    if (phase == "down") {
        event.type = finger ? Type::FingerDown : Type::MouseDown;
    } else if (phase == "move") {
        event.type = finger ? Type::FingerMove : Type::MouseMove;
    } else if (phase == "up") {
        event.type = finger ? Type::FingerUp : Type::MouseUp;
    } else {
        reader.Fail("expected down, move or up", phase);
        return;
    }
    // Index of the next unread argument. A finger has its ID at 1 and its position at 2 and 3; a
    // mouse has no ID, so its position is at 1 and 2.
    std::size_t next = 1;
    if (finger) {
        const auto id = ParseInteger<std::int32_t>(args[next]);
        if (!id) {
            reader.Fail("ID must be a 32-bit whole number", args[next]);
            return;
        }
        event.fingerId = *id;
        ++next;
    }
    const auto x = ParseFloat(args[next]);
    const auto y = ParseFloat(args[next + 1]);
    if (!x || !y) {
        // When both are bad the message shows X.
        reader.Fail("X and Y must be numbers", !x ? args[next] : args[next + 1]);
        return;
    }
    event.position = {*x, *y};
}

void ReadScreen(const std::vector<std::string_view>& args, ArgumentReader& reader,
                ScriptCommand& out) {
    const auto width = ParseInteger<int>(args[0]);
    const auto height = ParseInteger<int>(args[1]);
    const auto sane = [](const std::optional<int>& side) {
        // A word that was no integer arrives here as an empty optional; testing that first keeps
        // *side from being read without a value.
        return side && *side >= 1 && *side <= kMaxScreenSide;
    };
    if (!sane(width) || !sane(height)) {
        reader.Fail("W and H must be pixels from 1 to " + std::to_string(kMaxScreenSide),
                    !sane(width) ? args[0] : args[1]);
        return;
    }
    out.width = *width;
    out.height = *height;
}

void ReadArguments(std::string_view name, const std::vector<std::string_view>& args,
                   const ScriptContext& context, ArgumentReader& reader, ScriptCommand& out) {
    // Each kind is listed and there is no default, so a compiler that checks switches can point
    // out a new kind that has no case yet.
    switch (out.kind) {
        case Kind::Frames: {
            const auto count = ParseInteger<std::int64_t>(args[0]);
            if (!count || *count < 0 || *count > kMaxFrames) {
                reader.Fail("N must be a whole number from 0 to " + std::to_string(kMaxFrames),
                            args[0]);
            } else {
                out.count = *count;
            }
            break;
        }
        case Kind::Seconds:
            if (const auto seconds = reader.Seconds("S", args[0], context.frameSeconds)) {
                out.seconds = *seconds;
            }
            break;
        case Kind::Until:
            ReadUntil(args, context, reader, out);
            break;
        case Kind::Tap:
        case Kind::Touch:
        case Kind::Click:
            reader.Point(args[0], args[1], context);
            break;
        case Kind::Press:
        case Kind::Call:
            // Taken as written; whether such an object or handler exists is not checked here.
            out.name = args[0];
            break;
        case Kind::Taps:
            ReadTaps(args, context, reader, out);
            break;
        case Kind::Frame:
            ReadFrame(args, reader, out);
            break;
        case Kind::Event:
            ReadEvent(name, args, reader, out);
            break;
        case Kind::Screen:
            ReadScreen(args, reader, out);
            break;
        case Kind::Focus:
        case Kind::Pause:
        case Kind::TouchScreen:
            if (args[0] == "on" || args[0] == "off") {
                out.on = args[0] == "on";
            } else {
                reader.Fail("expected on or off", args[0]);
            }
            break;
        case Kind::Set: {
            // A recording's store line is split at its first '=', so a key that contained one
            // would come back cut short.
            if (!IsKeyWord(args[0])) {
                reader.Fail("KEY must be printable ASCII without '='", args[0]);
                break;
            }
            out.name = args[0];
            const auto value = ParseInteger<std::int32_t>(args[1]);
            if (!value) {
                reader.Fail("VALUE must be a 32-bit whole number", args[1]);
            } else {
                out.value = *value;
            }
            break;
        }
        case Kind::Extension:
            // Copied into strings, since the arguments are views of the script line and the
            // command may outlive it.
            out.words.assign(args.begin(), args.end());
            break;
        case Kind::Lift:
        case Kind::Back:
        case Kind::Dump:
        case Kind::Quit:
            break;
    }
}

}  // namespace

// Whole taps that fit in the time. The small addition makes up for rounding in the product: 100
// taps a second for 0.29 s comes to 28.999999999999996, which floor alone would turn into 28
// instead of 29.
std::int64_t TapCount(double rate, double seconds) {
    // Capped far above any count that fits a script's frames, so a huge rate cannot overflow.
    return static_cast<std::int64_t>(std::min(std::floor(rate * seconds + 1e-9), 1e15));
}

std::string FormatNumber(double value) {
    std::array<char, 32> buffer{};
    char* end = engine::WriteShortest(buffer.data(), buffer.data() + buffer.size(), value);
    // A failed conversion shows as "?", so building a message cannot fail on its number.
    return end != nullptr ? std::string(buffer.data(), end) : std::string("?");
}

std::string Quoted(std::string_view word) {
    static constexpr std::size_t kMaxShown = 40;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    // The limit counts bytes of the word, not of the result: 40 control bytes become 160
    // characters. A word of 45 bytes shows its first 40 and then "...".
    for (std::size_t i = 0; i < word.size() && i < kMaxShown; ++i) {
        const auto byte = static_cast<unsigned char>(word[i]);
        // Bytes from 0x7f up are escaped too, so a cut in the middle of a UTF-8 character cannot
        // leave a broken one in the message. Escaping quotes and backslashes keeps the word's own
        // apart from those added here.
        if (byte < 0x20 || byte >= 0x7f || byte == '"' || byte == '\\') {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += word[i];
        }
    }
    if (word.size() > kMaxShown) {
        out += "...";
    }
    out += '"';
    return out;
}

// Frames needed to cover the given time, with a part of a frame counted as a whole one.
std::int64_t FramesFor(double seconds, float frameSeconds) {
    // In whole microseconds, as the world's clock counts: 60 frames of 1/60 s make one second.
    const std::int64_t frameMicros = std::llround(static_cast<double>(frameSeconds) * 1e6);
    const std::int64_t wantedMicros = std::llround(seconds * 1e6);
    // A frame shorter than half a microsecond rounds to 0 and would divide by zero below. Such a
    // frame, or no time to wait, gives 0 frames.
    if (frameMicros <= 0 || wantedMicros <= 0) {
        return 0;
    }
    // Adding one less than a frame rounds the division up. A frame of 1/60 s is 16667
    // microseconds: 1 s gives 1016666 / 16667 = 60, and 0.02 s gives 36666 / 16667 = 2.
    return (wantedMicros + frameMicros - 1) / frameMicros;
}

ParsedLine ParseScriptLine(std::string_view text, int lineNumber, const ScriptContext& context) {
    ParsedLine result;
    if (text.size() > kMaxLineBytes) {
        result.error = "line is longer than " + std::to_string(kMaxLineBytes) + " bytes";
        return result;
    }
    // A '#' starts a comment wherever it stands, even inside a word. Cutting it off before the
    // control byte check lets a comment hold bytes that a command may not.
    if (const auto hash = text.find('#'); hash != std::string_view::npos) {
        text = text.substr(0, hash);
    }
    // Has to come before the control byte check, which would otherwise refuse each command line of
    // a file with CRLF line ends.
    if (!text.empty() && text.back() == '\r') {
        text.remove_suffix(1);
    }
    if (HasControlByte(text)) {
        result.error = "unreadable line (control characters)";
        return result;
    }
    const auto words = SplitWords(text);
    if (words.empty()) {
        // A blank or comment line returns with neither a command nor an error, so the caller must
        // allow for both being absent.
        return result;
    }
    const std::string_view name = words[0];
    const std::vector<std::string_view> args(words.begin() + 1, words.end());

    ScriptCommand command;
    command.line = lineNumber;
    int minArgs = 0;
    int maxArgs = 0;
    std::string usage;
    // The table is searched before the extensions, so an extension named like a command of the
    // table is never reached.
    if (const auto* known = [&]() -> const CommandSpec* {
            for (const auto& candidate : kCommands) {
                if (candidate.name == name) {
                    return &candidate;
                }
            }
            return nullptr;
        }()) {
        command.kind = known->kind;
        minArgs = known->minArgs;
        maxArgs = known->maxArgs;
        usage = known->usage;
    } else if (const auto extension = context.extensions.find(name);
               extension != context.extensions.end()) {
        command.kind = Kind::Extension;
        command.name = name;
        // An extension takes one exact number of arguments, while a command of the table may have
        // a range.
        minArgs = maxArgs = extension->second;
        usage = std::string(name) + " with " + std::to_string(extension->second) + " argument(s)";
    } else if (name == kWindowOnlyCommand) {
        // Tested after the extensions, so a front end that registers this word gets its command
        // and not this message.
        result.error = std::string(name) + " needs the window (armwrestle --script)";
        return result;
    } else {
        result.error = "unknown command " + Quoted(name);
        return result;
    }

    const int given = static_cast<int>(args.size());
    if (given < minArgs || given > maxArgs) {
        result.error = std::string(name) + ": expected " + usage + ", got " +
                       std::to_string(given) + " argument(s)";
        return result;
    }
    // The reader fills the command in place, so after a failure it may be half filled; the return
    // below keeps it from the caller.
    ArgumentReader reader(name, command);
    ReadArguments(name, args, context, reader, command);
    if (reader.failed()) {
        result.error = reader.error();
        return result;
    }
    result.command = std::move(command);
    return result;
}

}  // namespace driver
