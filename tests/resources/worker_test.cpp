/*
 * Exercises the background worker that downloads files, checks files on the disk and syncs them.
 * Tests queue events with AddEvent; each job reports through its callback as an event name with a
 * text. Step lets the queued work finish, while the tests about quitting do without it and wait on
 * promises instead. SyncWatch hooks into the file layer, so a test can see the order of the syncs,
 * make one fail or hold one up.
 */
#include <gmock/gmock.h>

#include <future>
#include <mutex>

#include "base/digest.h"
#include "base/files.h"
#include "base/text.h"
#include "core/facade.h"
#include "resources/thread_manager.h"
#include "support/engine_test.h"
#include "support/web_server.h"

namespace game {
namespace {

using testing::ElementsAre;
using Manner = test::WebServer::Answer::Manner;

class WorkerThreaded : public test::EngineTest {
protected:
    WorkerThreaded() { Common::facade = AppFacade::Instance(); }

    // Each call makes a worker on a node of its own, so several can run side by side.
    static ThreadManager& NewWorker() { return Node::Create("worker").Add<ThreadManager>(); }
    // The file in the home gets the same name as the page on the server.
    ThreadEvent Job(const std::string& name) { return {"UpdateDownload", {server.Url("/" + name), home / name}}; }
    // Of a file in the home that holds "12345678", which the worker then syncs.
    ThreadEvent CheckOfWhole(const std::string& name) { return {"UpdateCheck", {home / name}, 8, Md5Hex("12345678")}; }

    // The callback keeps a reference, so the vector has to outlive the jobs. It also expects a
    // string as parameter, and any_cast throws on anything else.
    static ThreadManager::Callback NoteIn(std::vector<std::string>& reports) {
        return [&reports](const NotiData& data) {
            reports.push_back(data.evName + " " + std::any_cast<std::string>(data.evParam));
        };
    }

