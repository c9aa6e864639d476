// Finding the picture files that authors place beside aircraft and panels: in a folder, or inside
// a mothball archive.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/workspace.h"
#include "platform/paths.h"

namespace avimor {

// Tried in this order and appended in lower case.
inline constexpr std::array<std::string_view, 4> kPictureExtensions = {".bmp", ".jpg", ".gif", ".png"};

// True when one of the extensions, appended to the Windows-form `basePath`, names a file that can
// be opened for reading; `basePath` then ends with that extension. A name that exists but cannot
// be opened (a folder, no access) is passed over. False, with `basePath` unchanged, otherwise.
bool FindPictureFile(const platform::DriveMap& drives, std::string& basePath);

// True when the archive holds an entry `entryBase` + one of the extensions (compared without
// regard to case); that entry has then been unpacked under m_TempFolder, keeping its folder part,
// and `entryBase` ends with the extension. Each try opens the archive anew. Zip kit failures are
// thrown.
bool FindPictureInArchive(Workspace& workspace, std::string_view archivePath, std::string& entryBase);

// The message for a picture file that cannot be decoded: "Error %d decoding %s: %s" with the image
// kit's error number and text.
std::string PictureErrorText(int errorNumber, std::string_view path, std::string_view errorText);

}  // namespace avimor
