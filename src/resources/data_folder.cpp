#include "resources/data_folder.h"

#include <array>
#include <filesystem>
#include <ranges>
#include <set>
#include <utility>

#include "base/digest.h"
#include "base/files.h"
#include "base/text.h"
#include "core/debugger.h"
#include "core/utils.h"

namespace game::data_folder {
namespace {

constexpr const char* kStaging = "Temp";
constexpr const char* kBuildStamp = "package.txt";
// Beside these, the cross-promotion keeps its downloads and icons here.
constexpr std::array kOwnNames{VersionFileManager::CacheListName, kStaging, kBuildStamp, "CpaDownLoad", "AdCpaIcon"};

constexpr std::string_view kStagedFiles = "files/";

std::string Staging() { return Utils::DataPath() + kStaging + "/"; }
std::string StagedFiles() { return Staging() + std::string(kStagedFiles); }
std::string StagedList() { return Staging() + "files.txt"; }
std::string StagedRemovals() { return Staging() + "removed.txt"; }

std::string BuildStampPath() { return Utils::DataPath() + kBuildStamp; }
std::string SavedBuildStamp() { return files::IsFile(BuildStampPath()) ? files::ReadText(BuildStampPath()) : ""; }
std::string BuildStamp(const VersionFile& package) {
    return package.version.ToString() + "|" + Md5Hex(package.source_str);
}

// The folders in place that the staged files are to move into. One made here lasts once its parent is synced; should
// that be refused, it goes again, so that a later commit, finding none, makes it anew and syncs its parent.
void MakeFoldersInPlace() {
    const std::string root = files::FolderOf(Utils::DataPath() + "x");
    std::vector<std::string> made;
    for (const std::string& path : files::List(StagedFiles())) {
        std::vector<std::string> chain;
        for (std::string folder = files::FolderOf(Utils::DataPath() + path); folder.size() > root.size();
             folder = files::FolderOf(folder)) {
            chain.insert(chain.begin(), folder);
        }
        for (const std::string& folder : chain) {
            if (files::IsFolder(folder)) continue;
            files::MakeFolders(folder);
            made.push_back(folder);
        }
    }
    std::set<std::string> parents;
    for (const std::string& folder : made) parents.insert(files::FolderOf(folder));
    try {
        for (const std::string& parent : parents) files::Sync(parent);
    } catch (const FileError&) {
        std::error_code ignored;  // the folder is empty, and one left only costs the next commit a sync
        for (const std::string& folder : made | std::views::reverse) std::filesystem::remove(folder, ignored);
        throw;
    }
}

}  // namespace

bool IsOwnFile(std::string_view path) {
    const std::filesystem::path normal = std::filesystem::path(path).lexically_normal();
    if (normal.empty()) return false;
    // A phone's shared storage may not tell letter cases apart.
    const std::string first = text::Lower(normal.begin()->string());
    return std::ranges::any_of(kOwnNames, [&](std::string_view own) { return first == text::Lower(own); });
}

std::shared_ptr<VersionFile> ReadCacheList() {
    const std::string list = VersionFileManager::CacheListPath();
    try {
        return files::IsFile(list) ? std::make_shared<VersionFile>(files::ReadText(list)) : nullptr;
    } catch (const std::runtime_error& error) {
        Debugger::LogError(list + ": " + error.what());
        return nullptr;
    }
}

bool Matches(const std::string& file, int64_t size, std::string_view md5, DigestRule rule) {
    try {
        // The size first: it costs no reading.
        return std::cmp_equal(files::Size(file), size) && DigestFits(Md5HexOfFile(file), md5, rule);
    } catch (const FileError&) {  // not there, or not readable: either way not the file listed
        return false;
    }
}

bool Matches(const std::string& file, const VerInfo& entry) { return Matches(file, entry.size, entry.md5); }

bool DiffersFromCacheList(const std::string& file) {
    const auto& list = VersionFileManager::Instance().cacheVersion;
    const VerInfo* entry = list ? list->Find(file) : nullptr;
    return entry && !Matches(file, *entry);
}

void ForgetUpdateOf(const std::string& file) try {
    const VersionFileManager& lists = VersionFileManager::Instance();
    const VerInfo* cached = lists.cacheVersion ? lists.cacheVersion->Find(file) : nullptr;
    if (!cached || !lists.packageVersion || cached->vesion <= lists.packageVersion->version) return;
    lists.cacheVersion->Remove(file);
    lists.cacheVersion->version = lists.packageVersion->version;
    files::Replace(VersionFileManager::CacheListPath(), lists.cacheVersion->All_Save_Str());
} catch (const FileError& error) {
    Debugger::LogError(error.what());
}

void KeepCopy(const std::string& file, ByteView content) {
    ForgetUpdateOf(file);
    try {
        files::Replace(file, content);
        VersionFileManager::Instance().addOneCacheVerInfoAndSaveTxt(file);
    } catch (const FileError& error) {
        Debugger::LogError(error.what());
    }
}

bool WasFilledFromAnotherBuild(const VersionFile& package) {
    const std::string saved = SavedBuildStamp();
    return saved.starts_with(package.version.ToString() + "|") && saved != BuildStamp(package);
}

void RememberBuild(const VersionFile& package) {
    if (SavedBuildStamp() != BuildStamp(package)) files::Replace(BuildStampPath(), BuildStamp(package));
}

std::string StagedPath(const VerInfo& entry) { return StagedFiles() + entry.path; }

void PrepareToStage(const VerInfo& entry) {
    const std::string target = Utils::DataPath() + entry.path;
    if (files::IsFolder(target)) throw FileError("a folder is in the place of " + target);
    files::MakeFolders(files::FolderOf(StagedPath(entry)));
}

std::vector<VerInfo> StagedEntries(const std::vector<VerInfo>& update) {
    std::vector<VerInfo> staged;
    std::ranges::copy_if(update, std::back_inserter(staged),
                         [](const VerInfo& entry) { return files::IsFile(StagedPath(entry)); });
    return staged;
}

std::vector<VerInfo> KeepStaged(const std::vector<VerInfo>& update, const std::vector<VerInfo>& whole) {
    // A file cut off by a kill, or left by an update that the server has since changed, has another size or digest.
    const auto normal = [](const VerInfo& entry) {
        return std::filesystem::path(entry.path).lexically_normal().generic_string();
    };
    std::set<std::string> kept;
    for (const VerInfo& entry : whole) kept.insert(normal(entry));
    std::vector<VerInfo> missing;
    std::ranges::copy_if(update, std::back_inserter(missing),
                         [&](const VerInfo& entry) { return !kept.contains(normal(entry)); });
    if (kept.empty()) files::Remove(Staging());
    for (const std::string& path : files::List(StagedFiles())) {
        if (!kept.contains(path)) files::Remove(StagedFiles() + path);
    }
    return missing;
}

void CommitUpdate(const VersionFile& newCacheList, const std::vector<VerInfo>& takenBack) {
    // The list must not reach the disk before the files it commits, nor before the word on those it drops, nor before
    // the folders that its files are to move into. The worker has synced each file; what is left are their names, in
    // every folder from the staging folder down, and the names of the folders made for them in place.
    MakeFoldersInPlace();
    std::set<std::string> folders{Utils::DataPath(), Staging()};
    for (const std::string& path : files::List(StagedFiles())) {
        for (std::string folder = files::FolderOf(StagedFiles() + path); folder.size() >= Staging().size();
             folder = files::FolderOf(folder)) {
            folders.insert(folder);
        }
    }
    std::string removals;
    for (const VerInfo& entry : takenBack) removals += entry.path + "\n";
    if (!removals.empty()) files::Replace(StagedRemovals(), removals);
    for (const std::string& folder : folders) files::Sync(folder);
    files::Replace(StagedList(), newCacheList.All_Save_Str());
    // Committed: from here on, a failure only delays the settle, which makes the list's name last before it moves
    // anything.
    try {
        files::Sync(Staging());
    } catch (const FileError& error) {
        Debugger::LogError(error.what());
    }
}

bool HasStaging() { return files::IsFolder(Staging()); }

void SettleUpdate() {
    if (!files::IsFile(StagedList())) {
        // What a settle leaves when the disk refused its last sync, after the list had moved into place: that sync is
        // made here.
        if (files::IsFolder(Staging()) && files::List(StagedFiles()).empty()) files::Sync(Utils::DataPath());
        // The next update takes what arrived whole, and checks it first.
        for (const std::string& path : files::List(Staging())) {
            if (!path.starts_with(kStagedFiles)) files::Remove(Staging() + path);
        }
        if (files::List(Staging()).empty()) files::Remove(Staging());
        return;
    }
    files::Sync(Staging());  // the commit's own last step, should the disk have refused it then
    // The names change only in the folders that the update changes, and the list's comes last, once they are all
    // on the disk. A settle cut short has moved some files already: the list in place still tells them.
    const VersionFile update(files::ReadText(StagedList()));
    const std::shared_ptr<VersionFile> before = ReadCacheList();
    std::set<std::string> changed;
    for (const VerInfo& entry : update.filelist) {
        const VerInfo* was = before ? before->Find(entry.path) : nullptr;
        const bool same = was && was->path == entry.path && was->size == entry.size && SameMd5(was->md5, entry.md5);
        if (!same) changed.insert(files::FolderOf(Utils::DataPath() + entry.path));
    }
    const std::string removals = files::IsFile(StagedRemovals()) ? files::ReadText(StagedRemovals()) : "";
    for (const std::string& path : text::Split(removals, '\n', text::Empties::Drop)) {
        changed.insert(files::FolderOf(Utils::DataPath() + path));
        if (files::IsFile(Utils::DataPath() + path)) files::Remove(Utils::DataPath() + path);
    }
    for (const std::string& path : files::List(StagedFiles())) {
        files::Rename(StagedFiles() + path, Utils::DataPath() + path);
        changed.insert(files::FolderOf(Utils::DataPath() + path));
    }
    for (const std::string& folder : changed) {
        if (files::IsFolder(folder)) files::Sync(folder);  // a listed file's folder may have gone with its file
    }
    files::Rename(StagedList(), VersionFileManager::CacheListPath());
    files::Sync(Utils::DataPath());
    files::Remove(Staging());
}

void RemoveDrafts() {
    for (const std::string& path : files::List(Utils::DataPath())) {
        if (files::IsDraft(path)) files::Remove(Utils::DataPath() + path);
    }
}

}  // namespace game::data_folder
