// What a person sees of the Qt window, read through the accessibility bus
// (AT-SPI) as a screen reader reads it, and printed in the record format both
// desktop inspectors share (tests/support/inspection.h). Controls are named
// by the tests' own tables: a box by its spoken name, any other control by
// its caption.
//   inspect PID              one look; exits 1 while the program has no
//                            accessible application (yet)
//   inspect PID do NAME      the control's action, as a screen reader does it (a
//                            button pressed)
//   inspect PID focus NAME   the keyboard to the control, as a screen reader moves it
//   inspect PID answer yes|no  the open question answered: its deed's button, or Cancel
#include <atspi/atspi.h>

#include <string>
#include <string_view>

#include "tests/support/golden.h"
#include "tests/support/inspection.h"

namespace {

namespace golden = kelmora::golden;
namespace inspection = kelmora::inspection;

// Owns one GLib or GObject allocation.
struct GFreeString {
  gchar* text;
  ~GFreeString() { g_free(text); }
  std::string_view view() const { return text != nullptr ? text : ""; }
};

template <typename T>
struct GObjectRef {
  T* object;
  ~GObjectRef() {
    if (object != nullptr)
      g_object_unref(object);
  }
};

bool Has(AtspiAccessible* node, AtspiStateType state) {
  GObjectRef<AtspiStateSet> states{atspi_accessible_get_state_set(node)};
  return states.object != nullptr && atspi_state_set_contains(states.object, state);
}

std::string Name(AtspiAccessible* node) {
  GFreeString name{atspi_accessible_get_name(node, nullptr)};
  return std::string(name.view());
}

std::string Kind(AtspiRole role, bool editable) {
  switch (role) {
    case ATSPI_ROLE_PANEL:
      return "group";
    case ATSPI_ROLE_LABEL:
      return "label";
    case ATSPI_ROLE_PUSH_BUTTON:
    case ATSPI_ROLE_TOGGLE_BUTTON:
    case ATSPI_ROLE_CHECK_BOX:  // a button that stays pressed: the Levels section's toggle
      return "button";
    case ATSPI_ROLE_TABLE:
      return "table";
    case ATSPI_ROLE_IMAGE:
      return "image";
    case ATSPI_ROLE_TEXT:
    case ATSPI_ROLE_ENTRY:
      return editable ? "input" : "result";
    default:
      return {};
  }
}

struct Look {
  std::string focus = "none";
  long start = 0;
  long end = 0;
};

// A box's text and its selection, in characters.
std::string BoxText(AtspiAccessible* node, long& start, long& end) {
  GObjectRef<AtspiText> text{atspi_accessible_get_text_iface(node)};
  if (text.object == nullptr)
    return {};
  GFreeString content{atspi_text_get_text(text.object, 0, -1, nullptr)};
  if (atspi_text_get_n_selections(text.object, nullptr) > 0) {
    if (AtspiRange* range = atspi_text_get_selection(text.object, 0, nullptr)) {
      start = range->start_offset;
      end = range->end_offset;
      g_free(range);
    }
  }
  return std::string(content.view());
}

// A node's rectangle on the screen; empty when it has none.
AtspiRect ScreenRect(AtspiAccessible* node) {
  AtspiRect rect{};
  if (GObjectRef<AtspiComponent> component{atspi_accessible_get_component_iface(node)};
      component.object != nullptr) {
    if (AtspiRect* extents =
            atspi_component_get_extents(component.object, ATSPI_COORD_TYPE_SCREEN, nullptr)) {
      rect = *extents;
      g_free(extents);
    }
  }
  return rect;
}

// A table's column headers (row 0) and cells, as a screen reader reads them.
void PrintCells(AtspiAccessible* node, const std::string& name) {
  GObjectRef<AtspiTable> table{atspi_accessible_get_table_iface(node)};
  if (table.object == nullptr)
    return;
  const int rows = atspi_table_get_n_rows(table.object, nullptr);
  const int columns = atspi_table_get_n_columns(table.object, nullptr);
  for (int column = 0; column < columns; ++column) {
    GObjectRef<AtspiAccessible> header{
        atspi_table_get_column_header(table.object, column, nullptr)};
    if (header.object != nullptr)
      inspection::PrintCell(name, 0, column, Name(header.object));
  }
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      GObjectRef<AtspiAccessible> cell{
          atspi_table_get_accessible_at(table.object, row, column, nullptr)};
      if (cell.object != nullptr)
        inspection::PrintCell(name, row + 1, column, Name(cell.object));
    }
  }
}

