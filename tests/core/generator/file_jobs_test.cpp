// The worker queue of a run: jobs of one key in queue order while other keys
// go on, failures counted and the first one named as if every job had run
// when it was queued, nothing run after a cancel.
#include "core/generator/file_jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "core/model/workspace.h"

namespace qs {
namespace {

TEST(FileJobsTest, JobsOfOneKeyRunInQueueOrderWhileOtherKeysGoOn) {
  CWorkSpaceObj ws;
  GenContext ctx(ws, PageLanguage::Eng);
  std::mutex lock;
  std::vector<std::string> done;
  auto record = [&](const std::string& what) {
    std::lock_guard<std::mutex> hold(lock);
    done.push_back(what);
  };
  std::promise<void> otherKeyDone;
  std::shared_future<void> released = otherKeyDone.get_future().share();
  {
    FileJobs jobs(ctx, 3);
    // a1 holds its key until b1 has run: b1 must not wait behind a1, and a2
    // must wait for it.
    jobs.Add("a", [&, released](GenContext&) {
      released.wait();
      record("a1");
    });
    jobs.Add("a", [&](GenContext&) { record("a2"); });
    jobs.Add("b", [&](GenContext&) {
      record("b1");
      otherKeyDone.set_value();
    });
    jobs.Finish();
  }
  EXPECT_EQ(done, (std::vector<std::string>{"b1", "a1", "a2"}));
}

TEST(FileJobsTest, FailuresAddUpAndTheFirstIsTheFirstInQueueOrder) {
  const struct {
    const char* name;
    int threads;
    bool runFailsFirst;  // the run fails before the jobs are queued
    std::string first;
  } cases[] = {
      {"jobs on workers", 2, false, "job 1"},
      {"jobs done at once", 0, false, "job 1"},
      {"run failed before", 2, true, "run"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CWorkSpaceObj ws;
    GenContext ctx(ws, PageLanguage::Eng);
    if (c.runFailsFirst) ctx.Fail("run");
    FileJobs jobs(ctx, c.threads);
    std::promise<void> laterDone;
    std::shared_future<void> later = laterDone.get_future().share();
    // Job 1 fails last in time but first in the queue.
    jobs.Add("1", [later, threads = c.threads](GenContext& own) {
      if (threads > 0) later.wait();
      own.Fail("job 1");
    });
    jobs.Add("2", [&](GenContext& own) {
      own.Fail("job 2");
      own.Fail("job 2 again");
      laterDone.set_value();
    });
    if (!c.runFailsFirst) ctx.Fail("run after queueing");
    jobs.Finish();
    EXPECT_EQ(ctx.failures, 4);
    EXPECT_EQ(ctx.firstFailure, c.first);
  }
}

TEST(FileJobsTest, NothingRunsAfterACancel) {
  CWorkSpaceObj ws;
  GenContext ctx(ws, PageLanguage::Eng);
  std::atomic<bool> cancel{false};
  ctx.cancel = &cancel;
  std::atomic<int> ran{0};
  FileJobs jobs(ctx, 2);
  jobs.Add("a", [&](GenContext&) { ++ran; });
  jobs.Finish();
  cancel = true;
  for (int i = 0; i < 10; ++i) jobs.Add("b", [&](GenContext&) { ++ran; });
  jobs.Finish();
  EXPECT_EQ(ran.load(), 1);
  EXPECT_EQ(ctx.failures, 0);
}

}  // namespace
}  // namespace qs
