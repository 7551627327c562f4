// Where bundles lie, in the package and in the data folder.
#pragma once

#include <string>

#include "prelude.h"

namespace game {

// With `IsTrimBundleSaveDirName` a file is addressed one level up, where the bundles known by name lie.
class AssetBundlePathResolver {
public:
    static inline AssetBundlePathResolver* instance = nullptr;  // the last one made

    AssetBundlePathResolver() { instance = this; }
    AssetBundlePathResolver(const AssetBundlePathResolver&) = delete;
    ~AssetBundlePathResolver();

    static std::string BundleSaveDirName() { return "AssetBundles"; }
    static std::string BundleSaveDirNameWithXieXian() { return BundleSaveDirName() + "/"; }
    static std::string DependFileName() { return "allasset.dep"; }

    // Whether the name stays inside the data folder, trimmed or not. The two below throw a FileError otherwise.
    static bool IsSafeName(const std::string& name);
    std::string GetBundleSourceFile(const std::string& path, bool forWebRequest, bool IsTrimBundleSaveDirName) const;
    std::string GetBundleCacheFile(const std::string& abName, bool IsTrimBundleSaveDirName);

    // Made on first use.
    const std::string& BundleCacheDir();

private:
    static std::string Locate(const std::string& folder, const std::string& name, bool trim);

    std::string cacheDir;
};

// Further names for these places, for tools; the game itself asks Utils.
struct PathConst {
    static inline const std::string AppName = "zavarorodazi";

    static std::string DataPath();
    static std::string ExtractOutPath() { return DataPath() + "/AssetBundles/"; }
    static std::string ExtractOutTempPath() { return DataPath() + "/Temp/"; }
    static std::string AppContentPath();
    static std::string ABPatchDir();
    static std::string VersionMD5filename() { return "version_md5_files.txt"; }
    static std::string ABCongigfilename() { return "ab_config.cfg"; }
    static std::string AppDataPath();
    static std::string FormatFilePath(std::string_view path);
    // With its closing separator, whether it has one or not.
    static int GetPathLength(std::string_view path);
};

}  // namespace game
