#include "core/catalogue/parallel_reads.h"

#include <algorithm>
#include <iterator>
#include <system_error>

namespace avimor {
namespace {

// Reads waiting for each thread before another one is started: below it starting a thread costs
// more than it saves.
constexpr std::size_t kPendingPerThread = 64;
// Reads a thread takes at once: enough to keep the shared queue cool, few enough that the threads
// end together.
constexpr std::size_t kBatch = 8;

}  // namespace

ParallelReads::ParallelReads(unsigned threads) : threads_(std::clamp(threads, 1u, kMaxThreads)) {}

ParallelReads::~ParallelReads() {
  outbox_.clear();
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    pending_.clear();
  }
  StopHelpers();
}

unsigned ParallelReads::DefaultThreads() {
  return std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
}

void ParallelReads::Add(std::function<void()> read) {
  outbox_.emplace_back(added_++, std::move(read));
  if (outbox_.size() >= kBatch) {
    HandOver();
  }
}

void ParallelReads::HandOver() {
  std::unique_lock<std::mutex> lock(mutex_);
  std::move(outbox_.begin(), outbox_.end(), std::back_inserter(pending_));
  outbox_.clear();
  const std::size_t pending = pending_.size();
  const bool wake = waiting_ > 0 && pending >= kBatch;
  const bool anotherHelper =
      helpers_.size() + 1 < threads_ && pending >= kPendingPerThread * (helpers_.size() + 1);
  lock.unlock();
  if (wake) {
    wake_.notify_one();
  }
  if (anotherHelper) {
    try {
      helpers_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      // No more threads to be had: those started and the caller read everything.
    }
  }
}

void ParallelReads::Finish() {
  HandOver();
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    finished_ = true;
  }
  wake_.notify_all();
  Work();
  StopHelpers();
  if (failure_) {
    std::rethrow_exception(std::exchange(failure_, nullptr));
  }
}

void ParallelReads::Work() {
  for (std::vector<Item> items = Take(); !items.empty(); items = Take()) {
    for (Item& item : items) {
      try {
        item.second();
      } catch (...) {
        Fail(item.first, std::current_exception());
      }
    }
  }
}

std::vector<ParallelReads::Item> ParallelReads::Take() {
  std::unique_lock<std::mutex> lock(mutex_);
  std::vector<Item> items;
  while (items.empty()) {
    ++waiting_;
    wake_.wait(lock, [this] { return finished_ || pending_.size() >= kBatch; });
    --waiting_;
    if (pending_.empty()) {
      break;  // finished, and nothing left
    }
    while (!pending_.empty() && items.size() < kBatch) {
      // A single thread would have stopped at the failed read: the later ones are not wanted.
      if (pending_.front().first < failedAt_) {
        items.push_back(std::move(pending_.front()));
      }
      pending_.pop_front();
    }
  }
  return items;
}

void ParallelReads::Fail(std::size_t index, std::exception_ptr failure) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (index < failedAt_) {
    failedAt_ = index;
    failure_ = std::move(failure);
  }
}

void ParallelReads::StopHelpers() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    finished_ = true;
  }
  wake_.notify_all();
  for (std::thread& helper : helpers_) {
    helper.join();
  }
  helpers_.clear();
}

}  // namespace avimor
