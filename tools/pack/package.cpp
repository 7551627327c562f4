/*
 * Gathers bundles under their file paths and turns them into the finished package, held in memory
 * as a map from path to bytes. AddBundle and AddKeyedBundle keep only pointers to entries; Finish
 * writes the bundles out, then derives the dependency file and the file lists from them. The order
 * in Finish matters: the lists hold digests of content that must exist already, and the built-in
 * bundle comes last because it carries the lists.
 */
#include "pack/package.h"

#include "base/digest.h"
#include "base/text.h"
#include "pack/content.h"
#include "pack/workshop.h"

namespace pack {
namespace {

constexpr std::string_view kAssets = "assets/";
constexpr char kKeyed[] = "assets/AssetBundles/";
// The kind of bundle that stays open while anything uses it.
constexpr size_t kExportedAsAsset = 1;

std::string ShortName(const std::string& asset) { return text::Lower(text::ReplaceAll(asset, "/", ".")); }
std::string Key(const std::string& asset) { return ToHex(Sha1(AsBytes(ShortName(asset)))) + ".ab"; }
std::string Checksum(ByteView content) { return text::Upper(ToHex(Md5(content))); }

// Writes the low 32 bits, lowest byte first: 300 becomes 2C 01 00 00.
void PutInt(Bytes& bytes, size_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
}

// The length goes first, seven bits to a byte and lowest first, with the top bit set while more
// follow: 300 becomes AC 02.
void PutText(Bytes& bytes, std::string_view text) {
    size_t length = text.size();
    for (; length >= 0x80; length >>= 7) bytes.push_back(static_cast<uint8_t>(length | 0x80));
    bytes.push_back(static_cast<uint8_t>(length));
    bytes.insert(bytes.end(), text.begin(), text.end());
}

Bytes WriteBundle(const Package::Entries& entries) {
    std::vector<BundleEntry> copies;
    for (const BundleEntry* entry : entries) copies.push_back(*entry);
    return Bundle::Write(copies);
}

}  // namespace

// Entries must not be empty, as the message for a repeated path names the first one of both
// bundles.
void Package::AddBundle(const std::string& path, Entries entries) {
    for (const auto& bundle : bundles_) {
        if (bundle.first == path)
            throw Error(entries[0]->name + " and " + bundle.second[0]->name + " share a file name");
    }
    bundles_.emplace_back(path, std::move(entries));
}

void Package::AddKeyedBundle(const BundleEntry& entry, const std::vector<std::string>& dependencies) {
    AddBundle(kKeyed + Key(entry.name), {&entry});
    dependencies_[entry.name] = dependencies;
}

// Bundles refer to each other by their position in the map's order, so the keys, the records and
// indexOf must all walk the same map. Every dependency must itself have been added as a keyed
// bundle, or it has no position.
Bytes Package::DependencyFile() const {
    const auto indexOf = [&](const std::string& name) {
        return std::distance(dependencies_.begin(), dependencies_.find(name));
    };
    Bytes bytes = ToBytes("ABDB");
    PutInt(bytes, dependencies_.size());
    for (const auto& record : dependencies_) PutText(bytes, Key(record.first));
    for (const auto& [name, dependencies] : dependencies_) {
        PutText(bytes, name);
        PutInt(bytes, indexOf(name));
        PutText(bytes, ShortName(name));
        PutText(bytes, "");  // the file list has the digest; here it would only change this file with every other
        PutInt(bytes, kExportedAsAsset);
        PutInt(bytes, dependencies.size());
        for (const std::string& dependency : dependencies) PutInt(bytes, indexOf(dependency));
    }
    return bytes;
}

std::map<std::string, Bytes> Package::Finish(const std::string& version, Entries builtIn) const {
    std::map<std::string, Bytes> files;
    // Makes all the keys first, so that the parallel writers only fill values that exist and never
    // change the map itself.
    for (const auto& bundle : bundles_) files[bundle.first];
    InParallel(bundles_.size(), [&](size_t i) { files.at(bundles_[i].first) = WriteBundle(bundles_[i].second); });
    files[std::string(kKeyed) + "allasset.dep"] = DependencyFile();

    std::string list = version + "\n";
    size_t total = 0;
    for (const auto& [path, content] : files) {
        // Files elsewhere, such as scene bundles, get no line and do not count in the total.
        if (!path.starts_with(kAssets)) continue;
        list += fmt::format("{}|{}|{}\n", path.substr(kAssets.size()), Checksum(content), content.size());
        total += content.size();
    }
    const BundleEntry lists[] = {
        {"files", "text", {}, ToBytes(list)},
        {"md5_files", "text", {}, ToBytes(fmt::format("{}|{}|{}\n", Checksum(AsBytes(list)), total, version))},
    };
    // The built-in entries point into this local array, so their bundle has to be written before
    // the function returns.
    for (const BundleEntry& entry : lists) {
        files["assets/" + entry.name] = entry.data;
        builtIn.push_back(&entry);
    }
    files["assets/files.txt"] = lists[0].data;  // as a resource server calls it
    files["builtin.ab"] = WriteBundle(builtIn);
    return files;
}

}  // namespace pack
