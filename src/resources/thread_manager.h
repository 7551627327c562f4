// The download worker: a thread that takes jobs one at a time and reports on them.
#pragma once

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/common.h"
#include "core/constants.h"
#include "resources/version_file.h"

namespace game {

struct ThreadEvent {
    std::string Key;                    // "UpdateDownload", "UpdateCheck" or "UpdateExtract"; any other is dropped
    std::vector<std::string> evParams;  // of a download: its address and the file to write; of a check: the file
    uint64_t sizeLimit = INT32_MAX;     // a longer download fails
    // If given, a download of another digest, or of another size than the limit, fails.
    std::optional<std::string> md5{};
    DigestRule md5Rule = DigestRule::AnyCase;
};

// A download reports "UpdateProgress" with "<speed>|<bytes so far>", and then "UpdateDownload" or "UpdateFailed" with
// its file's path, all as std::string. A failed download leaves no file. The digest is worked out as the bytes arrive,
// so the file need not be read again. A check reads a file already on the disk, and reports "UpdateChecked" with its
// path when it has the size and the digest asked for, else "UpdateFailed". A file reported whole is then synced, while
// the next job goes on; Synced tells when they are.
class ThreadManager : public Manager {
public:
    // Runs on the worker's thread, where a Ref must not be touched: it only records the report, under a lock.
    using Callback = std::function<void(const NotiData&)>;

    // A download that receives nothing for this long has failed.
    static inline std::atomic<double> stallSeconds = 15;

    ThreadManager();
    ~ThreadManager() override;

    // Reports go to the callback of the latest call, and then to the facade.
    void AddEvent(ThreadEvent ev, Callback func);
    struct SyncState {
        bool done = false;                // no sync of these files is waiting or under way
        std::vector<std::string> failed;  // of those that are done, the ones not on the disk
    };
    // Of these files reported whole, as far as this worker knows. Nothing once the worker has gone, for then nobody
    // can tell.
    std::optional<SyncState> Synced(const std::vector<std::string>& files) const;
    // Runs the work on the thread that syncs the files, after every sync queued so far. A failure of the work, or
    // the worker's end before it, is in the future.
    std::future<void> AfterSyncs(std::function<void()> work);

protected:
    void OnDestroy() override;

private:
    class Worker;
    std::unique_ptr<Worker> worker_;
};

}  // namespace game
