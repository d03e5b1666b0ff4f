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

    Resources(const Log& log, std::filesystem::path assetRoot);
    // The whole text, or nothing (logged as an error) when missing, unsafe or too big.
    std::optional<std::string> LoadText(std::string_view path) const;
    const std::filesystem::path& root() const { return root_; }

  private:
    const Log& log_;
    std::filesystem::path root_;
};

}  // namespace engine
