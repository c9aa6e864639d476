// CAboutPage2: the Credits page, the notices of the libraries Avimor is built with.
#pragma once

#include <QFontMetrics>
#include <QWidget>

#include <string>
#include <vector>

#include "ui/dialog_builder.h"
#include "ui/widgets/extent_list_box.h"
#include "ui/widgets/property_page.h"

namespace avimor::ui {

// The credits in lines of at most kCreditsLineWidth characters that are also at most `room` pixels
// wide.
std::vector<std::string> CreditLinesFitting(const QFontMetrics& metrics, int room);

class CAboutPage2 : public CPropertyPage {
  Q_OBJECT

 public:
  explicit CAboutPage2(const DialogUnits& units, QWidget* parent = nullptr);

  const CExtentListBox& Credits() const { return *m_Credits; }

 private:
  void DoDataExchange();
  void OnInitDialog();

  CExtentListBox* m_Credits = nullptr;
};

}  // namespace avimor::ui
