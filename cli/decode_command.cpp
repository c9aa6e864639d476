// The decode command: a picture file through the image kit, as the window decodes it before it
// scales and draws it.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "cli/command_handlers.h"
#include "cli/commands.h"
#include "core/messages.h"
#include "core/pictures/picture_lookup.h"
#include "platform/files/files.h"
#include "platform/image/image.h"

namespace avimor::cli {
namespace {

// "C:\..." or anything with a backslash is a Windows-form path; other arguments are host paths.
bool IsWindowsForm(std::string_view path) {
  const bool driveLetter = path.size() >= 2 && path[1] == ':' &&
                           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  return driveLetter || path.find('\\') != std::string_view::npos;
}

std::filesystem::path HostPathOf(Session& session, const std::string& argument) {
  return IsWindowsForm(argument) ? session.drives().ToHost(argument) : std::filesystem::path(argument);
}

void WriteBinaryFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    throw platform::FileError("Writing " + file.string() + " failed");
  }
}

}  // namespace

int DecodeCommand(Session& session) {
  const auto& arguments = session.options().arguments;
  const std::string& file = arguments[0];
  platform::Picture picture;
  try {
    picture = platform::DecodePictureFile(HostPathOf(session, file), file);
  } catch (const platform::PictureError& failure) {
    session.messages().ShowMessage(PictureErrorText(failure.Number(), file, failure.what()), kErrorCaption);
    return 1;
  }
  if (arguments.size() == 2) {
    WriteBinaryFile(HostPathOf(session, arguments[1]), platform::EncodePpm(picture));
  }
  PrintLine(std::to_string(picture.Width()) + "x" + std::to_string(picture.Height()) + " " +
            std::to_string(picture.BitsPerPixel()));
  return 0;
}

}  // namespace avimor::cli
