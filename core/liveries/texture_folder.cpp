#include "core/liveries/texture_folder.h"

#include "core/text_compare.h"

namespace avimor {

std::string TextureFolderName(std::string_view textureValue) {
  std::string name(kPlainTextureFolder);
  if (!textureValue.empty()) {
    name += '.';
    name += textureValue;
  }
  return name;
}

std::optional<std::string> TextureValueOf(std::string_view folderName) {
  if (EqualsNoCase(folderName, kPlainTextureFolder)) {
    return std::string();
  }
  const std::size_t prefix = kPlainTextureFolder.size() + 1;
  if (folderName.size() > prefix && StartsWithNoCase(folderName, kPlainTextureFolder) &&
      folderName[kPlainTextureFolder.size()] == '.') {
    return std::string(folderName.substr(prefix));
  }
  return std::nullopt;
}

}  // namespace avimor
