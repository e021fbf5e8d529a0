/*
 * Fills an in-memory form with each field's default text, and copies a form's input texts into a
 * fresh one whose other fields keep their defaults.
 */
#include "window/command/calculator_form.h"

namespace kelmora {

MemoryForm::MemoryForm() {
  for (const Field& field : kFields)
    texts_[FieldIndex(field)] = field.default_text;
}

MemoryForm InputsOf(const CalculatorForm& form) {
  MemoryForm inputs;
  for (const Field* field : InputFields())
    inputs.setText(*field, form.text(*field));
  return inputs;
}

}  // namespace kelmora
