/*
 * Parses the dependency file, in its text or its binary form, into records keyed by full name. The
 * leading bytes decide the reader, whose Read hands each record to Store, which fills the two maps
 * that the lookups share. Analyze then turns dependency names into pointers and has to come after
 * Read: it resolves a record only once, and a name not stored by then stays null.
 */
#include "resources/dependency_file.h"

#include <algorithm>
#include <istream>
#include <set>
#include <utility>

#include "base/digest.h"
#include "base/text.h"

namespace game {
namespace {

[[noreturn]] void Damaged(std::string_view what) {
    throw text::FormatError(fmt::format("the dependency file is damaged: {}", what));
}

// Little-endian words and length-prefixed texts, never read past the end.
class BinaryCursor {
public:
    explicit BinaryCursor(ByteView rest) : rest_(rest) {}

    bool AtEnd() const { return rest_.empty(); }

    int32_t Int() {
        const ByteView word = Take(4);
        // The top byte is widened to unsigned before its shift, which could otherwise reach the
        // sign bit.
        return static_cast<int32_t>(word[0] | word[1] << 8 | word[2] << 16 | uint32_t{word[3]} << 24);
    }

    // Each counted item takes at least one byte, so a count above the bytes left can't be true and
    // is refused before the loop starts.
    size_t Count() {
        const int32_t count = Int();
        if (count < 0 || static_cast<size_t>(count) > rest_.size()) Damaged("a count exceeds the bytes left");
        return count;
    }

    // The length comes in groups of seven bits, lowest first, with the top bit set on all but the
    // last: AC 02 is 44 + (2 << 7) = 300. A fifth group that still announces another is refused.
    std::string Text() {
        uint64_t length = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            const uint8_t group = Take(1)[0];
            length |= uint64_t{group & 0x7Fu} << shift;
            if (group < 0x80) return std::string(AsText(Take(length)));
        }
        Damaged("a text length has no end");
    }

private:
    ByteView Take(uint64_t count) {
        if (count > rest_.size()) Damaged("it is cut off");
        return std::exchange(rest_, rest_.subspan(count)).first(count);
    }

    ByteView rest_;
};

// A line ends at LF, CR or CR LF.
std::string TakeLine(std::string_view& rest) {
    std::string line(rest.substr(0, rest.find_first_of("\r\n")));
    rest.remove_prefix(line.size());
    rest.remove_prefix(rest.starts_with("\r\n") ? 2 : !rest.empty());
    return line;
}

}  // namespace

std::unique_ptr<AssetBundleDataReader> AssetBundleDataReader::For(ByteView fs) {
    if (fs.size() < 5 || !AsText(fs).starts_with("ABD")) return nullptr;
    // Any other fourth byte goes to the binary reader, whose Read stores nothing unless it is B.
    if (fs[3] == 'T') return std::make_unique<AssetBundleDataReader>();
    return std::make_unique<AssetBundleDataBinaryReader>();
}

void AssetBundleDataReader::Read(ByteView fs) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    constexpr size_t kHeaderSize = 6;  // the magic and CR LF

    std::string_view rest = AsText(fs);
    if (rest.starts_with(kByteOrderMark)) rest.remove_prefix(kByteOrderMark.size());
    if (!rest.starts_with("ABDT")) return;
    rest.remove_prefix(std::min(kHeaderSize, rest.size()));

    // An empty name line, or the end of the input, ends the records. The exchange leaves a blank
    // record, so that dependencies don't run on into the next.
    for (AssetBundleData data; !(data.debugName = TakeLine(rest)).empty(); Store(std::exchange(data, {}))) {
        data.fullName = TakeLine(rest);
        data.shortName = TakeLine(rest);
        data.hash = TakeLine(rest);
        data.compositeType = AssetBundleExportType{text::Parse<int32_t>(TakeLine(rest))};
        for (auto count = text::Parse<uint32_t>(TakeLine(rest)); count > 0; --count) {
            // Past the end TakeLine goes on giving empty lines, so a large count would keep adding
            // empty names.
            if (rest.empty()) Damaged("it is cut off");
            data.dependencies.push_back(TakeLine(rest));
        }
        // Skips the line between records, which would otherwise be taken as the next debugName.
        TakeLine(rest);
    }
}

