#include <gmock/gmock.h>

#include <future>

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

    static ThreadManager& NewWorker() { return Node::Create("worker").Add<ThreadManager>(); }
    ThreadEvent Job(const std::string& name) { return {"UpdateDownload", {server.Url("/" + name), home / name}}; }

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
    for (const ThreadEvent& job : {ThreadEvent(), ThreadEvent{"UpdateDownload", {}}, Job("a")})
        one.AddEvent(job, NoteIn(first));
    for (const char* name : {"missing", "empty"}) two.AddEvent(Job(name), NoteIn(second));
    expectedExceptions = 1;
    Step();

    EXPECT_THAT(first,
                ElementsAre(testing::MatchesRegex("UpdateProgress [0-9]+B/s\\|1"), "UpdateDownload " + home / "a"));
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
    EXPECT_FALSE(files::IsFile(home / "wrong") || files::IsFile(home / "short"));
}

TEST_F(WorkerThreaded, ChecksAFileOnTheDiskBySizeAndDigestByTheRuleAsked) {
    const std::string file = home / "staged";
    files::Replace(file, "12345678");
    const std::string lower = Md5Hex("12345678"), upper = text::Upper(lower);
    std::vector<std::string> reports;
    ThreadManager& worker = NewWorker();
    using enum DigestRule;
    for (const auto& [size, md5, rule] : {std::tuple(8, lower, AnyCase),
                                          {8, upper, AnyCase},
                                          {9, lower, AnyCase},
                                          {8, Md5Hex("12345679"), AnyCase},
                                          {8, "A;" + lower + ";B", Within},
                                          {9, "A;" + upper, Within},
                                          {8, "A;" + Md5Hex("12345679"), Within}}) {
        worker.AddEvent({"UpdateCheck", {file}, static_cast<uint64_t>(size), md5, rule}, NoteIn(reports));
    }
    worker.AddEvent({"UpdateCheck", {home / "missing"}, 0, Md5Hex("")}, NoteIn(reports));
    Step();

    const std::string checked = "UpdateChecked " + file, failed = "UpdateFailed " + file;
    EXPECT_THAT(reports, ElementsAre(checked, checked, failed, failed, checked, failed, failed,
                                     "UpdateFailed " + home / "missing"));
    EXPECT_EQ(files::ReadText(file), "12345678") << "a check leaves the file as it is";
}

TEST_F(WorkerThreaded, StopsInTheMiddleOfADownloadAndLeavesNothingBehind) {
    server.Serve("/endless", {"x", 200, Manner::Endless});
    std::promise<void> begun;
    std::once_flag once;
    ThreadManager& worker = NewWorker();
    for (int i = 0; i < 2; ++i) {
        worker.AddEvent(Job("endless"), [&](const NotiData&) { std::call_once(once, [&] { begun.set_value(); }); });
    }
    begun.get_future().wait();
    worker.DestroyNow();

    EXPECT_TRUE(InFlight::Wait(0));
    EXPECT_FALSE(files::IsFile(home / "endless"));
    EXPECT_EQ(server.Requests().size(), 1u);
}

}  // namespace
}  // namespace game
