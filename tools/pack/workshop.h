// Where the slow work is done: other programs, all cores, and a cache of what was made before.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"

namespace pack {

// Runs the program, without a shell, and returns its output. A failure throws with the program's complaint.
platform::Bytes RunProgram(const std::vector<std::string>& command, std::string_view input = {});

// Calls work(0) to work(count - 1) on several threads. Of several failures, the one with the lowest index is thrown.
void InParallel(size_t count, const std::function<void(size_t)>& work);

class Cache {
public:
    explicit Cache(std::string folder) : folder_(std::move(folder)) {}

    // The recipe holds everything that the result depends on. Any thread may ask.
    platform::Bytes Get(std::string_view recipe, const std::function<platform::Bytes()>& make) const;
    bool Has(std::string_view recipe) const;

private:
    std::string PathOf(std::string_view recipe) const;

    std::string folder_;
};

}  // namespace pack
