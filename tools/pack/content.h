// The content folder: its files, and its JSON documents with their includes expanded.
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"

namespace pack {

using namespace platform;

struct Error : std::runtime_error {
    using runtime_error::runtime_error;
};

// Runs the work; whatever it throws comes out with the place in front.
auto Within(std::string_view place, auto&& work) {
    try {
        return work();
    } catch (const std::exception& error) {
        throw Error(std::string(place) + ": " + error.what());
    }
}

// Throws for a member with another name, so that a misspelt one is not passed over in silence.
void AllowOnly(const JsonValue& object, const std::vector<std::string_view>& names);

class Content {
public:
    explicit Content(std::string folder);

    // All paths are relative to the folder, and sorted.
    const std::vector<std::string>& Files() const { return files_; }
    // What stands between the prefix and the suffix, for each file that has both.
    std::vector<std::string> Names(std::string_view prefix, std::string_view suffix) const;
    bool Has(const std::string& path) const;
    std::string PathOf(const std::string& path) const { return folder_ + "/" + path; }

    std::string Text(const std::string& path) const;
    JsonValue Json(const std::string& path) const;

private:
    void Expand(JsonValue& value, int depth) const;
    JsonValue Include(const JsonValue& use, int depth) const;

    std::string folder_;
    std::vector<std::string> files_;
};

}  // namespace pack
