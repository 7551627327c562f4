/*
 * Builds paths below folders fixed at compile time, and ties a scratch folder's life to an object.
 */
#include "support/folders.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace test {

std::string SourcePath(const std::string& relative) { return SOURCE_FOLDER "/" + relative; }
std::string BuildPath(const std::string& relative) { return BUILD_FOLDER "/" + relative; }

// mkdtemp replaces the X's in path_ itself, so path_ ends up as the real name.
TempFolder::TempFolder() : path_(std::filesystem::temp_directory_path() / "quellrun-XXXXXX") {
    if (!mkdtemp(path_.data())) throw std::runtime_error("cannot make " + path_);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace test
