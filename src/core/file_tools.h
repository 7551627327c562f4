// Text and file helpers. Text is UTF-8 without a byte-order mark; a file is replaced whole or not at all; failures
// throw a FileError. Safe on any thread.
#pragma once

#include <functional>

#include "base/bytes.h"
#include "core/string_tools.h"

namespace game {

// A line ends at LF, CR or CR LF.
struct OperTxtUtils {
    using LineAction = std::function<void(const std::string& line, int index)>;

    // These two stop at the first empty line.
    static Strings getTxtListByStr(std::string_view readtxt);
    static void ReadStrByPerLine(std::string_view readtxt, const LineAction& action);
    static void ReadAllStrByPerLine(std::string_view readtxt, const LineAction& action);

    // `IsAppendLine` puts a line break between the old content and the new.
    static void createORwriteConfigFile(std::string_view info, const std::string& fileName, bool IsAppend,
                                        bool IsAppendLine);
};

struct OperFileUtils {
    static void SaveFileByBytes(const std::string& filepath, ByteView bytes);
};

inline namespace EditorTools {

// File tools for authoring. The platform's default encoding is UTF-8 too, so the UTF-8 flags change nothing.
struct FileManager {
    enum class Encoding { Utf8, Utf8WithMark, Utf16 };

    static inline std::string SAVE_PATH;

    static bool IsFileExists(const std::string& path);
    static bool IsDirectoryExists(const std::string& path);

    // A missing file reads as 0, "" or nothing.
    static int64_t GetFileSize(const std::string& path);
    static std::string ReadFileText(const std::string& path, bool isUTF8);
    static std::optional<Strings> ReadAllLines(const std::string& path);
    static std::optional<Bytes> ReadFileBytes(const std::string& path);

    static void SaveFile(const std::string& path, std::string_view content, bool needUtf8);
    static void SaveFileByCode(const std::string& path, std::string_view content, Encoding code);
    static void SaveLine(const std::string& path, std::string_view content);
    static void SaveAllLines(const std::string& path, const Strings& lines);
    static void SaveBytes(const std::string& path, ByteView bytes);

    // Make the folder that holds the path, and the folder itself.
    static void CheckFileSavePath(const std::string& path);
    static void CheckDirection(const std::string& path);

    static void DelFile(const std::string& path);
    static void DelFolder(const std::string& path);
    // Also takes write-protected files.
    static void DelDir(const std::string& target_dir);
    static void CopyFile(const std::string& path, const std::string& tarPath);
    static void MoveFile(const std::string& orgPath, const std::string& tarPath);
    static void MoveFolder(const std::string& orgPath, const std::string& tarPath);

    // Sorted paths; nothing when the folder is missing. Extensions have no dot and are compared in lower case.
    static std::optional<Strings> GetAllFiles(const std::string& path, const std::string& exName);
    static std::optional<Strings> GetAllFilesExcept(const std::string& path, const std::string& exName);
    static std::optional<Strings> GetAllFilesIncludeList(const std::string& path, const Strings& exName);
    static std::optional<Strings> GetAllFilesExceptList(const std::string& path, const Strings& exName);
    static std::optional<Strings> GetSubFolders(const std::string& path);
    static std::optional<Strings> GetSubFiles(const std::string& path, const std::string& exName);
    static std::optional<Strings> GetSubFilesExcept(const std::string& path, const std::string& exName);
};

}  // namespace EditorTools
}  // namespace game
