/*
 * Writes and reads a character as a URL fragment "v=<version>&<key>=<value>…". It holds one pair
 * per input field, keyed by the field name without "txt_", then an "at=" pair per added level,
 * then a "seen=" pair per sighting, carrying its level and four values separated by commas. Every
 * value is percent-encoded byte by byte. Read checks the version, keys, lengths, limits and UTF-8,
 * and gives back an empty reason or the first reason the fragment is refused. CharacterFragment
 * runs its own output back through Read and writes only what reads back.
 */
#include "window/character/character_link.h"

#include <algorithm>

#include "calc/quote_text.h"
#include "calc/utf8.h"
#include "window/character/character_wording.h"
#include "window/design/design.h"
#include "window/design/fields.h"
#include "window/levels/level_answers.h"
#include "window/levels/levels_section.h"
#include "window/text/utf16.h"

namespace kelmora {
namespace {

constexpr std::string_view kVersionKey = "v";
constexpr std::string_view kLevelKey = "at";
constexpr std::string_view kSightingKey = "seen";
constexpr std::string_view kFieldPrefix = "txt_";

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

// Each UTF-8 byte outside the unreserved set becomes %XX in upper-case hex; for example, a space
// becomes %20, and "é" (C3 A9) becomes %C3%A9.
void AppendEncoded(std::string& out, std::string_view text) {
  // Through UTF-16 and back: a byte that is not UTF-8 becomes U+FFFD, as a box shows it.
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : Utf16ToUtf8(Utf8ToUtf16(text))) {
    const auto byte = static_cast<unsigned char>(c);
    if (Unreserved(byte)) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
}

// Why a fragment cannot be read; empty while it can.
using Why = std::string;

int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return -1;
}

// A percent-encoded text as its UTF-8 bytes, which must be well formed.
Why Decode(std::string_view encoded, std::string& text) {
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    if (encoded[i] != '%') {
      text += encoded[i];
      continue;
    }
    // A '%' needs two hex digits after it; "%4" at the end, or "%G1", is refused, quoting up to
    // three characters.
    const int high = i + 1 < encoded.size() ? HexDigit(encoded[i + 1]) : -1;
    const int low = i + 2 < encoded.size() ? HexDigit(encoded[i + 2]) : -1;
    if (high < 0 || low < 0)
      return QuoteText(encoded.substr(i, 3)) + " is not a percent-encoded byte.";
    text += static_cast<char>(high * 16 + low);
    i += 2;
  }
  // Once every escape is resolved, the whole byte string must decode as UTF-8; a character of
  // length 0 marks the place where it does not.
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Char c = DecodeUtf8(std::string_view(text).substr(i));
    if (c.length == 0)
      return QuoteText(encoded) + " is not percent-encoded UTF-8.";
    i += c.length;
  }
  return {};
}

// A text for the box named `box`, which takes `max_length` characters.
Why DecodeFor(std::string_view box, int max_length, std::string_view encoded, std::string& text) {
  if (Why why = Decode(encoded, text); !why.empty())
    return why;
  // Length is counted in UTF-16 units, the units a box's limit counts, not in bytes.
  if (max_length != kNoLengthLimit &&
      Utf8ToUtf16(text).size() > static_cast<std::size_t>(max_length)) {
    return QuoteText(text) + " is longer than the " + std::string(box) + " box takes (" +
           std::to_string(max_length) + " characters).";
  }
  return {};
}

// Always returns at least one part: an empty text gives one empty part, and "a,,b" gives "a", ""
// and "b".
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t end = text.find(separator);
    parts.push_back(text.substr(0, end));
    if (end == std::string_view::npos)
      return parts;
    text.remove_prefix(end + 1);
  }
}

Why ReadLevel(std::string_view encoded, std::vector<std::string>& levels) {
  // Checked before adding, so one "at" pair beyond kMaxAddedLevels is refused.
  if (levels.size() == kMaxAddedLevels) {
    return "it adds more than " + std::to_string(kMaxAddedLevels) +
           " levels, and the Levels section takes that many.";
  }
  // A level as the table writes it, which may be longer than what the box
  // for a new level takes ("3e4" is 30000).
  std::string text;
  if (Why why = Decode(encoded, text); !why.empty())
    return why;
  const Answer<LevelAnswer> level = AnswerReadLevel(text);
  if (const auto* failure = std::get_if<Failure>(&level))
    return "the added level " + QuoteText(text) + " is not a level (" + failure->message + ").";
  const std::string& read = std::get<LevelAnswer>(level).level;
  // The level as AnswerReadLevel gives it back is what is compared, so two texts that read as the
  // same level keep just one.
  if (std::find(levels.begin(), levels.end(), read) == levels.end())
    levels.push_back(read);
  return {};
}

