// The growth chart under "At other levels", in each engine, read from its
// data, never its pixels: each stat's band spans level 1 to 99 (or the
// window's level, if higher) and its ends are the table's numbers at every
// level the table shows; the window's level and each sighting are marked; it
// is an image with a one-sentence summary; light and dark; a 320 px phone.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { calculateNow, enterState, openTab, ownPage, pageSuite, pageUrl, reopen } from "./character_page.mjs";
import { engines, notMade } from "./engines.mjs";
import { fields, levelExamples, statNames } from "./golden.mjs";
const defaults = fields.filter((f) => f.input).map((f) => f.defaultText);
const own = ownPage;
const numbers = (list) => list.split(" ").map(Number);

// Each band as its data attributes say: { stat, levels, min, max }.
const bands = (tab) => tab.$$eval("#img_growth .band", (paths) => paths.map((p) => ({
  stat: p.dataset.stat, levels: p.dataset.levels, min: p.dataset.min, max: p.dataset.max,
}))).then((all) => all.map((b) => ({ ...b, levels: numbers(b.levels), min: numbers(b.min), max: numbers(b.max) })));

// The band's ends at `level`, per stat.
const endsAt = (all, level) => all.map((band) => {
  const i = band.levels.indexOf(level);
  return i < 0 ? null : [band.min[i], band.max[i]];
});

