/*
 * Works out where bundle files and the data folder lie, as plain path strings. The two bundle
 * lookups pick a root, package or cache, and both end in Locate, which refuses a name that leads
 * out before it joins the parts. The cache folder is worked out and made on first use, then kept
 * in the resolver.
 */
#include "resources/paths.h"

#include "base/files.h"
#include "base/text.h"
#include "core/utils.h"
#include "engine/application.h"
#include "engine/log.h"

namespace game {
namespace {

// Backslashes go first, so that a mixed pair such as "\/" becomes "//" and then one slash.
std::string WithPlainSlashes(std::string_view path) {
    return text::ReplaceAll(text::ReplaceAll(path, "\\", "/"), "//", "/");
}

std::string Trimmed(std::string_view path) {
    return text::ReplaceAll(path, AssetBundlePathResolver::BundleSaveDirNameWithXieXian(), "");
}

}  // namespace

AssetBundlePathResolver::~AssetBundlePathResolver() {
    // A newer resolver may have taken the pointer by now, and that one must stay.
    if (instance == this) instance = nullptr;
}

bool AssetBundlePathResolver::IsSafeName(const std::string& name) {
    // Trimming can itself make a step upwards: ".AssetBundles/./x" stays inside, but trimmed it is
    // "../x". So both forms are tested.
    return files::StaysInside(name) && files::StaysInside(Trimmed(name));
}

std::string AssetBundlePathResolver::GetBundleSourceFile(const std::string& path, bool forWebRequest,
                                                         bool IsTrimBundleSaveDirName) const {
    const std::string assets = forWebRequest ? Application::StreamingAssetsPath() : Application::DataPath() + "!assets";
    return Locate(assets + "/" + BundleSaveDirName(), path, IsTrimBundleSaveDirName);
}

std::string AssetBundlePathResolver::GetBundleCacheFile(const std::string& abName, bool IsTrimBundleSaveDirName) {
    return Locate(BundleCacheDir(), abName, IsTrimBundleSaveDirName);
}

// Only the bundle folder itself and the name are trimmed: a home that lies below such a folder stays where it is.
std::string AssetBundlePathResolver::Locate(const std::string& folder, const std::string& name, bool trim) {
    if (!IsSafeName(name)) throw FileError("the bundle name " + name + " leads out of its folder");
    // For "/d/AssetBundles" and "AssetBundles/cfg/x", trimming gives "/d/cfg/x"; without it the
    // name is appended whole.
    return trim ? files::FolderOf(folder) + "/" + Trimmed(name) : folder + "/" + name;
}

const std::string& AssetBundlePathResolver::BundleCacheDir() {
    if (!cacheDir.empty()) return cacheDir;
    // Set before the folder is made, so after a failure later calls return the same path and do
    // not try again.
    cacheDir = WithPlainSlashes(Utils::DataPath() + "/" + BundleSaveDirName());
    try {
        files::MakeFolders(cacheDir);
    } catch (const FileError& error) {
        Log::Error(error.what());  // the package's copies still serve, so the start-up page can say what is wrong
    }
    return cacheDir;
}

std::string PathConst::DataPath() {
    return (Application::IsMobile() ? Application::PersistentDataPath() : "c:") + "/" + AppName + "/";
}

std::string PathConst::AppContentPath() { return Utils::AppContentPath(); }
std::string PathConst::ABPatchDir() { return Application::StreamingAssetsPath() + "/AssetBundles//"; }
std::string PathConst::AppDataPath() { return text::Lower(Application::DataPath()); }
std::string PathConst::FormatFilePath(std::string_view path) { return text::Lower(WithPlainSlashes(path)); }

int PathConst::GetPathLength(std::string_view path) {
    // Adds one for a missing separator: "a/b" and "a/b/" both give 4, and an empty path gives 1.
    return static_cast<int>(path.size()) + !(path.ends_with('/') || path.ends_with('\\'));
}

}  // namespace game
