// The dependency file, which says what bundles there are and which of them need which.
#pragma once

#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "prelude.h"

namespace game {

// A Root bundle is let go of as soon as its main object is loaded; the other kinds all behave alike.
enum class AssetBundleExportType : int32_t { Asset = 1, Root = 2, RootAsset = 3, Standalone = 4 };

struct AssetBundleData {
    std::string shortName;
    std::string fullName;  // the bundle's file name
    std::string hash;
    std::string debugName;
    AssetBundleExportType compositeType = AssetBundleExportType::Asset;
    std::vector<std::string> dependencies;

    // Filled by Analyze; null where a dependency has no record.
    bool isAnalyzed = false;
    std::vector<const AssetBundleData*> dependList;
};

// Reads the text form, "ABDT", and indexes the records.
class AssetBundleDataReader {
public:
    virtual ~AssetBundleDataReader() = default;

    // The reader for the form that the first bytes announce, or null.
    static std::unique_ptr<AssetBundleDataReader> For(ByteView fs);

    // Damage throws a text::FormatError; the records before it stay.
    virtual void Read(ByteView fs);

    // Null, or an empty name, when there is no such record.
    const AssetBundleData* GetAssetBundleInfo(std::string_view fullName) const;
    const AssetBundleData* GetAssetBundleInfoByShortName(std::string_view shortName) const;
    std::string GetFullName(std::string_view shortName) const;

    void Analyze();
    // The name, then its dependencies depth first, duplicates kept. A cycle is followed once.
    std::vector<std::string> GetAllDepList(const std::string& name) const;
    // Whether following the dependencies leads back to the bundle itself.
    bool DependsOnItself(const AssetBundleData& data) const;

    std::map<std::string, AssetBundleData, std::less<>> infoMap;
    std::map<std::string, std::string, std::less<>> shortName2FullName;

protected:
    void Store(AssetBundleData data);

private:
    void CollectDeps(const std::string& name, std::vector<std::string>& trail, std::vector<std::string>& names) const;
};

// Reads the binary form, "ABDB".
class AssetBundleDataBinaryReader : public AssetBundleDataReader {
public:
    void Read(ByteView fs) override;
};

// Lower-case hexadecimal SHA-1, of which bundle names are made.
struct HashUtil {
    static std::string Get(std::string_view s);
    static std::string Get(ByteView data);
    static std::string Get(std::istream& fs);
    static std::string ToHexString(ByteView bytes);
};

}  // namespace game
