// The WebAssembly interface of the page and of kelmora-core.mjs. Texts come
// in as the browser holds them, UTF-16 code units laid end to end with their
// lengths (so that any text, NULs and lone surrogates included, arrives whole
// and is read by the same rule as the desktop's boxes); every answer is JSON
// in UTF-8, freed by the caller with free().
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "web/json.h"
#include "window/command/answers.h"
#include "window/design/design.h"
#include "window/design/fields.h"
#include "window/text/utf16.h"

namespace kelmora {
namespace {

// The page's boxes, reached through the hooks its script installs. A box's
// text comes back as UTF-16 with its length; none (a null pointer) when the
// page has no box of that name.
EM_JS(char16_t*, PageBoxText, (const char* name, std::uint32_t* length), {
  const text = Module["pageForm"].getText(UTF8ToString(name));
  if (typeof text != "string")
    return 0;
  const bytes = _malloc(2 * text.length + 2);
  stringToUTF16(text, bytes, 2 * text.length + 2);
  HEAPU32[length >> 2] = text.length;
  return bytes;
});
EM_JS(void, SetPageBoxText, (const char* name, const char* text),
      { Module["pageForm"].setText(UTF8ToString(name), UTF8ToString(text)); });
// Whether every caption of the page fits its box at `points`, as the page measures it.
EM_JS(int, PageCaptionsFit, (double points), { return Module["captionsFit"](points) ? 1 : 0; });

// As WidgetForm is over the Qt boxes.
class PageForm : public CalculatorForm {
 public:
  std::string text(std::string_view field) const override {
    std::uint32_t length = 0;
    char16_t* units = PageBoxText(std::string(field).c_str(), &length);
    if (units == nullptr)
      throw std::invalid_argument("the page has no box named " + std::string(field));
    std::string text = Utf16ToUtf8(std::u16string_view(units, length));
    std::free(units);
    return text;
  }
  // Only results are written, and they are plain digits.
  void setText(std::string_view field, std::string text) override {
    SetPageBoxText(std::string(field).c_str(), text.c_str());
  }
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
    form.setText(fields[i]->name, texts[i]);
  return form;
}

// The texts after the 13 inputs.
std::vector<std::string> Rest(const std::vector<std::string>& texts) {
  return texts.size() <= kInputCount
             ? std::vector<std::string>()
             : std::vector<std::string>(texts.begin() + kInputCount, texts.end());
}

char* Copy(const std::string& text) {
  char* bytes = static_cast<char*>(std::malloc(text.size() + 1));
  std::memcpy(bytes, text.c_str(), text.size() + 1);
  return bytes;
}

// Reading the texts cannot fail short of memory; whatever does fail is an answer too.
template <typename Command>
char* Answered(Command&& command) {
  try {
    return Copy(command());
  } catch (const std::exception& error) {
    return Copy(FailureJson(UnexpectedFailure(error.what())));
  }
}

}  // namespace
}  // namespace kelmora

using kelmora::Answered;
using kelmora::AnswerJson;
using kelmora::Texts;

extern "C" {

EMSCRIPTEN_KEEPALIVE char* kelmora_design() {
  return kelmora::Copy(kelmora::Dump(kelmora::DesignJson(KELMORA_VERSION)));
}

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
    const auto rest = kelmora::Rest(texts);
    std::vector<kelmora::Sighting> sightings;
    for (std::size_t i = 0; i + 5 <= rest.size(); i += 5)
      sightings.push_back({rest[i], {rest[i + 1], rest[i + 2], rest[i + 3], rest[i + 4]}});
    return AnswerJson(kelmora::AnswerNarrow(kelmora::InputForm(texts), sightings));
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

// The growth chart's numbers for the 13 inputs.
EMSCRIPTEN_KEEPALIVE char* kelmora_growth(const char16_t* units, const std::uint32_t* lengths,
                                          std::uint32_t count) {
  return Answered([&] {
    return AnswerJson(kelmora::AnswerGrowth(kelmora::InputForm(Texts(units, lengths, count))));
  });
}

// The link fragment for the 13 inputs, then `level_count` added levels, then
// 5 texts per sighting: {"fragment": "v=1&…"}.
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
    for (std::size_t i = levels; i + 5 <= rest.size(); i += 5)
      character.sightings.push_back(
          {rest[i], {rest[i + 1], rest[i + 2], rest[i + 3], rest[i + 4]}});
    return kelmora::Dump({{"fragment", kelmora::CharacterFragment(character)}});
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

// The Calculate command on the page's own boxes.
EMSCRIPTEN_KEEPALIVE char* kelmora_page_calculate() {
  return Answered([] {
    kelmora::PageForm form;
    return AnswerJson(kelmora::AnswerCalculate(form));
  });
}

// The window's font size by the design's fitting rule, the page measuring
// its captions at each size tried.
EMSCRIPTEN_KEEPALIVE double kelmora_fit_point_size() {
  return kelmora::LargestFittingPointSize(
      [](double points) { return kelmora::PageCaptionsFit(points) != 0; });
}
}