// The window's controls, at any depth (the Levels section's are inside its
// pane), placed in its client area (Qt's window is its client area; screen
// coordinates hold under any window manager). What a table holds is read
// through the table, not as controls.
void PrintControls(AtspiAccessible* node, const AtspiRect& client, Look& look, golden::Nth& nth) {
  const int children = atspi_accessible_get_child_count(node, nullptr);
  for (int i = 0; i < children; ++i) {
    GObjectRef<AtspiAccessible> child{atspi_accessible_get_child_at_index(node, i, nullptr)};
    if (child.object == nullptr || !Has(child.object, ATSPI_STATE_SHOWING))
      continue;
    const AtspiRole role = atspi_accessible_get_role(child.object, nullptr);
    const bool box = role == ATSPI_ROLE_TEXT || role == ATSPI_ROLE_ENTRY;
    const bool editable =
        box && Has(child.object, ATSPI_STATE_EDITABLE) && !Has(child.object, ATSPI_STATE_READ_ONLY);
    inspection::ControlRecord record{};
    record.kind = Kind(role, editable);
    record.spoken = Name(child.object);
    record.name = record.kind.empty() ? std::string()
                                      : golden::ControlNameFor(record.spoken, record.kind, nth);
    if (record.name.empty()) {
      if (role != ATSPI_ROLE_TABLE)
        PrintControls(child.object, client, look, nth);
      continue;
    }
    record.limit = box ? "-" : "0";
    record.editable = editable;
    record.focusable = Has(child.object, ATSPI_STATE_FOCUSABLE);
    record.enabled = Has(child.object, ATSPI_STATE_ENABLED);
    long start = 0;
    long end = 0;
    record.text = box ? BoxText(child.object, start, end) : record.spoken;
    const AtspiRect rect = ScreenRect(child.object);
    record.left = rect.x - client.x;
    record.top = rect.y - client.y;
    record.width = rect.width;
    record.height = rect.height;
    inspection::PrintControl(record);
    if (role == ATSPI_ROLE_TABLE)
      PrintCells(child.object, record.name);
    if (Has(child.object, ATSPI_STATE_FOCUSED))
      look = {record.name, start, end};
  }
}

// The control a look names `name`, at any depth; nullptr for none. Its
// reference is the caller's.
AtspiAccessible* FindNamed(AtspiAccessible* node, const std::string& name, golden::Nth& nth) {
  const int children = atspi_accessible_get_child_count(node, nullptr);
  for (int i = 0; i < children; ++i) {
    AtspiAccessible* child = atspi_accessible_get_child_at_index(node, i, nullptr);
    if (child == nullptr)
      continue;
    if (Has(child, ATSPI_STATE_SHOWING)) {
      const AtspiRole role = atspi_accessible_get_role(child, nullptr);
      const bool box = role == ATSPI_ROLE_TEXT || role == ATSPI_ROLE_ENTRY;
      const bool editable =
          box && Has(child, ATSPI_STATE_EDITABLE) && !Has(child, ATSPI_STATE_READ_ONLY);
      const std::string kind = Kind(role, editable);
      const std::string named =
          kind.empty() ? std::string() : golden::ControlNameFor(Name(child), kind, nth);
      if (named == name)
        return child;
      if (named.empty() && role != ATSPI_ROLE_TABLE) {
        if (AtspiAccessible* found = FindNamed(child, name, nth)) {
          g_object_unref(child);
          return found;
        }
      }
    }
    g_object_unref(child);
  }
  return nullptr;
}

// A node's first action (a button's press).
bool DoAction(AtspiAccessible* node) {
  GObjectRef<AtspiAction> action{atspi_accessible_get_action_iface(node)};
  return action.object != nullptr && atspi_action_do_action(action.object, 0, nullptr);
}