for (const engine of engines) {
  describe(`the growth chart in ${engine.name}`, { skip: engine.missing }, () => {
    let page;
    const offences = pageSuite(engine, (tab) => {
      page = tab;
    });

    test("is hidden until a Calculate, then draws each stat from level 1 to 99", async () => {
      assert.ok(await page.locator("#growth").isHidden());
      await calculateNow(page);
      const all = await bands(page);
      assert.deepEqual(all.map((b) => b.stat), statNames);
      for (const band of all) {
        assert.deepEqual(band.levels, Array.from({ length: 99 }, (_, i) => i + 1), band.stat);
        assert.equal(band.min.length, 99);
        assert.equal(band.max.length, 99);
        band.min.forEach((low, i) => assert.ok(low <= band.max[i], `${band.stat} at ${i + 1}`));
      }
    });

    test("its ends are the defaults' shown values in the tests' own table", async () => {
      const all = await bands(page);
      for (const example of levelExamples) {
        assert.deepEqual(endsAt(all, example.level), example.shown, `level ${example.level}`);
      }
    });

    test("its ends are the Levels table's numbers at every level the table shows", async () => {
      await reopen(page, pageUrl);
      await enterState(page, { inputs: defaults.map((t, i) => (i === 12 ? "250" : i === 0 ? "600" : t)), levels: ["120", "175"] });
      await calculateNow(page);
      const all = await bands(page);
      assert.equal(all[0].levels.at(-1), 250, "up to the window's level");
      const rows = await page.$$eval("#levels-rows tr", (trs) => trs.map((tr) => ({
        level: parseInt(tr.children[0].textContent, 10),
        error: tr.querySelector(".row-error") !== null,
        cells: [...tr.children].slice(1, 5).map((c) => c.textContent),
      })));
      assert.equal(rows.length, 14, "the 11 levels, the window's and the two added");
      for (const row of rows) {
        if (row.error) {
          assert.deepEqual(endsAt(all, row.level), [null, null, null, null], `level ${row.level} shows nothing`);
        } else {
          const shown = row.cells.map((cell) => {
            const [low, high = low] = cell.split(" \u2026 ").map(Number);
            return [low, high];
          });
          assert.deepEqual(endsAt(all, row.level), shown, `level ${row.level}`);
        }
      }
    });

    test("marks the window's level and each sighting", async () => {
      await reopen(page, pageUrl);
      const sightings = [{ level: "50", values: ["264", "95", "52", "530"] }, { level: "20", values: ["127", "59", "33", "249"] }];
      await enterState(page, { inputs: defaults.map((t, i) => (i === 12 ? "60" : t)), sightings });
      await calculateNow(page);
      const marks = await page.evaluate(() => ({
        own: [...document.querySelectorAll("#img_growth .own")].map((l) => l.dataset.level),
        seen: [...document.querySelectorAll("#img_growth .panel")].map((panel) =>
          [...panel.querySelectorAll(".sighting")].map((c) => [c.dataset.level, c.dataset.value])),
        label: document.querySelector("#img_growth .own-label")?.textContent,
      }));
      assert.deepEqual(marks.own, ["60", "60", "60", "60"]);
      assert.equal(marks.label, "your level");
      assert.deepEqual(marks.seen, statNames.map((_, i) => sightings.map((s) => [s.level, s.values[i]])));
    });

    test("is an image named by a one-sentence summary, with labelled axes", async () => {
      const chart = await page.evaluate(() => {
        const svg = document.getElementById("img_growth");
        const summary = document.getElementById(svg.getAttribute("aria-labelledby"));
        return {
          role: svg.getAttribute("role"),
          summary: summary.textContent,
          axes: [...svg.querySelectorAll(".axis")].map((t) => t.textContent),
          titles: [...svg.querySelectorAll(".panel-title")].map((t) => t.textContent),
        };
      });
      assert.equal(chart.role, "img");
      assert.match(chart.summary, /^HP, MP, PA and MA shown at each level from 1 to 99[^.]*: HP [^.]*\.$/);
      assert.equal(chart.summary.split(". ").length, 1, "one sentence");
      assert.deepEqual(chart.titles, statNames);
      assert.ok(chart.axes.includes("Level") && chart.axes.includes("Shown value"));
    });

    for (const scheme of ["light", "dark"]) {
      test(`reads in the ${scheme} scheme: bands, marks and words stand out from the plot`, async () => {
        const session = await engine.launch({ width: 800, height: 900, colorScheme: scheme });
        try {
          const tab = await openTab(engine, session, pageUrl, offences, own);
          await calculateNow(tab);
          const colours = await tab.evaluate(() => {
            const style = (selector, property) => getComputedStyle(document.querySelector(selector))[property];
            return {
              dark: matchMedia("(prefers-color-scheme: dark)").matches,
              plot: style("#img_growth .plot", "fill"),
              text: style("#img_growth .tick", "fill"),
              own: style("#img_growth .own", "stroke"),
              bands: [...document.querySelectorAll("#img_growth .band")].map((b) => getComputedStyle(b).fill),
            };
          });
          assert.equal(colours.dark, scheme === "dark");
          const luminance = (colour) => {
            const [r, g, b] = colour.match(/\d+/g).slice(0, 3).map((c) => {
              const s = Number(c) / 255;
              return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
            });
            return 0.2126 * r + 0.7152 * g + 0.0722 * b;
          };
          const contrast = (a, b) => {
            const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
            return (hi + 0.05) / (lo + 0.05);
          };
          // Text at 4.5:1, as WCAG asks of it; lines and bands at 3:1, as of graphics.
          assert.ok(contrast(colours.text, colours.plot) >= 4.5, `text ${colours.text} on ${colours.plot}`);
          assert.ok(contrast(colours.own, colours.plot) >= 3, `level mark ${colours.own} on ${colours.plot}`);
          for (const band of colours.bands) assert.ok(contrast(band, colours.plot) >= 3, `band ${band} on ${colours.plot}`);
          assert.equal(new Set(colours.bands).size, 4, "each stat its own colour");
        } finally {
          await session.close();
        }
      });
    }

    test("fits a 320 px phone", async () => {
      const width = Math.max(320, engine.narrowest);
      if (width !== 320) notMade(engine, "a 320 px viewport");
      const session = await engine.launch({ width, height: 700, scale: 2, mobile: true });
      try {
        const tab = await openTab(engine, session, pageUrl, offences, own);
        await calculateNow(tab);
        const fit = await tab.evaluate(() => {
          const svg = document.getElementById("img_growth").getBoundingClientRect();
          const inside = [...document.querySelectorAll("#img_growth text, #img_growth .band")].every((e) => {
            const r = e.getBoundingClientRect();
            return r.left >= svg.left - 0.5 && r.right <= svg.right + 0.5;
          });
          const smallest = Math.min(...[...document.querySelectorAll("#img_growth text")]
            .map((t) => parseFloat(getComputedStyle(t).fontSize)));
          return { right: svg.right, inside, smallest, scroll: document.documentElement.scrollWidth, client: document.documentElement.clientWidth };
        });
        assert.ok(fit.right <= fit.client, `the chart ends at ${fit.right} px of ${fit.client}`);
        assert.ok(fit.scroll <= fit.client, "nothing scrolls sideways");
        assert.ok(fit.inside, "every word and band within the chart");
        assert.ok(fit.smallest >= 12, `text of ${fit.smallest} px`);
      } finally {
        await session.close();
      }
    });
  });
}
