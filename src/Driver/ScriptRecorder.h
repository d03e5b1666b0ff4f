#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "Driver/SessionOptions.h"
#include "Engine/Input.h"
#include "Engine/KeyValueStore.h"

namespace driver {

// Writes what reaches a running game from outside, as it happens, as a driver script that plays
// it again to the same states: a header with the options and the saved store the game started
// with, then the events of each frame followed by the frame and its length (`finger down 0 270
// 480.5`, `frame 0.016932`), focus and pause changes, and the script-only commands a scripted game
// ran (`call`, `set`, `dump`). Runs of frames of one length become one line (`frame S N`).
// A frame writes into a fixed buffer and allocates nothing.
class ScriptRecorder {
  public:
    // The first line of every recording; the driver reads the header only after it.
    static constexpr std::string_view kMagicLine = "# armwrestle recording 1";

    // Creates (or empties) the file; null and `error` when it cannot be written.
    static std::unique_ptr<ScriptRecorder> Open(const std::filesystem::path& file,
                                                std::string& error);
    ~ScriptRecorder();
    ScriptRecorder(const ScriptRecorder&) = delete;
    ScriptRecorder& operator=(const ScriptRecorder&) = delete;

    // What the game starts from; before anything else.
    void Header(const SessionOptions& options, const engine::KeyValueStore& store);

    void Event(const engine::InputEvent& event);
    void Focus(bool hasFocus);
    void Pause(bool paused);
    void TouchScreen(bool on);
    void Screen(int width, int height);
    void Frame(float seconds);
    // A command line of the script language, as written (`call ButtonStartGame`).
    void Command(std::string_view line);

    // What the file holds so far, the frames still being counted written first; read from the
    // file, so only at moments like a won round, not every frame.
    std::string TextSoFar();
    // Writes what is pending and closes the file; false when some of it could not be written.
    bool Finish();
    // True once the recording reached the size a script may have and stopped there.
    bool full() const { return full_; }
    std::int64_t frames() const { return frames_; }

  private:
    explicit ScriptRecorder(std::FILE* file) : file_(file) {}

    void FlushFrames();
    // Writes one line from the buffer (its first `length` bytes) and a newline.
    void Write(std::size_t length);
    // Writes a line of text and a newline, after the frames still being counted.
    void WriteText(std::string_view text);
    // The bytes as they are, unless they would take the file past what a script may hold.
    void WriteLine(const char* bytes, std::size_t length);
    // Appends shortest text that reads back as the same float.
    std::size_t Append(std::size_t at, float value);
    std::size_t Append(std::size_t at, std::int64_t value);
    std::size_t Append(std::size_t at, std::string_view text);

    std::FILE* file_;
    std::filesystem::path path_;
    std::array<char, 256> line_{};
    std::size_t written_ = 0;
    bool full_ = false;
    bool failed_ = false;
    float pendingSeconds_ = 0;
    std::int64_t pendingFrames_ = 0;
    std::int64_t frames_ = 0;
};

}  // namespace driver
