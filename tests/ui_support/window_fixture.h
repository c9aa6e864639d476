// The main window on a test installation: opened the way Avimor opens it, with the view's
// messages and opened documents recorded instead of shown.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QPointer>
#include <QUrl>

#include <memory>
#include <optional>
#include <vector>

#include "resources/resource_ids.h"
#include "tests/support/fixtures.h"
#include "tests/support/process_fixtures.h"
#include "tests/ui_support/installation.h"
#include "tests/ui_support/qt_printers.h"
#include "ui/dialog_builder.h"
#include "ui/main/avimor_view.h"
#include "ui/main/main_frame.h"
#include "ui/widgets/extent_list_box.h"

namespace avimor::test {

class WindowTest : public testing::Test {
 protected:
  WindowTest();
  // Closes the window if a test left it open, then checks that no top-level window is left behind.
  void TearDown() override;

  // Creates the frame with its view, runs the start-up sequence and shows it.
  ui::CMainFrame& OpenWindow();
  // Closes the window as its close box does and lets it be destroyed.
  void CloseWindow();

  ui::CMainFrame& Frame() const { return *frame_; }
  ui::CAvimorView& View() const { return frame_->View(); }
  QAction& Command(int id) const;
  // Triggers the command as its menu item or shortcut does and lets it run to its end: a command
  // that opens a dialog runs only once the trigger has returned.
  void Activate(int id) const;
  ui::CExtentListBox& Available() const { return Control<ui::CExtentListBox>(resources::IDC_AVAILABLE); }
  ui::CExtentListBox& Mothballed() const { return Control<ui::CExtentListBox>(resources::IDC_MOTHBALLED); }
  // The texts a list shows, in order.
  static QStringList Entries(const ui::CExtentListBox& list);
  // Clicks the entry showing `text`, as the user does.
  static void Click(ui::CExtentListBox& list, const QString& text);
  // The same, and checks that the entry is selected afterwards.
  static void ClickEntry(ui::CExtentListBox& list, const QString& text);
  // The picture a picture control shows, as plain RGB.
  QImage Shown(int pictureId) const;
  static QImage DefaultPicture();
  // The states of Mothball, Roll Out, Edit, Panels and "&Edit aircraft.cfg", in that order.
  std::vector<bool> SelectionCommands() const;
  template <class Widget>
  Widget& Control(int id) const {
    auto* widget = ui::FindControl<Widget>(View().Form(), id);
    if (widget == nullptr) {
      throw std::runtime_error("no control " + std::to_string(id));
    }
    return *widget;
  }

  TempDir dir_;
  Installation install_{dir_.path()};
  RecordingMessages messages_;
  // True: the view shows its messages in real message boxes, as Avimor does, instead of recording
  // them in messages_.
  bool messageBoxes_ = false;
  RecordingStarter starter_;
  std::vector<QUrl> opened_;
  // The Preferences pages' pickers; nullptr for Qt's file dialogs.
  ui::FilePickers* pickers_ = nullptr;
  // What the desktop answers when asked to open a document.
  bool desktopOpens_ = true;

 private:
  ScopedEnv prefix_{"WINEPREFIX", install_.Prefix().string()};
  ScopedEnv config_{"XDG_CONFIG_HOME", install_.ConfigHome().string()};
  ScopedEnv cache_{"XDG_CACHE_HOME", (dir_.path() / "cache").string()};
  std::optional<ScopedCwd> cwd_;
  QPointer<ui::CMainFrame> frame_;
};

}  // namespace avimor::test
