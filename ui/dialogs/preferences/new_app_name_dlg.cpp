#include "ui/dialogs/preferences/new_app_name_dlg.h"

#include <QLineEdit>
#include <QPushButton>

#include "resources/preferences_dialogs.h"
#include "ui/dialog_builder.h"
#include "ui/qt_text.h"

namespace avimor::ui {

using namespace resources;

CNewAppNameDlg::CNewAppNameDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("IDD_NEW_APP_NAME");
  BuildDialog(NewAppNameTemplate(), *this, DialogUnits::ForScreen(screen()));
  m_NameEdit = FindControl<QLineEdit>(*this, IDC_NEW_APP_NAME);
  m_NameEdit->setAccessibleName(windowTitle());
  connect(FindControl<QPushButton>(*this, IDOK), &QPushButton::clicked, this, &CNewAppNameDlg::OnOK);
  connect(FindControl<QPushButton>(*this, IDCANCEL), &QPushButton::clicked, this, &QDialog::reject);
}

void CNewAppNameDlg::showEvent(QShowEvent* event) {
  m_NameEdit->setText(FromUtf8(m_NewName));
  m_NameEdit->selectAll();
  m_NameEdit->setFocus();
  QDialog::showEvent(event);
}

void CNewAppNameDlg::OnOK() {
  m_NewName = ToUtf8(m_NameEdit->text());
  accept();
}

}  // namespace avimor::ui
