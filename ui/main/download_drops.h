// What a drop on the window offers to install: the local files and folders it carries.
#pragma once

#include <QStringList>

class QMimeData;

namespace avimor::ui {

// The local paths of the dropped URLs, in their order; empty when the drop carries none.
QStringList DroppedDownloads(const QMimeData* data);

}  // namespace avimor::ui
