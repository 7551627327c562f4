/*
 * Splits text into lines, reads and writes whole files, and lists, moves and deletes files and
 * folders. Both the text helpers and ReadAllLines split through Lines, so they agree on what a
 * line is. The listing functions all go through Collect, which walks one folder level or the whole
 * tree and sorts what passes a filter. Disk access goes mostly through the `files` helpers, with
 * std::filesystem used for walking and for moving folders.
 */
#include "core/file_tools.h"

#include <algorithm>
#include <filesystem>

#include "base/files.h"
#include "base/text.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Paths = std::optional<Strings>;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

Strings Lines(std::string_view text) {
    // CR LF is made a single LF first; split at either character, "a\r\nb" would otherwise gain an
    // empty line in the middle.
    Strings lines = text::SplitAny(text::ReplaceAll(text, "\r\n", "\n"), "\r\n");
    // Drops the piece after a final line break: "a\nb\n" is two lines, while "a\n\n" keeps its
    // empty second line. back() relies on the split giving at least one piece.
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

void ForEachLine(const Strings& lines, const OperTxtUtils::LineAction& action) {
    int index = 0;
    for (const std::string& line : lines) action(line, index++);
}

// `Walk` is the directory iterator and so sets the depth. An existing folder with no match gives
// an empty list, which callers can tell from the nullopt of a missing folder.
template <class Walk>
Paths Collect(const std::string& folder, auto wanted) {
    if (!files::IsFolder(folder)) return std::nullopt;
    Strings paths;
    for (const fs::directory_entry& entry : Walk(folder)) {
        if (wanted(entry)) paths.push_back(StringTools::ChangePathFormat(entry.path().string()));
    }
    // Directory iterators give no fixed order, so sorting makes the result repeatable.
    std::ranges::sort(paths);
    return paths;
}

// `listed` picks the side: true keeps files whose extension is in the list, false keeps all the
// others.
template <class Walk>
Paths FilesByExtension(const std::string& folder, const Strings& extensions, bool listed) {
    return Collect<Walk>(folder, [&](const fs::directory_entry& entry) {
        // A file without an extension counts as "". Both sides are lowered, the list through the
        // projection of count, so "a.PNG" matches "png" and "Png".
        const std::string extension = text::Lower(FilePathHelper::GetExName(entry.path().string()).value_or(""));
        return entry.is_regular_file() && (std::ranges::count(extensions, extension, text::Lower) > 0) == listed;
    });
}

constexpr auto FilesBelow = FilesByExtension<fs::recursive_directory_iterator>;
constexpr auto FilesIn = FilesByExtension<fs::directory_iterator>;

}  // namespace

Strings OperTxtUtils::getTxtListByStr(std::string_view readtxt) {
    Strings lines = Lines(readtxt);
    // Cuts from the first empty line on: "a\n\nb" gives just "a". With no empty line, find returns
    // the end and nothing is erased.
    lines.erase(std::ranges::find(lines, ""), lines.end());
    return lines;
}

void OperTxtUtils::ReadStrByPerLine(std::string_view readtxt, const LineAction& action) {
    ForEachLine(getTxtListByStr(readtxt), action);
}

void OperTxtUtils::ReadAllStrByPerLine(std::string_view readtxt, const LineAction& action) {
    ForEachLine(Lines(readtxt), action);
}

void OperTxtUtils::createORwriteConfigFile(std::string_view info, const std::string& fileName, bool IsAppend,
                                           bool IsAppendLine) {
    // A missing file is written whole even in append mode, so it never starts with the line break
    // that IsAppendLine asks for.
    if (!IsAppend || !files::IsFile(fileName)) return files::Replace(fileName, info);
    files::Append(fileName, (IsAppendLine ? "\n" : "") + std::string(info));
}

void OperFileUtils::SaveFileByBytes(const std::string& filepath, ByteView bytes) { files::Replace(filepath, bytes); }

bool FileManager::IsFileExists(const std::string& path) { return files::IsFile(path); }
bool FileManager::IsDirectoryExists(const std::string& path) { return files::IsFolder(path); }
int64_t FileManager::GetFileSize(const std::string& path) { return files::IsFile(path) ? files::Size(path) : 0; }

std::string FileManager::ReadFileText(const std::string& path, bool) {
    const std::string content = files::IsFile(path) ? files::ReadText(path) : "";
    // The mark is dropped only at the very start. ReadAllLines depends on this to keep it out of
    // the first line.
    return content.starts_with(kByteOrderMark) ? content.substr(kByteOrderMark.size()) : content;
}

std::optional<Strings> FileManager::ReadAllLines(const std::string& path) {
    return files::IsFile(path) ? Lines(ReadFileText(path, true)) : std::optional<Strings>();
}

std::optional<Bytes> FileManager::ReadFileBytes(const std::string& path) {
    return files::IsFile(path) ? files::ReadBytes(path) : std::optional<Bytes>();
}

