/*
 * Checks the script and data folder paths, reporting a problem as a returned message instead of an
 * exception where the calls allow it.
 */
#include "Driver/ProgramPaths.h"

#include <system_error>

namespace driver {

std::string OpenScriptFile(const std::filesystem::path& script, std::ifstream& file) {
    std::error_code error;
    // A folder opens as a file here, and its first read throws.
    if (std::filesystem::is_directory(script, error)) {
        return "the script is a folder: " + script.string();
    }
    // Binary mode keeps line endings as they are in the file.
    file.open(script, std::ios::binary);
    if (!file) {
        return "cannot read the script " + script.string();
    }
    return {};
}

std::string MakeDataFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // The result is judged by the check below; the error only supplies the reason.
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder)) {
        return "cannot use the data folder " + folder.string() +
               (std::filesystem::exists(folder) ? ": it is not a folder" : ": " + error.message());
    }
    return {};
}

}  // namespace driver
