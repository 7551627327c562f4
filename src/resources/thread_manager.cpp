/*
 * Downloads and checks files on one thread and syncs them to the disk on a second. AddEvent queues
 * a job for the Worker, whose thread performs the jobs in order and reports each to the latest
 * callback and then to the facade. A file found whole goes on to the Syncer, whose queue also
 * carries the work given to AfterSyncs, so that work runs behind the syncs queued before it. Once
 * OnDestroy has dropped the worker, jobs are ignored, Synced answers nothing and AfterSyncs gives
 * a failed future.
 */
#include "resources/thread_manager.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <future>
#include <set>
#include <thread>

#include "base/clock.h"
#include "base/digest.h"
#include "base/files.h"
#include "base/http_client.h"
#include "base/in_flight.h"
#include "core/debugger.h"
#include "core/facade.h"
#include "resources/data_folder.h"
#include "resources/version_file.h"

namespace game {
namespace {

// The average over all downloads of a worker, worked out at most once a second so that it can be read.
class Speedometer {
public:
    // Only time between Begin and Finish is counted, so idle time between downloads does not lower
    // the average.
    void Begin() { began_ = Clock::Steady(); }

    const std::string& Text(uint64_t received) {
        const double elapsed = Elapsed();
        if (elapsed - lastdowntotalSeconds <= 1) return value;
        lastdowntotalSeconds = elapsed;
        // With 2,000,000 bytes finished in 4 seconds, and 1,000,000 more in the 2 seconds since
        // Begin, this is 3,000,000 / 6 = 500,000 bytes a second. The floor of 0.001 avoids a
        // division by zero right at the start.
        const double speed = static_cast<double>(downtotalsize + received) / std::max(elapsed, 0.001);
        return value = VersionFileManager::ParseSize(static_cast<int64_t>(speed)) + "/s";
    }

    // Call it once for each Begin, as a second call would add the same time again. A failed
    // download skips it, so neither its bytes nor its time count.
    void Finish(uint64_t received) {
        downtotalsize += received;
        downtotalSeconds = Elapsed();
    }

private:
    double Elapsed() const { return downtotalSeconds + Clock::Steady() - began_; }

    double began_ = 0;
    uint64_t downtotalsize = 0;
    double downtotalSeconds = 0;
    // Far enough below zero that the very first call works out a text instead of returning the
    // empty one.
    double lastdowntotalSeconds = -100;
    std::string value;
};

// Puts finished files on the disk while the next ones arrive, so that a commit waits for the last file's sync at most.
// Work that must follow those syncs, such as a commit, queues behind them and runs on the same thread.
class Syncer {
public:
    // Asked to stop, it finishes the step under way and leaves the rest: the next start checks and syncs again.
    ~Syncer() {
        Stop();
        // Joined here and not left to the member's own end, so that the queue can be read below
        // without the lock.
        thread_.join();
        if (!tasks_.empty()) Debugger::LogError(fmt::format("stopped with {} syncs and commits undone", tasks_.size()));
    }

    void Stop() { thread_.request_stop(); }

    void Add(std::string file) {
        const std::scoped_lock lock(lock_);
        // Forgets the result of an earlier sync, so that a file written again does not pass for
        // synced before its new turn.
        synced_.erase(file);
        failed_.erase(file);
        tasks_.push_back({std::move(file), {}, {}, InFlight::Begin()});
        added_.notify_one();
    }

    std::future<void> Then(std::function<void()> work) {
        const std::scoped_lock lock(lock_);
        Task& task = tasks_.emplace_back(Task{{}, std::move(work), {}, InFlight::Begin()});
        added_.notify_one();
        // Taken while the lock is held, since the thread may move the task out of the queue as
        // soon as it is free. If the syncer ends before the task runs, the promise dies unset and
        // the future throws a broken promise.
        return task.done.get_future();
    }

    // If a is being synced, b is synced and c was refused, then asking for all three gives done =
    // false and failed = {c}. An empty list is done, with no failures.
    ThreadManager::SyncState StateOf(const std::vector<std::string>& files) {
        const std::scoped_lock lock(lock_);
        ThreadManager::SyncState state{.done = true};
        for (const std::string& file : files) {
            const bool waiting = busy_ == file || std::ranges::count(tasks_, file, &Task::file) > 0;
            if (waiting) state.done = false;
            // Never added is no better than refused: nothing says that the file is on the disk.
            if (!waiting && !synced_.contains(file)) state.failed.push_back(file);
        }
        return state;
    }

private:
    struct Task {
        std::string file;  // to sync; or, without one, the work to do
        std::function<void()> work;
        std::promise<void> done;
        InFlight::Token underWay;
    };

