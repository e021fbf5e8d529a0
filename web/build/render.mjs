// Writes the page's markup and its design-dependent style from the design
// tables the core exports: every caption, place, size, focus stop and spoken
// name comes from C++, none is copied here.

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
        `id="${control.name}"`, `class="${classes}"`, 'type="text"',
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
      return `<button id="${control.name}" class="${classes}" type="button" data-access-key="${key}" aria-keyshortcuts="Alt+${key}">${text}</button>`;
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

function levelsMarkup({ wording: w, controls }) {
  const statHeads = w.stats.map((s) => `<th scope="col">${escapeHtml(s)}</th>`).join("");
  const ranges = `<dl class="ranges" hidden>${w.stats.map((s) => `<div><dt>${escapeHtml(s)}</dt><dd></dd></div>`).join("")}</dl>`;
  const statCells = w.stats.map((s) => `<tr><th scope="row">${escapeHtml(s)}</th><td></td></tr>`).join("");
  // A sighting's boxes bear the names of the window's level and stat value boxes.
  const level = controls.find((c) => c.role === "level");
  const values = controls.filter((c) => c.role === "value").sort((a, b) => a.stat - b.stat);
  // A level box takes as many characters as the window's, a value box as the window's value box.
  const boxes = [[level.name, w.levelBox, w.levelBoxLength], ...values.map((c) => [c.name, w.stats[c.stat], c.maxLength])]
    .map(([box, label, limit]) => `<label><span>${escapeHtml(label)}</span><input data-box="${box}" type="text" autocomplete="off" spellcheck="false"${limit > 0 ? ` maxlength="${limit}"` : ""}></label>`)
    .join("");
  return `<section id="levels" aria-labelledby="levels-title">
<h2 id="levels-title">${escapeHtml(w.levels)}</h2>
<section class="part" aria-labelledby="at-levels-title">
<h3 id="at-levels-title">${escapeHtml(w.atOtherLevels)}</h3>
<p id="levels-for">${escapeHtml(w.atOtherLevelsNote)}</p>
<div class="table-frame" hidden><table id="levels-table" aria-labelledby="at-levels-title levels-for">
<thead><tr><th scope="col">${escapeHtml(w.levelColumn)}</th>${statHeads}<th scope="col"><span class="visually-hidden">${escapeHtml(w.removeLevel)}</span></th></tr></thead>
<tbody id="levels-rows"></tbody>
</table></div>
<figure id="growth" hidden>
<figcaption id="growth-summary"></figcaption>
<div id="growth-frame"><svg id="growth-chart" role="img" aria-labelledby="growth-summary" xmlns="http://www.w3.org/2000/svg"></svg></div>
</figure>
<div class="add-level">
<label for="${w.newLevelBox}">${escapeHtml(w.newLevelLabel)}</label>
<input id="${w.newLevelBox}" type="text" autocomplete="off" spellcheck="false" maxlength="${w.levelBoxLength}">
<button id="btn_addlevel" type="button">${escapeHtml(w.addLevel)}</button>
</div>
</section>
<section class="part" aria-labelledby="sightings-title">
<h3 id="sightings-title">${escapeHtml(w.moreSightings)}</h3>
<p>${escapeHtml(w.moreSightingsNote)}</p>
<ol id="sighting-list">
<li class="sighting" id="window-sighting"><h4>${escapeHtml(w.windowSighting)}</h4>${ranges}</li>
</ol>
<button id="btn_addsighting" type="button">${escapeHtml(w.addSighting)}</button>
<div id="narrowed" role="status">
<h4 id="narrowed-title">${escapeHtml(w.narrowed)}</h4>
<p id="narrowed-note">${escapeHtml(w.narrowedNote)}</p>
<table id="narrowed-table" aria-labelledby="narrowed-title" hidden><tbody>${statCells}</tbody></table>
</div>
<template id="sighting-template">
<li class="sighting"><fieldset><legend>${escapeHtml(w.sighting)} <span class="number"></span></legend>
<div class="boxes">${boxes}</div>
<button type="button" class="remove">${escapeHtml(w.removeSighting)}</button>
${ranges}
</fieldset></li>
</template>
<template id="remove-level-template"><button type="button" class="remove">${escapeHtml(w.removeLevel)}</button></template>
<template id="own-level-template"><span class="mark">${escapeHtml(w.ownLevelMark)}</span></template>
</section>
</section>`;
}

