/*
 * Drives the character section from the window's events. Each button press or Enter lands in
 * Pressed or Entered. These either turn the character the window shows (from `current_`) into a
 * fragment for the clipboard, the address or the store, or read a given link back and hand its
 * character to `fill_`. The kept list lives in `kept_`, read from the store by Load only once
 * `listed_` is set, and rewritten through the store's Change so that another program's writes are
 * read again first. LayOut rebuilds the whole section from `kept_` and the flags `copy_refused_`
 * and `problem_`, so a change to either flag is followed by a LayOut before it shows.
 */
#include "window/character/character_presenter.h"

#include <algorithm>
#include <utility>

#include "window/character/character_section.h"
#include "window/character/character_wording.h"
#include "window/text/utf16.h"

namespace kelmora {
namespace {

const CharacterWording& w = kCharacterWording;

// A link's fragment: what follows its first "#", since a text typed in a box
// may bring a further one; or the whole, where it is a bare fragment.
std::string_view FragmentOf(std::string_view link) {
  // A bare fragment begins with its version pair and is taken whole, even if a text inside it
  // holds a "#". Otherwise only what follows the first "#" is read, so "page#v=1&hpval=5" gives
  // "v=1&hpval=5". Text with no "#" at all is passed on unchanged.
  if (link.starts_with("v="))
    return link;
  const auto hash = link.find('#');
  return hash == std::string_view::npos ? link : link.substr(hash + 1);
}

// Names match byte for byte, so "Ayla" and "ayla" are kept as two characters.
bool Named(const KeptCharacter& character, std::string_view name) {
  return character.name == name;
}

}  // namespace

CharacterPresenter::CharacterPresenter(Pane& pane, Services services,
                                       std::function<Character()> current,
                                       std::function<void(const Character&)> fill)
    : pane_(pane), services_(services), current_(std::move(current)), fill_(std::move(fill)) {}

void CharacterPresenter::Start() {
  // A page reads its list at once. The desktop only lays out the section and leaves the store
  // unread until ShowList.
  if (pane_.front_end() == FrontEnd::Page)
    ShowList();
  else
    LayOut();
}

void CharacterPresenter::ShowList() {
  // The first call is the only one that reads the store here; later changes arrive through
  // KeptChanged. A refused or unreadable store leaves the list empty, and the status line says
  // why.
  if (listed_)
    return;
  listed_ = true;
  kept_ = Load().value_or(std::vector<KeptCharacter>());
  LayOut();
}

void CharacterPresenter::LayOut() {
  PaneLayout layout = LayOutCharacter(pane_.front_end(), kept_);
  const bool desktop = pane_.front_end() == FrontEnd::Desktop;
  // LayOutCharacter hides the note and the problem line, and on a page the link's label and box
  // too. The flags then decide: the label and box always show on the desktop, and on a page only
  // after a refused copy; the note shows only after a refused copy; the problem line shows only
  // while `problem_` is set.
  for (SectionControl& c : layout.controls) {
    switch (c.id.role) {
      case ControlRole::LinkLabel:
      case ControlRole::LinkBox:
        c.shown = desktop || copy_refused_;
        break;
      case ControlRole::LinkNote:
        c.shown = copy_refused_;
        break;
      case ControlRole::LinkProblem:
        c.shown = problem_;
        break;
      default:
        break;
    }
  }
  pane_.LayOut(Section::Character, std::move(layout));
}

void CharacterPresenter::Say(std::string_view status) {
  pane_.SetText(Id(ControlRole::KeepStatus), status);
}

void CharacterPresenter::Pressed(const ControlId& control) {
  switch (control.role) {
    case ControlRole::CopyLink:
      CopyLink();
      break;
    case ControlRole::OpenLink:
      OpenLink(pane_.Text(Id(ControlRole::LinkBox)));
      break;
    case ControlRole::Keep:
      Keep();
      break;
    case ControlRole::OpenKept:
      // Kept rows are numbered from 1 in list order, and a number outside the list is ignored. The
      // fragment is copied so its text stays alive even if OpenLink reloads `kept_`.
      if (control.n >= 1 && control.n <= kept_.size())
        OpenLink(std::string(kept_[control.n - 1].fragment));
      break;
    case ControlRole::DeleteKept:
      Delete(control.n);
      break;
    default:
      break;
  }
}

void CharacterPresenter::Entered(const ControlId& box) {
  // Only the desktop's link box takes input, so Enter opens a link only there. Enter in the name
  // box keeps the character.
  if (box.role == ControlRole::LinkBox && pane_.front_end() == FrontEnd::Desktop)
    OpenLink(pane_.Text(box));
  else if (box.role == ControlRole::CharacterName)
    Keep();
}

void CharacterPresenter::ShowAddress() {
  // A character too long for a link gives std::nullopt, which the address service receives in
  // place of a fragment.
  const Answer<std::string> fragment = CharacterFragment(current_());
  const auto* written = std::get_if<std::string>(&fragment);
  services_.address.Show(written ? std::optional<std::string_view>(*written) : std::nullopt);
}

void CharacterPresenter::Calculated() {
  // Work is done only while a problem line shows, so most calculations cost no layout.
  if (problem_) {
    problem_ = false;
    pane_.SetText(Id(ControlRole::LinkProblem), "");
    LayOut();
  }
}

void CharacterPresenter::CopyLink() {
  const Answer<std::string> fragment = CharacterFragment(current_());
  if (const auto* failure = std::get_if<Failure>(&fragment)) {
    pane_.SetText(Id(ControlRole::LinkStatus), failure->message);
    return;
  }
  // `copying_` is set before Copy because the clipboard may call Copied before Copy returns, and
  // Copied reads it.
  copying_ = services_.address.LinkTo(std::get<std::string>(fragment));
  services_.clipboard.Copy(copying_);  // may answer before it returns
}

void CharacterPresenter::Copied(bool ok) {
  const ControlId box = Id(ControlRole::LinkBox);
  // The box gets the link whether or not the copy worked, so on the desktop it holds the last link
  // copied.
  pane_.SetText(box, copying_);
  if (ok) {
    pane_.SetText(Id(ControlRole::LinkStatus), w.link_copied);
    if (copy_refused_) {
      copy_refused_ = false;
      LayOut();
    }
    return;
  }
  // No clipboard, or it refused: the link to copy by hand.
  pane_.SetText(Id(ControlRole::LinkStatus), "");
  // The box and its note now show on every front end, and focus goes to the box so the link can be
  // copied by hand.
  copy_refused_ = true;
  LayOut();
  pane_.Focus(box, true);
}

void CharacterPresenter::OpenLink(std::string_view link) {
  const ControlId problem = Id(ControlRole::LinkProblem);
  const Answer<Character> read = ReadCharacterFragment(FragmentOf(link));
  if (const auto* failure = std::get_if<Failure>(&read)) {
    // Nothing changes but the one line that says why.
    problem_ = true;
    pane_.SetText(problem, failure->message);
    ShowList();
    LayOut();
    if (const auto section = pane_.SectionOf(problem))
      pane_.Open(*section, true);
    return;
  }
  // A good link clears any earlier problem line before the window is filled.
  if (problem_) {
    problem_ = false;
    pane_.SetText(problem, "");
    LayOut();
  }
  pane_.Dismiss();
  fill_(std::get<Character>(read));
}

std::optional<std::vector<KeptCharacter>> CharacterPresenter::Load() {
  const Stored stored = services_.store.Read();
  // An empty store gives an empty list. A refusing store gives std::nullopt, so callers write
  // nothing.
  switch (stored.state) {
    case Stored::State::Nothing:
      return std::vector<KeptCharacter>();
    case Stored::State::Refused:
      Say(Filled(w.storage_refused, {}, services_.store.Where()));
      return std::nullopt;
    case Stored::State::Text:
      break;
  }
  if (auto kept = ReadKept(stored.text))
    return kept;
  // Damaged, or another program's: set aside, never written over.
  const std::string where = services_.store.Where();
  // The unreadable text is moved under a tag made from the store's time, and the list starts
  // empty. If it cannot be moved, std::nullopt keeps every later write away from it.
  if (const auto aside = services_.store.SetAside(AsideTag(services_.store.Now()))) {
    Say(Filled(w.storage_damaged, {}, where, *aside));
    return std::vector<KeptCharacter>();
  }
  Say(Filled(w.storage_damaged_kept, {}, where));
  return std::nullopt;
}

void CharacterPresenter::KeptChanged() {
  // Before the list is first read nothing is shown, so nothing is reloaded. When Load gives
  // std::nullopt, the old list stays on screen.
  if (!listed_)
    return;  // nothing shown yet to follow
  if (auto kept = Load()) {
    kept_ = std::move(*kept);
    LayOut();
  }
}

void CharacterPresenter::Keep() {
  const ControlId name_box = Id(ControlRole::CharacterName);
  const std::string name = TrimmedName(pane_.Text(name_box));
  if (name.empty()) {
    Say(w.name_needed);
    pane_.Focus(name_box);
    return;
  }
  // The character as the window shows it now, whatever its texts.
  const Answer<std::string> fragment = CharacterFragment(current_());
  if (const auto* failure = std::get_if<Failure>(&fragment)) {
    Say(failure->message);
    pane_.Focus(name_box);
    return;
  }
  // Keeping marks the list as read, even where the section has not yet shown it.
  listed_ = true;
  const auto kept = Load();
  if (!kept)
    return;
  kept_ = *kept;
  const bool there = std::any_of(kept_.begin(), kept_.end(),
                                 [&](const KeptCharacter& c) { return Named(c, name); });
  if (!there) {
    Store(name, std::get<std::string>(fragment));
    return;
  }
  pane_.Ask(Filled(w.replace_question, name), w.replace_answer,
            [this, name, written = std::get<std::string>(fragment)](bool replace) {
              if (replace)
                Store(name, written);
              else
                pane_.Focus(Id(ControlRole::CharacterName));
            });
}

void CharacterPresenter::Store(const std::string& name, const std::string& fragment) {
  const ControlId name_box = Id(ControlRole::CharacterName);
  std::optional<std::vector<KeptCharacter>> stored;
  bool full = false;
  // The lambda gets what is stored now; returning std::nullopt writes nothing. `stored` is set
  // only when the lambda made a new list, and `full` only when the list was already at its limit.
  const bool written = services_.store.Change([&](const Stored& now) -> std::optional<std::string> {
    // Read again under the store's lock: another program may have written meanwhile.
    std::vector<KeptCharacter> list;
    if (now.state == Stored::State::Text) {
      auto read = ReadKept(now.text);
      if (!read)
        return std::nullopt;
      list = std::move(*read);
    }
    // The old entry under this name goes before the count is checked, so replacing never hits the
    // limit. A new name with kMostKept already kept sets `full` and writes nothing.
    std::erase_if(list, [&](const KeptCharacter& c) { return Named(c, name); });
    if (list.size() >= kMostKept) {
      full = true;
      return std::nullopt;
    }
    // The new entry goes first, keeping the list newest first.
    list.insert(list.begin(), {name, fragment, services_.store.Now()});
    stored = list;
    return KeptText(list);
  });
  if (!written) {
    Say(Filled(w.storage_refused, {}, services_.store.Where()));
  } else if (full) {
    Say(Filled(w.most_kept));
  } else if (!stored) {
    // The lambda declined over unreadable text, so KeptChanged reloads, and Load then sets the
    // text aside or says why.
    KeptChanged();  // what another program left there says why
  } else {
    kept_ = std::move(*stored);
    Say(Filled(w.kept_note, name));
    LayOut();
  }
  pane_.Focus(name_box);
}

void CharacterPresenter::Delete(std::size_t n) {
  if (n < 1 || n > kept_.size())
    return;
  const std::string name = kept_[n - 1].name;
  // The name is captured rather than the position, so the entry removed is found by name when the
  // answer comes, even if rows have moved since.
  pane_.Ask(Filled(w.remove_question, name), w.remove_answer, [this, name](bool remove) {
    if (remove) {
      std::optional<std::vector<KeptCharacter>> left;
      const bool written =
          services_.store.Change([&](const Stored& now) -> std::optional<std::string> {
            // Nothing stored, or text that cannot be read, means nothing is written.
            if (now.state != Stored::State::Text)
              return std::nullopt;
            auto read = ReadKept(now.text);
            if (!read)
              return std::nullopt;
            std::erase_if(*read, [&](const KeptCharacter& c) { return Named(c, name); });
            left = *read;
            return KeptText(*read);
          });
      if (!written) {
        Say(Filled(w.storage_refused, {}, services_.store.Where()));
      } else {
        Say("");
        // `left` is empty only when the lambda declined, in which case KeptChanged reloads and
        // reports.
        if (left)
          kept_ = std::move(*left);
        else
          KeptChanged();
        LayOut();
      }
    }
    pane_.Focus(Id(ControlRole::CharacterName));
  });
}

}  // namespace kelmora
