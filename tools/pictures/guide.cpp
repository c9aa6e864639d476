// avimor-pictures guide OUTDIR [ENTRY [DOWNLOAD]]
//
// Takes the pictures the user guide shows, of the real window and its dialogs. The window opens
// with ENTRY (the first available aircraft when not given) selected. Into OUTDIR go
// window.png (the whole window), menu-NAME.png (each menu of the menu bar, opened), liveries.png
// (the available list's context menu on ENTRY), panels.png
// and panels-gauges.png (the Panels dialog on ENTRY and the gauges dialog its Show Gauges opens),
// and each page of the sheets the menus open, NAME-PAGE.png, for instance about-credits.png and
// preferences-archives.png: the sheet as its menu command opens it, with that page selected; with a
// DOWNLOAD (an archive or a folder), install-dialog.png: what File, Install Aircraft... shows of it.
// NAME and PAGE are the menu's or tab's text in small letters, without its mnemonic. The dialogs
// are cancelled, so nothing is changed. Prints each picture's path; exits 1 when a picture could not
// be taken. Use tools/guide-pictures, which runs it on the demo installation under Xvfb.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>
#include <deque>
#include <functional>
#include <memory>

#include "core/install/download_contents.h"
#include "resources/panels_resources.h"
#include "resources/resource_ids.h"
#include "tools/pictures/pictures.h"
#include "ui/dialog_builder.h"
#include "ui/dialogs/install/install_dialog.h"
#include "ui/main/avimor_app.h"
#include "ui/main/avimor_view.h"
#include "ui/main/main_frame.h"

namespace avimor::pictures {
namespace {

// "&Tools" as a file name part: "tools".
QString NamePart(QString text) {
  return text.remove('&').remove('.').trimmed().toLower().replace(' ', '-');
}

// Runs one step at a time, each a moment after the one before, so that every picture shows the
// window after it has drawn itself; the steps go on inside a dialog's own event loop.
class Photographer {
 public:
  Photographer(ui::CMainFrame& frame, const QDir& out) : frame_(frame), out_(out) {
    timer_.setInterval(400);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Next(); });
  }

  void Then(std::function<void()> step) { steps_.push_back(std::move(step)); }
  void Start() { timer_.start(); }
  int Status() const { return status_; }

  void Save(QWidget& widget, const QString& name) { SavePicture(widget.grab(), name); }

  void SavePicture(const QPixmap& picture, const QString& name) {
    const QString path = out_.filePath(name + ".png");
    if (picture.save(path)) {
      std::printf("%s\n", qPrintable(path));
    } else {
      Fail("could not write " + path);
    }
  }

  void Fail(const QString& why) {
    Complain("guide", why);
    status_ = 1;
  }

  // Fails and takes no more pictures.
  void Stop(const QString& why) {
    Fail(why);
    steps_.clear();
  }

  // Each menu of the menu bar, opened below its title.
  void PictureMenus() {
    for (int position = 0; frame_.Popup(position) != nullptr; ++position) {
      Then([this, position] {
        QMenu* menu = frame_.Popup(position);
        emit frame_.UpdateCommandUi();
        menu->popup(frame_.mapToGlobal(QPoint(0, 0)));
      });
      Then([this, position] {
        QMenu* menu = frame_.Popup(position);
        Save(*menu, "menu-" + NamePart(menu->title()));
        menu->hide();
      });
    }
  }

  // The window with the available list's context menu open on its selected entry, as
  // liveries.png: Add Livery... and Remove Livery. A menu is a window of its own, so it is drawn
  // onto the window's picture where it opened.
  void PictureListMenu(QListWidget& list) {
    Then([this, &list] {
      emit frame_.UpdateCommandUi();
      listMenu_ = std::make_unique<QMenu>(&frame_);
      listMenu_->addActions(list.actions());
      const QListWidgetItem* row = list.currentItem();
      listMenu_->popup(list.viewport()->mapToGlobal(row ? list.visualItemRect(row).center() : QPoint()));
    });
    Then([this] {
      QPixmap window = frame_.grab();
      QPainter painter(&window);
      painter.drawPixmap(frame_.mapFromGlobal(listMenu_->pos()), listMenu_->grab());
      painter.end();
      SavePicture(window, "liveries");
      listMenu_->hide();
      listMenu_.reset();
    });
  }

