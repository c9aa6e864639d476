/*
 * Tries a base name with each picture extension in turn, on disk or in an archive, and hands the
 * first match back through the caller's string. It also words the message for a failed decoding.
 */
#include "core/picture_lookup.h"

#include "core/mothballed_catalogue.h"
#include "platform/files.h"

namespace avimor {

bool FindPictureFile(const platform::DriveMap& drives, std::string& basePath) {
  for (const std::string_view extension : kPictureExtensions) {
    const std::string candidate = basePath + std::string(extension);
    const std::filesystem::path host = drives.ToHost(candidate);
    platform::TextReader file;
    if (!host.empty() && file.Open(host)) {
      // Assigned only on success, so each try starts from the bare name: Big\aircraft gives
      // Big\aircraft.bmp, then Big\aircraft.jpg.
      basePath = candidate;
      return true;
    }
  }
  return false;
}

bool FindPictureInArchive(Workspace& workspace, std::string_view archivePath, std::string& entryBase) {
  for (const std::string_view extension : kPictureExtensions) {
    const std::string candidate = entryBase + std::string(extension);
    if (ExtractArchiveEntry(workspace, archivePath, candidate) == 0) {
      entryBase = candidate;
      return true;
    }
  }
  return false;
}

std::string PictureErrorText(int errorNumber, std::string_view path, std::string_view errorText) {
  return "Error " + std::to_string(errorNumber) + " decoding " + std::string(path) + ": " +
         std::string(errorText);
}

}  // namespace avimor
