// Accessible names for the fields of a page built from a template: a field has no text of its
// own, so it is named after the group box around it, as a screen reader user would ask for it.
#pragma once

class QWidget;

namespace avimor::ui {

// Every edit and list inside a group box takes the box's title as its accessible name; every push
// button inside one takes it as its accessible description, so that the Browse buttons of
// the Archives page are told apart.
void NameFieldsAfterTheirGroups(QWidget& form);

}  // namespace avimor::ui