void FileManager::SaveFile(const std::string& path, std::string_view content, bool) { files::Replace(path, content); }

void FileManager::SaveFileByCode(const std::string& path, std::string_view content, Encoding code) {
    // Utf8WithMark and Utf16 both get the mark. For Utf16 it is added before the conversion, so it
    // is turned into a unit like the rest of the text.
    const std::string text = std::string(code == Encoding::Utf8 ? "" : kByteOrderMark).append(content);
    if (code != Encoding::Utf16) return files::Replace(path, text);
    Bytes bytes;
    for (const int unit : StringTools::String2Unicodes(text)) {
        // Low byte first: the unit 0x4E2D is written as 2D 4E.
        bytes.insert(bytes.end(), {static_cast<uint8_t>(unit), static_cast<uint8_t>(unit >> 8)});
    }
    files::Replace(path, bytes);
}

void FileManager::SaveLine(const std::string& path, std::string_view content) {
    files::Append(path, std::string(content) + "\n");
}

void FileManager::SaveAllLines(const std::string& path, const Strings& lines) {
    // Every line gets its break, the last one too, so SaveLine can continue the file. An empty
    // list gives an empty file, not a single blank line.
    files::Replace(path, text::Join(lines, "\n") + (lines.empty() ? "" : "\n"));
}

void FileManager::SaveBytes(const std::string& path, ByteView bytes) { files::Replace(path, bytes); }

void FileManager::CheckFileSavePath(const std::string& path) {
    // The backslash counts only when the path has no slash at all. "a/b/c.txt" makes "a/b"; a bare
    // name, or "/c.txt", makes nothing.
    const size_t end = path.rfind(text::Contains(path, "/") ? '/' : '\\');
    if (end != std::string::npos && end > 0) files::MakeFolders(path.substr(0, end));
}

void FileManager::CheckDirection(const std::string& path) { files::MakeFolders(path); }

void FileManager::DelFile(const std::string& path) {
    if (files::IsFile(path)) files::Remove(path);
}

void FileManager::DelFolder(const std::string& path) {
    if (files::IsFolder(path)) files::Remove(path);
}

void FileManager::DelDir(const std::string& target_dir) {
    // DelFolder passes over a missing folder in silence; here it is an error.
    if (!files::IsFolder(target_dir)) throw FileError("there is no folder " + target_dir);
    files::Remove(target_dir);
}

void FileManager::CopyFile(const std::string& path, const std::string& tarPath) {
    // The source is held in memory whole. An existing target is replaced, whereas MoveFile refuses
    // one.
    if (files::IsFile(path)) files::Replace(tarPath, files::ReadBytes(path));
}

void FileManager::MoveFile(const std::string& orgPath, const std::string& tarPath) {
    // Checked before the target, so a missing source is no error even when the target exists.
    if (!files::IsFile(orgPath)) return;
    if (files::IsFile(tarPath)) throw FileError(tarPath + " is already there");
    files::Move(orgPath, tarPath);
}

// A rename replaces an empty folder and refuses one that holds anything.
void FileManager::MoveFolder(const std::string& orgPath, const std::string& tarPath) {
    // Without the trim, "out/new/" would have "out/new" made as the parent, which is the target
    // itself; only "out" is wanted.
    CheckFileSavePath(std::string(text::TrimEnd(tarPath, "/")));
    std::error_code error;
    // The error_code form does not throw for a failed rename, so the failure can be reported as a
    // FileError with both paths.
    fs::rename(orgPath, tarPath, error);
    if (error) throw FileError(fmt::format("cannot move {} to {}: {}", orgPath, tarPath, error.message()));
}

Paths FileManager::GetAllFiles(const std::string& path, const std::string& exName) {
    // Here an empty extension means every file: nothing is listed, so nothing is left out. In the
    // other functions "" stands for files without an extension.
    return exName.empty() ? FilesBelow(path, {}, false) : FilesBelow(path, {exName}, true);
}

Paths FileManager::GetAllFilesExcept(const std::string& path, const std::string& exName) {
    return FilesBelow(path, {exName}, false);
}

Paths FileManager::GetAllFilesIncludeList(const std::string& path, const Strings& exName) {
    return FilesBelow(path, exName, true);
}

Paths FileManager::GetAllFilesExceptList(const std::string& path, const Strings& exName) {
    return FilesBelow(path, exName, false);
}

Paths FileManager::GetSubFolders(const std::string& path) {
    return Collect<fs::directory_iterator>(path, [](const fs::directory_entry& entry) { return entry.is_directory(); });
}

Paths FileManager::GetSubFiles(const std::string& path, const std::string& exName) {
    return FilesIn(path, {exName}, true);
}

Paths FileManager::GetSubFilesExcept(const std::string& path, const std::string& exName) {
    return FilesIn(path, {exName}, false);
}

}  // namespace game
