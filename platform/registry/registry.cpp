#include "platform/registry/registry.h"

#include <unistd.h>

#include <cstdlib>
#include <functional>

#include "platform/files/link_target.h"
#include "platform/paths/environment.h"
#include "platform/registry/registry_file.h"
#include "platform/registry/registry_format.h"
#include "platform/registry/registry_keys.h"
#include "platform/registry/registry_text.h"

namespace avimor::platform {
namespace {

// The hive comment of Avimor's own file, in the form Wine writes at the top of its user.reg.
constexpr std::string_view kUserHive = R"(\\User\\S-1-5-21-0-0-0-1000)";

reg::KeyPath ToKeyPath(std::string_view keyPath) {
  return reg::SplitPath(reg::Utf8ToUtf16(keyPath));
}

// Where a 32-bit program's view of a 64-bit prefix puts a key under Software\.
std::optional<reg::KeyPath> Wow64Path(const reg::KeyPath& path) {
  if (path.size() < 2 || reg::FoldCase(path[0]) != u"software" || reg::FoldCase(path[1]) == u"wow6432node") {
    return std::nullopt;
  }
  reg::KeyPath redirected = path;
  redirected.insert(redirected.begin() + 1, u"Wow6432Node");
  return redirected;
}

// `keys`, with their 32-bit twins, and the keys below them.
reg::KeyFilter KeysAtOrBelow(const std::vector<std::string_view>& keys, reg::KeyFilter::LeftOut leftOut) {
  std::vector<reg::KeyPath> roots;
  for (const std::string_view key : keys) {
    roots.push_back(ToKeyPath(key));
    if (auto redirected = Wow64Path(roots.back())) {
      roots.push_back(std::move(*redirected));
    }
  }
  return reg::KeyFilter(roots, leftOut);
}

// The user's file as the store sees it. Damaged is anything Avimor would not write: a file that
// cannot be read at all, or one with lines left out.
struct UserFile {
  bool readable = true;
  std::vector<std::size_t> skippedLines;
  reg::Document document;
  bool IsDamaged() const { return !readable || !skippedLines.empty(); }
};

UserFile LoadUserFile(const std::filesystem::path& file,
                      const reg::KeyFilter& filter = reg::KeyFilter::AllKeys()) {
  using State = reg::FileContents::State;
  auto contents = reg::ReadRegistryFile(file);
  if (contents.state == State::kUnreadable) {
    return {false, {}, {}};
  }
  // A missing or empty file holds nothing to lose: it is an empty store.
  if (contents.state == State::kMissing || contents.bytes.empty()) {
    return {true, {}, reg::NewDocument(kUserHive)};
  }
  auto parsed = reg::ParseDocument(contents.bytes, filter);
  if (!parsed.hasHeader) {
    return {false, {}, {}};
  }
  return {true, std::move(parsed.badLines), std::move(parsed.document)};
}

// One write: under the lock, reread the file, change it and put the result in its place. A
// damaged file is moved aside first and the change is made to a fresh file. A settings file that
// is a symbolic link (into a dotfiles repository, onto another disk) stays one: the file it names
// is locked, replaced and kept aside where it is, so every path to that file takes the same lock.
bool RewriteUserFile(const std::filesystem::path& file, std::filesystem::path& keptAside,
                     const std::function<bool(reg::Document&, reg::Clock::time_point)>& change) {
  keptAside.clear();
  if (!reg::MakePrivateFolder(file.parent_path())) {
    return false;
  }
  const std::filesystem::path target = FollowLinks(file);
  const reg::FileLock lock(std::filesystem::path(target) += ".lock");
  if (!lock.IsHeld()) {
    return false;
  }
  const auto now = reg::Clock::now();
  UserFile current = LoadUserFile(target);
  if (current.IsDamaged()) {
    const auto aside = reg::MoveAside(target, now);
    if (!aside) {
      return false;
    }
    keptAside = *aside;
    if (!current.readable) {
      current.document = reg::NewDocument(kUserHive);
    }
  }
  const bool changed = change(current.document, now);
  if (!changed && keptAside.empty()) {
    return false;
  }
  return reg::ReplaceFileContents(target, reg::FormatDocument(current.document)) && changed;
}

}  // namespace

RegValue RegValue::Text(std::string_view utf8, std::uint32_t type) {
  return {type, reg::ToStringData(reg::Utf8ToUtf16(utf8))};
}

RegValue RegValue::Dword(std::uint32_t number) {
  return {kRegDword,
          {static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
           static_cast<std::uint8_t>(number >> 16), static_cast<std::uint8_t>(number >> 24)}};
}

std::optional<std::string> RegValue::AsText() const {
  if (type != kRegSz && type != kRegExpandSz && type != kRegLink) {
    return std::nullopt;
  }
  const std::u16string units = reg::FromStringData(data);
  return reg::Utf16ToUtf8(std::u16string_view(units).substr(0, units.find(u'\0')));
}

struct MachineRegistry::Tree {
  reg::Document document;
  bool win64 = false;

