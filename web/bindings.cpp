// The WebAssembly interface of the page and of kelmora-core.mjs.
//
// The page runs the window's presenter itself: its script implements the
// view and the services through the hooks it installs (Module["pageView"]),
// and hands every event to the presenter by the number each control was
// given. Texts come in as the browser holds them, UTF-16 code units with
// their lengths (so that any text, NULs and lone surrogates included,
// arrives whole and is read by the same rule as the desktop's boxes).
//
// For scripts, the commands answer texts in, JSON out (UTF-8, freed by the
// caller with free()), every one through the one boundary where anything
// thrown becomes a failure to show (Answering).
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "web/json.h"
#include "window/character/character_link.h"
#include "window/character/character_wording.h"
#include "window/character/growth.h"
#include "window/design/design.h"
#include "window/design/fields.h"
#include "window/levels/level_answers.h"
#include "window/text/utf16.h"
#include "window/view/window_presenter.h"

namespace kelmora {
namespace {

// A hook of the page's view called with one text (UTF-8); what it answers, as
// UTF-16 units with their count, or a null pointer where it answers no text.
EM_JS(char16_t*, ViewText, (const char* hook, const char* argument, std::uint32_t* length), {
  const text = Module["pageView"][UTF8ToString(hook)](UTF8ToString(argument));
  if (typeof text != "string")
    return 0;
  const bytes = _malloc(2 * text.length + 2);
  stringToUTF16(text, bytes, 2 * text.length + 2);
  HEAPU32[length >> 2] = text.length;
  return bytes;
});
// A hook called with one text, its answer a number (a yes or no, a time).
EM_JS(double, ViewNumber, (const char* hook, const char* argument),
      { return Number(Module["pageView"][UTF8ToString(hook)](UTF8ToString(argument))); });
// Whether every caption of the page fits its box at `points`, as the page measures it.
EM_JS(int, PageCaptionsFit, (double points), { return Module["captionsFit"](points) ? 1 : 0; });

std::optional<std::string> HookText(const char* hook, const std::string& argument = {}) {
  std::uint32_t length = 0;
  char16_t* units = ViewText(hook, argument.c_str(), &length);
  if (units == nullptr)
    return std::nullopt;
  std::string text = Utf16ToUtf8(std::u16string_view(units, length));
  std::free(units);
  return text;
}

void HookCall(const char* hook, const nlohmann::json& argument) {
  ViewNumber(hook, Dump(argument).c_str());
}

// The page as the presenter's view, and its services: the browser's
// clipboard, its storage, its address bar.
class PageView final : public View, public Clipboard, public KeptStore, public LinkAddress {
 public:
  std::string Text(const ControlId& box) const override {
    return HookText("text", ControlName(box)).value_or(std::string());
  }
  void SetText(const ControlId& control, std::string_view text) override {
    HookCall("setText", {{"name", ControlName(control)}, {"text", text}});
  }
  void LayOut(const PaneLayout& layout) override { HookCall("layOut", layout); }
  void ShowSections(bool, bool) override {}  // the page's are always open
  void ShowRows(const std::vector<ShownRow>& rows) override { HookCall("showRows", rows); }
  void ShowGrowth(const GrowthChart* chart) override {
    HookCall("showGrowth", chart != nullptr ? nlohmann::json(*chart) : nlohmann::json());
  }
  void Focus(const ControlId& control, bool select_all) override {
    HookCall("focus", {{"name", ControlName(control)}, {"select", select_all}});
  }
  void ShowMessage(std::string_view message) override { HookCall("showMessage", message); }
  void Ask(std::string_view question, std::string_view answer) override {
    HookCall("ask", {{"question", question}, {"answer", answer}});
  }
  void CloseMessage() override { HookCall("closeMessage", nullptr); }

  void Copy(std::string_view text) override { HookCall("copy", text); }

  std::string Where() const override { return std::string(kCharacterWording.browser_storage); }
  Stored Read() override {
    const auto state = HookText("storeState");
    if (state == "refused")
      return {Stored::State::Refused, {}};
    if (state != "text")
      return {};
    return {Stored::State::Text, HookText("storeText").value_or(std::string())};
  }
  bool Change(const std::function<std::optional<std::string>(const Stored&)>& change) override {
    // One tab runs one script at a time: nothing comes between the reading and the writing.
    const Stored now = Read();
    if (now.state == Stored::State::Refused)
      return false;
    const std::optional<std::string> text = change(now);
    return !text || ViewNumber("storeWrite", text->c_str()) != 0;
  }
  std::optional<std::string> SetAside(std::string_view tag) override {
    return HookText("storeSetAside", std::string(tag));
  }
  double Now() override { return ViewNumber("now", ""); }

