// The tests' own tables of the window's design and of its 21 boxes' words
// (tests/support/design.tsv and fields.tsv), shared with the desktop's tests,
// so that a slip in the program's tables cannot move the expectations along.
// Places and sizes come in CSS pixels, 15 twips to the pixel.
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const supportDir = path.join(path.dirname(fileURLToPath(import.meta.url)), "..", "..", "tests", "support");

// A table's rows without its comments, split at tabs, "-" read as empty.
function rows(table) {
  return fs.readFileSync(path.join(supportDir, table), "utf8").split("\n")
    .filter((line) => line !== "" && !line.startsWith("#"))
    .map((line) => line.split("\t").map((cell) => (cell === "-" ? "" : cell)));
}

export const statNames = ["HP", "MP", "PA", "MA"];

// The 13 inputs in reading order, then the 8 results in writing order.
export const fields = rows("fields.tsv").map(
  ([name, stat, role, spoken, defaultText, inSighting, fixReading, fixValue, fixC, fixMultiplier]) => ({
    name, stat, role, spoken, defaultText, inSighting, fixReading, fixValue, fixC, fixMultiplier,
    input: role !== "minimum" && role !== "maximum",
  }));

const px = (twips) => Number(twips) / 15;
const [windowRow, ...controlRows] = rows("design.tsv");

// The window: its caption, client size, and every control in creation order
// (kind: group, label, input, result or button); a box also carries its field.
export const design = {
  caption: windowRow[10],
  width: px(windowRow[4]),
  height: px(windowRow[5]),
  controls: controlRows.map(([name, kind, left, top, width, height, focus, limit, bold, wraps, caption]) => ({
    name, kind, left: px(left), top: px(top), width: px(width), height: px(height),
    focus: Number(focus), limit: Number(limit), bold: bold === "1", wraps: wraps === "1", caption,
    field: fields.find((f) => f.name === name),
  })),
};

// Whether a shown caption is the design's: "*" stands for the credits notice.
export function captionMatches(shown, caption) {
  return caption === "*" ? shown.startsWith("Kelmora 1.00 ") : shown === caption;
}

// The Levels section's words, spoken names and limits (levels.tsv), by key;
// a list's items are split at "|", a pattern filled in with `filled`.
export const levels = Object.fromEntries(rows("levels.tsv").map(([key, value]) => [key, value]));
export const items = (list) => list.split("|");
export const filled = (pattern, values) =>
  Object.entries(values).reduce((text, [key, value]) => text.replaceAll(`{${key}}`, value), pattern);

// Links that cannot be read whole (links.tsv): { name, fragment, message },
// {defaults} filled in with the default texts as a link writes them.
const linkDefaults = fields.filter((f) => f.input).map((f) => `${f.name.slice(4)}=${f.defaultText}`).join("&");
export const badLinks = rows("links.tsv").map(([name, fragment, message]) => ({
  name, fragment: filled(fragment, { defaults: linkDefaults }), message: `This link cannot be read: ${message}`,
}));
export const defaultsLink = `v=1&${linkDefaults}`;

// What the default inputs show at other levels (levels_examples.tsv): the
// level, then per stat its lowest and highest shown value.
export const levelExamples = rows("levels_examples.tsv").map(([level, ...shown]) => ({
  level: Number(level),
  shown: shown.map((text) => {
    const [low, high = low] = text.split(" \u2026 ").map(Number);
    return [low, high];
  }),
}));

// What one Calculate writes for the default inputs (results.tsv), in writing order.
export const defaultResults = rows("results.tsv").map(([name, text]) => ({ name, text }));

// The words of the section that shares and keeps a character (character.tsv), by key.
export const characterWords = Object.fromEntries(rows("character.tsv").map(([key, value]) => [key, value]));