    void Run(std::stop_token stop) {
        std::unique_lock lock(lock_);
        // The wait returns true whenever there are tasks, even after a stop request, so the stop
        // is tested again to leave the rest of the queue alone.
        while (added_.wait(lock, stop, [this] { return !tasks_.empty(); }) && !stop.stop_requested()) {
            Task task = std::move(tasks_.front());
            tasks_.pop_front();
            // Set under the same lock that took the task from the queue, so StateOf never finds
            // the file in neither place and calls it failed. The result is recorded below in the
            // same way.
            busy_ = task.file;
            // A sync can be slow, and Add, Then and StateOf must not wait for it.
            lock.unlock();
            if (task.file.empty()) {
                Do(task);
                lock.lock();
                continue;
            }
            std::string error;
            try {
                files::Sync(task.file);
            } catch (const FileError& failure) {
                error = failure.what();
            }
            lock.lock();
            busy_.clear();
            (error.empty() ? synced_ : failed_).insert(task.file);
            if (!error.empty()) Debugger::LogError(error);
        }
    }

    // An exception goes to whoever holds the future; if it left the thread's function, it would
    // end the program.
    static void Do(Task& task) {
        try {
            task.work();
            task.done.set_value();
        } catch (...) {
            task.done.set_exception(std::current_exception());
        }
    }

    std::mutex lock_;
    std::condition_variable_any added_;
    std::deque<Task> tasks_;
    std::string busy_;  // the file being synced
    std::set<std::string> synced_, failed_;
    std::jthread thread_{[this](std::stop_token stop) { Run(stop); }};  // last, so that it stops before the rest go
};

}  // namespace

class ThreadManager::Worker {
public:
    // The threads are then asked to stop, and joined; the syncer's first, so that a quit waits for one sync at most.
    ~Worker() {
        syncer_.Stop();
        thread.request_stop();
        // Stops a transfer under way, so that joining the thread need not wait for the whole
        // download.
        client_.Cancel();
    }

    Syncer& Files() { return syncer_; }

    void Add(ThreadEvent event, Callback callback) {
        const std::scoped_lock lock(m_lockObj);
        // Replaces the callback for jobs already queued as well: if A comes with job 1 and B with
        // job 2, job 1 may report to B. An empty one leaves only the facade.
        func = std::move(callback);
        events.push_back({std::move(event), InFlight::Begin()});
        jobAdded_.notify_one();
    }

private:
    struct Job {
        ThreadEvent event;
        InFlight::Token underWay;
    };

    void Run(std::stop_token stop) {
        while (const auto job = Take(stop)) Guarded([&] { Perform(job->event); });
    }

    std::optional<Job> Take(std::stop_token stop) {
        std::unique_lock lock(m_lockObj);
        jobAdded_.wait(lock, stop, [this] { return !events.empty(); });
        // After a stop request the waiting jobs are dropped without a report, and the empty result
        // ends the loop in Run.
        if (stop.stop_requested()) return {};
        Job job = std::move(events.front());
        events.pop_front();
        return job;
    }

    void Perform(const ThreadEvent& event) {
        if (event.Key == NotiConst::UPDATE_DOWNLOAD) return Download(event);
        if (event.Key == NotiConst::UPDATE_CHECK) return Check(event);
        if (event.Key != NotiConst::UPDATE_EXTRACT) return;
        Debugger::LogWarning(fmt::format("Thread evParams: >>{}", event.evParams.size()));
    }