// The open question's buttons: Cancel for no, the other for yes.
bool Answer(AtspiAccessible* node, bool yes) {
  const int children = atspi_accessible_get_child_count(node, nullptr);
  for (int i = 0; i < children; ++i) {
    GObjectRef<AtspiAccessible> child{atspi_accessible_get_child_at_index(node, i, nullptr)};
    if (child.object == nullptr)
      continue;
    if (atspi_accessible_get_role(child.object, nullptr) == ATSPI_ROLE_PUSH_BUTTON &&
        (Name(child.object) == "Cancel") != yes)
      return DoAction(child.object);
    if (Answer(child.object, yes))
      return true;
  }
  return false;
}

// A message box's words: its labels' texts, and whether it has the keyboard.
void ReadMessage(AtspiAccessible* node, std::string& text, bool& focused) {
  if (Has(node, ATSPI_STATE_FOCUSED))
    focused = true;
  if (atspi_accessible_get_role(node, nullptr) == ATSPI_ROLE_LABEL) {
    const std::string name = Name(node);
    if (!name.empty())
      text += (text.empty() ? "" : "\n") + name;
  }
  const int children = atspi_accessible_get_child_count(node, nullptr);
  for (int i = 0; i < children; ++i) {
    GObjectRef<AtspiAccessible> child{atspi_accessible_get_child_at_index(node, i, nullptr)};
    if (child.object != nullptr)
      ReadMessage(child.object, text, focused);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: inspect PID [do NAME | focus NAME | answer yes|no]\n");
    return 2;
  }
  const std::string verb = argc == 4 ? argv[2] : "";
  const std::string target = argc == 4 ? argv[3] : "";
  const auto pid = static_cast<guint>(std::stoul(argv[1]));
  if (atspi_init() > 1)
    return 1;
  GObjectRef<AtspiAccessible> desktop{atspi_get_desktop(0)};
  const int apps = atspi_accessible_get_child_count(desktop.object, nullptr);
  for (int i = 0; i < apps; ++i) {
    GObjectRef<AtspiAccessible> app{
        atspi_accessible_get_child_at_index(desktop.object, i, nullptr)};
    if (app.object == nullptr || atspi_accessible_get_process_id(app.object, nullptr) != pid)
      continue;
    Look look;
    bool message_open = false;
    std::string message;
    bool message_focused = false;
    const int windows = atspi_accessible_get_child_count(app.object, nullptr);
    for (int w = 0; w < windows; ++w) {
      GObjectRef<AtspiAccessible> window{
          atspi_accessible_get_child_at_index(app.object, w, nullptr)};
      if (window.object == nullptr)
        continue;
      const AtspiRole role = atspi_accessible_get_role(window.object, nullptr);
      const bool dialog = role == ATSPI_ROLE_DIALOG || role == ATSPI_ROLE_ALERT;
      if (verb == "answer") {
        if (dialog && Answer(window.object, target == "yes"))
          return 0;
        continue;
      }
      if (!verb.empty()) {
        if (dialog)
          continue;
        golden::Nth nth;
        AtspiAccessible* found = FindNamed(window.object, target, nth);
        if (found == nullptr)
          continue;
        bool done = false;
        if (verb == "do") {
          done = DoAction(found);
        } else if (verb == "focus") {
          GObjectRef<AtspiComponent> component{atspi_accessible_get_component_iface(found)};
          done =
              component.object != nullptr && atspi_component_grab_focus(component.object, nullptr);
        }
        g_object_unref(found);
        return done ? 0 : 3;
      }
      if (dialog) {
        message_open = true;
        ReadMessage(window.object, message, message_focused);
        continue;
      }
      const AtspiRect client = ScreenRect(window.object);
      inspection::PrintWindow(Name(window.object), client.x, client.y, client.width, client.height,
                              96);
      golden::Nth nth;
      PrintControls(window.object, client, look, nth);
    }
    if (message_open && message_focused)
      look = {"message", 0, 0};
    inspection::PrintFocus(look.focus, look.start, look.end);
    if (!verb.empty()) {
      std::fprintf(stderr, "inspect: no control named %s\n", target.c_str());
      return 3;
    }
    if (message_open)
      inspection::PrintMessage(message);
    return 0;
  }
  return 1;
}
