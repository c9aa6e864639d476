#include "core/liveries/livery_download.h"

#include <algorithm>
#include <memory>

#include "core/install/download_contents.h"
#include "core/install/entry_names.h"
#include "core/install/install_space.h"
#include "core/liveries/texture_folder.h"
#include "core/text_compare.h"
#include "platform/archive/unpack_entry.h"
#include "platform/files/files.h"

namespace fs = std::filesystem;

namespace avimor {
namespace {

using platform::DownloadEntry;
using platform::DownloadEntryType;

bool IsNoteFile(const std::vector<std::string>& parts) {
  const std::string& name = parts.back();
  return (name.size() > 4 && (EndsWithNoCase(name, ".cfg") || EndsWithNoCase(name, ".txt")));
}

// The index of the part that is a texture folder: a folder of the name, never the file itself.
std::optional<std::size_t> TexturePart(const std::vector<std::string>& parts, bool isFolder) {
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if ((i + 1 < parts.size() || isFolder) && TextureValueOf(parts[i])) {
      return i;
    }
  }
  return std::nullopt;
}

std::string Joined(const std::vector<std::string>& parts, std::size_t begin, std::size_t end) {
  std::string joined;
  for (std::size_t i = begin; i < end; ++i) {
    joined += (joined.empty() ? "" : "/") + parts[i];
  }
  return joined;
}

class DownloadReader {
 public:
  explicit DownloadReader(const fs::path& download) { contents_.download = download; }

  LiveryDownload Read() {
    const std::unique_ptr<platform::DownloadSource> source = platform::OpenDownload(contents_.download);
    DownloadEntry entry;
    while (source->NextEntry(entry)) {
      Take(*source, entry);
    }
    Pair();
    return std::move(contents_);
  }

 private:
  void Take(platform::DownloadSource& source, const DownloadEntry& entry) {
    const std::vector<std::string> parts = NameParts(entry.name);
    if (parts.empty()) {
      return;
    }
    const std::string why = WhyEntryRefused(entry);
    const auto texture = TexturePart(parts, entry.type == DownloadEntryType::Folder);
    if (!texture) {
      if (why.empty() && entry.type == DownloadEntryType::File && IsNoteFile(parts)) {
        ReadBlocks(source);
      }
      return;
    }
    if (!why.empty()) {
      Refuse(ShownName(entry.name) + " " + why + ".");
      return;
    }
    const std::string& folder = parts[*texture];
    const std::string where = ToLowerAscii(Joined(parts, 0, *texture + 1));
    auto known = std::find(wheres_.begin(), wheres_.end(), where);
    if (known == wheres_.end()) {
      if (std::any_of(contents_.textures.begin(), contents_.textures.end(),
                      [&](const DownloadTexture& t) { return EqualsNoCase(t.folder, folder); })) {
        Refuse("it holds two texture folders named " + folder + ".");
        return;
      }
      known = wheres_.insert(wheres_.end(), where);
      contents_.textures.push_back({folder, *TextureValueOf(folder), std::nullopt});
    }
    const auto index = static_cast<std::size_t>(known - wheres_.begin());
    contents_.places[entry.name] = {index, Joined(parts, *texture + 1, parts.size())};
    contents_.bytes += entry.size + kEntryOverheadBytes;
  }

  void ReadBlocks(platform::DownloadSource& source) {
    std::string text;
    try {
      source.ReadData([&](std::string_view piece) { text.append(piece); }, platform::kMaxTextFileBytes);
    } catch (const platform::DownloadEntryTooLarge&) {
      return;  // no note of a livery is that long
    }
    for (NoteBlock& block : BlocksOfNote(text)) {
      notes_.push_back(std::move(block));
    }
  }

  void Pair() {
    std::vector<bool> used(notes_.size(), false);
    for (DownloadTexture& texture : contents_.textures) {
      for (std::size_t i = 0; i < notes_.size(); ++i) {
        if (!used[i] && EqualsNoCase(notes_[i].texture, texture.value)) {
          texture.block = notes_[i].block;
          used[i] = true;
          break;
        }
      }
    }
    if (contents_.textures.size() == 1 && notes_.size() == 1 && !contents_.textures.front().block) {
      contents_.textures.front().block = notes_.front().block;
    }
  }

  void Refuse(const std::string& why) {
    if (contents_.refusal.empty()) {
      contents_.refusal = contents_.download.filename().string() + " cannot be added: " + why;
    }
  }

  LiveryDownload contents_;
  std::vector<std::string> wheres_;  // each texture folder's place in the download, folded
  std::vector<NoteBlock> notes_;
};

}  // namespace

LiveryDownload ReadLiveryDownload(const fs::path& download) {
  return DownloadReader(download).Read();
}

void UnpackTextures(const LiveryDownload& contents, const fs::path& staging) {
  for (const DownloadTexture& texture : contents.textures) {
    if (!platform::MakeFolderPath(staging / texture.folder)) {
      throw platform::FileError("Unable to create the folder " + (staging / texture.folder).string() + ".");
    }
  }
  const std::unique_ptr<platform::DownloadSource> source = platform::OpenDownload(contents.download);
  DownloadEntry entry;
  while (source->NextEntry(entry)) {
    const auto place = contents.places.find(entry.name);
    if (place == contents.places.end()) {
      continue;
    }
    const fs::path target =
        PathUnder(staging / contents.textures[place->second.first].folder, place->second.second);
    const bool isFolder = entry.type == DownloadEntryType::Folder;
    if (!platform::MakeFolderPath(isFolder ? target : target.parent_path())) {
      throw platform::FileError("Unable to create the folder " + target.string() + ".");
    }
    if (!isFolder) {
      platform::UnpackEntry(*source, entry, target, kMaxInstalledFileSize);
    }
  }
}

}  // namespace avimor
