/*
 * Parses and prints versions, with -1 marking a component that is left out.
 */
#include "base/version.h"

#include <algorithm>

#include "base/text.h"

namespace platform {

Version Version::Parse(std::string_view dotted) {
    const std::vector<std::string> pieces = text::Split(dotted, '.');
    Version version;
    bool valid = pieces.size() >= 2 && pieces.size() <= version.parts_.size();
    for (size_t i = 0; valid && i < pieces.size(); ++i) {
        // A piece that is no number becomes -1 and so fails the same test as a negative one.
        version.parts_[i] = text::TryParse<int>(pieces[i]).value_or(-1);
        valid = version.parts_[i] >= 0;
    }
    if (!valid) throw text::FormatError(fmt::format("\"{}\" is not a version", dotted));
    return version;
}

std::string Version::ToString() const {
    // Stops at the first -1: {1, 2, -1, -1} gives 1.2.
    return text::Join(std::span(parts_.begin(), std::ranges::find(parts_, -1)), ".");
}

}  // namespace platform
