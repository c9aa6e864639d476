// CGaugesDlg: the gauges of one panel, listed sorted, closed with OK.
#pragma once

#include <QDialog>
#include <QPushButton>

#include <string>

#include "core/messages.h"
#include "platform/paths/paths.h"
#include "ui/widgets/extent_list_box.h"

namespace avimor::ui {

class CGaugesDlg : public QDialog {
  Q_OBJECT

 public:
  // `panelCfgPath`: the panel's panel.cfg (Windows form); `panelName`: the name the caption shows.
  // A panel.cfg that cannot be opened is told to `messages` when the dialog opens.
  CGaugesDlg(QWidget* parent, const platform::DriveMap& drives, MessageSink& messages,
             std::string panelCfgPath, std::string panelName);

  int DoModal() { return exec(); }

  const CExtentListBox& Gauges() const { return *m_Gauges; }
  QPushButton& OkButton() const { return *m_Ok; }

 private:
  void OnInitDialog();

  const platform::DriveMap& m_Drives;
  MessageSink& m_Messages;
  std::string m_PanelCfgPath;
  std::string m_PanelName;
  CExtentListBox* m_Gauges = nullptr;
  QPushButton* m_Ok = nullptr;
};

}  // namespace avimor::ui
