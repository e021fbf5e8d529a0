// The window's 21 text fields, as the Calculate command sees them.
#pragma once

#include <array>
#include <string>

#include "window/design/fields.h"

namespace kelmora {

// Get and set the whole text of one of the window's fields. Texts are UTF-8
// and untrusted: any bytes, any length.
class CalculatorForm {
 public:
  virtual ~CalculatorForm() = default;
  virtual std::string text(const Field& field) const = 0;
  virtual void setText(const Field& field, std::string text) = 0;
};

// A form held in memory, for tests and headless use. Starts with the default
// texts: the inputs filled in, the results empty.
class MemoryForm : public CalculatorForm {
 public:
  MemoryForm();
  std::string text(const Field& field) const override { return texts_[FieldIndex(field)]; }
  void setText(const Field& field, std::string text) override {
    texts_[FieldIndex(field)] = std::move(text);
  }

 private:
  std::array<std::string, kFields.size()> texts_;
};

// A copy of `form`'s 13 input texts (the results left empty): what a
// Calculate read, kept for the commands that follow it.
MemoryForm InputsOf(const CalculatorForm& form);

}  // namespace kelmora
