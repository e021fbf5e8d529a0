// Writes the page's markup and its design-dependent style from what the core
// exports: the design tables, and the sections as the window's presenter
// first lays them out. Every caption, place, size, focus stop, spoken name
// and colour comes from C++, none is copied here; this only chooses the
// elements that carry them.

const escapes = { "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;" };
export const escapeHtml = (text) => String(text).replace(/[&<>"]/g, (c) => escapes[c]);

// A caption whose words stand apart by runs of blanks (the column headings)
// keeps its text and blanks, each word in an element of its own that a
// narrow layout can place by itself.
function captionMarkup(caption) {
  const parts = caption.split(/( {2,})/);
  if (parts.length === 1) return escapeHtml(caption);
  let word = 0;
  return parts
    .map((part) => (/^ +$/.test(part) ? part : `<span class="word-${word++}">${escapeHtml(part)}</span>`))
    .join("");
}

function controlMarkup(control, firstFocus) {
  const classes = ["control", control.kind, control.bold ? "bold" : "", control.wraps ? "" : "nowrap",
    control.captioned ? "captioned" : ""]
    .filter(Boolean)
    .join(" ");
  switch (control.kind) {
    case "groupBox":
      return `<div id="${control.name}" class="${classes}"><span class="legend">${escapeHtml(control.caption)}</span></div>`;
    case "label":
      return `<div id="${control.name}" class="${classes}">${captionMarkup(control.caption)}</div>`;
    case "inputBox":
    case "resultBox": {
      const attributes = [
        `id="${control.name}"`, `class="${classes}"`, 'type="text"', `data-control="${control.code}"`,
        `value="${escapeHtml(control.defaultText)}"`, `aria-label="${escapeHtml(control.label)}"`,
        'autocomplete="off"', 'spellcheck="false"',
      ];
      if (control.maxLength > 0) attributes.push(`maxlength="${control.maxLength}"`);
      if (control.kind === "resultBox") attributes.push("readonly");
      if (control.name === firstFocus) attributes.push("autofocus");
      return `<input ${attributes.join(" ")}>`;
    }
    case "button": {
      const { shown, underlined, key } = control.accessKey;
      const text = `${escapeHtml(shown.slice(0, underlined))}<u>${escapeHtml(shown[underlined])}</u>${escapeHtml(shown.slice(underlined + 1))}`;
      return `<button id="${control.name}" class="${classes}" type="button" data-control="${control.code}" data-access-key="${key}" aria-keyshortcuts="Alt+${key}">${text}</button>`;
    }
  }
  throw new Error(`unknown control kind ${control.kind}`);
}

// The document order is the design's creation order: each caption just
// before the stop it names, the stops in focus order.
function windowMarkup(design) {
  const named = new Map(design.controls.map((c) => [c.name, c]));
  const controls = design.order.map((name) => controlMarkup(named.get(name), design.firstFocus)).join("\n");
  return `<div id="kelmora">
<h1 id="caption">${escapeHtml(design.caption)}</h1>
<div id="client">
${controls}
</div>
</div>`;
}

// The sections' controls by role (and number, stat or field), as laid out.
function sectionControls(layout) {
  const find = (role, match = {}) => layout.find((c) => c.role === role &&
    Object.entries(match).every(([key, value]) => c[key] === value));
  return {
    find,
    all: (role) => layout.filter((c) => c.role === role),
  };
}

// An element's id, its event number, and its state as laid out.
export function controlAttributes(control, { label = true } = {}) {
  const attributes = [`id="${escapeHtml(control.name)}"`, `data-control="${control.code}"`];
  if (label && control.spoken) attributes.push(`aria-label="${escapeHtml(control.spoken)}"`);
  if (control.maxLength > 0) attributes.push(`maxlength="${control.maxLength}"`);
  if (!control.shown) attributes.push("hidden");
  if (!control.enabled) attributes.push("disabled");
  return attributes.join(" ");
}

const words = (tag, control, extra = "") =>
  `<${tag} ${controlAttributes(control, { label: false })}${extra}>${escapeHtml(control.caption)}</${tag}>`;
const box = (control, extra = "") =>
  `<input ${controlAttributes(control)} type="text" autocomplete="off" spellcheck="false"${extra}>`;
const button = (control) => `<button ${controlAttributes(control)} type="button">${escapeHtml(control.caption)}</button>`;

// Ranges a stat to a line: its name, and its range with its full name as
// its title (a definition takes no label).
export function rangesMarkup(rangeLabels, ranges, id = "") {
  return `<dl class="ranges"${id && ` id="${id}"`}>${rangeLabels.map((label, i) => `<div>${words("dt", label)}<dd ${controlAttributes(ranges[i], { label: false })} title="${escapeHtml(ranges[i].spoken)}"></dd></div>`).join("")}</dl>`;
}

function levelsMarkup(design, { find, all }) {
  const table = find("levelsTable");
  const statHeads = design.stats.map((s) => `<th scope="col">${escapeHtml(s)}</th>`).join("");
  const inSighting = (role, n) => all(role).filter((c) => c.n === n).sort((a, b) => a.stat - b.stat);
  const narrowed = all("narrowed").sort((a, b) => a.stat - b.stat);
  return `<section id="levels" aria-labelledby="levels-title">
<h2 id="levels-title">${escapeHtml(design.levelsHeading)}</h2>
<section class="part" aria-labelledby="lbl_atlevels">
${words("h3", find("atLevelsHeading"))}
${words("p", find("levelsFor"))}
<div class="table-frame"${table.shown ? "" : " hidden"}><table ${controlAttributes(table, { label: false })} aria-labelledby="lbl_atlevels lbl_levelsfor">
<thead><tr><th scope="col">${escapeHtml(design.levelColumn)}</th>${statHeads}<th scope="col"><span class="visually-hidden">${escapeHtml(design.removeLevelColumn)}</span></th></tr></thead>
<tbody id="levels-rows"></tbody>
</table></div>
<figure id="growth" hidden>
<figcaption id="growth-summary"></figcaption>
<div id="growth-frame"><svg id="img_growth" role="img" aria-labelledby="growth-summary" xmlns="http://www.w3.org/2000/svg"></svg></div>
</figure>
<div class="add-level">
${words("label", find("newLevelLabel"), ` for="txt_newlevel"`)}
${box(find("newLevel"))}
${button(find("addLevel"))}
</div>
</section>
<section class="part" aria-labelledby="lbl_sightings">
${words("h3", find("sightingsHeading"))}
${words("p", find("sightingsNote"))}
<ol id="sighting-list">
<li class="sighting" id="window-sighting">${words("h4", find("sightingHeading", { n: 1 }))}${rangesMarkup(inSighting("rangeLabel", 1), inSighting("sightingRange", 1))}</li>
</ol>
${button(find("addSighting"))}
<div id="narrowed" role="status">
${words("h4", find("narrowedHeading"))}
${words("p", find("narrowedNote"))}
${rangesMarkup(narrowed.map((n) => find("narrowedLabel", { stat: n.stat })), narrowed, "narrowed-ranges")}
</div>
</section>
</section>`;
}

// Sharing the character by link, and keeping it on the device.
function characterMarkup({ find }) {
  return `<section id="character" aria-labelledby="lbl_character">
${words("h2", find("characterHeading"))}
<div class="row">
${button(find("copyLink"))}
<span ${controlAttributes(find("linkStatus"), { label: false })} role="status"></span>
</div>
<div id="link-fallback">
${words("label", find("linkLabel"), ` for="txt_link"`)}
${box(find("linkBox"), " readonly")}
${words("p", find("linkNote"))}
</div>
<div class="row">
${words("label", find("nameLabel"), ` for="txt_charname"`)}
${box(find("characterName"))}
${button(find("keep"))}
</div>
<p ${controlAttributes(find("keepStatus"), { label: false })} role="status"></p>
${words("h3", find("keptHeading"))}
${words("p", find("noneKept"))}
<ul id="kept-list" aria-labelledby="lbl_kept"></ul>
</section>`;
}

function dialogMarkup(design) {
  return `<div id="backdrop" hidden>
<div id="message" role="alertdialog" aria-modal="true" aria-labelledby="message-caption" aria-describedby="message-text">
<div id="message-caption">${escapeHtml(design.caption)}</div>
<p id="message-text"></p>
<div class="buttons"><button id="message-ok" type="button">OK</button><button id="message-cancel" type="button" hidden>${escapeHtml(design.cancel)}</button></div>
</div>
</div>`;
}

// What the page's script takes from the design, as a data block: JSON,
// never run.
function pageDesignMarkup(design) {
  const data = {
    calculate: design.controls.find((c) => c.kind === "button").code,
    pointSize: design.pointSize,
    narrowMaxWidth: design.narrowMaxWidth,
  };
  return `<script id="kelmora-design" type="application/json">${JSON.stringify(data).replace(/</g, "\\u003c")}</script>`;
}

// The first box takes the keyboard as soon as it is there, where the page's
// policy lets an inline script say so: a key pressed while the rest still
// loads goes into it, where autofocus would wait for the whole document.
const earlyFocus = (design) =>
  `<script>document.getElementById(${JSON.stringify(design.firstFocus)}).focus()</script>`;

// Everything between <body> and the script.
export function bodyMarkup(design, { inlineScripts = false } = {}) {
  const sections = sectionControls(design.sections);
  const problem = sections.find("linkProblem");
  // The sections do nothing until the core is ready: they are shown then,
  // and the window comes on the screen without waiting for them.
  return `<main>
<p ${controlAttributes(problem, { label: false })} role="alert"></p>
<p id="no-core" role="alert" hidden>${escapeHtml(design.noCore)}</p>
${windowMarkup(design)}
${inlineScripts ? earlyFocus(design) : ""}
<div id="sections" hidden>
${levelsMarkup(design, sections)}
${characterMarkup(sections)}
</div>
${dialogMarkup(design)}
</main>
${pageDesignMarkup(design)}`;
}

// The design's face and size (8.25 pt is 11 px at 96 dpi), with the
// stand-ins a browser may have instead; its places at twips ÷ 15 on wider
// screens, and on narrow ones the grid area of each box: its stat and role
// ("hp-value", "ma-max", "level"); the chart's colours, light and dark.
export function designCss(design) {
  const placed = design.controls
    .map((c) => `#${c.name}{left:${c.left}px;top:${c.top}px;width:${c.width}px;height:${c.height}px}`)
    .join("\n");
  const stats = design.stats.map((s) => s.toLowerCase());
  const areas = design.controls
    .filter((c) => c.role !== undefined)
    .map((c) => `#${c.name}{grid-area:${c.stat === undefined ? c.role : `${stats[c.stat]}-${c.role}`}}`);
  const heads = stats.map((s, i) => `#Label4>.word-${i}{grid-area:${s}-head}`);
  const colours = (scheme) => {
    const c = design.chartColours[scheme];
    return [...c.stats.map((colour, i) => `--${stats[i]}:${colour}`), `--plot:${c.plot}`,
      `--plot-frame:${c.frame}`, `--plot-ink:${c.ink}`, `--band-opacity:${c.bandOpacity}`].join(";");
  };
  return `body{font-family:"${design.face}","DejaVu Sans",Verdana,sans-serif;font-size:${design.pointSize}pt}
:root{${colours("light")}}
@media (prefers-color-scheme: dark) {
:root{${colours("dark")}}
}
@media (min-width: ${design.narrowMaxWidth + 1}px) {
#client{width:${design.width}px;height:${design.height}px}
${placed}
}
@media (max-width: ${design.narrowMaxWidth}px) {
${[...areas, ...heads].join("\n")}
}
`;
}