// Sharing the character by link, and keeping it on the device.
function characterMarkup({ pageWording: w }) {
  return `<section id="character" aria-labelledby="character-title">
<h2 id="character-title">${escapeHtml(w.keepHeading)}</h2>
<div class="row">
<button id="btn_copylink" type="button">${escapeHtml(w.copyLink)}</button>
<span id="link-status" role="status"></span>
</div>
<div id="link-fallback" hidden>
<label for="txt_link">${escapeHtml(w.linkBox)}</label>
<input id="txt_link" type="text" readonly autocomplete="off" spellcheck="false">
<p>${escapeHtml(w.linkBoxNote)}</p>
</div>
<div class="row">
<label for="txt_charname">${escapeHtml(w.characterName)}</label>
<input id="txt_charname" type="text" autocomplete="off" spellcheck="false" maxlength="40">
<button id="btn_keep" type="button">${escapeHtml(w.keep)}</button>
</div>
<p id="keep-status" role="status"></p>
<h3 id="kept-title">${escapeHtml(w.keptCharacters)}</h3>
<p id="none-kept">${escapeHtml(w.noneKept)}</p>
<ul id="kept-list" aria-labelledby="kept-title"></ul>
<template id="kept-template"><li><span class="name"></span> <span class="actions"><button type="button" class="open">${escapeHtml(w.open)}</button> <button type="button" class="delete">${escapeHtml(w.remove)}</button></span></li></template>
</section>`;
}

function dialogMarkup(design) {
  return `<div id="backdrop" hidden>
<div id="message" role="alertdialog" aria-modal="true" aria-labelledby="message-caption" aria-describedby="message-text">
<div id="message-caption">${escapeHtml(design.caption)}</div>
<p id="message-text"></p>
<div class="buttons"><button id="message-ok" type="button">OK</button><button id="message-cancel" type="button" hidden>${escapeHtml(design.pageWording.cancel)}</button></div>
</div>
</div>`;
}

// What the page's script takes from the design, as a data block: JSON,
// never run.
function pageDesignMarkup(design) {
  const data = {
    calculateButton: design.controls.find((c) => c.kind === "button").name,
    newLevelBox: design.wording.newLevelBox,
    maxAddedLevels: design.wording.maxAddedLevels,
    maxSightings: design.wording.maxSightings,
    removeLevelName: design.wording.removeLevelName,
    sightingNames: design.wording.sightingNames,
    pointSize: design.pointSize,
    narrowMaxWidth: design.narrowMaxWidth,
    tableLevels: design.wording.tableLevels,
    words: design.pageWording,
  };
  return `<script id="kelmora-design" type="application/json">${JSON.stringify(data).replace(/</g, "\\u003c")}</script>`;
}

// Everything between <body> and the script.
export function bodyMarkup(design) {
  return `<main>
<p id="link-problem" role="alert" hidden></p>
${windowMarkup(design)}
${levelsMarkup(design)}
${characterMarkup(design)}
${dialogMarkup(design)}
</main>
${pageDesignMarkup(design)}`;
}

// The design's face and size (8.25 pt is 11 px at 96 dpi), with the
// stand-ins a browser may have instead; its places at twips ÷ 15 on wider
// screens, and on narrow ones the grid area of each box: its stat and role
// ("hp-value", "ma-max", "level").
export function designCss(design) {
  const placed = design.controls
    .map((c) => `#${c.name}{left:${c.left}px;top:${c.top}px;width:${c.width}px;height:${c.height}px}`)
    .join("\n");
  const stats = design.wording.stats.map((s) => s.toLowerCase());
  const areas = design.controls
    .filter((c) => c.role !== undefined)
    .map((c) => `#${c.name}{grid-area:${c.stat === undefined ? c.role : `${stats[c.stat]}-${c.role}`}}`);
  const heads = stats.map((s, i) => `#Label4>.word-${i}{grid-area:${s}-head}`);
  return `body{font-family:"${design.face}","DejaVu Sans",Verdana,sans-serif;font-size:${design.pointSize}pt}
@media (min-width: ${design.narrowMaxWidth + 1}px) {
#client{width:${design.width}px;height:${design.height}px}
${placed}
}
@media (max-width: ${design.narrowMaxWidth}px) {
${[...areas, ...heads].join("\n")}
}
`;
}
