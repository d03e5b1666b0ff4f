// Feeds arbitrary bytes to the local games service as its games-service.txt. Whatever loads must
// save and load back the same, without a single warning.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Driver/GamesServiceRecords.h"
#include "Driver/TemporaryFolder.h"
#include "Engine/Log.h"

namespace {

// Everything the records hold, in one comparable form.
std::vector<std::string> Contents(const driver::GamesServiceRecords& records,
                                  const std::vector<std::string>& boards) {
    std::vector<std::string> out;
    for (const auto& achievement : records.achievements()) {
        out.push_back(achievement.id + ' ' + std::to_string(achievement.unlockedAt));
    }
    for (const std::string& board : boards) {
        for (const auto& score : records.Best(board)) {
            out.push_back(board + ' ' + std::to_string(score.score) + ' ' +
                          std::to_string(score.postedAt));
        }
    }
    return out;
}

// The second word of every score line: the boards a file may name.
std::vector<std::string> BoardsNamed(const std::string& bytes) {
    std::vector<std::string> boards;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
        const std::string line = bytes.substr(start, end - start);
        if (line.starts_with("score ")) {
            boards.push_back(line.substr(6, line.find(' ', 6) - 6));
        }
        start = end + 1;
    }
    return boards;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One scratch folder for the whole run, removed when the fuzzer exits.
    static const driver::TemporaryFolder scratch;
    const std::filesystem::path& folder = scratch.path();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(folder / driver::GamesServiceRecords::kFileName, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    int problems = 0;
    engine::Log log;
    log.SetSink([&problems](engine::LogLevel level, std::string_view) {
        problems += level == engine::LogLevel::Info ? 0 : 1;
    });
    driver::GamesServiceRecords records(log, folder);
    const std::vector<std::string> boards = BoardsNamed(bytes);
    const auto loaded = Contents(records, boards);
    problems = 0;
    if (!records.Save()) {
        std::abort();
    }
    const driver::GamesServiceRecords again(log, folder);
    if (Contents(again, boards) != loaded || problems != 0) {
        std::abort();
    }
    return 0;
}
