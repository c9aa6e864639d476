#include "ui/main/frame_title.h"

#include <QStringList>

#include "core/prefixes/prefix_discovery.h"
#include "ui/qt_text.h"

namespace avimor::ui {

QString FrameTitle(const QString& appTitle, const QString& simulator, const std::filesystem::path& prefix,
                   const std::filesystem::path& home) {
  QStringList parts{appTitle};
  if (!simulator.isEmpty()) {
    parts << simulator;
  }
  if (!prefix.empty()) {
    parts << FromUtf8(FolderLabel(prefix, home));
  }
  return parts.join(" - ");
}

}  // namespace avimor::ui
