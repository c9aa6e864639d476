#include "tools/pictures/pictures.h"

#include <QListWidget>

#include <cstdio>

namespace avimor::pictures {

QList<QListWidgetItem*> FindEntry(const QListWidget* list, const QString& entry) {
  if (list == nullptr || list->count() == 0) {
    return {};
  }
  return entry.isEmpty() ? QList<QListWidgetItem*>{list->item(0)} : list->findItems(entry, Qt::MatchExactly);
}

QString NoAircraft(const QString& entry, const QString& lists) {
  return "no aircraft \"" + (entry.isEmpty() ? QString("(any)") : entry) + "\" in the " + lists +
         "; no picture taken";
}

void Complain(const char* command, const QString& why) {
  std::fprintf(stderr, "avimor-pictures %s: %s\n", command, qPrintable(why));
}

}  // namespace avimor::pictures
