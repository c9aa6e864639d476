#include "platform/zip/zip_deflate_ahead.h"

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "platform/files/file_descriptor.h"
#include "platform/zip/zip_crc.h"
#include "platform/zip/zip_whole_deflate.h"

namespace avimor::platform {
namespace {

// What the local and central headers say of an entry deflated at the strongest setting: "maximum
// compression" in bits 1 and 2 of the general purpose flags, and version 2.0 needed to extract.
constexpr zip_uint16_t kMaximumCompressionFlags = 1 << 1;
constexpr zip_uint16_t kCompressionFlagBits = 3 << 1;
constexpr zip_uint8_t kVersionNeeded = 20;

// The whole file, read to its end; the result's systemCode is set when it cannot be read, or when
// it has grown past what is deflated whole since it was listed.
std::string ReadWhole(const std::filesystem::path& file, std::uint64_t expected,
                      DeflateAhead::Result& result) {
  std::string data;
  const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  if (fd.Get() < 0) {
    result.systemCode = errno;
    return data;
  }
  // One byte more than expected, so that a file that grew is read on to its end.
  data.resize(static_cast<std::size_t>(expected) + 1);
  std::size_t size = 0;
  for (;;) {
    if (size == data.size()) {
      if (data.size() > kWholeEntryBytes) {
        result.systemCode = EFBIG;
        break;
      }
      data.resize(std::min<std::size_t>(data.size() * 2, kWholeEntryBytes + 1));
    }
    const ssize_t got = ::read(fd.Get(), data.data() + size, data.size() - size);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      result.systemCode = errno;
      break;
    }
    if (got == 0) {
      break;
    }
    size += static_cast<std::size_t>(got);
  }
  data.resize(size);
  return data;
}

// Reads and deflates a file; the result's systemCode is set when it cannot be read, or when there
// is not the memory to hold it.
void DeflateFile(const std::filesystem::path& file, std::uint64_t expected, DeflateAhead::Result& result) {
  try {
    const std::string data = ReadWhole(file, expected, result);
    if (result.systemCode != 0) {
      return;
    }
    result.size = data.size();
    result.crc = ZipCrc32(0, data);
    result.deflated = DeflateWhole(data);
    result.deflatedSize = result.deflated.size();
  } catch (const std::bad_alloc&) {
    result = {};
    result.systemCode = ENOMEM;
  }
}

struct DeflatedSource {
  DeflateAhead* ahead;
  std::size_t job;
  std::filesystem::path file;
  std::time_t modified;
  ZipReadFailure* failure;
  std::size_t offset = 0;
  bool released = false;
  zip_error_t error;

  // The job's result, or nothing (with the failure noted) when its file could not be read.
  const DeflateAhead::Result* Ready() {
    const DeflateAhead::Result& result = ahead->Wait(job);
    if (result.systemCode != 0) {
      zip_error_set(&error, ZIP_ER_READ, result.systemCode);
      failure->file = file;
      failure->systemCode = result.systemCode;
      return nullptr;
    }
    return &result;
  }
  void Release() {
    if (!released) {
      released = true;
      ahead->Release(job);
    }
  }
};

zip_int64_t Serve(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
  auto* source = static_cast<DeflatedSource*>(state);
  switch (command) {
    case ZIP_SOURCE_OPEN:
      source->offset = 0;
      return source->Ready() ? 0 : -1;
    case ZIP_SOURCE_READ: {
      if (source->released) {
        return 0;
      }
      const DeflateAhead::Result* result = source->Ready();
      if (!result) {
        return -1;
      }
      const std::size_t count = std::min<std::size_t>(length, result->deflated.size() - source->offset);
      std::memcpy(data, result->deflated.data() + source->offset, count);
      source->offset += count;
      if (source->offset == result->deflated.size()) {
        // libzip reads no more than the stat's size and closes its sources only when the whole
        // archive is written: the data goes as soon as it is handed over.
        source->Release();
      }
      return static_cast<zip_int64_t>(count);
    }
    case ZIP_SOURCE_CLOSE:
      source->Release();
      return 0;
    case ZIP_SOURCE_STAT: {
      auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &source->error);
      const DeflateAhead::Result* result = stat ? source->Ready() : nullptr;
      if (!result) {
        return -1;
      }
      zip_stat_init(stat);
      stat->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC | ZIP_STAT_MTIME;
      stat->size = result->size;
      stat->comp_size = result->deflatedSize;
      stat->comp_method = ZIP_CM_DEFLATE;
      stat->crc = result->crc;
      stat->mtime = source->modified;
      return sizeof(*stat);
    }
    case ZIP_SOURCE_GET_FILE_ATTRIBUTES: {
      auto* attributes = ZIP_SOURCE_GET_ARGS(zip_file_attributes_t, data, length, &source->error);
      if (!attributes) {
        return -1;
      }
      attributes->valid |= ZIP_FILE_ATTRIBUTES_VERSION_NEEDED | ZIP_FILE_ATTRIBUTES_GENERAL_PURPOSE_BIT_FLAGS;
      attributes->version_needed = kVersionNeeded;
      attributes->general_purpose_bit_mask = kCompressionFlagBits;
      attributes->general_purpose_bit_flags = kMaximumCompressionFlags;
      return sizeof(*attributes);
    }
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&source->error, data, length);
    case ZIP_SOURCE_FREE:
      source->Release();
      zip_error_fini(&source->error);
      delete source;
      return 0;
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                            ZIP_SOURCE_STAT, ZIP_SOURCE_GET_FILE_ATTRIBUTES, ZIP_SOURCE_ERROR,
                                            ZIP_SOURCE_FREE, -1);
    default:
      zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

}  // namespace

