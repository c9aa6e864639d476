#include "core/catalogue/archive_titles.h"

#include "core/catalogue/aircraft_config.h"
#include "core/catalogue/aircraft_files.h"
#include "core/catalogue/memory_lines.h"
#include "core/catalogue/mothballed_catalogue.h"

namespace avimor {
std::optional<std::vector<std::string>> ArchiveTitles(platform::ZipArchive& zip, std::string_view fileName) {
  const int config = zip.FindZipEntry(ListedConfigEntry(ArchiveBaseName(fileName)));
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
