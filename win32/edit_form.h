// The CalculatorForm whose fields are the window's EDIT controls.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <string_view>

#include "window/command/calculator_form.h"

namespace kelmora {

class EditForm : public CalculatorForm {
 public:
  // Binds `field` to the EDIT control `box`.
  void bind(std::string_view field, HWND box);
  // The box bound to `field`, or nullptr.
  HWND box(std::string_view field) const;

  std::string text(std::string_view field) const override;
  void setText(std::string_view field, std::string text) override;

 private:
  HWND bound(std::string_view field) const;
  std::map<std::string, HWND, std::less<>> boxes_;
};

}  // namespace kelmora
