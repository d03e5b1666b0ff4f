#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace driver {

// The paths a person gives both programs, checked alike: each returns "" when the path can be
// used, else what is wrong, in the words both programs print (and then exit with status 2).

// Opens the script file for reading once.
std::string OpenScriptFile(const std::filesystem::path& script, std::ifstream& file);

// The data folder, made when it is missing.
std::string MakeDataFolder(const std::filesystem::path& folder);

}  // namespace driver
