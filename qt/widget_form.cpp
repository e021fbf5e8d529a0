#include "qt/widget_form.h"

#include <stdexcept>

#include "qt/qt_text.h"
#include "window/utf16.h"

namespace kelmora {

WidgetForm::WidgetForm(const QList<QLineEdit*>& boxes) {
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
  const QString text = bound->text();
  return Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                         static_cast<std::size_t>(text.size())));
}

void WidgetForm::setText(std::string_view field, std::string text) {
  QLineEdit* bound = box(field);
  if (bound == nullptr)
    throw std::invalid_argument("no box named " + std::string(field));
  bound->setText(ToQString(text));
}

}  // namespace kelmora
