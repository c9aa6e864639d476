// The source libzip reads an added file through when it writes the archive.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/zip/zip_internal.h"

namespace avimor::platform {
namespace {

struct FileSource {
  std::filesystem::path file;
  std::uint64_t size = 0;
  std::time_t modified = 0;
  ZipReadFailure* failure = nullptr;
  int fd = -1;
  zip_error_t error;

  zip_int64_t Fail(int zipCode) {
    const int systemCode = errno;
    zip_error_set(&error, zipCode, systemCode);
    failure->file = file;
    failure->systemCode = systemCode;
    return -1;
  }

  void CloseFile() {
    if (fd >= 0) {
      ::close(fd);
      fd = -1;
    }
  }
};

zip_int64_t Serve(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
  auto* source = static_cast<FileSource*>(state);
  switch (command) {
    case ZIP_SOURCE_OPEN:
      source->fd = ::open(source->file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
      return source->fd < 0 ? source->Fail(ZIP_ER_OPEN) : 0;
    case ZIP_SOURCE_READ: {
      ssize_t read = 0;
      do {
        read = ::read(source->fd, data, length);
      } while (read < 0 && errno == EINTR);
      return read < 0 ? source->Fail(ZIP_ER_READ) : read;
    }
    case ZIP_SOURCE_CLOSE:
      source->CloseFile();
      return 0;
    case ZIP_SOURCE_STAT: {
      auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &source->error);
      if (!stat) {
        return -1;
      }
      zip_stat_init(stat);
      stat->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
      stat->size = source->size;
      stat->mtime = source->modified;
      return sizeof(*stat);
    }
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&source->error, data, length);
    case ZIP_SOURCE_FREE:
      source->CloseFile();
      zip_error_fini(&source->error);
      delete source;
      return 0;
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                            ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
      zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

}  // namespace

zip_source_t* NewFileSource(zip_t& archive, const std::filesystem::path& file, std::uint64_t size,
                            std::time_t modified, ZipReadFailure& failure) {
  auto* source = new FileSource{file, size, modified, &failure, -1, {}};
  zip_error_init(&source->error);
  zip_source_t* made = zip_source_function(&archive, Serve, source);
  if (!made) {
    zip_error_fini(&source->error);
    delete source;
  }
  return made;
}

}  // namespace avimor::platform
