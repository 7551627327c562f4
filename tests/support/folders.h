// Where tests find the project, and scratch folders that clean up after themselves.
#pragma once

#include <string>

namespace test {

std::string SourcePath(const std::string& relative);
// Below the build folder: "package", "bin/quellrun".
std::string BuildPath(const std::string& relative);

class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

private:
    std::string path_;
};

}  // namespace test
