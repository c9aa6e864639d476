// CNewAppNameDlg: the New Application Name dialog (dialog 137), a new menu text for an add-on
// application. Nothing typed is refused.
#pragma once

#include <QDialog>

#include <string>

class QLineEdit;

namespace avimor::ui {

class CNewAppNameDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CNewAppNameDlg(QWidget* parent);

  // The name shown when the dialog opens; after OK, the whole text typed.
  std::string m_NewName;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void OnOK();

  QLineEdit* m_NameEdit = nullptr;
};

}  // namespace avimor::ui
