// CAboutPage1: the Contact page, with the links to Avimor's web page and to its author's mail.
#pragma once

#include <QWidget>

#include "ui/dialog_builder.h"
#include "ui/widgets/hyper_link.h"
#include "ui/widgets/property_page.h"

namespace avimor::ui {

class CAboutPage1 : public CPropertyPage {
  Q_OBJECT

 public:
  // The links open their targets through `opener`; empty for the desktop's default handler.
  CAboutPage1(const DialogUnits& units, const CHyperLink::Opener& opener, QWidget* parent = nullptr);

  CHyperLink& WebLink() { return m_WebLink; }
  CHyperLink& MailLink() { return m_MailLink; }

 private:
  void DoDataExchange();

  CHyperLink m_WebLink;
  CHyperLink m_MailLink;
};

}  // namespace avimor::ui
