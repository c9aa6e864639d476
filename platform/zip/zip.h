// The zip kit: reads and writes the zip archives of Mothball and Roll Out, on libzip.
//
// Archive paths and destination folders are host paths. Entry names are Windows-form relative paths
// with backslashes ("Cessna\model\m.mdl"), UTF-8. In the archive they are stored with "/" and the
// UTF-8 flag; folder entries end with "/". Old archives whose names are in the OEM code page (no
// UTF-8 flag, written on DOS or Windows) still read: their names are converted to UTF-8. A host
// name that is not UTF-8 is stored as its bytes in an entry made by Unix, and entries made by Unix
// are read as their bytes, so such a name comes back unchanged.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files/files.h"

struct stat;
struct zip;
struct zip_file;
struct zip_source;

namespace avimor::platform {

struct ZipReadFailure;
struct WholeEntryBuffers;
class DeflateAhead;
class FolderNames;

// The largest entry the kit reads or writes. Aircraft files are far smaller; anything larger is
// treated as hostile (a zip bomb) rather than unpacked.
inline constexpr std::uint64_t kMaxZipEntrySize = std::uint64_t{4} << 30;
// The most entries the kit puts into one archive: entries are counted with an int. Beyond 65,535
// entries libzip writes the zip64 form of the directory.
inline constexpr int kMaxZipEntries = std::numeric_limits<int>::max();

enum class ZipMode {
  Existing,  // opened for reading and writing: a read-only or missing file fails
  New,       // created, or replaced when it exists (the old file stays until CloseZip writes)
  // As Existing, for looking an entry up and reading it: the central directory is read without
  // checking every entry's local header against it. Damage in an entry read is still found.
  Listing,
};

// An archive that cannot be opened, read or written. `what()` is the text the user sees; it names
// the archive and, where there is one, the entry or file concerned.
class ZipError : public FileError {
 public:
  ZipError(const std::string& message, std::filesystem::path archive, std::string entry = {},
           std::filesystem::path file = {}, int zipCode = 0, int systemCode = 0);

  const std::filesystem::path& Archive() const { return archive_; }
  // The entry concerned, in Windows form; empty when the failure is not about one entry.
  const std::string& Entry() const { return entry_; }
  // The host file that could not be read or written (an extracted file, or a file being archived
  // that could not be read when the archive was written); empty when none.
  const std::filesystem::path& File() const { return file_; }
  // libzip's error code (ZIP_ER_*) and the system's (errno); 0 when there is none.
  int ZipCode() const { return zipCode_; }
  int SystemCode() const { return systemCode_; }

 private:
  std::filesystem::path archive_;
  std::string entry_;
  std::filesystem::path file_;
  int zipCode_;
  int systemCode_;
};

struct ZipEntryInfo {
  std::string name;              // Windows form, without a folder entry's trailing separator
  bool isFolder = false;         // a trailing separator, or the folder attribute
  bool isLink = false;           // a symbolic link (Unix mode in the external attributes)
  std::uint64_t size = 0;        // uncompressed size as the archive declares it
  std::uint32_t crc = 0;         // CRC-32 of the uncompressed data as the archive declares it
  std::uint32_t attributes = 0;  // DOS attributes (kAttr*); kAttrDirectory for folders
  std::time_t modified = 0;      // the stored time (2-second resolution, local time)
};

// One zip archive at a time: each operation opens it, uses it and closes it again. A ZipError
// leaves the object closed without writing, so the next operation starts clean. The destructor
// discards an archive still open.
//
// Operations other than OpenZip, ZipEntryCount, FindZipEntry, EndZipEntry, CloseZip and Discard
// need an open archive (std::logic_error otherwise).
class ZipArchive {
 public:
  ZipArchive();
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // Opens an archive; an archive still open is discarded first. Existing: the directory is read and
  // checked for consistency (Listing: only read); a missing, read-only, damaged or non-zip file
  // throws ZipError. New: throws when the file cannot be created or is read-only; an existing file
  // keeps its content until CloseZip replaces it.
  void OpenZip(const std::filesystem::path& archive, ZipMode mode);
  bool IsOpen() const { return archive_ != nullptr; }

