// The sets of pictures avimor-pictures takes of the window, one command each, and what they share.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QListWidget;
class QListWidgetItem;

namespace avimor::ui {
class CAvimorApp;
}

namespace avimor::pictures {

// Each takes its set with the arguments that follow the command's name; returns the exit status.
int TakeWindow(ui::CAvimorApp& app, const QStringList& arguments);
int TakeFeatures(ui::CAvimorApp& app, const QStringList& arguments);
int TakeGuide(ui::CAvimorApp& app, const QStringList& arguments);
int TakePanels(ui::CAvimorApp& app, const QStringList& arguments);

// The item of `list` titled `entry`, or its first when `entry` is empty; none when it has no such
// item (or `list` is missing or empty).
QList<QListWidgetItem*> FindEntry(const QListWidget* list, const QString& entry);

// "no aircraft "ENTRY" in the LISTS; no picture taken", ENTRY being "(any)" when empty.
QString NoAircraft(const QString& entry, const QString& lists);

// Prints "avimor-pictures COMMAND: WHY" to standard error.
void Complain(const char* command, const QString& why);

}  // namespace avimor::pictures