    test::WebServer server;
};

TEST_F(WorkerThreaded, EachWorkerReportsItsOwnJobsAndOutlivesBadOnes) {
    server.Serve("/a", {"1"});
    server.Serve("/empty", {""});
    std::vector<std::string> first, second;
    ThreadManager &one = NewWorker(), &two = NewWorker();
    // The empty event and the download without parameters come first. Between them they raise the
    // one expected exception and report nothing, and the job queued after them must still run.
    for (const ThreadEvent& job : {ThreadEvent(), ThreadEvent{"UpdateDownload", {}}, Job("a")})
        one.AddEvent(job, NoteIn(first));
    for (const char* name : {"missing", "empty"}) two.AddEvent(Job(name), NoteIn(second));
    expectedExceptions = 1;
    Step();

    EXPECT_THAT(first,
                ElementsAre(testing::MatchesRegex("UpdateProgress [0-9]+B/s\\|1"), "UpdateDownload " + home / "a"));
    // An empty body is a success, though without a progress report; a page that the server does
    // not have is a failure. Neither shows up in the other worker's list.
    EXPECT_THAT(second, ElementsAre("UpdateFailed " + home / "missing", "UpdateDownload " + home / "empty"));
    EXPECT_EQ(files::ReadText(home / "a"), "1");
}

TEST_F(WorkerThreaded, RefusesABodyOfAnotherDigestOrSizeThanAsked) {
    for (const char* name : {"right", "lower", "wrong", "short", "among", "alone"}) {
        server.Serve(std::string("/") + name, {"12345678"});
    }
    const std::string digest = text::Upper(Md5Hex("12345678"));
    std::vector<std::string> reports;
    ThreadManager& worker = NewWorker();
    using enum DigestRule;
    // AnyCase compares the whole digest and ignores case; Within accepts a digest that stands
    // somewhere inside a longer text. The same kind of list therefore passes as "among" and fails
    // as "alone". "short" asks for 9 bytes where 8 arrive.
    for (const auto& [name, size, md5, rule] : {std::tuple("right", 8, digest, AnyCase),
                                                {"lower", 8, Md5Hex("12345678"), AnyCase},
                                                {"wrong", 8, text::Upper(Md5Hex("x")), AnyCase},
                                                {"short", 9, digest, AnyCase},
                                                {"among", 8, "tester;" + Md5Hex("12345678") + ";x", Within},
                                                {"alone", 8, "tester;" + digest, AnyCase}}) {
        ThreadEvent job = Job(name);
        job.sizeLimit = size;
        job.md5 = md5;
        job.md5Rule = rule;
        worker.AddEvent(std::move(job), [&](const NotiData& data) {
            // Progress is left out because its text holds a speed that differs from run to run.
            if (data.evName != "UpdateProgress")
                reports.push_back(data.evName + " " + std::any_cast<std::string>(data.evParam));
        });
    }
    Step();

    EXPECT_THAT(reports, ElementsAre("UpdateDownload " + home / "right", "UpdateDownload " + home / "lower",
                                     "UpdateFailed " + home / "wrong", "UpdateFailed " + home / "short",
                                     "UpdateDownload " + home / "among", "UpdateFailed " + home / "alone"));
    EXPECT_EQ(files::ReadText(home / "right"), "12345678");
    EXPECT_EQ(files::ReadText(home / "lower"), "12345678");
    // A refused body must not stay under the target's name, where it would pass for a finished
    // download.
    EXPECT_FALSE(files::IsFile(home / "wrong") || files::IsFile(home / "short"));
}

TEST_F(WorkerThreaded, ChecksAFileOnTheDiskBySizeAndDigestByTheRuleAsked) {
    const std::string file = home / "staged";
    files::Replace(file, "12345678");
    const std::string lower = Md5Hex("12345678"), upper = text::Upper(lower);
    std::vector<std::string> reports;
    ThreadManager& worker = NewWorker();
    using enum DigestRule;
    // The digest and the size both have to fit: a right digest with size 9 fails under either
    // rule, as does the right size with the digest of another text.
    for (const auto& [size, md5, rule] : {std::tuple(8, lower, AnyCase),
                                          {8, upper, AnyCase},
                                          {9, lower, AnyCase},
                                          {8, Md5Hex("12345679"), AnyCase},
                                          {8, "A;" + lower + ";B", Within},
                                          {9, "A;" + upper, Within},
                                          {8, "A;" + Md5Hex("12345679"), Within}}) {
        // The cast is needed because braces do not allow an int variable to narrow to an unsigned
        // type.
        worker.AddEvent({"UpdateCheck", {file}, static_cast<uint64_t>(size), md5, rule}, NoteIn(reports));
    }
    // A missing file fails even when size 0 is asked for, so it is not mistaken for an empty one.
    worker.AddEvent({"UpdateCheck", {home / "missing"}, 0, Md5Hex("")}, NoteIn(reports));
    Step();

    const std::string checked = "UpdateChecked " + file, failed = "UpdateFailed " + file;
    EXPECT_THAT(reports, ElementsAre(checked, checked, failed, failed, checked, failed, failed,
                                     "UpdateFailed " + home / "missing"));
    EXPECT_EQ(files::ReadText(file), "12345678") << "a check leaves the file as it is";
}

// Notes the syncs of files in the home, by name, and lets `onSync` refuse one, or hold it up.
class SyncWatch {
public:
    // The watcher is global to the file layer and holds this object's address, so the destructor
    // has to remove it. Paths outside the home are ignored, and the rest lose the folder and its
    // slash. The sync is noted before onSync runs, so a refused sync is listed too.
    SyncWatch(std::string home, std::function<void(const std::string&)> onSync = {}) {
        files::SetStepWatcher([this, home, onSync](files::Step step, const std::string& path) {
            if (step != files::Step::Sync || !path.starts_with(home)) return;
            Note("sync " + path.substr(home.size() + 1));
            if (onSync) onSync(path.substr(home.size() + 1));
        });
    }
    ~SyncWatch() { files::SetStepWatcher({}); }

