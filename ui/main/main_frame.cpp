#include "ui/main/main_frame.h"

#include <QActionGroup>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPixmap>
#include <QScreen>
#include <QStatusBar>
#include <QWhatsThis>

#include <algorithm>

#include "core/prefixes/prefix_places.h"
#include "core/simulators/sim_id.h"
#include "resources/menus.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "resources/toolbar.h"
#include "ui/main/avimor_view.h"
#include "ui/main/download_drops.h"
#include "ui/main/frame_title.h"
#include "ui/qt_text.h"
#include "ui/widgets/palette_pictures.h"

namespace avimor::ui {
namespace {

using namespace resources;

constexpr QSize kFrameSize(800, 600);
constexpr int kIndicators[] = {ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

QString StringResource(int id) {
  return FromUtf8(LoadString(id));
}

// Toolbar image i of bitmap 128, at its own size and at twice it for high-density screens.
class ToolbarImages {
 public:
  ToolbarImages() : strip_(":/pictures/toolbar.png"), doubleStrip_(":/pictures/toolbar@2x.png") {}
  QIcon Image(int index) const {
    QIcon icon;
    icon.addPixmap(strip_.copy(index * kToolbarImageSize, 0, kToolbarImageSize, kToolbarImageSize));
    const int doubleSize = 2 * kToolbarImageSize;
    icon.addPixmap(doubleStrip_.copy(index * doubleSize, 0, doubleSize, doubleSize));
    return icon;
  }
  // The same drawn for the palette: the context-help arrow is black and white like the pointer.
  QIcon ImageForPalette(int index, const QPalette& palette) const {
    QIcon icon;
    for (const QPixmap& size :
         {Image(index).pixmap(kToolbarImageSize), Image(index).pixmap(2 * kToolbarImageSize)}) {
      icon.addPixmap(QPixmap::fromImage(ForPalette(size.toImage(), palette)));
    }
    return icon;
  }

 private:
  QPixmap strip_;
  QPixmap doubleStrip_;
};

}  // namespace

QRect InitialFrameRect(const QRect& availableArea) {
  const QSize size = kFrameSize.boundedTo(availableArea.size());
  const int left = (availableArea.width() - size.width()) / 2;
  const int top = (availableArea.height() - size.height()) / 2;
  return QRect(availableArea.topLeft() + QPoint(left, top), size);
}

CMainFrame::CMainFrame(const ViewServices& services) : services_(services) {
  setAttribute(Qt::WA_DeleteOnClose);
  setContextMenuPolicy(Qt::PreventContextMenu);
  setWindowTitle(StringResource(AFX_IDS_APP_TITLE));
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect place =
      InitialFrameRect(screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 800, 600));
  move(place.topLeft());
  resize(place.size());

  CreateCommands();
  CreateMenuBar();
  CreateToolbar();
  CreateStatusBar();
  BindFrameCommands();
  setAcceptDrops(true);
  if (services_.prefix.empty()) {
    services_.prefix = StartPrefix();
  }
  view_ = new CAvimorView(*this, services_);
  setCentralWidget(view_);
  BindPrefixCommands();
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::InitialUpdate() {
  view_->OnInitialUpdate();
}

void CMainFrame::ResizeToFitView() {
  if (fitted_) {
    return;
  }
  fitted_ = true;
  FitView();
}

void CMainFrame::FitView() {
  // The bars' share of the frame is whatever the view does not get.
  layout()->activate();
  const QSize bars = size() - view_->size();
  resize(view_->sizeHint() + bars);
  KeepOnScreen();
}

void CMainFrame::KeepOnScreen() {
  const QScreen* shown = screen();
  if (shown == nullptr) {
    return;
  }
  // The window manager's frame around the window needs room too; it is known once the window is
  // shown.
  const QRect room = shown->availableGeometry();
  const QSize decoration = frameGeometry().size() - size();
  resize(size().boundedTo(room.size() - decoration));
  QRect placed = frameGeometry();
  placed.moveRight(std::min(placed.right(), room.right()));
  placed.moveBottom(std::min(placed.bottom(), room.bottom()));
  placed.moveLeft(std::max(placed.left(), room.left()));
  placed.moveTop(std::max(placed.top(), room.top()));
  move(placed.topLeft());
}

void CMainFrame::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!shownOnce_) {
    shownOnce_ = true;
    // Only a shown window has its bars at their real heights: the fit before it can leave a band
    // between the form and the status bar.
    FitView();
  }
}

