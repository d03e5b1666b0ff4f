/*
 * Turns game input and frames into script lines in a file. Events and device changes are built in
 * one fixed buffer by chained appends, while the header and script commands are written as whole
 * text; both end in a single function that enforces the size bound. Equal frames are only counted
 * at first, so that count has to be flushed before any other line, or a replay would see events in
 * the wrong frame. Write failures are remembered and reported when the file is closed.
 */
#include "Driver/ScriptRecorder.h"

#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>

#include "Driver/RecordingHeader.h"
#include "Driver/ScriptParser.h"
#include "Engine/NumberText.h"

namespace driver {

namespace {

using Type = engine::InputEvent::Type;

// Room kept for the line that says the recording stopped.
constexpr std::size_t kClosingRoom = 128;
// A crash loses no more than a second of frames that were still being counted.
constexpr std::int64_t kLongestPendingRun = 60;

std::string_view PhaseOf(Type type) {
    switch (type) {
        case Type::FingerDown:
        case Type::MouseDown:
            return "down";
        case Type::FingerMove:
        case Type::MouseMove:
            return "move";
        case Type::FingerUp:
        case Type::MouseUp:
            return "up";
        case Type::BackKeyUp:
            break;
    }
    return "";
}

}  // namespace

std::unique_ptr<ScriptRecorder> ScriptRecorder::Open(const std::filesystem::path& file,
                                                     std::string& error) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) {
        error = "cannot write the recording " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    auto recorder = std::unique_ptr<ScriptRecorder>(new ScriptRecorder(out));
    recorder->path_ = file;
    return recorder;
}