    void Download(const ThreadEvent& event) {
        uint64_t received = 0;
        // A job with too few parameters throws here, from at(), before anything is transferred.
        HttpRequest request{.url = event.evParams.at(0),
                            .saveTo = event.evParams.at(1),
                            .sizeLimit = event.sizeLimit,
                            .stallSeconds = stallSeconds};
        request.onProgress = [&](uint64_t bytes) {
            received = bytes;
            OnSyncEvent({NotiConst::UPDATE_PROGRESS, fmt::format("{}|{}", speed_.Text(bytes), bytes)});
        };
        Digest digest(Digest::Kind::Md5);
        // Without a digest in the event neither digest nor exact size is tested, and only the
        // transfer's own error counts.
        if (event.md5) request.onBody = [&](ByteView piece) { digest.Add(piece); };

        speed_.Begin();
        std::string error = client_.Perform(request).error;
        if (error.empty() && event.md5 && !Arrived(event, received, digest)) error = "arrived damaged";
        if (!error.empty()) {
            // Removed before the failure is reported, so a listener that asks for the file again
            // does not find the broken one.
            std::remove(request.saveTo.c_str());
            Debugger::LogError(request.url + ": " + error);
            return OnSyncEvent({NotiConst::UPDATE_FAILED, request.saveTo});
        }
        speed_.Finish(received);
        // Queued before the report: a listener that calls Synced on hearing it would otherwise
        // find a file never added, which is listed as failed.
        syncer_.Add(request.saveTo);
        OnSyncEvent({NotiConst::UPDATE_DOWNLOAD, request.saveTo});
    }

    void Check(const ThreadEvent& event) {
        const std::string& file = event.evParams.at(0);
        // Here the size limit is the exact size wanted. An event without a digest is reported as
        // failed, and a file that fails is left where it is, unlike after a download.
        const bool whole =
            event.md5 && data_folder::Matches(file, static_cast<int64_t>(event.sizeLimit), *event.md5, event.md5Rule);
        if (whole) syncer_.Add(file);  // a kill may have come between the file's writing and its sync
        OnSyncEvent({whole ? NotiConst::UPDATE_CHECKED : NotiConst::UPDATE_FAILED, file});
    }

    // Needs event.md5 to be set. The size must be equal, not just within the limit: with a limit
    // of 1000, 999 bytes fail. So an event with a digest must carry the real size too.
    static bool Arrived(const ThreadEvent& event, uint64_t received, Digest& digest) {
        return received == event.sizeLimit && DigestFits(ToHex(digest.Finish()), *event.md5, event.md5Rule);
    }

    void OnSyncEvent(const NotiData& data) {
        if (const Callback callback = LatestCallback()) callback(data);
        if (facade_) facade_->SendNotification(data.evName, data.evParam);
    }

    // Returns a copy, so that the callback runs without the lock. It may then call AddEvent, which
    // takes the same lock and would otherwise wait for itself.
    Callback LatestCallback() {
        const std::scoped_lock lock(m_lockObj);
        return func;
    }

    std::mutex m_lockObj;  // guards events and func
    std::condition_variable_any jobAdded_;
    std::deque<Job> events;
    Callback func;

    // Its own share keeps the facade alive until the last report has been sent.
    const std::shared_ptr<AppFacade> facade_ = Common::facade;
    HttpClient client_;
    // Used by the worker's thread alone, so it needs no lock.
    Speedometer speed_;
    Syncer syncer_;
    // Declared last, so it starts when the other members are ready and is joined before they go.
    std::jthread thread{[this](std::stop_token stop) { Run(stop); }};
};

ThreadManager::ThreadManager() : worker_(std::make_unique<Worker>()) {}
// Defined here because destroying the worker needs the full Worker class, which the header only
// declares.
ThreadManager::~ThreadManager() = default;

void ThreadManager::AddEvent(ThreadEvent ev, Callback func) {
    if (worker_) worker_->Add(std::move(ev), std::move(func));
}

std::optional<ThreadManager::SyncState> ThreadManager::Synced(const std::vector<std::string>& files) const {
    if (!worker_) return std::nullopt;
    return worker_->Files().StateOf(files);
}

std::future<void> ThreadManager::AfterSyncs(std::function<void()> work) {
    if (worker_) return worker_->Files().Then(std::move(work));
    // The caller still gets a valid future, and learns of the refusal as a FileError from get().
    std::promise<void> refused;
    refused.set_exception(std::make_exception_ptr(FileError("the download worker has stopped")));
    return refused.get_future();
}

// Returns once both threads are joined, so no report or queued work runs after it.
void ThreadManager::OnDestroy() { worker_.reset(); }

}  // namespace game
