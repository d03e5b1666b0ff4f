// Feeds arbitrary bytes to the store as its prefs.txt, and as a key. Whatever loads, and any key
// written, must survive a save and load back the same, without a single warning.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Engine/KeyValueStore.h"
#include "Engine/Log.h"

namespace {

// One scratch folder for the whole run, removed when the fuzzer exits.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "armwrestle-store-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFolder scratch;
    const std::filesystem::path& folder = scratch.path();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / engine::KeyValueStore::kFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    int problems = 0;
    engine::Log log;
    log.SetSink([&problems](engine::LogLevel level, std::string_view) {
        problems += level == engine::LogLevel::Info ? 0 : 1;
    });
    engine::KeyValueStore store(log, folder);
    store.SetInt(std::string(reinterpret_cast<const char*>(data), size), 1);
    const auto loaded = store.values();
    problems = 0;
    if (!store.Save()) {
        std::abort();
    }
    store.Load();
    if (store.values() != loaded || problems != 0) {
        std::abort();
    }
    return 0;
}
