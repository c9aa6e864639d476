// A typed hierarchical store in Wine's registry file format ("WINE REGISTRY Version 2").
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace avimor::platform {
namespace reg {
class KeyFilter;
}

// Value types, numbered as Windows numbers them.
enum RegType : std::uint32_t {
  kRegNone = 0,
  kRegSz = 1,
  kRegExpandSz = 2,
  kRegBinary = 3,
  kRegDword = 4,
  kRegDwordBigEndian = 5,
  kRegLink = 6,
  kRegMultiSz = 7,
  kRegQword = 11,
};

// One value: its type and its data exactly as Windows stores them (strings as UTF-16LE with
// their terminating NUL), so every type and every odd form round-trips unchanged.
struct RegValue {
  std::uint32_t type = kRegNone;
  std::vector<std::uint8_t> data;

  // A string value of type kRegSz (or another string type) from UTF-8 text, NUL included. A byte
  // that is not part of valid UTF-8 is kept as the lone surrogate U+DC00 + byte, so AsText gives
  // any bytes back unchanged.
  static RegValue Text(std::string_view utf8, std::uint32_t type = kRegSz);
  // Four bytes, least significant first, as Windows stores a REG_DWORD.
  static RegValue Dword(std::uint32_t value);
  // For kRegSz, kRegExpandSz and kRegLink: the text up to its first NUL (or the end), as UTF-8;
  // an unpaired surrogate other than those Text makes becomes U+FFFD. Nothing for other types.
  std::optional<std::string> AsText() const;
  bool operator==(const RegValue&) const = default;
};

// Key paths are relative to the hive and separated by backslashes ("Software\Avimor\Prefs");
// keys and value names compare without regard to case and keep the case they were made with.
class RegistryHive {
 public:
  virtual ~RegistryHive() = default;
  virtual bool KeyExists(std::string_view keyPath) const = 0;
  virtual std::optional<RegValue> Query(std::string_view keyPath, std::string_view valueName) const = 0;
  // Creates the key and every missing key above it, then stores the value.
  virtual bool SetValue(std::string_view keyPath, std::string_view valueName, const RegValue& value) = 0;
  // Deletes the key and everything under it; false when the key does not exist or cannot be removed.
  virtual bool DeleteKeyTree(std::string_view keyPath) = 0;
};

// HKEY_LOCAL_MACHINE of a Wine prefix, read only, from its system.reg. On a 64-bit prefix
// ("#arch=win64") a key under Software\ is looked for under Software\Wow6432Node\ first, as a
// 32-bit program sees it. A missing or unreadable file is an empty hive.
class MachineRegistry : public RegistryHive {
 public:
  explicit MachineRegistry(const std::filesystem::path& systemReg);
  // Reads only `keys` and the keys below them, a key under Software\ with its 32-bit twin under
  // Software\Wow6432Node\: a query of any other key finds nothing. A prefix's system.reg is
  // megabytes, of which a command needs a few keys.
  MachineRegistry(const std::filesystem::path& systemReg, const std::vector<std::string_view>& keys);
  bool KeyExists(std::string_view keyPath) const override;
  std::optional<RegValue> Query(std::string_view keyPath, std::string_view valueName) const override;
  bool SetValue(std::string_view, std::string_view, const RegValue&) override { return false; }
  bool DeleteKeyTree(std::string_view) override { return false; }

 private:
  MachineRegistry(const std::filesystem::path& systemReg, const reg::KeyFilter& keep);

  struct Tree;
  std::shared_ptr<const Tree> tree_;
};

// One reading of Avimor's own HKEY_CURRENT_USER file, for a caller that asks many values at once
// (the settings load): the file is read and parsed once, and the answers never change. Read only.
class UserRegistrySnapshot : public RegistryHive {
 public:
  // False when nothing of the file can be read: it cannot be opened, is no regular file, is too
  // large or is no registry file at all. A missing file is an empty, readable store.
  bool IsReadable() const { return readable_; }
  // The lines of a readable file that could not be understood and are left out (1-based); their
  // keys' other values are still there, as Wine reads such a file.
  const std::vector<std::size_t>& SkippedLines() const { return skippedLines_; }

  bool KeyExists(std::string_view keyPath) const override;
  std::optional<RegValue> Query(std::string_view keyPath, std::string_view valueName) const override;
  bool SetValue(std::string_view, std::string_view, const RegValue&) override { return false; }
  bool DeleteKeyTree(std::string_view) override { return false; }

 private:
  friend class UserRegistry;
  UserRegistrySnapshot() = default;
  struct Tree;
  std::shared_ptr<const Tree> tree_;
  bool readable_ = true;
  std::vector<std::size_t> skippedLines_;
};

// Avimor's own HKEY_CURRENT_USER file. Every operation rereads the file, so two running copies see
// each other's writes. Every write rereads, changes and rewrites it under an advisory lock through
// a synced temporary file renamed over the old one, so no write is lost and no crash leaves half a
// file. A damaged file gives every value that can still be read, and is never overwritten: the
// first write moves it aside to a name with a time stamp and writes what could be read of it, with
// the change, to a fresh file (only the change when nothing of it could be read). A file that is a
// symbolic link is written through to the file the link names, which keeps its permissions; a
// dangling link gets that file made, in its folder when that exists.
class UserRegistry : public RegistryHive {
 public:
  explicit UserRegistry(std::filesystem::path file);
  // The default file: $XDG_CONFIG_HOME/avimor/user.reg, else ~/.config/avimor/user.reg.
  static std::filesystem::path DefaultFile();

  // True when the file is missing (an empty store) or can be read and parsed without a line left out.
  bool IsUsable() const;
  const std::filesystem::path& File() const { return file_; }
  // Where the last write moved a damaged file, empty when it moved none.
  const std::filesystem::path& KeptAside() const { return keptAside_; }
  // Reads the file once.
  UserRegistrySnapshot Snapshot() const;
  // Reads of the file only `keys` and the keys below them: a query of any other key finds
  // nothing. The lines of the other keys are still checked, so SkippedLines is the same as the
  // whole file's; a store that other programs' keys have made megabytes costs a fraction.
  UserRegistrySnapshot Snapshot(const std::vector<std::string_view>& keys) const;

  bool KeyExists(std::string_view keyPath) const override;
  std::optional<RegValue> Query(std::string_view keyPath, std::string_view valueName) const override;
  bool SetValue(std::string_view keyPath, std::string_view valueName, const RegValue& value) override;
  bool DeleteKeyTree(std::string_view keyPath) override;

 private:
  UserRegistrySnapshot SnapshotOf(const reg::KeyFilter& filter) const;

  std::filesystem::path file_;
  std::filesystem::path keptAside_;
};

}  // namespace avimor::platform
