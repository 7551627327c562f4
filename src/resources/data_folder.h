// Keeps the content of the data folder whole, whenever the game may be killed.
#pragma once

#include <string>

#include "base/bytes.h"
#include "resources/version_file.h"

namespace game::data_folder {

// Whether the path names what the folder keeps for itself: its list, the staging folder, the note of the build, the
// cross-promotion's folders.
bool IsOwnFile(std::string_view path);

// Null when the folder has no list, or one that doesn't parse.
std::shared_ptr<VersionFile> ReadCacheList();

// Whether the file is there with this size and digest, the digest's letters in either case unless the rule says
// otherwise. It reads the whole file, and may be called on any thread.
bool Matches(const std::string& file, int64_t size, std::string_view md5, DigestRule rule = DigestRule::AnyCase);
bool Matches(const std::string& file, const VerInfo& entry);
// Whether the cache list knows this file of the data folder by another size or digest.
bool DiffersFromCacheList(const std::string& file);

// An updated file has been found damaged or missing. Striking it off the list makes the next start fetch it again.
void ForgetUpdateOf(const std::string& file);
// Saves what was read from the package, so that the next load finds it. A failure only costs that next load time.
void KeepCopy(const std::string& file, ByteView content);

// A developer's package changes without its version changing. The folder remembers the package it was last compared
// with, so that it doesn't go on hiding the new content.
bool WasFilledFromAnotherBuild(const VersionFile& package);
void RememberBuild(const VersionFile& package);

// An update arrives in a staging folder. Writing its file list there commits it; the files it takes back then go,
// its own files move into place, and the list comes last. Until the commit the old content is untouched, and after
// it a new start completes the work. What an update cut short has staged waits for the next one.
std::string StagedPath(const VerInfo& entry);
// Makes room for the file in the staging folder, and makes sure that nothing in place keeps it out. Throws a FileError.
void PrepareToStage(const VerInfo& entry);
// The entries of the update that have a staged file, whole or not.
std::vector<VerInfo> StagedEntries(const std::vector<VerInfo>& update);
// Keeps the staged files of `whole`, the entries of the update whose staged files were found to be whole copies of
// them; throws away every other, and gives the entries that are still to be fetched, in order. Throws a FileError.
std::vector<VerInfo> KeepStaged(const std::vector<VerInfo>& update, const std::vector<VerInfo>& whole = {});
// `takenBack`: files of the folder that the new list no longer holds, so that the package's copies load instead.
// Every staged file must be synced already, as the download worker does after it reports one whole: the commit only
// makes their names last, and the folders they go to, and then writes the list. Throws a FileError only while the
// update is not committed. It syncs, and so does SettleUpdate: both belong on the download worker's thread.
void CommitUpdate(const VersionFile& newCacheList, const std::vector<VerInfo>& takenBack = {});
// Whether an update, committed or not, has left anything to settle.
bool HasStaging();
// Moves a committed update into place, or goes on with that after a failure or a kill. Of one that is not committed,
// only the staged files stay. Throws a FileError.
void SettleUpdate();
// Removes what a kill between the writing of a file and its renaming has left. Throws a FileError.
void RemoveDrafts();

}  // namespace game::data_folder
