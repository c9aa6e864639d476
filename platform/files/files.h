// Files and folders with the behaviour Windows programs expect, on host paths.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace avimor::platform {

// DOS attribute bits, as Windows and Wine number them.
enum DosAttribute : std::uint32_t {
  kAttrReadOnly = 0x01,
  kAttrHidden = 0x02,
  kAttrSystem = 0x04,
  kAttrDirectory = 0x10,
  kAttrArchive = 0x20,
};

// A read or write failure that ends the command in progress; `what()` is the text the user sees,
// `Detail()` the codes behind it (the library's and the system's) for a log, empty when none.
class FileError : public std::runtime_error {
 public:
  explicit FileError(const std::string& message, std::string detail = {});
  const std::string& Detail() const { return detail_; }

 private:
  std::string detail_;
};

// "system error N (its text)" for an errno value.
std::string SystemErrorDetail(int code);

// The codes behind any failure, as FileError::Detail gives them; empty for one that carries none.
std::string FailureDetail(const std::exception& failure);

struct FolderEntry {
  std::string name;       // as the file system stores it
  bool isFolder = false;  // a real folder (a link to a folder is not)
  bool isLink = false;    // a symbolic link, whatever it points to
  bool isFile = false;    // a regular file (not a pipe, a socket or a device)
  std::uint32_t attributes = 0;
  std::time_t modified = 0;
  std::uint64_t size = 0;
};

// The entries of a folder in the order the file system returns them, without "." and "..".
// Nothing when the folder cannot be read.
std::optional<std::vector<FolderEntry>> ListFolder(const std::filesystem::path& folder);

// DOS attributes: read-only is the owner write bit; hidden, system and archive live in the
// user.DOSATTRIB extended attribute as Wine keeps them ("0x22"), where the file system has
// them. A file without that attribute is an archive, as Wine shows it. kAttrDirectory is set for
// folders. A symbolic link is described itself, never its target. Nothing when the file does
// not exist.
std::optional<std::uint32_t> GetDosAttributes(const std::filesystem::path& file);
// Sets read-only, hidden, system and archive. Read-only clears every write bit (so Wine sees it
// too) and is ignored for folders, as Wine does; without extended attributes on the file system
// hidden, system and archive are dropped silently. False when the file is missing, is a
// symbolic link or cannot be changed.
bool SetDosAttributes(const std::filesystem::path& file, std::uint32_t attributes);
bool IsReadOnly(const std::filesystem::path& file);

// Configuration files are small; this bound keeps a hostile one (endless, or gigabytes without a
// line end) from costing more than a few megabytes.
inline constexpr std::size_t kMaxTextFileBytes = std::size_t{4} << 20;

// A folder held open so that the files in it are opened relative to it: the system then walks
// the folder's own path once, not again for each of thousands of files. Several threads may open
// files through one. When the folder cannot be opened, files are opened by their whole path.
class HeldFolder {
 public:
  explicit HeldFolder(std::filesystem::path folder);
  HeldFolder(const HeldFolder&) = delete;
  HeldFolder& operator=(const HeldFolder&) = delete;
  ~HeldFolder();

  const std::filesystem::path& Path() const { return path_; }
  // The open folder's descriptor; -1 when it could not be opened.
  int Descriptor() const { return fd_; }

 private:
  std::filesystem::path path_;
  int fd_ = -1;
};

// A text file read in text mode: CR LF and LF end a line (a lone CR stays in the line), a last
// line without an end is a line, lines keep their bytes. Only the first kMaxTextFileBytes of a
// file are read: a longer file reads as if it ended there, less its last, partial line, so no
// line is longer than that bound either.
class TextReader {
 public:
  TextReader() = default;
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;
  ~TextReader() { Close(); }

  // False when the file cannot be opened for reading (missing, no permission) or is no regular
  // file (a folder, a FIFO, a device): opening never waits for a FIFO's writer.
  bool Open(const std::filesystem::path& file);
  // The same for `relative` inside `folder`; messages name the whole path.
  bool Open(const HeldFolder& folder, const std::string& relative);
  bool IsOpen() const { return fd_ >= 0; }
  // The next line, without its end; false at the end of the file (or of its first
  // kMaxTextFileBytes). Throws FileError when the read itself fails.
  bool ReadLine(std::string& line);
  void Close();

 private:
  // Reads the next block into buffer_; false at the end of what is read of the file.
  bool Fill();

  // Takes over an opened descriptor of `file` when it is a regular file; closes it otherwise.
  bool Adopt(int fd, std::string file);

  int fd_ = -1;
  std::string path_;  // for messages only: a path is not split into its names for each of thousands of files
  // One block, left uninitialised: a file of a few kilobytes need not pay for clearing it whole.
  std::unique_ptr<char[]> buffer_;
  std::size_t next_ = 0;       // first unread byte of buffer_
  std::size_t end_ = 0;        // end of the bytes read into buffer_
  std::size_t readBytes_ = 0;  // bytes read from the file so far
  bool cut_ = false;           // the file goes on past kMaxTextFileBytes
};

// Writes lines in text mode (each ends with CR LF, and every LF inside a line becomes CR LF),
// replacing the file. The new text goes to a temporary file beside it that is renamed over the
// old one, so a failed write (a full disk) leaves the old file as it was; the file keeps its
// permissions and DOS attributes, and a symbolic link is written through (a dangling one creates
// the file it names). False on failure; a read-only file or a folder is not replaced.
bool WriteTextFile(const std::filesystem::path& file, const std::vector<std::string>& lines);

// Deletes a file. Refuses, as Windows does (also for root), a read-only file; never deletes
// through a symbolic link (the link itself is the file removed, never its target) and never a folder.
bool DeleteFile(const std::filesystem::path& file);
// Renames a file or folder; false when the target exists (also a dangling link) or the rename
// fails.
bool RenamePath(const std::filesystem::path& from, const std::filesystem::path& to);
// Removes an empty folder; false when it is not empty, is a link, or cannot be removed.
bool RemoveFolder(const std::filesystem::path& folder);

// What would make DeleteFile (of a file or link) or RemoveFolder (of a folder, once emptied) fail
// on `path` as things stand, found without changing anything.
enum class RemovalBlock {
  kNone,
  kMissing,
  kReadOnly,       // a read-only file
  kFolderForbids,  // its folder lets no entry be removed (permissions, a read-only file system)
  kMountPoint,     // a folder with another file system mounted on it
};
RemovalBlock WhatBlocksRemoval(const std::filesystem::path& path);
// Creates every missing folder of the path (the whole path); true when it exists afterwards.
bool MakeFolderPath(const std::filesystem::path& folder);
// Sets a file's modification time (of a symbolic link itself, never its target).
bool SetModified(const std::filesystem::path& file, std::time_t modified);
// Flushes a file or a folder to disk.
bool SyncPath(const std::filesystem::path& path);
// Flushes the whole file system that holds `folder` to disk: past a few files, far quicker than
// flushing each.
bool SyncFileSystemOf(const std::filesystem::path& folder);

}  // namespace avimor::platform
