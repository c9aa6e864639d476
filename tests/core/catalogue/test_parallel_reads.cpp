#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/catalogue/parallel_reads.h"

namespace avimor {
namespace {

class ParallelReadsTest : public testing::TestWithParam<unsigned> {};

TEST_P(ParallelReadsTest, ReadsEveryItemOnceIntoItsOwnPlace) {
  constexpr std::size_t kCount = 1000;
  std::vector<std::size_t> results(kCount, 0);
  std::vector<std::atomic<int>> calls(kCount);
  ParallelReads reads(GetParam());
  for (std::size_t i = 0; i < kCount; ++i) {
    reads.Add([&, i] {
      calls[i].fetch_add(1);
      results[i] = i * 3 + 1;
    });
  }
  reads.Finish();
  for (std::size_t i = 0; i < kCount; ++i) {
    ASSERT_EQ(calls[i].load(), 1) << i;
    ASSERT_EQ(results[i], i * 3 + 1) << i;
  }
}

TEST_P(ParallelReadsTest, RethrowsTheFailureOfTheFirstItemAfterReadingEveryOneBeforeIt) {
  constexpr std::size_t kCount = 600;
  const std::set<std::size_t> failing = {517, 203, 204, 411};
  std::vector<std::atomic<int>> calls(kCount);
  ParallelReads reads(GetParam());
  for (std::size_t i = 0; i < kCount; ++i) {
    reads.Add([&, i] {
      calls[i].fetch_add(1);
      if (failing.count(i) > 0) {
        throw std::runtime_error("item " + std::to_string(i));
      }
    });
  }
  try {
    reads.Finish();
    FAIL() << "no failure came back";
  } catch (const std::runtime_error& failure) {
    EXPECT_STREQ(failure.what(), "item 203");
  }
  for (std::size_t i = 0; i <= 203; ++i) {
    EXPECT_EQ(calls[i].load(), 1) << i;
  }
}

TEST_P(ParallelReadsTest, NoItemsCallsNothing) {
  ParallelReads reads(GetParam());
  reads.Finish();
}

// A caller that gives up before Finish (its listing failed) leaves no read running past the end
// of the object, whatever was begun.
TEST_P(ParallelReadsTest, GivingUpWaitsForTheReadsUnderWay) {
  std::atomic<int> running{0};
  std::atomic<int> finished{0};
  {
    ParallelReads reads(GetParam());
    for (int i = 0; i < 500; ++i) {
      reads.Add([&] {
        running.fetch_add(1);
        std::this_thread::sleep_for(std::chrono::microseconds(50));
        running.fetch_sub(1);
        finished.fetch_add(1);
      });
    }
  }
  EXPECT_EQ(running.load(), 0);
  EXPECT_LE(finished.load(), 500);
}

INSTANTIATE_TEST_SUITE_P(Threads, ParallelReadsTest, testing::Values(1u, 2u, 3u, 8u),
                         [](const testing::TestParamInfo<unsigned>& info) {
                           return std::to_string(info.param) + "Threads";
                         });

std::set<std::thread::id> ReadersOf(std::size_t count, unsigned threads) {
  std::mutex mutex;
  std::set<std::thread::id> readers;
  ParallelReads reads(threads);
  for (std::size_t i = 0; i < count; ++i) {
    reads.Add([&] {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      const std::lock_guard<std::mutex> lock(mutex);
      readers.insert(std::this_thread::get_id());
    });
  }
  reads.Finish();
  return readers;
}

TEST(ParallelReadsThreadsTest, AFewReadsStayOnTheCallersThread) {
  EXPECT_EQ(ReadersOf(20, 8), std::set<std::thread::id>{std::this_thread::get_id()});
}

TEST(ParallelReadsThreadsTest, ManySlowReadsAreSharedAmongThreadsWithinTheBound) {
  const std::set<std::thread::id> readers = ReadersOf(2000, 4);
  EXPECT_GE(readers.size(), 2u);
  EXPECT_LE(readers.size(), 4u);
  EXPECT_EQ(ReadersOf(2000, 1).size(), 1u);
}

TEST(ParallelReadsThreadsTest, DefaultIsWithinTheBound) {
  EXPECT_GE(ParallelReads::DefaultThreads(), 1u);
  EXPECT_LE(ParallelReads::DefaultThreads(), ParallelReads::kMaxThreads);
}

}  // namespace
}  // namespace avimor
