// The whole state a player sees, read from the page as it shows it: the 13
// boxes, the sightings' boxes, the results, the Levels table's rows and the
// narrowed ranges; and helpers that set it up as a player would.
import assert from "node:assert/strict";
import path from "node:path";
import { after, before } from "node:test";
import { pathToFileURL } from "node:url";

import { laterOffences, loadLimit, openTab, watchLoaded } from "./tab.mjs";
import { webDir } from "./web_dir.mjs";

export const pageUrl = pathToFileURL(path.join(webDir, "kelmora.html")).href;
// The page's own address, whatever character its fragment carries.
export const ownPage = (address) => address.split("#")[0] === pageUrl;

// The browser of a suite of tests in `engine`, opened before them on one tab
// of the page (handed to `opened(tab, browser)`) and closed after them, with
// no request beyond the page and no console error all along. Returns the
// list where offences gather.
export function pageSuite(engine, opened) {
  const offences = [];
  let browser;
  let tab;
  before(async () => {
    browser = await engine.launch({ width: 1024, height: 900 });
    tab = await openTab(engine, browser, pageUrl, offences, ownPage);
    opened(tab, browser);
  });
  after(async () => {
    if (tab) offences.push(...await laterOffences(tab, ownPage));
    await browser?.close();
    assert.deepEqual(offences, []);
  });
  return offences;
}

export const shownState = (tab) => tab.evaluate(() => {
  const texts = (selector) => [...document.querySelectorAll(selector)].map((e) => e.value ?? e.textContent);
  return {
    inputs: texts("#client input:not([readonly])"),
    results: texts("#client input[readonly]"),
    sightings: [...document.querySelectorAll("#sighting-list li:not(#window-sighting)")]
      .map((li) => [...li.querySelectorAll("input")].map((box) => box.value)),
    table: [...document.querySelectorAll("#levels-rows tr")].map((tr) => tr.textContent),
    narrowed: [...document.querySelectorAll("#narrowed-ranges dd")].map((td) => td.textContent),
  };
});

// Types the 13 texts in (as pasted), then the levels and sightings, as a player adds them.
export async function enterState(tab, { inputs, levels = [], sightings = [] }) {
  await tab.evaluate((texts) => {
    document.querySelectorAll("#client input:not([readonly])").forEach((box, i) => {
      box.value = texts[i];
    });
  }, inputs);
  for (const level of levels) {
    await tab.fill("#txt_newlevel", level);
    await tab.click("#btn_addlevel");
    await tab.settled();
  }
  for (const sighting of sightings) {
    await tab.click("#btn_addsighting");
    await tab.settled();
    const n = await tab.$$eval("#sighting-list li:not(#window-sighting)", (all) => all.length + 1);
    for (const [k, text] of [sighting.level, ...sighting.values].entries()) {
      const box = ["txt_level", "txt_hpval", "txt_mpval", "txt_paval", "txt_maval"][k];
      await tab.fill(`[id="sightings[${n}]/${box}"]`, text);
    }
  }
}

// Presses Calculate and waits until its answer (or its message) is shown.
export async function calculateNow(tab) {
  const before = await tab.evaluate(() => window.calculations);
  await tab.click("#btn_calc");
  await tab.waitForFunction((n) => window.calculations > n || !document.getElementById("backdrop").hidden, before);
  await tab.settled();
  await tab.settled();
}

// Whether the page has answered what it opened with: results, a message, or
// a link it could not read.
export const answered = () => document.getElementById("txt_hplo").value !== "" ||
  !document.getElementById("backdrop").hidden || !document.getElementById("lbl_linkproblem").hidden;

// Opens `url` afresh in `tab`: a new document, not a jump within the old
// one; waits until it has answered a link it carries.
export async function reopen(tab, url) {
  await tab.goto("about:blank");
  await tab.goto(url);
  await tab.waitForSelector("body[data-ready]", { state: "attached", timeout: loadLimit });
  await watchLoaded(tab);
  if (new URL(url).hash) await tab.waitForFunction(answered);
  await tab.settled();
}

// The page's link: the address, once it holds a character.
export const addressOf = (tab) => tab.evaluate(() => location.href);

export { laterOffences, openTab };
