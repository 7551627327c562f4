// Version lists: which files make up the content, with their digests, and which copy of a file may be used.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "base/version.h"
#include "core/singleton.h"
#include "prelude.h"

namespace game {

// One line of a list: "path|md5|size", optionally followed by "|version".
struct VerInfo {
    VerInfo() = default;
    // Throws a text::FormatError.
    explicit VerInfo(std::string_view str);

    std::string filename() const;
    std::string SaveStr() const;
    std::string NoVesionSaveStr() const;

    std::string path;
    std::string md5;  // upper case as this program writes it; a server's list may write it in lower case
    int size = 0;
    Version vesion;
};

// Whether two digests are the same, whatever the case of their letters.
bool SameMd5(std::string_view a, std::string_view b);

// How a file's digest is held against the one listed for it.
enum class DigestRule {
    AnyCase,  // the same, whatever the case of their letters
    Exactly,  // the same as the file's in upper case, letter for letter
    Within,   // found in the listed text, whatever the case: the offer of a new app may list several
};
bool DigestFits(std::string_view digest, std::string_view listed, DigestRule rule);

// A version on the first line, then one VerInfo a line. Text that doesn't parse throws a text::FormatError.
class VersionFile {
public:
    VersionFile() = default;
    explicit VersionFile(const std::string& str);
    // `md5_str` begins with a header line: "md5|size|version[|store version[|lowest version[|update settings]]]".
    VersionFile(const std::string& str, const std::string& md5_str);

    void InitVersionFile(const std::string& str);
    void AddOneVerInfo(VerInfo verInfo);
    // These two go by the path's file name. Null when there is no such entry.
    void Remove(std::string_view path);
    const VerInfo* Find(std::string_view path) const;
    bool IsMd5Right(const VerInfo& info) const;

    std::string All_Save_Str() const;
    std::string NoVesion_All_Save_Str() const;

    // Whether the two lists differ.
    static bool IsCheckFileMd5(const VersionFile& f1, const VersionFile& f2);

    void AddVersionBuild();
    void AddVersionMajor();
    void AddVersionMinor();

    Version version;
    std::vector<VerInfo> filelist;
    OrderedMap<std::string, VerInfo> fileDics;  // by file name, without its folder
    std::string source_str;

    // From the header line.
    Version appstore_version;
    Version appstore_min_version;
    std::string md5_Str;
    int size = 0;
    std::string ios_Appid;  // the app-package update settings

private:
    std::string Save(std::string (VerInfo::*line)() const) const;
};

// Holds the lists of the package, the data folder and the server; each is null until it has been read.
class VersionFileManager : public Singleton<VersionFileManager> {
public:
    bool IsAppStoreInReView() const;

    // The lenient form of the server list: "5" is 1.0.5, "v2.3" is 1.2.3.
    static Version ParseVersion(std::string_view version);
    static int GetFileTotalSize(const std::vector<VerInfo>& list);
    // Upper case. Throws a FileError.
    static std::string GetFileMD5(const std::string& fpath, int& size);
    static std::string ParseSize(int64_t size);

    // Where the data folder keeps its list.
    static constexpr const char* CacheListName = "files.txt";
    static std::string CacheListPath();

    // Records that the package's copy of the file has been saved into the data folder.
    void addOneCacheVerInfoAndSaveTxt(std::string_view path);
    // Whether this file of the data folder may stand in for the package's copy.
    bool CheckIsLoadFormCache(const std::string& path) const;

    std::shared_ptr<VersionFile> packageVersion;
    std::shared_ptr<VersionFile> cacheVersion;
    std::shared_ptr<VersionFile> serverVersion;
};

}  // namespace game