  // The sheet a menu command opens, each of its pages; then it is cancelled.
  void PictureSheet(int command, const QString& name) {
    Then([this, command] {
      // Queued: the command runs the dialog's own event loop, in which the next steps go on.
      QTimer::singleShot(0, frame_.Command(command), &QAction::trigger);
    });
    Then([this, name] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      auto* tabs = dialog == nullptr ? nullptr : dialog->findChild<QTabWidget*>();
      if (tabs == nullptr) {
        Fail("the " + name + " dialog did not open");
        return;
      }
      for (int page = tabs->count() - 1; page >= 0; --page) {
        steps_.push_front([this, dialog, tabs, page, name] {
          Save(*dialog, name + "-" + NamePart(tabs->tabText(page)));
          if (page + 1 < tabs->count()) {
            tabs->setCurrentIndex(page + 1);
          } else {
            dialog->reject();
          }
        });
      }
      tabs->setCurrentIndex(0);
    });
  }

  // The install dialog on what `download` holds, as install-dialog.png; then it is cancelled.
  void PictureInstallDialog(const QString& download) {
    Then([this, download] {
      install_ = std::make_unique<ui::InstallDialog>(FindDownloadContents(download.toStdString()), &frame_);
      install_->open();
    });
    Then([this] {
      Save(*install_, "install-dialog");
      install_->reject();
      install_.reset();
    });
  }

  // The dialog a button of `owner` opens, as NAME.png, and the one its button `inner` opens from
  // there, as NAME-INNERNAME.png; then both are cancelled.
  void PictureButtonDialogs(std::function<QWidget&()> owner, int button, const QString& name, int inner,
                            const QString& innerName) {
    Then([owner, button] { Press(owner(), button); });
    Then([this, name, inner] {
      QDialog* dialog = ModalDialog(name);
      if (dialog != nullptr) {
        Save(*dialog, name);
        Press(*dialog, inner);
      }
    });
    Then([this, name, innerName] {
      if (QDialog* dialog = ModalDialog(name + " " + innerName)) {
        Save(*dialog, name + "-" + innerName);
        dialog->reject();
      }
    });
    Then([this, name] {
      if (QDialog* dialog = ModalDialog(name)) {
        dialog->reject();
      }
    });
  }

 private:
  // Queued, as the button's dialog runs its own event loop, in which the next steps go on.
  static void Press(QWidget& parent, int button) {
    if (auto* control = ui::FindControl<QPushButton>(parent, button)) {
      QTimer::singleShot(0, control, &QPushButton::click);
    }
  }

  QDialog* ModalDialog(const QString& name) {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      Fail("the " + name + " dialog did not open");
    }
    return dialog;
  }

  void Next() {
    if (steps_.empty()) {
      timer_.stop();
      frame_.close();
      return;
    }
    const std::function<void()> step = std::move(steps_.front());
    steps_.pop_front();
    step();
  }

  ui::CMainFrame& frame_;
  QDir out_;
  QTimer timer_;
  std::deque<std::function<void()>> steps_;
  std::unique_ptr<ui::InstallDialog> install_;
  std::unique_ptr<QMenu> listMenu_;
  int status_ = 0;
};

}  // namespace

int TakeGuide(ui::CAvimorApp& app, const QStringList& arguments) {
  const QDir out(arguments.value(0));
  const QString entry = arguments.value(1);
  if (!QDir().mkpath(out.path())) {
    Complain("guide", "could not make " + out.path());
    return 1;
  }
  if (!app.InitInstance()) {
    return 1;
  }
  ui::CMainFrame& frame = *app.MainFrame();
  Photographer photographer(frame, out);
  photographer.Then([&] {
    auto* list = ui::FindControl<QListWidget>(frame.View().Form(), resources::IDC_AVAILABLE);
    const QList<QListWidgetItem*> found = FindEntry(list, entry);
    if (found.isEmpty()) {
      photographer.Stop(NoAircraft(entry, "available list"));
      return;
    }
    list->setCurrentItem(found.first());
  });
  photographer.Then([&] { photographer.Save(frame, "window"); });
  photographer.PictureMenus();
  photographer.PictureListMenu(*ui::FindControl<QListWidget>(frame.View().Form(), resources::IDC_AVAILABLE));
  photographer.PictureButtonDialogs([&]() -> QWidget& { return frame.View().Form(); }, resources::IDC_PANELS,
                                    "panels", resources::IDC_SHOW_GAUGES, "gauges");
  photographer.PictureSheet(resources::ID_TOOLS_PREFERENCES, "preferences");
  photographer.PictureSheet(resources::ID_APP_ABOUT, "about");
  if (arguments.size() == 3) {
    photographer.PictureInstallDialog(arguments[2]);
  }
  photographer.Start();
  app.exec();
  return photographer.Status();
}

}  // namespace avimor::pictures
