// CPrefsPropSheet: the modal "Avimor Preferences" sheet with its General, Archives and
// Applications tabs, OK and Cancel (no Apply), and F1 for the user guide.
#pragma once

#include <QDialog>

#include <functional>

#include "core/messages.h"
#include "core/preferences/preferences_command.h"
#include "platform/paths/paths.h"
#include "ui/dialogs/preferences/file_pickers.h"

class QTabWidget;

namespace avimor::ui {

class CPrefsPage;
class CPrefsPageArc;
class CPrefsPageGen;
class CPrefsPageMenu;

// What the sheet's pages need from the window.
struct PrefsSheetServices {
  FilePickers& pickers;
  MessageSink& messages;
  const platform::DriveMap& drives;
  // Opens the user guide at its first page.
  std::function<void()> openHelp;
};

class CPrefsPropSheet : public QDialog {
  Q_OBJECT

 public:
  // The pages work on `pages`, which the caller fills before the sheet is run. The sheet opens on
  // `firstPage` (0, the General page).
  CPrefsPropSheet(const QString& caption, QWidget* parent, int firstPage, PreferencesPages& pages,
                  const PrefsSheetServices& services);
  ~CPrefsPropSheet() override;

  CPrefsPageGen& GeneralPage() const { return *m_PageGen; }
  CPrefsPageArc& ArchivesPage() const { return *m_PageArc; }
  CPrefsPageMenu& ApplicationsPage() const { return *m_PageMenu; }
  QTabWidget& Tabs() const { return *m_Tabs; }

 protected:
  void showEvent(QShowEvent* event) override;
  // A help request from any page reaches the sheet: the user guide opens at its first page.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  CPrefsPage& Page(int index) const;
  void OnTabChanged(int index);
  void OnOK();

  PrefsSheetServices m_Services;
  CPrefsPageGen* m_PageGen = nullptr;
  CPrefsPageMenu* m_PageMenu = nullptr;
  CPrefsPageArc* m_PageArc = nullptr;
  QTabWidget* m_Tabs = nullptr;
  int m_FirstPage;
  int m_ActivePage = -1;
};

}  // namespace avimor::ui
