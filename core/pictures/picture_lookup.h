// Finding the pictures that aircraft authors place beside their aircraft and panels: files in a
// folder, or entries of a mothball archive, which are unpacked into the temporary folder for as
// long as they are shown.
//
// Paths and entry names are in Windows form. How the main view's selection uses them:
//
//   Installed aircraft (and panels):
//     std::string picture = aircraftFolder + folder + "\\" + m_AcftPic;   // + index, see below
//     if (FindPictureFile(workspace.drives, picture)) { decode `picture` } else { default picture }
//
//   Mothballed aircraft (N: the archive's base name from GetZippedAcftNames):
//     std::string entry = N + "\\" + m_AcftPic;                           // + index, see below
//     if (FindPictureInArchive(workspace, m_ArchiveFolder + N + ".zip", entry)) {
//       decode UnpackedPicturePath(workspace, entry);
//       DeleteUnpackedPicture(workspace, entry);
//     } else { default picture }
//
// In a folder or archive with several titles, the aircraft picture's base name carries the
// selected title's position: m_AcftPic + std::to_string(m_SelTitleIndex) (aircraft0, aircraft1 ...).
// When decoding fails, PictureErrorText gives the message, shown with the caption kErrorCaption.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/workspace.h"
#include "platform/paths/paths.h"

namespace avimor {

// Tried in this order, and appended in lower case whatever the case of the file found.
inline constexpr std::array<std::string_view, 4> kPictureExtensions = {".bmp", ".jpg", ".gif", ".png"};

// True when `basePath` + one of kPictureExtensions (in their order) names a regular file that can
// be opened for reading; `basePath` then has that extension appended, as written above (so
// "...\aircraft" finds AIRCRAFT.JPG and becomes "...\aircraft.jpg": the host lookup ignores
// case). A name that exists but cannot be opened (a folder, no access, a device) is passed over
// and the next extension tried. False, with `basePath` unchanged, when none is found. Opening
// neither locks the file nor waits for anything.
bool FindPictureFile(const platform::DriveMap& drives, std::string& basePath);

// True when the Windows-form `path` names, in any capitals, a regular file that can be opened for
// reading, as FindPictureFile asks of each name it tries.
bool PictureFileOpens(const platform::DriveMap& drives, std::string_view path);

// True when the archive at `archivePath` holds an entry `entryBase` + one of kPictureExtensions
// (in their order; entry names are compared without regard to case, as ExtractArchiveEntry does):
// that entry has then been unpacked under m_TempFolder by its stored name, keeping its folder part
// (Cessna\aircraft1 finds Cessna/Aircraft1.PNG, written as TEMP\Cessna\Aircraft1.PNG), and
// `entryBase` has the extension appended ("Cessna\aircraft1.png"). True also when that entry could
// not be written, or was not written because it is a folder or declares more than the decoder
// reads (platform::kMaxPictureFileBytes): then there is no file, and decoding it fails with a
// PictureError. Each
// extension tried opens and closes the archive once.
// False, with `entryBase` unchanged, when no such entry exists, and when the archive does not
// exist (no archive holds the title: the default picture, no message). A damaged archive is a zip
// kit failure and is thrown (platform::ZipError); the archive object is closed in every case.
// The unpacked file must be removed again with DeleteUnpackedPicture after use.
bool FindPictureInArchive(Workspace& workspace, std::string_view archivePath, std::string& entryBase);

// The Windows-form path of an unpacked entry: m_TempFolder, a backslash, the entry name.
std::string UnpackedPicturePath(const Workspace& workspace, std::string_view entryName);

// Removes what FindPictureInArchive unpacked for `entryName` (the completed entry name it gave):
// the file, also when it came out of the archive read-only, then each folder between it and
// m_TempFolder that is empty now (TEMP\Cessna); the temporary folder itself always stays. Nothing
// outside m_TempFolder is touched: a name with a "." or ".." part is refused. True when the file
// was deleted.
bool DeleteUnpackedPicture(const Workspace& workspace, std::string_view entryName);

// The message for a picture that cannot be decoded: "Error %d decoding %s: %s" filled with the
// image kit's error number, the picture file's path and the kit's error text.
std::string PictureErrorText(int errorNumber, std::string_view path, std::string_view errorText);

}  // namespace avimor
