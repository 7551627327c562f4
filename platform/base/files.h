// Whole-file reading and writing. Failures throw a FileError that names the file.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"

namespace platform {

struct FileError : std::runtime_error {
    using runtime_error::runtime_error;
};

namespace files {

enum class Access { Everyone, OwnerOnly };

bool IsFile(const std::string& path);
bool IsFolder(const std::string& path);
uint64_t Size(const std::string& path);

Bytes ReadBytes(const std::string& path);
std::string ReadText(const std::string& path);

// Writes beside the file, syncs and renames: a crash leaves the old content or the new. Makes missing folders.
void Replace(const std::string& path, ByteView content, Access access = Access::Everyone);
void Replace(const std::string& path, std::string_view content, Access access = Access::Everyone);
// Whether the path names a draft that Replace leaves when the process dies between the writing and the renaming.
bool IsDraft(std::string_view path);
void Append(const std::string& path, std::string_view content);

// Puts a finished file in the place of another, as safely as Replace.
void Move(const std::string& from, const std::string& to);
// The same for a file already synced: only its name changes. The change lasts once the folder it lands in is synced.
void Rename(const std::string& from, const std::string& to);
// Waits until the file is on the disk; for a folder, until the names in it are.
void Sync(const std::string& path);

void MakeFolders(const std::string& path);
// Removes a file, or a folder with all it holds; one that is not there is no error.
void Remove(const std::string& path);

// Every file below the folder, as sorted paths relative to it.
std::vector<std::string> List(const std::string& folder);

// Everything before the last "/", or "." without one.
std::string FolderOf(std::string_view path);

// Whether a path from outside is relative and, appended to a folder, names something inside it.
bool StaysInside(std::string_view relative);

// The folder of the running program.
std::string ProgramFolder();

// What a power cut could undo: the order of these steps is what keeps the content whole. A watcher sees each one
// before it is taken, on the thread that takes it, and may refuse it by throwing a FileError, as a failing disk would.
enum class Step { Sync, Rename };
using StepWatcher = std::function<void(Step step, const std::string& path)>;
// Replaces the watcher; an empty one watches nothing. Returns the one it replaces.
StepWatcher SetStepWatcher(StepWatcher watcher);

}  // namespace files
}  // namespace platform