    // The lock is needed because syncs are noted on a worker's thread while the test reads the
    // list.
    void Note(const std::string& step) {
        const std::scoped_lock lock(lock_);
        steps_.push_back(step);
    }
    std::vector<std::string> Steps() const {
        const std::scoped_lock lock(lock_);
        return steps_;
    }

private:
    mutable std::mutex lock_;
    std::vector<std::string> steps_;
};

TEST_F(WorkerThreaded, AWaitHearsOfItsOwnFilesOnlyAndTheWorkQueuedAfterThemComesLast) {
    for (const char* name : {"a", "b"}) files::Replace(home / name, "12345678");
    SyncWatch disk(home.Path(), [](const std::string& name) {
        if (name == "b") throw FileError("the disk refuses " + name);
    });
    ThreadManager& worker = NewWorker();
    std::vector<std::string> reports;
    for (const char* name : {"a", "b"}) worker.AddEvent(CheckOfWhole(name), NoteIn(reports));
    Step();
    // Queued after both syncs, one of which fails; the work must still run, and its future must
    // not carry that failure.
    std::future<void> work = worker.AfterSyncs([&] { disk.Note("work"); });
    Step();

    // Both files report as checked, since the check had succeeded before the disk refused b.
    EXPECT_THAT(reports, ElementsAre("UpdateChecked " + home / "a", "UpdateChecked " + home / "b"));
    EXPECT_NO_THROW(work.get());
    EXPECT_THAT(disk.Steps(), ElementsAre("sync a", "sync b", "work"));
    // Joins the names of the files that failed. Without a state it names all the paths, so the
    // comparison fails instead of reading through nothing.
    const auto failures = [&](const std::vector<std::string>& names) {
        std::vector<std::string> paths;
        for (const std::string& name : names) paths.push_back(home / name);
        const auto state = worker.Synced(paths);
        EXPECT_TRUE(state && state->done);
        std::string failed;
        for (const std::string& path : state ? state->failed : paths) failed += path.substr(path.rfind('/') + 1);
        return failed;
    };
    EXPECT_EQ(failures({"a"}), "") << "another file's failure is not this wait's";
    EXPECT_EQ(failures({"a", "b"}), "b");
    EXPECT_EQ(failures({"a", "never added"}), "never added") << "nothing says that it is on the disk";

    // Once the worker has gone, nobody can tell, and nothing more is done.
    worker.DestroyNow();
    EXPECT_FALSE(worker.Synced({home / "a"}));
    EXPECT_THROW(worker.AfterSyncs([] {}).get(), FileError);
}

TEST_F(WorkerThreaded, AQuitStopsAfterTheSyncUnderWay) {
    server.Serve("/endless", {"x", 200, Manner::Endless});
    for (const char* name : {"a", "b", "c"}) files::Replace(home / name, "12345678");
    std::promise<void> syncing, downloading, released;
    std::once_flag once;
    // The future is shared because std::function needs a callable that can be copied. The limit of
    // 30 seconds turns a hang into a failure.
    const SyncWatch disk(home.Path(), [&, hold = released.get_future().share()](const std::string& name) {
        if (name != "a") return;
        syncing.set_value();
        if (hold.wait_for(std::chrono::seconds(30)) != std::future_status::ready) ADD_FAILURE() << "never released";
    });
    ThreadManager& worker = NewWorker();
    const ThreadManager::Callback callback = [&](const NotiData& data) {
        // Progress comes again and again, and a second set_value would throw, hence the once_flag.
        if (data.evName == "UpdateProgress") std::call_once(once, [&] { downloading.set_value(); });
        if (data.evName == "UpdateFailed") released.set_value();  // the quit has cut the download off
    };
    for (const char* name : {"a", "b", "c"}) worker.AddEvent(CheckOfWhole(name), callback);
    worker.AddEvent(Job("endless"), callback);
    // Both must have begun before the quit. This also shows that syncs and downloads run at the
    // same time, since the sync of a is still held when the download starts.
    for (std::promise<void>* begun : {&syncing, &downloading}) {
        ASSERT_EQ(begun->get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready) << "never begun";
    }
    // Stopping cuts off the download, whose failure report releases the sync of a. By then b and c
    // are still waiting, and a worker that went on would sync them too.
    worker.DestroyNow();

    EXPECT_THAT(disk.Steps(), ElementsAre("sync a")) << "the next start checks and syncs the others";
    EXPECT_TRUE(InFlight::Wait(0));
}

TEST_F(WorkerThreaded, StopsInTheMiddleOfADownloadAndLeavesNothingBehind) {
    server.Serve("/endless", {"x", 200, Manner::Endless});
    std::promise<void> begun;
    std::once_flag once;
    ThreadManager& worker = NewWorker();
    // The first download never ends, so the second must stay in the queue; the single request
    // counted below proves that it never reached the server.
    for (int i = 0; i < 2; ++i) {
        worker.AddEvent(Job("endless"), [&](const NotiData&) { std::call_once(once, [&] { begun.set_value(); }); });
    }
    // No Step here: the callback comes on another thread while this one waits.
    begun.get_future().wait();
    worker.DestroyNow();

    EXPECT_TRUE(InFlight::Wait(0));
    EXPECT_FALSE(files::IsFile(home / "endless"));
    EXPECT_EQ(server.Requests().size(), 1u);
}

}  // namespace
}  // namespace game
