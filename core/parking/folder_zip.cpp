#include "core/parking/folder_zip.h"

#include <vector>

#include "core/parking/folder_tree.h"
#include "platform/files/files.h"

namespace fs = std::filesystem;

namespace avimor {

bool AddFolderToZip(platform::ZipArchive& zip, const fs::path& base, const std::string& folder,
                    std::string& failed) {
  const auto entries = platform::ListFolder(HostPath(base, folder));
  if (!entries) {
    failed = folder;
    return false;
  }
  std::vector<std::string> subfolders;
  for (const platform::FolderEntry& entry : *entries) {
    const std::string name = folder + '\\' + entry.name;
    if (entry.isFolder) {
      subfolders.push_back(name);
    } else if (!zip.AddZipEntry(base, name)) {
      failed = name;
      return false;
    }
  }
  for (const std::string& subfolder : subfolders) {
    if (!zip.AddZipEntry(base, subfolder) || !AddFolderToZip(zip, base, subfolder, failed)) {
      failed = failed.empty() ? subfolder : failed;
      return false;
    }
  }
  return true;
}

}  // namespace avimor
