// Packs a content folder into the app package. docs/content.md describes both.
#pragma once

#include <string>

namespace pack {

struct Options {
    std::string content;
    std::string out;
    std::string version = "1.0.0";
    std::string cache;  // "<out>.cache" when empty
};

// Returns how many files changed. Throws one line that names the source at fault, and then has written nothing.
int Pack(const Options& options);

}  // namespace pack
