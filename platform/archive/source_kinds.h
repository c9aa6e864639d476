// Inside the platform layer: the two kinds of download source.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/archive/download_source.h"

namespace avimor::platform {

std::unique_ptr<DownloadSource> OpenArchiveSource(const std::filesystem::path& archive);
std::unique_ptr<DownloadSource> OpenFolderSource(const std::filesystem::path& folder);

}  // namespace avimor::platform
