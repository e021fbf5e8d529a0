// What a Windows screen reader hears for each control: the control answers
// Microsoft Active Accessibility (WM_GETOBJECT) with an accessible object of
// its own that gives the spoken name and the role the design means, and lets
// the system's standard object say everything else (states, value, place).
// The object is one COM object whatever interface it is asked for; it follows
// its control's name as that changes, and once the control is gone it answers
// that it is no longer connected.
#pragma once

#include <windows.h>

#include <string>

namespace kelmora {

// From now on `control` is heard as `name`, in `role` (ROLE_SYSTEM_TEXT,
// ROLE_SYSTEM_PUSHBUTTON, ROLE_SYSTEM_LIST, …). Called again with another
// name, it changes it, for objects already handed out too, and says so
// (EVENT_OBJECT_NAMECHANGE).
void SetAccessibleName(HWND control, const std::wstring& name, long role);

// Balances the one OleInitialize a screen reader's first question made on
// this thread, if it made one: call when the thread's windows are gone.
void EndAccessibility();

}  // namespace kelmora
