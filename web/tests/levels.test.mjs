// The Levels section of kelmora.html in each engine, where the page differs
// from a desktop window: the table's markup for screen readers, the
// keyboard's way through a sighting, every sighting's boxes. What the
// section does is the behavioural tables' (behaviour.test.mjs).
import assert from "node:assert/strict";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { pathToFileURL } from "node:url";

import { engines } from "./engines.mjs";
import { fields, filled, items, levelExamples, levels } from "./golden.mjs";
import { focused, laterOffences, openTab } from "./tab.mjs";
import { webDir } from "./web_dir.mjs";

const pageUrl = pathToFileURL(path.join(webDir, "kelmora.html")).href;
const inputs = fields.filter((f) => f.input);

for (const engine of engines) describe(`the Levels section in ${engine.name}`, { skip: engine.missing }, () => {
let browser;
let page;
const offences = [];

const tableRows = () =>
  page.$$eval("#levels-rows tr", (rows) =>
    rows.map((row) => [...row.children].slice(0, 5).map((cell) => cell.textContent)));

// Presses the focused control, as a keyboard user does.
async function pressKey(key) {
  await page.keyboard.press(key);
  await page.settled();
}
async function tabTo(id) {
  for (let i = 0; i < 80 && (await focused(page)) !== id; i++) await page.keyboard.press("Tab");
  assert.equal(await focused(page), id);
}
async function calculate() {
  await page.keyboard.press("Alt+C");
  await page.waitForFunction(() => !document.querySelector(".table-frame").hidden);
  await page.settled();
}

  before(async () => {
    browser = await engine.launch({ width: 1024, height: 900 });
    page = await openTab(engine, browser, pageUrl, offences);
  });
  after(async () => {
    if (page) offences.push(...await laterOffences(page, (address) => address === pageUrl));
    await browser?.close();
    assert.deepEqual(offences, []);
  });

  test("is empty until a Calculate, then shows the default character's table, its own level marked", async () => {
    assert.ok(await page.locator(".table-frame").isHidden());
    await calculate();
    const rows = await tableRows();
    const tableLevels = items(levels["table levels"]).map(Number);
    const examples = levelExamples.filter((e) => tableLevels.includes(e.level));
    assert.equal(examples.length, tableLevels.length);
    const shownAs = ([low, high]) => (low === high ? String(low) : `${low} \u2026 ${high}`);
    assert.deepEqual(rows.map((r) => r[0]), examples.map((e) => (e.level === 99 ? filled(levels["own level"], { level: "99" }) : String(e.level))));
    assert.deepEqual(rows.map((r) => r.slice(1)), examples.map((e) => e.shown.map(shownAs)));
    const defaults = Object.fromEntries(inputs.map((f) => [f.name.slice(4).replace("val", ""), f.defaultText]));
    assert.equal(await page.textContent("#lbl_levelsfor"), filled(levels["table for"], defaults));
    assert.deepEqual(await page.$$eval("#levels-rows tr.own th", (ths) => ths.map((th) => th.textContent)),
      [filled(levels["own level"], { level: "99" })]);
    // The table's headers, for screen readers.
    const headers = await page.$$eval("#tbl_levels thead th", (ths) => ths.map((th) => th.scope));
    assert.deepEqual(headers, Array(6).fill("col"));
    assert.deepEqual(await page.$$eval("#levels-rows th", (ths) => [...new Set(ths.map((th) => th.scope))]), ["row"]);
  });

  test("the keyboard reaches a sighting's boxes in order, then its remove button", async () => {
    await tabTo("btn_addsighting");
    await pressKey("Enter");
    assert.equal(await focused(page), "sightings[2]/txt_level");
    const names = items(levels["sighting box names"]).map((name) => filled(name, { n: "2" }));
    const visited = [await focused(page)];
    for (let i = 1; i < names.length + 1; i++) {
      await page.keyboard.press("Tab");
      visited.push(await focused(page));
    }
    assert.deepEqual(visited, [...names, "btn_removesighting[2]"]);
    await pressKey("Enter");
    assert.equal(await focused(page), "btn_addsighting");
    assert.equal(await page.$$eval("#sighting-list li:not(#window-sighting)", (list) => list.length), 0);
  });

  test("every further sighting's boxes are heard by their places and take the desktop's lengths", async () => {
    const boxNames = items(levels["sighting boxes"]);
    const limits = items(levels["sighting box limits"]).map(Number);
    const sightingsNow = () => page.$$eval("#sighting-list li:not(#window-sighting)", (list) => list.length);
    while (!(await page.isDisabled("#btn_addsighting"))) {
      await page.click("#btn_addsighting");
      await page.settled();
    }
    assert.equal(await sightingsNow(), Number(levels["most sightings"]));
    for (let n = 2; n <= 1 + Number(levels["most sightings"]); n++) {
      const boxes = await page.$$eval(`[id="sightings[${n}]/txt_level"]`, ([box]) =>
        [...box.closest("li").querySelectorAll("input")].map((input) => [input.getAttribute("aria-label"), input.maxLength]));
      assert.deepEqual(boxes, boxNames.map((name, i) => [filled(name, { n: String(n) }), limits[i] || -1]));
      assert.equal(await page.getAttribute(`[id="btn_removesighting[${n}]"]`, "aria-label"),
        filled(levels["remove sighting spoken"], { n: String(n) }));
    }
  });
});