void CMainFrame::ShowSimulatorInTitle(const QString& simulator) {
  setWindowTitle(FrameTitle(StringResource(AFX_IDS_APP_TITLE), simulator, Prefix(),
                            PrefixPlaces::FromEnvironment().home));
}

QAction* CMainFrame::Command(int id) const {
  return commands_.value(id, nullptr);
}

void CMainFrame::CheckCommand(int id, bool checked) {
  QAction* action = Command(id);
  action->setCheckable(true);
  action->setChecked(checked);
}

QMenu* CMainFrame::Popup(int position) const {
  const QList<QAction*> popups = menuBar()->actions();
  return position >= 0 && position < popups.size() ? popups[position]->menu() : nullptr;
}

QMenu* CMainFrame::SubmenuOf(int id) const {
  const QAction* action = Command(id);
  return action != nullptr ? action->menu() : nullptr;
}

void CMainFrame::CreateCommands() {
  const auto add = [this](int id, const QString& text, unsigned flags) {
    auto* action = new QAction(text, this);
    action->setObjectName(QString("command%1").arg(id));
    action->setProperty("commandId", id);
    action->setStatusTip(FromUtf8(CommandPrompt(id)));
    action->setWhatsThis(FromUtf8(CommandPrompt(id)));
    const QString tooltip = FromUtf8(CommandTooltip(id));
    if (!tooltip.isEmpty()) {
      action->setToolTip(tooltip);
    }
    action->setIconVisibleInMenu(false);
    action->setEnabled((flags & kMenuGrayed) == 0);
    action->setCheckable((flags & kMenuCheckItem) != 0);
    action->setChecked((flags & kMenuChecked) != 0);
    commands_.insert(id, action);
  };
  for (const PopupTemplate& popup : MainMenu()) {
    for (const MenuItemTemplate& item : popup.items) {
      if ((item.flags & kMenuSeparator) == 0) {
        add(item.id, FromUtf8(item.text), item.flags);
      }
      for (const MenuItemTemplate& subitem : Submenu(item.id)) {
        add(subitem.id, FromUtf8(subitem.text), subitem.flags);
      }
    }
  }
  const ToolbarImages images;
  int image = 0;
  for (const int id : MainToolbar()) {
    if (id == kToolbarSeparator) {
      continue;
    }
    if (!commands_.contains(id)) {
      add(id, FromUtf8(CommandTooltip(id)), 0);
    }
    commands_[id]->setIcon(id == ID_CONTEXT_HELP ? images.ImageForPalette(image, palette())
                                                 : images.Image(image));
    ++image;
  }
  // F1, which the status bar offers, is in no menu: it works wherever the window has the focus.
  add(ID_HELP, FromUtf8(CommandTooltip(ID_HELP)), 0);
  commands_[ID_HELP]->setShortcut(QKeySequence(Qt::Key_F1));
  addAction(commands_[ID_HELP]);
  commands_[ID_FILE_INSTALL]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
  commands_[ID_APP_EXIT]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  commands_[ID_VIEW_REFRESH]->setShortcut(QKeySequence(Qt::Key_F5));
  // F1 itself belongs to ID_HELP; the menu item only names it.
  commands_[ID_HELP_TOPICS]->setText(commands_[ID_HELP_TOPICS]->text() + '\t' +
                                     QKeySequence(Qt::Key_F1).toString(QKeySequence::NativeText));
  // One simulator is shown at a time: the View items are radio items.
  auto* simulators = new QActionGroup(this);
  simulators->setObjectName("simulatorGroup");
  for (const SimId sim : kAllSims) {
    simulators->addAction(commands_[GetSimInfo(sim).viewCommand]);
  }
}

