// Unpacking an entry under a destination folder, never outside it.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/files/files.h"
#include "platform/files/pending_file.h"
#include "platform/zip/zip.h"
#include "platform/zip/zip_internal.h"
#include "platform/zip/zip_names.h"

namespace avimor::platform {
namespace {

// Each file goes to disk beside its final name and is renamed into place once complete, so that an
// entry that fails half-way never replaces a file. The data is only started on its way to disk:
// CloseZip flushes every file unpacked, and their folders, at the end. Time and attributes come
// from the entry, never from a file replaced.
constexpr PendingFileOptions kUnpackedFile{.temporaryName = PendingFileOptions::TemporaryName::kWorkFile,
                                           .keepMode = false,
                                           .keepAttributes = false,
                                           .flush = false};

}  // namespace

bool ZipArchive::ExtractZipEntry(int index, const std::filesystem::path& destFolder) {
  const ZipEntryInfo info = ZipEntry(index);
  const auto parts = EntryNameParts(info.name);
  if (!parts || info.isLink) {
    return false;
  }
  // Each part is matched without regard to case against what the folder already holds, as Windows
  // would find it; parts that do not exist keep their case.
  const std::filesystem::path target = folderNames_->Resolve(destFolder, *parts);
  if (info.isFolder) {
    if (!MakeFolderPath(target)) {
      Fail("Unable to create the folder " + target.string() + " from the archive " + path_.string() + ".",
           info.name, target);
    }
  } else {
    if (!OpenEntry(index, info, true)) {
      return false;
    }
    WriteEntryFile(info, target);
  }
  NoteFoldersWritten(target, parts->size());
  ReportEntryDone(index);
  return true;
}

void ZipArchive::WriteEntryFile(const ZipEntryInfo& info, const std::filesystem::path& target) {
  const std::filesystem::path folder = target.parent_path();
  if (!MakeFolderPath(folder)) {
    Fail("Unable to create the folder " + folder.string() + " from the archive " + path_.string() + ".",
         info.name, folder);
  }
  const std::string failure =
      "Unable to write " + target.string() + " from the archive " + path_.string() + ": ";
  PendingFile temp(target, kUnpackedFile);
  auto failWrite = [&] {
    Fail(failure + std::strerror(temp.Error()) + ".", info.name, target, 0, temp.Error());
  };
  if (!temp.Opened()) {
    failWrite();
  }
  PumpEntry(info, [&](std::string_view piece) {
    if (!temp.Add(piece)) {
      failWrite();
    }
    return true;
  });
  if (!temp.Finish()) {
    failWrite();
  }
  // Time and attributes are details of a file whose data is safe by now: a file system that cannot
  // keep them does not stop the unpacking.
  static_cast<void>(SetModified(temp.Temporary(), info.modified));
  static_cast<void>(SetDosAttributes(temp.Temporary(), info.attributes & ~kAttrDirectory));
  if (!temp.Commit()) {
    failWrite();
  }
  filesWritten_.push_back(target);
}

void ZipArchive::NoteFoldersWritten(const std::filesystem::path& target, std::size_t depth) {
  std::filesystem::path folder = target;
  for (std::size_t i = 0; i < depth; ++i) {
    folder = folder.parent_path();
    foldersWritten_.insert(folder);
  }
}

}  // namespace avimor::platform
