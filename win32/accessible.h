// What a Windows screen reader hears for each control: the control answers
// Microsoft Active Accessibility (WM_GETOBJECT) with an accessible object of
// its own that gives the spoken name and the role the design means, and lets
// the system's standard object say everything else (states, value, place).
#pragma once

#include <windows.h>

#include <string>

namespace kelmora {

// From now on `control` is heard as `name`, in `role` (ROLE_SYSTEM_TEXT,
// ROLE_SYSTEM_PUSHBUTTON, ROLE_SYSTEM_TABLE, …). Called again, it changes both.
void SetAccessibleName(HWND control, const std::wstring& name, long role);

}  // namespace kelmora