void CMainFrame::CreateMenuBar() {
  for (const PopupTemplate& popup : MainMenu()) {
    QMenu* menu = menuBar()->addMenu(FromUtf8(popup.text));
    for (const MenuItemTemplate& item : popup.items) {
      if ((item.flags & kMenuSeparator) != 0) {
        menu->addSeparator();
      } else {
        menu->addAction(commands_[item.id]);
      }
      if ((item.flags & kMenuSubmenu) != 0) {
        auto* submenu = new QMenu(FromUtf8(item.text), menu);
        submenu->setObjectName(QString("submenu%1").arg(item.id));
        for (const MenuItemTemplate& subitem : Submenu(item.id)) {
          submenu->addAction(commands_[subitem.id]);
        }
        commands_[item.id]->setMenu(submenu);
        connect(submenu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUi);
      }
    }
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUi);
  }
}

void CMainFrame::CreateToolbar() {
  toolbar_ = new QToolBar(this);
  toolbar_->setObjectName("AFX_IDW_TOOLBAR");
  toolbar_->setWindowTitle(FromUtf8(CommandTooltip(ID_VIEW_TOOLBAR)));
  toolbar_->setIconSize(QSize(kToolbarImageSize, kToolbarImageSize));
  toolbar_->setAllowedAreas(Qt::TopToolBarArea);
  toolbar_->setFloatable(false);
  for (const int id : MainToolbar()) {
    if (id == kToolbarSeparator) {
      toolbar_->addSeparator();
    } else {
      toolbar_->addAction(commands_[id]);
    }
  }
  addToolBar(Qt::TopToolBarArea, toolbar_);
}

void CMainFrame::CreateStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("AFX_IDW_STATUS_BAR");
  idleMessage_ = new QLabel(StringResource(AFX_IDS_IDLEMESSAGE), bar);
  idleMessage_->setObjectName("messagePane");
  bar->addWidget(idleMessage_, 1);
  for (const int id : kIndicators) {
    auto* indicator = new QLabel(StringResource(id), bar);
    indicator->setObjectName(QString("indicator%1").arg(id));
    indicator->setAlignment(Qt::AlignCenter);
    indicator->setMinimumWidth(indicator->fontMetrics().horizontalAdvance("SCRL") + 12);
    // The lock keys' states are not reported to Qt programs, so the panes show their names
    // dimmed, as an indicator whose key is off.
    indicator->setEnabled(false);
    bar->addPermanentWidget(indicator);
  }
}

void CMainFrame::BindFrameCommands() {
  connect(Command(ID_APP_EXIT), &QAction::triggered, this, &QWidget::close);
  connect(Command(ID_CONTEXT_HELP), &QAction::triggered, this, [] { QWhatsThis::enterWhatsThisMode(); });
  connect(Command(ID_VIEW_TOOLBAR), &QAction::toggled, toolbar_, &QWidget::setVisible);
  connect(Command(ID_VIEW_STATUS_BAR), &QAction::toggled, statusBar(), &QWidget::setVisible);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedDownloads(event->mimeData()).isEmpty()) {
    event->acceptProposedAction();
  }
}

// Installing shows dialogs; they wait until the drop itself has finished.
void CMainFrame::dropEvent(QDropEvent* event) {
  const QStringList paths = DroppedDownloads(event->mimeData());
  if (!paths.isEmpty()) {
    event->acceptProposedAction();
    QMetaObject::invokeMethod(
        this, [this, paths] { emit DownloadsDropped(paths); }, Qt::QueuedConnection);
  }
}

bool CMainFrame::event(QEvent* event) {
  // Context-help mode is announced to every top-level window.
  if (event->type() == QEvent::EnterWhatsThisMode) {
    idleMessage_->setText(StringResource(AFX_IDS_HELPMODEMESSAGE));
  } else if (event->type() == QEvent::LeaveWhatsThisMode) {
    idleMessage_->setText(StringResource(AFX_IDS_IDLEMESSAGE));
  }
  return QMainWindow::event(event);
}

}  // namespace avimor::ui
