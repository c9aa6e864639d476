#include "ui/main/download_drops.h"

#include <QMimeData>
#include <QUrl>

namespace avimor::ui {

QStringList DroppedDownloads(const QMimeData* data) {
  QStringList paths;
  if (data == nullptr || !data->hasUrls()) {
    return paths;
  }
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) {
      paths.push_back(url.toLocalFile());
    }
  }
  return paths;
}

}  // namespace avimor::ui
