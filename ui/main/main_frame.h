// CMainFrame: the main window around the view, with the menu bar, toolbar and status bar.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QMap>
#include <QToolBar>

#include <filesystem>
#include <vector>

#include "core/prefixes/prefix_discovery.h"
#include "ui/main/view_services.h"

class QMenu;

namespace avimor::ui {

class CAvimorView;

// 800 by 600 pixels, centred on the area a maximised window gets (the division truncates); on a
// smaller area as much of it as there is, so that the menu bar and the close box stay on the screen.
QRect InitialFrameRect(const QRect& availableArea);

class CMainFrame : public QMainWindow {
  Q_OBJECT

 public:
  explicit CMainFrame(const ViewServices& services = {});
  ~CMainFrame() override;

  CAvimorView& View() const { return *view_; }
  // Runs the view's start-up sequence and initial update; then the frame fits the form.
  void InitialUpdate();
  // Sizes the frame so that the view shows the whole form, as far as the screen has room for it,
  // and keeps it on the screen. Only for the first view: the views of later prefixes keep the
  // size the user gave the window.
  void ResizeToFitView();
  // Names the simulator (empty for none) and the prefix in use in the title bar.
  void ShowSimulatorInTitle(const QString& simulator);

  // The action of a menu or toolbar command; nullptr for an id that has none.
  QAction* Command(int id) const;
  // A check mark like the menu's own, on any command.
  void CheckCommand(int id, bool checked);
  // The popup at that position of the menu bar, counting from 0.
  QMenu* Popup(int position) const;
  // The submenu that the command opens; nullptr for a command without one.
  QMenu* SubmenuOf(int id) const;

  // The Wine prefix the view works on.
  const std::filesystem::path& Prefix() const { return services_.prefix; }
  // Stores the current simulator for the prefix in use, then builds the view again on `prefix`
  // (its drives, machine registry, settings file, start-up sequence and lists) and remembers the
  // choice for the next start. Nothing happens for the prefix in use. Refused, with false, while a
  // dialog or a command is running.
  bool SwitchPrefix(const std::filesystem::path& prefix);
  QToolBar& Toolbar() const { return *toolbar_; }
  // The text the message pane shows when no prompt covers it.
  QString IdleText() const { return idleMessage_->text(); }

 signals:
  // Asks the view's update handlers to bring the commands' states up to date: sent before a menu
  // opens, and after every command.
  void UpdateCommandUi();
  // Archives or folders were dropped on the window.
  void DownloadsDropped(const QStringList& paths);

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Sizes the frame to the view's form now, then KeepOnScreen.
  void FitView();
  // Shrinks and moves the frame, decorations included, into the screen's available area.
  void KeepOnScreen();
  void CreateCommands();
  void CreateMenuBar();
  void CreateToolbar();
  void CreateStatusBar();
  void BindFrameCommands();
  // The Wine Prefix submenu (prefix_commands.cpp).
  static std::filesystem::path StartPrefix();
  void BindPrefixCommands();
  void OnPrefixMenu();
  void OnOtherPrefix();

  ViewServices services_;
  SimulatorTestCache prefixTests_;
  // The prefixes chosen with Other Prefix: the submenu keeps offering them while they exist.
  std::vector<std::filesystem::path> otherPrefixes_;
  bool fitted_ = false;
  bool shownOnce_ = false;
  QMap<int, QAction*> commands_;
  QToolBar* toolbar_ = nullptr;
  QLabel* idleMessage_ = nullptr;
  CAvimorView* view_ = nullptr;
};

}  // namespace avimor::ui