  // Number of entries; 0 when no archive is open.
  int ZipEntryCount() const;
  // The archive's comment as its bytes are stored; empty when it has none or no archive is open.
  std::string ZipComment() const;
  // Index of the first entry whose name equals `name` without regard to case ("\" and "/" both
  // separate), else -1 (also when no archive is open).
  int FindZipEntry(std::string_view name);
  // Name, kind, size, attributes and time of an entry; std::out_of_range for a bad index.
  ZipEntryInfo ZipEntry(int index);
  // Each entry's name as its bytes are stored, beside the name the kit reads from them (ZipEntry's
  // before it takes the Windows form, "/" between the parts): the two differ for a name in the OEM
  // code page. Other readers of the same archive find the kit's names from the stored bytes.
  std::vector<std::pair<std::string, std::string>> StoredAndReadNames();

  // Writes entry `index` under `destFolder`: a folder entry creates the folder, a file is written
  // (folders along the way created) and replaces any file of that name, then gets its stored time
  // and DOS attributes. Existing folders and files are matched without regard to case, as Windows
  // does; each destination folder is listed once while the archive is open, so what others put
  // there meanwhile is not seen. The file only takes its final name once complete, so a failed
  // entry never replaces a file.
  // The drive and leading separators of the name are dropped ("C:\evil" and "\evil" are written as
  // destFolder/evil). False, with nothing written, when the entry cannot be read: a compression or
  // encryption method libzip does not support, a declared size over kMaxZipEntrySize, a name with a
  // ".." part or no part at all, a symbolic link. Throws ZipError on a CRC mismatch, damaged data,
  // data beyond the declared size, or a file or folder that cannot be written.
  // Files written, and their folders, are flushed to disk when the archive is closed.
  bool ExtractZipEntry(int index, const std::filesystem::path& destFolder);

  // Reads at most `maxBytes` of a file entry into memory. An entry that fits is read to its end and
  // its CRC checked (ZipError on a mismatch); a longer one is cut at `maxBytes`, unchecked.
  // Nothing for folders, links and entries that cannot be read (as in ExtractZipEntry).
  std::optional<std::string> ReadZipEntry(int index, std::size_t maxBytes);

  // Ends an entry left open for reading, without checking it; no effect when none is open.
  // ExtractZipEntry and ReadZipEntry end their entry themselves.
  void EndZipEntry();

  // Reads every entry through to its end, checking sizes and CRCs, without writing anything.
  // Throws ZipError naming the first entry that fails, also one that cannot be read at all.
  void VerifyAllEntries();

  // Adds the file or folder hostBase/relativeName. The name is stored less any drive and leading
  // backslashes, with "/" between its parts; a folder becomes an entry with a trailing "/", no data
  // and the folder attribute, a file is deflated (whole with libdeflate on a worker thread, ahead of
  // the writing, when it fits kWholeEntryBytes; else by libzip's zlib at level 9). Each entry keeps its
  // modification time and its DOS attributes ("made by" MS-DOS). False when the file cannot be opened, is
  // neither a file nor a folder (links included), is larger than kMaxZipEntrySize, or kMaxZipEntries entries
  // exist; other failures throw ZipError.
  //
  // A file's data is read when CloseZip writes the archive, not here: the files added must stay in
  // place until CloseZip has returned. A file that cannot be read by then makes CloseZip throw a
  // ZipError whose File() names it.
  bool AddZipEntry(const std::filesystem::path& hostBase, std::string_view relativeName);

  // Files of the archive open are deflated on every core while CloseZip writes it, instead of on
  // one worker; the archive is the same as without.
  void DeflateInParallel();

  // Stored as the archive comment when CloseZip writes the archive.
  void SetZipComment(std::string_view text);

  // Closes the archive; no effect when none is open. An archive that was changed is written to a
  // temporary file beside it and renamed into place (libzip's way), then the archive and its folder
  // are flushed to disk, so a complete archive is on disk when CloseZip returns. A new archive with
  // no entries is not written at all, and an existing file of that name is deleted (libzip never
  // leaves an archive without entries). The files and folders that ExtractZipEntry wrote are
  // flushed to disk too. Throws ZipError when writing or flushing fails: the object is closed,
  // nothing new carries the archive's name and no temporary file remains.
  void CloseZip();

