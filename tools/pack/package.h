// The files of a package, gathered in memory before any is written, and the lists that describe them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/bundle.h"

namespace pack {

class Package {
public:
    using Entries = std::vector<const platform::BundleEntry*>;

    // The entries must outlive the package.
    void AddBundle(const std::string& path, Entries entries);
    // A bundle that the game finds through the dependency file, by its one asset's name.
    void AddKeyedBundle(const platform::BundleEntry& entry, const std::vector<std::string>& dependencies);

    // Every file by its path. The file lists join the built-in assets.
    std::map<std::string, platform::Bytes> Finish(const std::string& version, Entries builtIn) const;

private:
    platform::Bytes DependencyFile() const;

    std::vector<std::pair<std::string, Entries>> bundles_;
    std::map<std::string, std::vector<std::string>> dependencies_;
};

}  // namespace pack