Why ReadSighting(std::string_view value, std::vector<Sighting>& sightings) {
  if (sightings.size() == kMaxSightings) {
    return "it has more than " + std::to_string(kMaxSightings) +
           " sightings besides the window's, and the Levels section takes that many.";
  }
  const std::vector<std::string_view> texts = Split(value, ',');
  // Five parts: the level, then HP, MP, PA, MA.
  if (texts.size() != 1 + kStatKinds.size()) {
    return "a sighting is its level and four shown values (HP, MP, PA, MA), and " +
           QuoteText(value) + " is not.";
  }
  // The window's own sighting is number 1, so the first sighting in the link is named as number 2
  // in messages.
  const std::size_t n = sightings.size() + 2;  // the window's is sighting 1
  Sighting sighting;
  const auto fields = SightingFields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const bool level = fields[i]->role == FieldRole::Level;
    // The i-th comma-separated text goes to the i-th of SightingFields, into either the level or
    // that stat's value.
    std::string& text = level ? sighting.level : sighting.values[StatIndex(*fields[i]->stat)];
    if (Why why = DecodeFor(PlaceLabel(SightingPlace(n, *fields[i])), SightingBoxLength(*fields[i]),
                            texts[i], text);
        !why.empty())
      return why;
  }
  sightings.push_back(std::move(sighting));
  return {};
}

// A leading '#' is optional. The first pair must be the version; "at" and "seen" may repeat; every
// input field must appear exactly once, filling character.inputs in InputFields order.
Why Read(std::string_view fragment, Character& character) {
  if (fragment.starts_with('#'))
    fragment.remove_prefix(1);
  if (fragment.size() > kMaxFragmentLength)
    return "it is longer than a link to a character can be.";
  const std::vector<std::string_view> pairs = Split(fragment, '&');
  const auto inputs = InputFields();
  std::array<bool, kInputCount> given{};
  for (std::size_t n = 0; n < pairs.size(); ++n) {
    const std::string_view pair = pairs[n];
    const std::size_t equals = pair.find('=');
    if (equals == std::string_view::npos)
      return QuoteText(pair) + " is not a key=value pair.";
    const std::string_view key = pair.substr(0, equals);
    const std::string_view value = pair.substr(equals + 1);
    Why why;
    if (n == 0) {
      if (key != kVersionKey) {
        return "it does not start with its format's version (v=" + std::string(kLinkVersion) + ").";
      }
      if (value != kLinkVersion) {
        return "it is in format " + QuoteText(value) + ", and Kelmora reads format " +
               std::string(kLinkVersion) + ".";
      }
    } else if (key == kLevelKey) {
      why = ReadLevel(value, character.levels);
    } else if (key == kSightingKey) {
      why = ReadSighting(value, character.sightings);
    } else {
      const auto input = std::find_if(inputs.begin(), inputs.end(),
                                      [&](const Field* f) { return LinkKey(f->name) == key; });
      if (input == inputs.end())
        return "it has a key Kelmora does not know, " + QuoteText(key) + ".";
      const std::size_t i = static_cast<std::size_t>(input - inputs.begin());
      // A repeated input key is refused rather than letting the later value win.
      if (given[i])
        return "it gives the " + std::string((*input)->label) + " twice.";
      given[i] = true;
      why = DecodeFor((*input)->label, MaxLengthOf(**input), value, character.inputs[i]);
    }
    if (!why.empty())
      return why;
  }
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    if (!given[i]) {
      return "it has no " + std::string(inputs[i]->label) + " (" +
             std::string(LinkKey(inputs[i]->name)) + "=).";
    }
  }
  return {};
}

}  // namespace

// "txt_level" gives "level"; a name without the prefix is returned as it is.
std::string_view LinkKey(std::string_view field) {
  return field.starts_with(kFieldPrefix) ? field.substr(kFieldPrefix.size()) : field;
}

// The pairs are written in a fixed order: version, inputs in InputFields order, levels, then
// sightings.
Answer<std::string> CharacterFragment(const Character& character) {
  std::string out(kVersionKey);
  out += '=';
  out += kLinkVersion;
  const auto inputs = InputFields();
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    out += '&';
    out += LinkKey(inputs[i]->name);
    out += '=';
    AppendEncoded(out, character.inputs[i]);
  }
  for (const std::string& level : character.levels) {
    out += '&';
    out += kLevelKey;
    out += '=';
    AppendEncoded(out, level);
  }
  for (const Sighting& sighting : character.sightings) {
    out += '&';
    out += kSightingKey;
    out += '=';
    AppendEncoded(out, sighting.level);
    for (const std::string& value : sighting.values) {
      out += ',';
      AppendEncoded(out, value);
    }
  }
  // Written only if it reads back whole: a box can hold more than a link can
  // carry (the MA boxes take any length), or more than its limit where a
  // program put it there.
  Character read;
  // A failed read-back becomes a Failure whose message is the unwritable wording followed by
  // Read's reason.
  if (Why why = Read(out, read); !why.empty()) {
    Failure failure;
    failure.message = std::string(kCharacterWording.link_unwritable) + why;
    return failure;
  }
  return out;
}

Answer<Character> ReadCharacterFragment(std::string_view fragment) {
  Character character;
  Why why;
  // A Failure reported by Answering is returned unchanged; otherwise a non-empty reason from Read
  // is turned into a refusal with the link_refused wording.
  const Answer<bool> read = Answering([&] { return (why = Read(fragment, character)).empty(); });
  if (const auto* failure = std::get_if<Failure>(&read))
    return *failure;
  if (!why.empty()) {
    Failure failure;
    failure.message = std::string(kCharacterWording.link_refused) + why;
    return failure;
  }
  return character;
}

}  // namespace kelmora