  // Closes the archive without writing anything.
  void Discard();

  // Called with the share done, 0 to 1: while CloseZip writes, and after each entry that
  // ExtractZipEntry or VerifyAllEntries has handled. It must not throw.
  void SetProgress(std::function<void(double)> progress);
  // Asked while CloseZip writes and after each entry VerifyAllEntries has read. When it answers
  // true the work stops with a ZipError: CloseZip then writes nothing. It must not throw.
  void SetCancel(std::function<bool()> cancel);

 private:
  struct ArchiveDiscarder {
    void operator()(zip* archive) const;
  };
  struct EntryCloser {
    void operator()(zip_file* entry) const;
  };
  zip& Archive();
  // An entry's name as it is stored, and who made it with what external attributes: read as one,
  // since the maker says how the name is encoded.
  const char* StoredName(std::uint64_t entry, std::uint8_t& madeBy, std::uint32_t& external);
  // The source an added file is read through: deflated ahead when the file is small enough, else
  // read and deflated by libzip as it writes.
  zip_source* NewSource(zip& archive, const std::filesystem::path& file, const struct stat& status);
  DeflateAhead& Ahead();
  void RegisterProgress();
  void ReportEntryDone(int index);
  // Opens an entry for reading into entry_; false when it cannot be read (see ExtractZipEntry).
  // `whole`: it will be read to its end, so a deflated entry that fits kWholeEntryBytes is read as
  // its deflated data and inflated in one step.
  bool OpenEntry(int index, const ZipEntryInfo& info, bool whole);
  // Reads the open entry, handing each piece to `sink` until it returns false (the entry is then
  // cut, unchecked) or the entry ends (its size and CRC are then checked). An entry read whole has
  // its size checked before any of it goes to `sink`.
  void PumpEntry(const ZipEntryInfo& info, const std::function<bool(std::string_view)>& sink);
  // The size of the entry's deflated data when it is inflated whole; nothing when it streams
  // through libzip (another method, encrypted, or too large).
  std::optional<std::uint64_t> WholeCompressedSize(int index, const ZipEntryInfo& info);
  // Reads the open entry's deflated data and inflates it, its size checked (the caller checks its
  // CRC); `failure` starts the message of a ZipError. The data stays valid until the next entry is
  // read.
  std::string_view InflateWholeEntry(const ZipEntryInfo& info, std::uint64_t compressedSize,
                                     const std::string& failure);
  void WriteEntryFile(const ZipEntryInfo& info, const std::filesystem::path& target);
  // Remembers the `depth` folders above `target` (up to the destination) for flushing at CloseZip.
  void NoteFoldersWritten(const std::filesystem::path& target, std::size_t depth);
  void SyncWritten(bool archiveWritten);
  [[noreturn]] void Fail(const std::string& message, const std::string& entry = {},
                         const std::filesystem::path& file = {}, int zipCode = 0, int systemCode = 0);
  [[noreturn]] void FailFromLibzip(const std::string& message, const std::string& entry = {});

  std::unique_ptr<zip, ArchiveDiscarder> archive_;
  std::unique_ptr<zip_file, EntryCloser> entry_;
  std::optional<std::uint64_t> wholeCompressedSize_;  // of entry_, when it is inflated whole
  std::unique_ptr<WholeEntryBuffers> wholeBuffers_;   // while the archive is open
  std::filesystem::path path_;
  bool changed_ = false;
  std::set<std::filesystem::path> foldersWritten_;
  std::vector<std::filesystem::path> filesWritten_;  // flushed to disk at CloseZip
  std::unique_ptr<ZipReadFailure> readFailure_;
  std::unique_ptr<DeflateAhead> deflateAhead_;  // the files of the archive open deflated ahead
  std::unique_ptr<FolderNames> folderNames_;    // of the destination folders, while the archive is open
  std::function<void(double)> progress_;
  std::function<bool()> cancel_;
};

}  // namespace avimor::platform
