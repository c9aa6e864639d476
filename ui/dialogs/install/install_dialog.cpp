#include "ui/dialogs/install/install_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "core/sizes/aircraft_sizes.h"
#include "ui/qt_text.h"

namespace avimor::ui {
namespace {

QString Joined(const std::vector<std::string>& titles) {
  QStringList shown;
  for (const std::string& title : titles) {
    shown.push_back(DisplayText(title));
  }
  return shown.join(QStringLiteral(", "));
}

void AddItem(QTreeWidget& tree, const QString& kind, const QString& name, const QString& detail,
             const QString& size = {}) {
  auto* item = new QTreeWidgetItem(&tree, {kind, name, detail, size});
  item->setToolTip(2, detail);
  item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
}

// What an item unpacks to, as the download declares it.
QString Size(std::uint64_t bytes) {
  return FromUtf8(SizeText(bytes));
}

}  // namespace

InstallDialog::InstallDialog(const DownloadContents& contents, QWidget* parent,
                             const std::vector<std::string>& alreadyThere)
    : QDialog(parent) {
  setObjectName(QStringLiteral("installDialog"));
  setWindowTitle(tr("Install Aircraft"));
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(tr("%1 holds:").arg(FromUtf8(contents.download.filename().string())), this);
  layout->addWidget(heading);

  found_ = new QTreeWidget(this);
  found_->setObjectName(QStringLiteral("found"));
  found_->setAccessibleName(tr("What the download holds"));
  found_->setRootIsDecorated(false);
  found_->setHeaderLabels(
      {tr("Item"), tr("Folder or file"), tr("Titles, or why it is left out"), tr("Size")});
  // The columns as wide as their texts, the user may widen any; the titles take the room to
  // spare, so that each size stays beside its item.
  found_->header()->setSectionResizeMode(QHeaderView::Interactive);
  found_->header()->setStretchLastSection(false);
  found_->header()->setSectionResizeMode(2, QHeaderView::Stretch);
  heading->setBuddy(found_);
  bool installable = !contents.gauges.empty();
  for (const FoundAircraft& aircraft : contents.aircraft) {
    installable = installable || aircraft.refusal.empty();
    AddItem(*found_, aircraft.refusal.empty() ? tr("Aircraft") : tr("Refused"), FromUtf8(aircraft.folder),
            aircraft.refusal.empty() ? Joined(aircraft.titles) : FromUtf8(aircraft.refusal),
            Size(aircraft.bytes));
  }
  for (const FoundGauge& gauge : contents.gauges) {
    AddItem(*found_, tr("Gauge"), FromUtf8(gauge.name), tr("copied into the Gauges folder"),
            Size(gauge.bytes));
  }
  for (const LeftOutEntry& left : contents.leftOut) {
    AddItem(*found_, tr("Left out"), FromUtf8(left.source), FromUtf8(left.why));
  }
  for (int column = 0; column < found_->columnCount(); ++column) {
    found_->resizeColumnToContents(column);
  }
  layout->addWidget(found_, 1);

  alreadyThere_ = new QLabel(this);
  alreadyThere_->setObjectName(QStringLiteral("alreadyThere"));
  alreadyThere_->setWordWrap(true);
  alreadyThere_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QStringList told;
  for (const std::string& sentence : alreadyThere) {
    told << DisplayText(sentence);
  }
  alreadyThere_->setText(told.join(QLatin1Char('\n')));
  alreadyThere_->setVisible(!told.isEmpty());
  layout->addWidget(alreadyThere_);

  auto* buttons = new QDialogButtonBox(this);
  install_ = buttons->addButton(tr("&Install"), QDialogButtonBox::AcceptRole);
  install_->setObjectName(QStringLiteral("install"));
  mothballed_ = buttons->addButton(tr("Install as &Mothballed"), QDialogButtonBox::AcceptRole);
  mothballed_->setObjectName(QStringLiteral("installMothballed"));
  QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
  cancel->setObjectName(QStringLiteral("cancel"));
  install_->setEnabled(installable);
  mothballed_->setEnabled(installable);
  install_->setDefault(installable);
  connect(install_, &QPushButton::clicked, this, [this] { Choose(Choice::kInstall); });
  connect(mothballed_, &QPushButton::clicked, this, [this] { Choose(Choice::kInstallMothballed); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  layout->addWidget(buttons);
  // Wide enough for the columns as far as the screen allows; larger by hand.
  int columns = 0;
  for (int column = 0; column < found_->columnCount(); ++column) {
    columns += found_->columnWidth(column);
  }
  const QSize wanted(std::max(640, columns + 48),
                     360 + (told.isEmpty() ? 0 : alreadyThere_->sizeHint().height()));
  const QScreen* shown = screen();
  resize(shown != nullptr ? wanted.boundedTo(shown->availableGeometry().size() * 9 / 10) : wanted);
}

QString InstallDialog::AlreadyThereText() const {
  return alreadyThere_->text();
}

void InstallDialog::Choose(Choice choice) {
  choice_ = choice;
  accept();
}

}  // namespace avimor::ui
