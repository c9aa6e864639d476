#include "ui/dialogs/install/install_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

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

InstallDialog::InstallDialog(const DownloadContents& contents, QWidget* parent) : QDialog(parent) {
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
  found_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // The titles take the room to spare, so that each size stays beside its item.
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
  layout->addWidget(found_);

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
  resize(640, 360);
}

void InstallDialog::Choose(Choice choice) {
  choice_ = choice;
  accept();
}

}  // namespace avimor::ui