  std::string LinkTo(std::string_view fragment) override {
    return HookText("linkTo", std::string(fragment)).value_or(std::string());
  }
  void Show(std::optional<std::string_view> fragment) override {
    HookCall("showAddress", fragment ? nlohmann::json(*fragment) : nlohmann::json());
  }
};

// The page: its view and the presenter over it.
struct Page {
  PageView view;
  WindowPresenter presenter{FrontEnd::Page, view, Services{view, view, view}};
};

// A view that keeps the last layout it is given, nothing else: the
// sections as they first show, for the page's markup at build time.
class FirstLayout final : public View, public Clipboard, public KeptStore, public LinkAddress {
 public:
  std::string Text(const ControlId&) const override { return {}; }
  void SetText(const ControlId&, std::string_view) override {}
  void LayOut(const PaneLayout& layout) override { layout_ = layout; }
  void ShowSections(bool, bool) override {}
  void ShowRows(const std::vector<ShownRow>&) override {}
  void ShowGrowth(const GrowthChart*) override {}
  void Focus(const ControlId&, bool) override {}
  void ShowMessage(std::string_view) override {}
  void Ask(std::string_view, std::string_view) override {}
  void CloseMessage() override {}
  void Copy(std::string_view) override {}
  std::string Where() const override { return {}; }
  Stored Read() override { return {}; }
  bool Change(const std::function<std::optional<std::string>(const Stored&)>&) override {
    return false;
  }
  std::optional<std::string> SetAside(std::string_view) override { return std::nullopt; }
  double Now() override { return 0; }
  std::string LinkTo(std::string_view) override { return {}; }
  void Show(std::optional<std::string_view>) override {}

  const PaneLayout& layout() const { return layout_; }

 private:
  PaneLayout layout_;
};

std::vector<std::string> Texts(const char16_t* units, const std::uint32_t* lengths,
                               std::uint32_t count) {
  std::vector<std::string> texts;
  std::size_t offset = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    texts.push_back(Utf16ToUtf8(std::u16string_view(units + offset, lengths[i])));
    offset += lengths[i];
  }
  return texts;
}

// The window's 13 inputs in reading order, from the front of `texts`.
MemoryForm InputForm(const std::vector<std::string>& texts) {
  MemoryForm form;
  const auto fields = InputFields();
  for (std::size_t i = 0; i < fields.size() && i < texts.size(); ++i)
    form.setText(*fields[i], texts[i]);
  return form;
}

// The texts after the 13 inputs.
std::vector<std::string> Rest(const std::vector<std::string>& texts) {
  return texts.size() <= kInputCount
             ? std::vector<std::string>()
             : std::vector<std::string>(texts.begin() + kInputCount, texts.end());
}

// Sightings as 5 texts each: the level, then HP, MP, PA, MA.
std::vector<Sighting> SightingsOf(const std::vector<std::string>& texts, std::size_t from = 0) {
  std::vector<Sighting> sightings;
  for (std::size_t i = from; i + 5 <= texts.size(); i += 5)
    sightings.push_back({texts[i], {texts[i + 1], texts[i + 2], texts[i + 3], texts[i + 4]}});
  return sightings;
}

char* Copy(const std::string& text) {
  char* bytes = static_cast<char*>(std::malloc(text.size() + 1));
  std::memcpy(bytes, text.c_str(), text.size() + 1);
  return bytes;
}

// A command's answer as JSON, whatever it throws: through the one boundary.
template <typename Command>
char* Answered(Command&& command) {
  return Copy(Dump(AnswerJson(Answering(std::forward<Command>(command)))));
}

}  // namespace
}  // namespace kelmora

using kelmora::Answered;
using kelmora::AnswerJson;
using kelmora::Page;
using kelmora::Texts;

