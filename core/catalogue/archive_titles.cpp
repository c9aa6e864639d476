#include "core/catalogue/archive_titles.h"

#include "core/catalogue/aircraft_config.h"
#include "core/catalogue/memory_lines.h"
#include "core/catalogue/mothballed_catalogue.h"

namespace avimor {
namespace {

constexpr std::string_view kArchiveExtension = ".zip";

}  // namespace

std::optional<std::vector<std::string>> ArchiveTitles(platform::ZipArchive& zip, std::string_view fileName) {
  const std::string base(fileName.substr(0, fileName.size() - kArchiveExtension.size()));
  const int config = zip.FindZipEntry(base + "\\aircraft.cfg");
  if (config < 0) {
    return std::nullopt;
  }
  const std::string text = zip.ReadZipEntry(config, kMaxConfigEntryBytes).value_or(std::string());
  MemoryLines lines(text);
  std::vector<std::string> titles;
  std::vector<std::string> panelLines;
  titles.resize(static_cast<std::size_t>(GetAcftNames(lines, titles, panelLines)));
  return titles;
}

}  // namespace avimor
