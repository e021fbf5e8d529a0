// What a person sees in the program's windows, read through the
// accessibility bus (AT-SPI), so that the real-X tests wait for a state
// instead of sleeping and reading boxes back through the clipboard.
//   inspect PID    one snapshot, a line per fact:
//     window TITLE              each top-level window, the main one first
//     message TEXT              a message box's text, while one is open
//     focus NAME                the accessible name of the focused control
//     box NAME EDITABLE START END LENGTH TEXT
//                               each text box: editable and not read-only (1/0), its selection
//                               (character offsets, 0 0 when none), the
//                               length in characters and the text
// Fields are tab-separated; texts are percent-encoded (percent_encoded.h), so
// that any text stays on its line. Exits 1 when the program has no
// accessible application (yet).
#include <atspi/atspi.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "tests/support/percent_encoded.h"

namespace {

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

void PrintBox(AtspiAccessible* node, AtspiText* text) {
  GFreeString content{atspi_text_get_text(text, 0, -1, nullptr)};
  int start = 0;
  int end = 0;
  if (atspi_text_get_n_selections(text, nullptr) > 0) {
    if (AtspiRange* range = atspi_text_get_selection(text, 0, nullptr)) {
      start = range->start_offset;
      end = range->end_offset;
      g_free(range);
    }
  }
  const long length = g_utf8_strlen(content.view().data(), -1);
  std::printf("box\t%s\t%d\t%d\t%d\t%ld\t%s\n", PercentEncoded(Name(node)).c_str(),
              Has(node, ATSPI_STATE_EDITABLE) && !Has(node, ATSPI_STATE_READ_ONLY) ? 1 : 0, start,
              end, length, PercentEncoded(content.view()).c_str());
}

// Walks a window's controls: boxes, the focused control, and for a message
// box the texts of its labels.
void Walk(AtspiAccessible* node, bool in_message, std::string& message) {
  const AtspiRole role = atspi_accessible_get_role(node, nullptr);
  if (Has(node, ATSPI_STATE_FOCUSED))
    std::printf("focus\t%s\n", PercentEncoded(Name(node)).c_str());
  if (role == ATSPI_ROLE_TEXT || role == ATSPI_ROLE_ENTRY) {
    GObjectRef<AtspiText> text{atspi_accessible_get_text_iface(node)};
    if (text.object != nullptr)
      PrintBox(node, text.object);
  } else if (in_message && role == ATSPI_ROLE_LABEL) {
    const std::string name = Name(node);
    if (!name.empty())
      message += (message.empty() ? "" : "\n") + name;
  }
  const int children = atspi_accessible_get_child_count(node, nullptr);
  for (int i = 0; i < children; ++i) {
    GObjectRef<AtspiAccessible> child{atspi_accessible_get_child_at_index(node, i, nullptr)};
    if (child.object != nullptr)
      Walk(child.object, in_message, message);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: inspect PID\n");
    return 2;
  }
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
    const int windows = atspi_accessible_get_child_count(app.object, nullptr);
    for (int w = 0; w < windows; ++w) {
      GObjectRef<AtspiAccessible> window{
          atspi_accessible_get_child_at_index(app.object, w, nullptr)};
      if (window.object == nullptr)
        continue;
      const AtspiRole role = atspi_accessible_get_role(window.object, nullptr);
      const bool is_message = role == ATSPI_ROLE_DIALOG || role == ATSPI_ROLE_ALERT;
      std::printf("window\t%s\n", PercentEncoded(Name(window.object)).c_str());
      std::string message;
      Walk(window.object, is_message, message);
      if (is_message)
        std::printf("message\t%s\n", PercentEncoded(message).c_str());
    }
    return 0;
  }
  return 1;
}