extern "C" {

// --- The page ----------------------------------------------------------------

// The page's presenter over the view its script installed; it lays the
// sections out at once.
EMSCRIPTEN_KEEPALIVE Page* kelmora_page_open() {
  return new Page;
}
// Lists the kept characters, then opens the link in the page's address, if any.
EMSCRIPTEN_KEEPALIVE void kelmora_page_start(Page* page, const char16_t* link,
                                             std::uint32_t length) {
  page->presenter.Start(kelmora::Utf16ToUtf8(std::u16string_view(link, length)));
}
EMSCRIPTEN_KEEPALIVE void kelmora_page_pressed(Page* page, std::uint32_t control) {
  if (const auto id = kelmora::ControlFromCode(control))
    page->presenter.Pressed(*id);
}
EMSCRIPTEN_KEEPALIVE void kelmora_page_entered(Page* page, std::uint32_t control) {
  if (const auto id = kelmora::ControlFromCode(control))
    page->presenter.Entered(*id);
}
EMSCRIPTEN_KEEPALIVE void kelmora_page_edited(Page* page) {
  page->presenter.Edited();
}
EMSCRIPTEN_KEEPALIVE void kelmora_page_open_link(Page* page, const char16_t* link,
                                                 std::uint32_t length) {
  page->presenter.OpenLink(kelmora::Utf16ToUtf8(std::u16string_view(link, length)));
}
EMSCRIPTEN_KEEPALIVE void kelmora_page_message_closed(Page* page) {
  page->presenter.MessageClosed();
}
EMSCRIPTEN_KEEPALIVE void kelmora_page_answered(Page* page, int yes) {
  page->presenter.Answered(yes != 0);
}
EMSCRIPTEN_KEEPALIVE void kelmora_page_copied(Page* page, int ok) {
  page->presenter.Copied(ok != 0);
}
EMSCRIPTEN_KEEPALIVE void kelmora_page_kept_changed(Page* page) {
  page->presenter.KeptChanged();
}
EMSCRIPTEN_KEEPALIVE void kelmora_page_chart_resized(Page* page, double width) {
  page->presenter.ChartResized(width);
}

// The window's design and the sections as they first show: what the build
// writes the page from.
EMSCRIPTEN_KEEPALIVE char* kelmora_design() {
  kelmora::FirstLayout first;
  kelmora::WindowPresenter presenter(kelmora::FrontEnd::Page, first,
                                     kelmora::Services{first, first, first});
  presenter.Start();
  return kelmora::Copy(kelmora::Dump(kelmora::DesignJson(KELMORA_VERSION, first.layout())));
}

// The window's font size by the design's fitting rule, the page measuring
// its captions at each size tried.
EMSCRIPTEN_KEEPALIVE double kelmora_fit_point_size() {
  return kelmora::LargestFittingPointSize(
      [](double points) { return kelmora::PageCaptionsFit(points) != 0; });
}

// --- The commands, for scripts -------------------------------------------------

// The Calculate command on the 13 input texts in reading order.
EMSCRIPTEN_KEEPALIVE char* kelmora_calculate(const char16_t* units, const std::uint32_t* lengths,
                                             std::uint32_t count) {
  return Answered([&] {
    kelmora::MemoryForm form = kelmora::InputForm(Texts(units, lengths, count));
    return AnswerJson(kelmora::AnswerCalculate(form));
  });
}

// The 13 inputs, then the level texts to show the ranges at.
EMSCRIPTEN_KEEPALIVE char* kelmora_project(const char16_t* units, const std::uint32_t* lengths,
                                           std::uint32_t count) {
  return Answered([&] {
    const auto texts = Texts(units, lengths, count);
    return AnswerJson(kelmora::AnswerProject(kelmora::InputForm(texts), kelmora::Rest(texts)));
  });
}

// The 13 inputs, then the extra levels of the Levels table.
EMSCRIPTEN_KEEPALIVE char* kelmora_level_table(const char16_t* units, const std::uint32_t* lengths,
                                               std::uint32_t count) {
  return Answered([&] {
    const auto texts = Texts(units, lengths, count);
    return AnswerJson(kelmora::AnswerLevelTable(kelmora::InputForm(texts), kelmora::Rest(texts)));
  });
}

// The 13 inputs, then 5 texts per further sighting: its level and HP, MP, PA, MA.
EMSCRIPTEN_KEEPALIVE char* kelmora_narrow(const char16_t* units, const std::uint32_t* lengths,
                                          std::uint32_t count) {
  return Answered([&] {
    const auto texts = Texts(units, lengths, count);
    return AnswerJson(kelmora::AnswerNarrow(kelmora::InputForm(texts),
                                            kelmora::SightingsOf(kelmora::Rest(texts))));
  });
}

// One level text, as typed in the box for a new level.
EMSCRIPTEN_KEEPALIVE char* kelmora_read_level(const char16_t* units, const std::uint32_t* lengths,
                                              std::uint32_t count) {
  return Answered([&] {
    const auto texts = Texts(units, lengths, count);
    return AnswerJson(kelmora::AnswerReadLevel(texts.empty() ? std::string() : texts[0]));
  });
}

// The growth's numbers for the 13 inputs.
EMSCRIPTEN_KEEPALIVE char* kelmora_growth(const char16_t* units, const std::uint32_t* lengths,
                                          std::uint32_t count) {
  return Answered([&] {
    return AnswerJson(kelmora::AnswerGrowth(kelmora::InputForm(Texts(units, lengths, count))));
  });
}

// The link fragment for the 13 inputs, then `level_count` added levels, then
// 5 texts per sighting: {"fragment": "v=1&…"}, or why it cannot be written.
EMSCRIPTEN_KEEPALIVE char* kelmora_link(const char16_t* units, const std::uint32_t* lengths,
                                        std::uint32_t count, std::uint32_t level_count) {
  return Answered([&] {
    const auto texts = Texts(units, lengths, count);
    const auto rest = kelmora::Rest(texts);
    kelmora::Character character;
    std::copy_n(texts.begin(), std::min(texts.size(), character.inputs.size()),
                character.inputs.begin());
    const std::size_t levels = std::min<std::size_t>(level_count, rest.size());
    character.levels.assign(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(levels));
    character.sightings = kelmora::SightingsOf(rest, levels);
    return AnswerJson(kelmora::CharacterFragment(character));
  });
}

// A link's fragment, as the address bar holds it: the character, or why not.
EMSCRIPTEN_KEEPALIVE char* kelmora_read_link(const char16_t* units, const std::uint32_t* lengths,
                                             std::uint32_t count) {
  return Answered([&] {
    const auto texts = Texts(units, lengths, count);
    return AnswerJson(kelmora::ReadCharacterFragment(texts.empty() ? std::string() : texts[0]));
  });
}
}
