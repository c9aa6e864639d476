// Deflating an archive's files on worker threads while libzip writes the archive one entry after
// the other. libzip copies an entry's data as it is when its source's stat already gives the
// method, the CRC and both sizes, so a source served from here hands over data that a worker
// deflated ahead, whole, with libdeflate (zip_whole_deflate.h): a raw deflate stream as libzip's
// own would be, of the same method and flags. Workers stay a bounded amount of data ahead of the
// writer, and one worker deflates the same bytes as many.
#pragma once

#include <zip.h>

#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/zip/zip_internal.h"
#include "platform/zip/zip_whole_deflate.h"

namespace avimor::platform {

class DeflateAhead {
 public:
  // A file at most this large is deflated ahead; a larger one is left to libzip's zlib, so that the
  // data held never grows with the size of one file.
  static constexpr std::uint64_t kMaxFileBytes = kWholeEntryBytes;
  // The most data (of the files being deflated, their deflated data, and what waits for the
  // writer) held at once.
  static constexpr std::uint64_t kMaxHeldBytes = std::uint64_t{32} << 20;

  struct Result {
    bool done = false;
    int systemCode = 0;  // the file could not be read: errno
    std::uint32_t crc = 0;
    std::uint64_t size = 0;
    std::string deflated;            // dropped once the writer is done with it
    std::uint64_t deflatedSize = 0;  // kept: libzip asks for the stat again after the data
  };

  // `workers` threads (at least one), started by the first Wait.
  explicit DeflateAhead(unsigned workers);
  ~DeflateAhead();
  DeflateAhead(const DeflateAhead&) = delete;
  DeflateAhead& operator=(const DeflateAhead&) = delete;

  // Changes the number of threads the first Wait starts; no effect once they run.
  void SetWorkerCount(unsigned workers);
  // Queues a file (at most kMaxFileBytes); its job number, counted from 0 in the order added.
  std::size_t Add(const std::filesystem::path& file, std::uint64_t size);
  // The job's result once a worker has finished it.
  const Result& Wait(std::size_t job);
  // The writer is done with the job: its data is dropped and the workers may go further ahead.
  void Release(std::size_t job);

 private:
  struct Job {
    std::filesystem::path file;
    std::uint64_t size = 0;
    Result result;
    bool released = false;
    std::uint64_t heldBytes = 0;  // what the job counts in held_ now
  };

  // A file is held whole, and its deflated data beside it, while a worker deflates it.
  static std::uint64_t WorkingBytes(const Job& job) { return 2 * job.size; }

  void Work();
  void StartLocked();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> jobs_;    // a deque: references stay valid while jobs are added
  std::size_t next_ = 0;    // the first job no worker has taken
  std::size_t oldest_ = 0;  // the first job the writer has not released
  std::size_t wanted_ = 0;  // one past the furthest job the writer has waited for
  std::uint64_t held_ = 0;  // bytes held by the jobs taken and not released
  bool stopping_ = false;
  unsigned workerCount_;
  std::vector<std::thread> workers_;
};

// A source serving `job` of `ahead` for an entry of `archive`; a file its worker could not read is
// noted in `failure` when libzip asks for the data. Nothing when libzip cannot make the source.
zip_source_t* NewDeflatedSource(zip_t& archive, DeflateAhead& ahead, std::size_t job,
                                const std::filesystem::path& file, std::time_t modified,
                                ZipReadFailure& failure);

}  // namespace avimor::platform