  // The key a 32-bit program reads for this path: on a 64-bit prefix the Wow6432Node key when
  // it exists (even without the value asked for, as that program sees no other), else the key itself.
  reg::KeyPath Resolve(reg::KeyPath path) const {
    if (win64) {
      if (auto redirected = Wow64Path(path); redirected && reg::KeyExists(document, *redirected)) {
        return std::move(*redirected);
      }
    }
    return path;
  }
};

MachineRegistry::MachineRegistry(const std::filesystem::path& systemReg)
    : MachineRegistry(systemReg, reg::KeyFilter::AllKeys()) {}

MachineRegistry::MachineRegistry(const std::filesystem::path& systemReg,
                                 const std::vector<std::string_view>& keys)
    : MachineRegistry(systemReg, KeysAtOrBelow(keys, reg::KeyFilter::LeftOut::kPassedOver)) {}

MachineRegistry::MachineRegistry(const std::filesystem::path& systemReg, const reg::KeyFilter& keep) {
  auto tree = std::make_shared<Tree>();
  auto contents = reg::ReadRegistryFile(systemReg);
  if (contents.state == reg::FileContents::State::kRead) {
    // Wine skips the lines it cannot read and loads the rest; a file without the header it
    // refuses as a whole.
    auto parsed = reg::ParseDocument(contents.bytes, keep);
    tree->document = std::move(parsed.document);
    tree->win64 = reg::IsWin64(tree->document);
  }
  tree_ = std::move(tree);
}

bool MachineRegistry::KeyExists(std::string_view keyPath) const {
  return reg::KeyExists(tree_->document, tree_->Resolve(ToKeyPath(keyPath)));
}

std::optional<RegValue> MachineRegistry::Query(std::string_view keyPath, std::string_view valueName) const {
  return reg::FindValue(tree_->document, tree_->Resolve(ToKeyPath(keyPath)), reg::Utf8ToUtf16(valueName));
}

UserRegistry::UserRegistry(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path UserRegistry::DefaultFile() {
  const std::filesystem::path config = EnvironmentFolders::Current().configHome;
  return config.empty() ? config : config / "avimor" / "user.reg";
}

bool UserRegistry::IsUsable() const {
  return !LoadUserFile(file_).IsDamaged();
}

struct UserRegistrySnapshot::Tree {
  reg::Document document;
};

UserRegistrySnapshot UserRegistry::Snapshot() const {
  return SnapshotOf(reg::KeyFilter::AllKeys());
}

UserRegistrySnapshot UserRegistry::Snapshot(const std::vector<std::string_view>& keys) const {
  return SnapshotOf(KeysAtOrBelow(keys, reg::KeyFilter::LeftOut::kChecked));
}

UserRegistrySnapshot UserRegistry::SnapshotOf(const reg::KeyFilter& filter) const {
  UserFile current = LoadUserFile(file_, filter);
  UserRegistrySnapshot snapshot;
  snapshot.readable_ = current.readable;
  snapshot.skippedLines_ = std::move(current.skippedLines);
  snapshot.tree_ = std::make_shared<const UserRegistrySnapshot::Tree>(
      UserRegistrySnapshot::Tree{std::move(current.document)});
  return snapshot;
}

bool UserRegistrySnapshot::KeyExists(std::string_view keyPath) const {
  return reg::KeyExists(tree_->document, ToKeyPath(keyPath));
}

std::optional<RegValue> UserRegistrySnapshot::Query(std::string_view keyPath,
                                                    std::string_view valueName) const {
  return reg::FindValue(tree_->document, ToKeyPath(keyPath), reg::Utf8ToUtf16(valueName));
}

bool UserRegistry::KeyExists(std::string_view keyPath) const {
  return Snapshot().KeyExists(keyPath);
}

std::optional<RegValue> UserRegistry::Query(std::string_view keyPath, std::string_view valueName) const {
  return Snapshot().Query(keyPath, valueName);
}

bool UserRegistry::SetValue(std::string_view keyPath, std::string_view valueName, const RegValue& value) {
  return RewriteUserFile(file_, keptAside_, [&](reg::Document& document, reg::Clock::time_point now) {
    reg::SetValue(document, ToKeyPath(keyPath), {reg::Utf8ToUtf16(valueName), value}, now);
    return true;
  });
}

bool UserRegistry::DeleteKeyTree(std::string_view keyPath) {
  return RewriteUserFile(file_, keptAside_, [&](reg::Document& document, reg::Clock::time_point now) {
    return reg::DeleteKeyTree(document, ToKeyPath(keyPath), now);
  });
}

}  // namespace avimor::platform