void AssetBundleDataBinaryReader::Read(ByteView fs) {
    if (!AsText(fs).starts_with("ABDB")) return;
    BinaryCursor cursor(fs.subspan(4));

    std::vector<std::string> names;
    for (size_t count = cursor.Count(); count > 0; --count) names.push_back(cursor.Text());
    const auto nextName = [&] {
        // A negative index turns into a huge one, so a single comparison refuses both.
        const auto index = static_cast<size_t>(cursor.Int());
        if (index >= names.size()) Damaged("a name is not in the name table");
        return names[index];
    };

    while (!cursor.AtEnd()) {
        AssetBundleData data;
        data.debugName = cursor.Text();
        data.fullName = nextName();
        data.shortName = cursor.Text();
        data.hash = cursor.Text();
        data.compositeType = AssetBundleExportType{cursor.Int()};
        for (size_t count = cursor.Count(); count > 0; --count) data.dependencies.push_back(nextName());
        Store(std::move(data));
    }
}

void AssetBundleDataReader::Store(AssetBundleData data) {
    // The first record keeps a short name, while the last one keeps a full name.
    shortName2FullName.emplace(data.shortName, data.fullName);
    AssetBundleData& slot = infoMap[data.fullName];
    slot = std::move(data);
}

const AssetBundleData* AssetBundleDataReader::GetAssetBundleInfo(std::string_view fullName) const {
    const auto found = infoMap.find(fullName);
    return fullName.empty() || found == infoMap.end() ? nullptr : &found->second;
}

const AssetBundleData* AssetBundleDataReader::GetAssetBundleInfoByShortName(std::string_view shortName) const {
    return GetAssetBundleInfo(GetFullName(shortName));
}

std::string AssetBundleDataReader::GetFullName(std::string_view shortName) const {
    const auto found = shortName2FullName.find(shortName);
    return found == shortName2FullName.end() ? "" : found->second;
}

void AssetBundleDataReader::Analyze() {
    for (auto& [_, data] : infoMap) {
        if (std::exchange(data.isAnalyzed, true)) continue;
        for (const std::string& name : data.dependencies) data.dependList.push_back(GetAssetBundleInfo(name));
    }
}

std::vector<std::string> AssetBundleDataReader::GetAllDepList(const std::string& name) const {
    std::vector<std::string> trail, names;
    CollectDeps(name, trail, names);
    return names;
}

// The trail holds the names from the start down to here, so a cycle is listed but not followed
// again: A and B needing each other give A, B, A. A name shared by two branches appears under
// both.
void AssetBundleDataReader::CollectDeps(const std::string& name, std::vector<std::string>& trail,
                                        std::vector<std::string>& names) const {
    names.push_back(name);
    const AssetBundleData* data = GetAssetBundleInfo(name);
    if (!data || std::ranges::count(trail, name) > 0) return;
    trail.push_back(name);
    for (const std::string& dependency : data->dependencies) CollectDeps(dependency, trail, names);
    trail.pop_back();
}

bool AssetBundleDataReader::DependsOnItself(const AssetBundleData& data) const {
    // The start isn't entered here, so it is found only if some dependency leads back to it. The
    // comparison is by address: data has to be the record in infoMap, not a copy.
    std::set<const AssetBundleData*> reached;
    for (std::vector<const AssetBundleData*> open{&data}; !open.empty();) {
        const AssetBundleData* dependent = open.back();
        open.pop_back();
        for (const std::string& name : dependent->dependencies) {
            const AssetBundleData* dependency = GetAssetBundleInfo(name);
            if (dependency && reached.insert(dependency).second) open.push_back(dependency);
        }
    }
    return reached.contains(&data);
}

std::string HashUtil::Get(std::string_view s) { return Get(AsBytes(s)); }
std::string HashUtil::Get(ByteView data) { return ToHexString(Sha1(data)); }
std::string HashUtil::Get(std::istream& fs) { return Get(std::string(std::istreambuf_iterator(fs), {})); }
std::string HashUtil::ToHexString(ByteView bytes) { return ToHex(bytes); }

}  // namespace game
