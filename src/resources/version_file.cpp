/*
 * Turns version-list text into entries, writes them back as text, and decides from two such lists
 * whether a saved file may be used in place of the packaged one. Lines pass through LinesOf and
 * FieldsOf into VerInfo objects, which AddOneVerInfo stores twice: in reading order in filelist
 * and by bare file name in fileDics. Lookups and saving use fileDics, while comparing two lists
 * uses filelist. The manager copies entries from the package's list to the data folder's, in
 * memory and on disk, and CheckIsLoadFormCache weighs the two against each other.
 */
#include "resources/version_file.h"

#include <algorithm>
#include <climits>

#include "base/digest.h"
#include "base/files.h"
#include "base/text.h"
#include "core/file_tools.h"
#include "core/utils.h"

namespace game {
namespace {

// Without a slash, rfind gives npos, and adding 1 wraps it to 0, so the whole path is the name.
std::string FileNameOf(std::string_view path) { return std::string(path.substr(path.rfind('/') + 1)); }

// Entries and header lines both have at least three.
std::vector<std::string> FieldsOf(std::string_view line) {
    std::vector<std::string> fields = text::Split(line, '|');
    if (fields.size() < 3) throw text::FormatError(fmt::format("\"{}\" has fewer than three fields", line));
    return fields;
}

std::vector<std::string> LinesOf(const std::string& str) {
    std::vector<std::string> lines = OperTxtUtils::getTxtListByStr(str);
    if (lines.empty()) throw text::FormatError("the first line is empty");
    return lines;
}

const VerInfo* EntryOf(const std::shared_ptr<VersionFile>& list, std::string_view path) {
    return list ? list->Find(path) : nullptr;
}

}  // namespace

bool SameMd5(std::string_view a, std::string_view b) { return text::Upper(a) == text::Upper(b); }

bool DigestFits(std::string_view digest, std::string_view listed, DigestRule rule) {
    switch (rule) {
        case DigestRule::AnyCase: return SameMd5(digest, listed);
        case DigestRule::Exactly: return text::Upper(digest) == listed;
        // Each text contains the empty string, so without the first test an empty digest would fit
        // whatever is listed.
        case DigestRule::Within: return !digest.empty() && text::Contains(text::Upper(listed), text::Upper(digest));
    }
    return false;
}

VerInfo::VerInfo(std::string_view str) {
    const std::vector<std::string> fields = FieldsOf(str);
    path = fields[0];
    md5 = fields[1];
    size = text::Parse<int>(fields[2]);
    if (fields.size() > 3) vesion = Version::Parse(fields[3]);
}

std::string VerInfo::filename() const { return FileNameOf(path); }
std::string VerInfo::SaveStr() const { return NoVesionSaveStr() + "|" + vesion.ToString(); }
std::string VerInfo::NoVesionSaveStr() const { return fmt::format("{}|{}|{}", path, md5, size); }

VersionFile::VersionFile(const std::string& str) { InitVersionFile(str); }

VersionFile::VersionFile(const std::string& str, const std::string& md5_str) {
    const std::vector<std::string> fields = FieldsOf(LinesOf(md5_str).front());
    md5_Str = fields[0];
    size = text::Parse<int>(fields[1]);
    version = Version::Parse(fields[2]);
    if (fields.size() > 3) appstore_version = Version::Parse(fields[3]);
    if (fields.size() > 4) appstore_min_version = Version::Parse(fields[4]);
    if (fields.size() > 5) ios_Appid = fields[5];
    // A non-empty list replaces the header's version with that of its own first line; the other
    // header fields stay.
    InitVersionFile(str);
}

void VersionFile::InitVersionFile(const std::string& str) {
    filelist.clear();
    fileDics.clear();
    if (str.empty()) return;
    source_str = str;
    const std::vector<std::string> lines = LinesOf(str);
    // This has to come before the entries, because AddOneVerInfo gives the list's version to a
    // line that has none: after "1.2.3", the entry "a/b.png|AB|10" gets 1.2.3.
    version = Version::Parse(lines.front());
    for (const std::string& line : std::span(lines).subspan(1)) AddOneVerInfo(VerInfo(line));
}

void VersionFile::AddOneVerInfo(VerInfo verInfo) {
    if (!verInfo.vesion) verInfo.vesion = version;
    // Two paths with the same file name share one slot here, where the later one wins, while
    // filelist keeps both. The copy must be made before the move below empties verInfo.
    fileDics[verInfo.filename()] = verInfo;
    filelist.push_back(std::move(verInfo));
}

void VersionFile::Remove(std::string_view path) {
    const std::string name = FileNameOf(path);
    fileDics.erase(name);
    std::erase_if(filelist, [&](const VerInfo& entry) { return entry.filename() == name; });
}

const VerInfo* VersionFile::Find(std::string_view path) const { return fileDics.Find(FileNameOf(path)); }

bool VersionFile::IsMd5Right(const VerInfo& info) const {
    const VerInfo* own = Find(info.path);
    return own && SameMd5(own->md5, info.md5);
}

std::string VersionFile::All_Save_Str() const { return Save(&VerInfo::SaveStr); }
std::string VersionFile::NoVesion_All_Save_Str() const { return Save(&VerInfo::NoVesionSaveStr); }

std::string VersionFile::Save(std::string (VerInfo::*line)() const) const {
    // An empty first line would hide the whole list from the reader.
    std::string saved = std::max(version, Version(0, 0)).ToString() + "\n";
    // Going through fileDics writes a file name once, with its latest entry, even if filelist
    // holds it several times.
    for (const auto& [_, entry] : fileDics) saved += (entry.*line)() + "\n";
    return saved;
}

bool VersionFile::IsCheckFileMd5(const VersionFile& f1, const VersionFile& f2) {
    // True means the lists differ. Entries are matched by full path, in whatever order, and only
    // digests are compared, not sizes or versions. With equal counts and no repeated path, looking
    // up f1's entries in f2 also rules out extra ones in f2.
    return f1.filelist.size() != f2.filelist.size() || std::ranges::any_of(f1.filelist, [&](const VerInfo& entry) {
               const auto other = std::ranges::find(f2.filelist, entry.path, &VerInfo::path);
               return other == f2.filelist.end() || !SameMd5(other->md5, entry.md5);
           });
}

void VersionFile::AddVersionBuild() { version = {version.Major(), version.Minor(), version.Build() + 1}; }
// The lower parts are kept, not reset: 1.2.3 becomes 2.2.3.
void VersionFile::AddVersionMajor() { version = {version.Major() + 1, version.Minor(), version.Build()}; }
void VersionFile::AddVersionMinor() { version = {version.Major(), version.Minor() + 1, version.Build()}; }

bool VersionFileManager::IsAppStoreInReView() const {
    return !serverVersion || (packageVersion && packageVersion->version == serverVersion->appstore_version);
}

Version VersionFileManager::ParseVersion(std::string_view version) {
    if (version.empty()) return {1, 0, 0};
    const std::string digits = text::ReplaceAll(version, "v", "");
    const auto dots = std::ranges::count(digits, '.');
    return Version::Parse((dots == 0 ? "1.0." : dots == 1 ? "1." : "") + digits);
}

int VersionFileManager::GetFileTotalSize(const std::vector<VerInfo>& list) {
    // It must not wrap: a huge update would then pass for one too small to ask about.
    int64_t total = 0;
    // A negative size counts as zero, so it can't lower the sum. Two files of 2,000,000,000 bytes
    // add up to 4,000,000,000 and are returned as INT_MAX.
    for (const VerInfo& entry : list) total += std::max(entry.size, 0);
    return static_cast<int>(std::min<int64_t>(total, INT_MAX));
}

std::string VersionFileManager::GetFileMD5(const std::string& fpath, int& size) {
    size = static_cast<int>(files::Size(fpath));
    return text::Upper(Md5HexOfFile(fpath));
}

std::string VersionFileManager::ParseSize(int64_t size) {
    if (size < 1024) return fmt::format("{}B", size);
    if (size < 1024 * 1024) return fmt::format("{}KB", size / 1024);
    // Whole megabytes lose their decimals: 2097152 gives "2.00M" and then "2M", while 1572864
    // stays "1.50M". The KB branch drops the fraction instead, so 1535 is "1KB".
    return text::ReplaceAll(fmt::format("{:.2f}M", static_cast<float>(size) / 1024 / 1024), ".00", "");
}

std::string VersionFileManager::CacheListPath() { return Utils::DataPath() + CacheListName; }

void VersionFileManager::addOneCacheVerInfoAndSaveTxt(std::string_view path) {
    const VerInfo* entry = EntryOf(packageVersion, path);
    if (!entry) return;
    if (!cacheVersion) cacheVersion = std::make_shared<VersionFile>();
    cacheVersion->AddOneVerInfo(*entry);

    // The reader wants a version on the first line, and stops at an empty one. The list is replaced whole rather
    // than appended to, since a line cut off by a kill would leave a list that no longer reads.
    const std::string list = CacheListPath();
    const std::string saved = files::IsFile(list) ? files::ReadText(list) : "";
    if (saved.empty()) return files::Replace(list, cacheVersion->All_Save_Str());
    // The appended line has no newline of its own, so the next call adds one first. A file
    // recorded twice gets two lines, and on reading the later one wins in fileDics.
    files::Replace(list, saved + (saved.ends_with('\n') ? "" : "\n") + entry->SaveStr());
}

bool VersionFileManager::CheckIsLoadFormCache(const std::string& path) const {
    if (!files::IsFile(path)) return false;
    const VerInfo* packaged = EntryOf(packageVersion, path);
    if (!packaged) return true;
    const VerInfo* cached = EntryOf(cacheVersion, path);
    // An older copy still counts if its content is the same: with 1.0.2 saved and 1.0.3 packaged,
    // equal digests allow the saved file and different ones refuse it. A file on disk without an
    // entry in the cache list is refused too, unless the package doesn't list it either.
    return cached && (cached->vesion >= packaged->vesion || SameMd5(cached->md5, packaged->md5));
}

}  // namespace game
