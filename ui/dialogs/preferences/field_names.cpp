#include "ui/dialogs/preferences/field_names.h"

#include <QAbstractItemView>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace avimor::ui {
namespace {

const QGroupBox* GroupAround(const QWidget& form, const QWidget& control) {
  for (const QGroupBox* group : form.findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
    if (group->geometry().contains(control.geometry())) {
      return group;
    }
  }
  return nullptr;
}

}  // namespace

void NameFieldsAfterTheirGroups(QWidget& form) {
  for (QWidget* control : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const QGroupBox* group = GroupAround(form, *control);
    if (group == nullptr) {
      continue;
    }
    if (qobject_cast<QLineEdit*>(control) != nullptr ||
        qobject_cast<QAbstractItemView*>(control) != nullptr) {
      control->setAccessibleName(group->title());
    } else if (qobject_cast<QPushButton*>(control) != nullptr) {
      control->setAccessibleDescription(group->title());
    }
  }
}

}  // namespace avimor::ui