std::string ScriptRecorder::TextSoFar() {
    if (file_ == nullptr) {
        return {};
    }
    FlushFrames();
    // FlushFrames flushes the stream only when frames were pending, so this is still needed before
    // the file is read back through a second handle.
    std::fflush(file_);
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ScriptRecorder::~ScriptRecorder() {
    // Does nothing when Finish already ran. The result is lost here, so a caller that wants to
    // know about write failures calls Finish itself.
    Finish();
}

void ScriptRecorder::Header(const SessionOptions& options, const engine::KeyValueStore& store) {
    WriteText(kMagicLine);
    WriteText(std::string(kOptionsMark) + RecordedArguments(options));
    for (const auto& [key, value] : store.values()) {
        WriteText(std::string(kStoreMark) + RecordedKey(key) + "=" + std::to_string(value));
    }
}

void ScriptRecorder::Event(const engine::InputEvent& event) {
    // First: the frames still counted go out through the same buffer.
    FlushFrames();
    std::size_t at = 0;
    if (event.type == Type::BackKeyUp) {
        at = Append(at, "key back");
    } else {
        const bool finger = event.type == Type::FingerDown || event.type == Type::FingerMove ||
                            event.type == Type::FingerUp;
        at = Append(at, finger ? "finger " : "mouse ");
        at = Append(at, PhaseOf(event.type));
        if (finger) {
            at = Append(at, " ");
            at = Append(at, static_cast<std::int64_t>(event.fingerId));
        }
        at = Append(at, " ");
        at = Append(at, event.position.x);
        at = Append(at, " ");
        at = Append(at, event.position.y);
    }
    Write(at);
}

void ScriptRecorder::Focus(bool hasFocus) {
    FlushFrames();
    Write(Append(0, hasFocus ? "focus on" : "focus off"));
}

void ScriptRecorder::Pause(bool paused) {
    FlushFrames();
    Write(Append(0, paused ? "pause on" : "pause off"));
}

void ScriptRecorder::TouchScreen(bool on) {
    FlushFrames();
    Write(Append(0, on ? "touchscreen on" : "touchscreen off"));
}

void ScriptRecorder::Screen(int width, int height) {
    FlushFrames();
    std::size_t at = Append(0, "screen ");
    at = Append(at, static_cast<std::int64_t>(width));
    at = Append(at, " ");
    at = Append(at, static_cast<std::int64_t>(height));
    Write(at);
}

// Adds a frame to the current run, which ends when the length changes or 60 frames have gathered.
// So 150 frames of one length and then an event give three lines, with counts of 60, 60 and 30.
void ScriptRecorder::Frame(float seconds) {
    ++frames_;
    // Has to come before pendingSeconds_ changes: the pending run is written with its old length.
    if (pendingFrames_ > 0 && seconds != pendingSeconds_) {
        FlushFrames();
    }
    pendingSeconds_ = seconds;
    if (++pendingFrames_ == kLongestPendingRun) {
        FlushFrames();
    }
}

void ScriptRecorder::Command(std::string_view line) {
    WriteText(line);
}

bool ScriptRecorder::Finish() {
    if (file_ == nullptr) {
        return !failed_;
    }
    FlushFrames();
    // fclose stands first in the expression so that it runs even after an earlier failure. Its
    // result counts because buffered bytes may reach the file only here.
    failed_ = std::fclose(file_) != 0 || failed_;
    file_ = nullptr;
    return !failed_;
}

void ScriptRecorder::FlushFrames() {
    if (pendingFrames_ == 0) {
        return;
    }
    std::size_t at = Append(0, "frame ");
    at = Append(at, pendingSeconds_);
    // A single frame leaves out the count: one gives `frame 0.016932`, three give `frame 0.016932
    // 3`.
    if (pendingFrames_ > 1) {
        at = Append(at, " ");
        at = Append(at, pendingFrames_);
    }
    pendingFrames_ = 0;
    Write(at);
    // Every frame line reaches the disk: a game that crashes leaves its recording behind.
    if (file_ != nullptr && std::fflush(file_) != 0) {
        failed_ = true;
    }
}

// The newline has room because each Append stops at least one byte before the end of the buffer.
void ScriptRecorder::Write(std::size_t length) {
    line_[length] = '\n';
    WriteLine(line_.data(), length + 1);
}

void ScriptRecorder::WriteText(std::string_view text) {
    if (text.size() > kMaxLineBytes) {
        // A script's lines are never longer; a store key this long could not be read back, so
        // the replay goes without it.
        return;
    }
    FlushFrames();
    WriteLine(text.data(), text.size());
    WriteLine("\n", 1);
}

void ScriptRecorder::WriteLine(const char* bytes, std::size_t length) {
    if (file_ == nullptr || full_) {
        return;
    }
    // The room held back is for the closing note, which is written once; later lines are dropped.
    // Stopping here does not by itself set failed_, so Finish can still return true for a full
    // recording.
    if (written_ + length > kMaxScriptBytes - kClosingRoom) {
        full_ = true;
        static constexpr std::string_view kStop =
            "# the recording stops here: a script holds at most 4 MiB\n";
        failed_ = std::fwrite(kStop.data(), 1, kStop.size(), file_) != kStop.size() || failed_;
        return;
    }
    failed_ = std::fwrite(bytes, 1, length, file_) != length || failed_;
    written_ += length;
}

std::size_t ScriptRecorder::Append(std::size_t at, float value) {
    char* end = engine::WriteShortest(line_.data() + at, line_.data() + line_.size() - 1, value);
    // When the number does not fit, the position stays as it was, so the number is left out rather
    // than cut.
    return end != nullptr ? static_cast<std::size_t>(end - line_.data()) : at;
}

std::size_t ScriptRecorder::Append(std::size_t at, std::int64_t value) {
    const auto [ptr, ec] = std::to_chars(line_.data() + at, line_.data() + line_.size() - 1, value);
    return ec == std::errc() ? static_cast<std::size_t>(ptr - line_.data()) : at;
}

std::size_t ScriptRecorder::Append(std::size_t at, std::string_view text) {
    // Unlike a number, text that is too long is cut at the end of the buffer.
    const std::size_t length = std::min(text.size(), line_.size() - 1 - at);
    std::memcpy(line_.data() + at, text.data(), length);
    return at + length;
}

}  // namespace driver
