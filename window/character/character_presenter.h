// The character beyond one visit, the same on every front end: the link that
// carries what the window shows (copied, shown in the address, opened), and
// the characters kept on the device (kept, replaced, opened, deleted, and
// followed when another program or tab changes them). The window's presenter
// hands it the events; it shows everything through the pane and asks the
// platform's services for the clipboard, the store and the address.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "window/character/character_link.h"
#include "window/character/kept.h"
#include "window/view/pane.h"

namespace kelmora {

class CharacterPresenter {
 public:
  // `current` is the character the window shows now; `fill` puts one in the
  // window and calculates. `pane` and the services outlive the presenter.
  CharacterPresenter(Pane& pane, Services services, std::function<Character()> current,
                     std::function<void(const Character&)> fill);

  // The section laid out; on a page, whose section is always open, the kept
  // characters listed. A desktop program lists them when the section first
  // shows (ShowList), and reads no file before.
  void Start();
  void ShowList();
  // A button of the section pressed, or Enter in one of its boxes.
  void Pressed(const ControlId& control);
  void Entered(const ControlId& box);
  // A link given: the character it carries, or why not in one line.
  void OpenLink(std::string_view link);
  void Copied(bool ok);
  // The kept characters changed elsewhere (another program, another tab).
  void KeptChanged();
  // A Calculate answered: a line about an earlier link no longer belongs.
  void Calculated();
  // Where the front end shows an address, it follows what the window shows.
  void ShowAddress();

  const std::vector<KeptCharacter>& kept() const { return kept_; }

 private:
  void LayOut();
  void CopyLink();
  void Keep();
  void Store(const std::string& name, const std::string& fragment);
  void Delete(std::size_t n);
  // The kept characters as stored now; none where the store refuses, or
  // holds what cannot be read and could not be set aside (said in the status).
  std::optional<std::vector<KeptCharacter>> Load();
  void Say(std::string_view status);

  Pane& pane_;
  Services services_;
  std::function<Character()> current_;
  std::function<void(const Character&)> fill_;
  std::vector<KeptCharacter> kept_;
  std::string copying_;        // the link handed to the clipboard
  bool copy_refused_ = false;  // the link is shown to be copied by hand
  bool problem_ = false;       // a link could not be read
  bool listed_ = false;        // the kept characters were read
};

}  // namespace kelmora
