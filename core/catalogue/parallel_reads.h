// Reading many small files on a few threads: the scan of thousands of aircraft folders waits on
// the system for each file, and several threads wait for several files at once.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace avimor {

// Reads handed over one at a time while the caller is still finding them (listing a folder), done
// on helper threads that start as the reads pile up: none for a few dozen, up to `threads` (the
// caller's own among them) for thousands. Each read writes only to what belongs to it, so after
// Finish the caller finds every result in place, as one thread reading them in turn leaves them.
class ParallelReads {
 public:
  // At most this many threads read, the caller's among them: past it the folder's directory and
  // the page cache, not the number of waiting threads, bound the speed.
  static constexpr unsigned kMaxThreads = 8;

  explicit ParallelReads(unsigned threads = DefaultThreads());
  ParallelReads(const ParallelReads&) = delete;
  ParallelReads& operator=(const ParallelReads&) = delete;
  // Drops the reads not yet begun and waits for those under way: a caller that gives up (its
  // listing failed, it threw) uses none of the results.
  ~ParallelReads();

  // The machine's cores, at most kMaxThreads, at least one.
  static unsigned DefaultThreads();

  void Add(std::function<void()> read);
  // Does the reads left on this thread too and returns once every read has returned. When reads
  // threw, the exception of the first of them in the order they were added is rethrown: the one
  // a single thread would have met first; reads added after it may not have run.
  void Finish();

 private:
  using Item = std::pair<std::size_t, std::function<void()>>;

  // Puts the reads added since the last time where the helpers take them, and starts another
  // helper when they pile up.
  void HandOver();
  void Work();
  // The next items to read, on this thread; none when there is nothing more to read.
  std::vector<Item> Take();
  void Fail(std::size_t index, std::exception_ptr failure);
  void StopHelpers();

  const unsigned threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<Item> outbox_;  // the caller's latest reads, handed over a batch at a time
  std::size_t added_ = 0;     // touched by the caller only, as outbox_
  std::deque<Item> pending_;
  unsigned waiting_ = 0;
  bool finished_ = false;
  std::size_t failedAt_ = std::numeric_limits<std::size_t>::max();
  std::exception_ptr failure_;
  std::vector<std::thread> helpers_;
};

}  // namespace avimor
