// The calculator's JavaScript surface over the WebAssembly core: the design
// tables, the Calculate command, the Levels commands. No arithmetic, parsing
// or wording happens here: every answer comes from the C++ command, texts in
// and texts out. (kelmoraCoreOptions() comes first: it says where the wasm is.)
let kelmoraCore = null;

// The core, started once; compiling begins at the first call. Its options
// may take a moment to make (the single file unpacks its wasm first).
function loadKelmoraCore() {
  kelmoraCore ??= Promise.resolve(kelmoraCoreOptions()).then(createKelmoraCore);
  return kelmoraCore;
}

// Takes the JSON string that `pointer` holds, and frees it.
function takeJson(core, pointer) {
  try {
    return JSON.parse(core.UTF8ToString(pointer));
  } finally {
    core._free(pointer);
  }
}

// Calls the core's `entry` on texts laid end to end as the browser holds
// them (UTF-16 code units), with their lengths: the core reads every text,
// a lone surrogate included, by the same rule as a desktop box.
async function callWithTexts(entry, texts, ...numbers) {
  const core = await loadKelmoraCore();
  const strings = texts.map((text) => String(text));
  const total = strings.reduce((sum, text) => sum + text.length, 0);
  const units = core._malloc(2 * total + 2);
  const lengths = core._malloc(4 * Math.max(1, strings.length));
  try {
    let offset = 0;
    strings.forEach((text, i) => {
      for (let k = 0; k < text.length; k++) core.HEAPU16[(units >> 1) + offset + k] = text.charCodeAt(k);
      offset += text.length;
      core.HEAPU32[(lengths >> 2) + i] = text.length;
    });
    return takeJson(core, core[entry](units, lengths, strings.length, ...numbers));
  } finally {
    core._free(units);
    core._free(lengths);
  }
}

function inputTexts(texts, caller) {
  if (!Array.isArray(texts) || texts.length !== 13) {
    throw new TypeError(`${caller}() takes an array of the 13 input texts`);
  }
  return texts;
}

function textList(list, caller, what) {
  if (!Array.isArray(list)) throw new TypeError(`${caller}() takes an array of ${what}`);
  return list;
}

// The window's design: caption, client size, every control with its place,
// caption, focus stop, font, length limit and (for boxes) field; the face,
// the first focus, the narrow layout's width; the Levels section's wording.
async function design() {
  const core = await loadKelmoraCore();
  return takeJson(core, core._kelmora_design());
}

// The Calculate command on the 13 input texts in reading order (txt_hpval,
// txt_hpc, txt_hpm, txt_mpval, ... txt_mam, txt_level). Returns
// { results: [8 texts] } or { error: { kind, place, placeWords, message, fieldToFix } }.
async function calculate(texts) {
  return callWithTexts("_kelmora_calculate", inputTexts(texts, "calculate"));
}

// The ranges of calculate(texts) shown at each level of `levels` (texts):
// { ranges: [8 texts], levels: [{ level, shown: [[min, max] × 4], display }] }
// or { error }.
async function project(texts, levels) {
  return callWithTexts("_kelmora_project",
    [...inputTexts(texts, "project"), ...textList(levels, "project", "level texts")]);
}

// Per stat, the initial range that fits the window's sighting (the 13 texts)
// and every further one ({ level, values: [4 texts] }): { ranges, sightings:
// [{ level, values, ranges, display }], narrowed: [{ range, display } or
// { conflict: [first, second], message }] } or { error }.
async function narrow(texts, sightings) {
  return callWithTexts("_kelmora_narrow", [...inputTexts(texts, "narrow"), ...sightingTexts(sightings, "narrow")]);
}

// Sightings ({ level, values: [4 texts] }) as 5 texts each.
function sightingTexts(sightings, caller) {
  return textList(sightings, caller, "sightings").flatMap((s) => {
    if (!s || !Array.isArray(s.values) || s.values.length !== 4) {
      throw new TypeError(`${caller}() takes sightings of { level, values: [4 texts] }`);
    }
    return [s.level, ...s.values];
  });
}

// The Levels table for the 13 texts, with the extra level texts: { caption,
// ranges, rows: [{ level, own, extra, shown, display } or { level, own, extra, error }] }.
async function levelTable(texts, extra) {
  return callWithTexts("_kelmora_level_table",
    [...inputTexts(texts, "levelTable"), ...textList(extra, "levelTable", "level texts")]);
}

// Each stat's shown values from level 1 to 99 (or the window's level, if
// higher; a span longer than a chart can show at levels spread across it):
// { summary, ownLevel, firstLevel, lastLevel, levels, stats: [{ stat, min,
// max }] } (numbers; a level that shows nothing is left out), or { error }.
async function growth(texts) {
  return callWithTexts("_kelmora_growth", inputTexts(texts, "growth"));
}

// The link fragment ("v=1&hpval=487&…", without "#") that carries the 13
// texts, the added levels and the sightings ({ level, values: [4 texts] }):
// { fragment }, or { error } saying why no link can carry them.
async function linkFragment(texts, levels, sightings) {
  const flat = sightingTexts(sightings, "linkFragment");
  const added = textList(levels, "linkFragment", "level texts");
  return callWithTexts("_kelmora_link", [...inputTexts(texts, "linkFragment"), ...added, ...flat],
    added.length);
}

// A link's fragment (with or without "#") read whole: { inputs: [13 texts],
// levels, sightings: [{ level, values }] } or { error } saying why not.
async function readLink(fragment) {
  return callWithTexts("_kelmora_read_link", [String(fragment)]);
}

// A level typed to add to the table: { level } or { error }.
async function readLevel(text) {
  return callWithTexts("_kelmora_read_level", [text]);
}

// The window's font size in points by the design's fitting rule, trying
// sizes with `fits(points)`, which says whether every caption fits then.
async function fitPointSize(fits) {
  const core = await loadKelmoraCore();
  core.captionsFit = fits;
  return core._kelmora_fit_point_size();
}
