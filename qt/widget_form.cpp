/*
 * Reads and writes form fields through a hash from each box's objectName to the box. box() looks a
 * field up, and text and setText use it, throwing std::invalid_argument when no box has that name.
 */
#include "qt/widget_form.h"

#include <stdexcept>

#include "qt/qt_text.h"

namespace kelmora {

WidgetForm::WidgetForm(const QList<QLineEdit*>& boxes) {
  // QHash::insert replaces an earlier entry, so when two boxes share an objectName, the later one
  // in the list is bound.
  for (QLineEdit* box : boxes)
    boxes_.insert(box->objectName(), box);
}

QLineEdit* WidgetForm::box(std::string_view field) const {
  return boxes_.value(ToQString(field), nullptr);
}

std::string WidgetForm::text(std::string_view field) const {
  const QLineEdit* bound = box(field);
  if (bound == nullptr)
    throw std::invalid_argument("no box named " + std::string(field));
  return FromQString(bound->text());
}

void WidgetForm::setText(std::string_view field, std::string text) {
  QLineEdit* bound = box(field);
  if (bound == nullptr)
    throw std::invalid_argument("no box named " + std::string(field));
  bound->setText(ToQString(text));
}

}  // namespace kelmora
