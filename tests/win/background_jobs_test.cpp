// Jobs done in the background and heard of on the thread that started them
// (win::BackgroundJobs): the plumbing the page loader and the adapter listing
// stand on.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <vector>

#include "support.h"
#include "test_form.h"
#include "win/background.h"
#include "win/handles.h"
#include "win/settings.h"

using namespace testing_support;

namespace {

// State one job's work shares with the test. The work's lambda holds it through a shared_ptr, so
// it stays valid while the work runs, even after its BackgroundJobs is gone. `release` is a
// manual-reset event that starts unsignalled, so once set it stays set for any later wait.
struct Job {
    // Written on the worker thread and read on the test thread, so it is atomic.
    std::atomic<DWORD> thread{0};
    std::atomic<bool> finished{false};
    win::UniqueHandle release{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
};

// Each round starts one job and pumps until that job's end is heard before starting the next. The
// order of `done` can therefore be compared with `ids`.
TEST(BackgroundJobs, EachJobsWorkRunsAwayAndItsEndIsHeardOnceHereAfterIt) {
    std::vector<std::uint64_t> done;
    std::vector<bool> finishedWhenDone;
    std::vector<std::shared_ptr<Job>> jobs;
    win::BackgroundJobs background(L"test", [&](std::uint64_t id) {
        done.push_back(id);
        // Matches each end to its job by position: the second callback sees done.size() == 2 and
        // reads jobs[1]. This works only because the loop starts a job after the previous one is
        // heard.
        finishedWhenDone.push_back(jobs[done.size() - 1]->finished);
    });
    std::vector<std::uint64_t> ids;
    for (int k = 0; k < 3; ++k) {
        auto job = std::make_shared<Job>();
        jobs.push_back(job);
        ids.push_back(win::BackgroundJobs::NewJobId());
        background.Start(ids.back(), [job] {
            job->thread = ::GetCurrentThreadId();
            job->finished = true;
        });
        // Heard of only through the message loop, never before Start returns.
        EXPECT_EQ(done.size(), static_cast<size_t>(k));
        // The callback runs on this thread, inside the message pumping that PumpUntil does.
        ASSERT_TRUE(PumpUntil([&] { return done.size() == static_cast<size_t>(k + 1); }));
    }
    EXPECT_EQ(done, ids);
    EXPECT_EQ(finishedWhenDone, (std::vector<bool>{true, true, true}));
    // Every piece of work ran on a thread other than the test's.
    for (const auto& job : jobs) EXPECT_NE(job->thread, ::GetCurrentThreadId());
    // Ids are new every time, whoever asks.
    EXPECT_LT(ids[0], ids[1]);
    EXPECT_LT(ids[1], ids[2]);
    // NewJobId is static, so an id taken outside any job is still larger than those before it.
    EXPECT_GT(win::BackgroundJobs::NewJobId(), ids[2]);
}

// The BackgroundJobs is destroyed while its only job is blocked on the event.
TEST(BackgroundJobs, AnOwnerGoneAbandonsItsJobsWithoutWaitingAndHearsNothingOfThem) {
    auto job = std::make_shared<Job>();
    bool heard = false;
    {
        // The name is also the key that Unposted counts by.
        win::BackgroundJobs background(L"abandoned", [&](std::uint64_t) { heard = true; });
        background.Start(win::BackgroundJobs::NewJobId(), [job] {
            ::WaitForSingleObject(job->release.get(), 10000);
            job->finished = true;
        });
        // One job of this name whose end has not been posted yet: the work is still waiting.
        EXPECT_EQ(win::BackgroundJobs::Unposted(L"abandoned"), 1);
    }
    // Gone while its job waits.
    EXPECT_FALSE(job->finished);
    // The destructor returned without waiting, and the job is still counted as unposted.
    EXPECT_EQ(win::BackgroundJobs::Unposted(L"abandoned"), 1);
    ::SetEvent(job->release.get());
    // Its end is posted, and goes nowhere.
    ASSERT_TRUE(PumpUntil([&] { return win::BackgroundJobs::Unposted(L"abandoned") == 0; }));
    EXPECT_TRUE(job->finished);
    // Runs only what is already queued, so any end posted by now would have reached the callback.
    Pump(0);  // what is queued by now
    EXPECT_FALSE(heard);
}

// The exception's text is reported with the owner's name, and the id still reaches the callback.
TEST(BackgroundJobs, AJobWhoseWorkThrowsIsReportedUnderItsOwnersNameAndStillDone) {
    std::vector<std::uint64_t> done;
    win::BackgroundJobs background(L"test job", [&](std::uint64_t id) { done.push_back(id); });
    const std::uint64_t id = win::BackgroundJobs::NewJobId();
    background.Start(id, [] { throw std::runtime_error("no page"); });
    ASSERT_TRUE(PumpUntil([&] { return !done.empty(); }));
    EXPECT_EQ(done, std::vector<std::uint64_t>{id});
    EXPECT_EQ(TakeReportedFailures(), (std::vector<Reported>{{L"test job", L"no page"}}));
}

// While `refused` lives, windows of that class cannot be created. Start then gives up on the job
// at once.
TEST(BackgroundJobs, AJobWithNoWindowToReportToIsDoneAtOnceUnrunAndTheNextTriesAgain) {
    std::vector<std::uint64_t> done;
    win::BackgroundJobs background(L"test", [&](std::uint64_t id) { done.push_back(id); });
    auto ran = std::make_shared<std::atomic<bool>>(false);
    const std::uint64_t first = win::BackgroundJobs::NewJobId();
    {
        const RefusedWindows refused(win::ClassName(L"ReplyWindow"));
        background.Start(first, [ran] { *ran = true; });
        // Done before Start returned: nothing is left waiting for it.
        EXPECT_EQ(done, std::vector<std::uint64_t>{first});
        // Exactly one creation was refused.
        EXPECT_EQ(refused.refused(), 1);
    }
    const std::vector<Reported> reports = TakeReportedFailures();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].where, L"window");
    // The report names the window class that failed to be created.
    EXPECT_NE(reports[0].what.find(win::ClassName(L"ReplyWindow")), std::wstring::npos) << reports[0].what;

    // Outside the refused scope, the window can be created and the work runs normally.
    const std::uint64_t second = win::BackgroundJobs::NewJobId();
    background.Start(second, [ran] { *ran = true; });
    ASSERT_TRUE(PumpUntil([&] { return done.size() == 2; }));
    EXPECT_EQ(done, (std::vector<std::uint64_t>{first, second}));
    // Both lambdas share `ran`; the first job's work never ran, so only the second one could have
    // set it.
    EXPECT_TRUE(*ran);  // the second's work, which ran
}

}  // namespace