DeflateAhead::DeflateAhead(unsigned workers) : workerCount_(std::max(1u, workers)) {
  // Each job's data is one large block, freed as soon as it is written. The C library would raise
  // its threshold for mapping such blocks after the first free and keep later ones in every worker's
  // heap instead, where the memory stays with the process: a fixed threshold gives it back.
  static std::once_flag fixed;
  std::call_once(fixed, [] { mallopt(M_MMAP_THRESHOLD, 256 * 1024); });
}

DeflateAhead::~DeflateAhead() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (std::thread& worker : workers_) {
    worker.join();
  }
}

void DeflateAhead::SetWorkerCount(unsigned workers) {
  const std::lock_guard lock(mutex_);
  workerCount_ = std::max(1u, workers);
}

std::size_t DeflateAhead::Add(const std::filesystem::path& file, std::uint64_t size) {
  const std::lock_guard lock(mutex_);
  jobs_.push_back(Job{file, size, {}, false, 0});
  return jobs_.size() - 1;
}

const DeflateAhead::Result& DeflateAhead::Wait(std::size_t job) {
  std::unique_lock lock(mutex_);
  StartLocked();
  wanted_ = std::max(wanted_, job + 1);
  changed_.notify_all();
  changed_.wait(lock, [&] { return jobs_[job].result.done; });
  return jobs_[job].result;
}

void DeflateAhead::Release(std::size_t job) {
  {
    const std::lock_guard lock(mutex_);
    Job& released = jobs_[job];
    if (released.released) {
      return;
    }
    released.released = true;
    // A job still being deflated is settled by its worker.
    if (released.result.done) {
      std::string().swap(released.result.deflated);  // assigning an empty string would keep the block
      held_ -= released.heldBytes;
      released.heldBytes = 0;
    }
    while (oldest_ < jobs_.size() && jobs_[oldest_].released) {
      ++oldest_;
    }
  }
  changed_.notify_all();
}

void DeflateAhead::StartLocked() {
  if (workers_.empty()) {
    for (unsigned i = 0; i < workerCount_; ++i) {
      workers_.emplace_back([this] { Work(); });
    }
  }
}

void DeflateAhead::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // A job the writer waits for, or the oldest it holds, is always taken, so the bound never
    // stops the writing.
    changed_.wait(lock, [&] {
      return stopping_ || (next_ < jobs_.size() && (next_ < wanted_ || next_ == oldest_ ||
                                                    held_ + WorkingBytes(jobs_[next_]) <= kMaxHeldBytes));
    });
    if (stopping_) {
      return;
    }
    Job& job = jobs_[next_++];
    job.heldBytes = WorkingBytes(job);
    held_ += job.heldBytes;
    Result result;
    lock.unlock();
    DeflateFile(job.file, job.size, result);
    lock.lock();
    result.done = true;
    held_ -= job.heldBytes;
    job.heldBytes = 0;
    if (job.released) {
      result.deflated.clear();
    } else {
      job.heldBytes = result.deflated.size();
      held_ += job.heldBytes;
    }
    job.result = std::move(result);
    changed_.notify_all();
  }
}

zip_source_t* NewDeflatedSource(zip_t& archive, DeflateAhead& ahead, std::size_t job,
                                const std::filesystem::path& file, std::time_t modified,
                                ZipReadFailure& failure) {
  auto* source = new DeflatedSource{&ahead, job, file, modified, &failure, 0, false, {}};
  zip_error_init(&source->error);
  zip_source_t* made = zip_source_function(&archive, Serve, source);
  if (!made) {
    zip_error_fini(&source->error);
    delete source;
  }
  return made;
}

}  // namespace avimor::platform
