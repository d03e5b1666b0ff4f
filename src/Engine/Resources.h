#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Log.h"

namespace engine {

// Text resources by path under assets/, without extension: "Locale/English" reads
// assets/Locale/English.txt. Paths that climb out of the folder are refused.
class Resources {
  public:
    static constexpr std::size_t kMaxTextBytes = 4u << 20;
    // Whether a resource that is not there is an error worth a log line, or an answer the
    // caller handles itself (a language without its table).
    enum class IfMissing { LogError, Quiet };

    Resources(const Log& log, std::filesystem::path assetRoot);
    // The whole text, or nothing (logged as an error) when missing, unsafe or too big.
    std::optional<std::string> LoadText(std::string_view path,
                                        IfMissing ifMissing = IfMissing::LogError) const;
    const std::filesystem::path& root() const { return root_; }

  private:
    const Log& log_;
    std::filesystem::path root_;
};

}  // namespace engine
