// CAboutPropSheet: the About box, a sheet of three pages (About Avimor, Contact, Credits) closed with
// OK alone.
#pragma once

#include <QDialog>
#include <QPushButton>
#include <QTabWidget>

#include "ui/dialogs/about/about_page.h"
#include "ui/dialogs/about/contact_page.h"
#include "ui/dialogs/about/credits_page.h"

namespace avimor::ui {

inline constexpr char kAboutSheetCaption[] = "About Avimor";

class CAboutPropSheet : public QDialog {
  Q_OBJECT

 public:
  // The Contact page's links open their targets through `opener`; empty for the desktop's handler.
  CAboutPropSheet(const QString& caption, QWidget* parent, int selectPage,
                  const CHyperLink::Opener& opener = {});

  int DoModal() { return exec(); }

  QTabWidget& Tabs() const { return *m_Tabs; }
  QPushButton& OkButton() const { return *m_Ok; }
  const QPushButton& CancelButton() const { return *m_Cancel; }
  CAboutPage& AboutPage() { return m_AboutPage; }
  CAboutPage1& ContactPage() { return m_ContactPage; }
  CAboutPage2& CreditsPage() { return m_CreditsPage; }

 private:
  void LayOut(const DialogUnits& units);
  void OnInitDialog();

  DialogUnits m_Units;
  CAboutPage m_AboutPage;
  CAboutPage1 m_ContactPage;
  CAboutPage2 m_CreditsPage;
  QTabWidget* m_Tabs = nullptr;
  QPushButton* m_Ok = nullptr;
  QPushButton* m_Cancel = nullptr;
};

// The About command: the sheet, modal, with no parent, on its first page.
void ShowAboutSheet(const CHyperLink::Opener& opener);

}  // namespace avimor::ui
