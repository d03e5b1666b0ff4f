#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>

namespace driver {

// Reads a script's lines once, as they come, from a file, a pipe or standard input alike: a tool
// may feed it a line at a time and wait for each answer, and nothing is read twice (a pipe cannot
// be). A line holds at most kMaxLineBytes (a longer one is read to its end and reported) and the
// whole script at most kMaxScriptBytes, so a file without line breaks cannot fill the memory.
// The recording header's reader looks ahead and hands back the line that was not its own.
class ScriptReader {
  public:
    struct Line {
        std::string text;  // without its line break, and on the first line its byte-order mark
        int number = 0;
        bool tooLong = false;
        bool tooMuchScript = false;
    };

    explicit ScriptReader(std::istream& in) : in_(in) {}

    // The next line; false at the end of the script.
    bool Next(Line& line);
    // The line comes again from the next Next().
    void PutBack(Line line);
    // The first byte of the next line (or EOF) without taking it.
    int PeekByte();

    // What is wrong with a line that went past a bound; "" for a readable one.
    static std::string Problem(const Line& line);

  private:
    std::istream& in_;
    std::optional<Line> putBack_;
    std::size_t totalBytes_ = 0;
    int lineNumber_ = 0;
    bool exhausted_ = false;  // past the script's bound: nothing more is read
};

}  // namespace driver
