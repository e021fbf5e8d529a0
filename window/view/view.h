// What a front end implements for the window's presenter: its view, in its
// own controls, and the platform's services the presenter asks for. The view
// shows what it is told and passes each event on (window_presenter.h); it
// decides nothing.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "window/character/growth.h"
#include "window/view/control_id.h"
#include "window/view/layout.h"

namespace kelmora {

// One row of the Levels table: its five cells, whether it is the player's
// own level (shown in bold), and for a level the player added, its remove
// button (where a front end puts that in the row).
struct ShownRow {
  std::array<std::string, 5> cells;
  bool own = false;
  std::optional<SectionControl> remove;
  bool operator==(const ShownRow&) const = default;
};

class View {
 public:
  virtual ~View() = default;

  // The whole text of a box: one of the design's, or of the sections'.
  virtual std::string Text(const ControlId& box) const = 0;
  // A box's, a line's or a label's new text; a box shows its start.
  virtual void SetText(const ControlId& control, std::string_view text) = 0;
  // The sections' controls as `layout` has them, in reading order: made,
  // placed, named, shown or hidden, enabled or not; those it no longer has go.
  virtual void LayOut(const PaneLayout& layout) = 0;
  // The desktop's sections open or closed: the pane shown while one is, the
  // window's height with it, each toggle as its section.
  virtual void ShowSections(bool levels, bool character) = 0;
  virtual void ShowRows(const std::vector<ShownRow>& rows) = 0;
  // The growth chart to draw, or none.
  virtual void ShowGrowth(const GrowthChart* chart) = 0;
  // The keyboard to a control, scrolled into view; a box's text all selected where asked.
  virtual void Focus(const ControlId& control, bool select_all) = 0;
  // A message the player reads and closes (then WindowPresenter::MessageClosed),
  // or a question answered yes in `answer`'s words or no with Cancel (then
  // WindowPresenter::Answered). Nothing else takes the keyboard meanwhile.
  virtual void ShowMessage(std::string_view message) = 0;
  virtual void Ask(std::string_view question, std::string_view answer) = 0;
  // The message or question closed unanswered, with no word back.
  virtual void CloseMessage() = 0;
};

// The system's clipboard: takes a text, then says whether it did
// (WindowPresenter::Copied), at once or later.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual void Copy(std::string_view text) = 0;
};

// What a store of kept characters holds.
struct Stored {
  enum class State { Nothing, Text, Refused };
  State state = State::Nothing;
  std::string text;
};

// Where kept characters live: a page's storage, a file of the user's.
class KeptStore {
 public:
  virtual ~KeptStore() = default;
  // Where that is, as the player would find it: "this browser's storage", a file's path.
  virtual std::string Where() const = 0;
  virtual Stored Read() = 0;
  // Reads what is stored, hands it to `change` and stores what that returns
  // (nothing where it returns none), with no other program's write between.
  // False when the store refuses.
  virtual bool Change(const std::function<std::optional<std::string>(const Stored&)>& change) = 0;
  // Moves what is stored aside under its own name with `tag` added, never
  // deleting it: where it went (a file's path, a key), or none when it could not.
  virtual std::optional<std::string> SetAside(std::string_view tag) = 0;
  // Now, in milliseconds since 1970 (UTC): when a character is kept.
  virtual double Now() = 0;
};

// Where links lead: a page's own address, or the site's for a desktop program.
class LinkAddress {
 public:
  virtual ~LinkAddress() = default;
  // The whole link for a character's fragment.
  virtual std::string LinkTo(std::string_view fragment) = 0;
  // The fragment of what the window shows, where the front end shows one (a
  // page's address bar); none when it cannot be carried.
  virtual void Show(std::optional<std::string_view> fragment) = 0;
};

struct Services {
  Clipboard& clipboard;
  KeptStore& store;
  LinkAddress& address;
};

}  // namespace kelmora
