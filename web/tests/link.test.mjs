// The link that carries a character, in each engine: every state the page
// writes reopens as it was (boxes, levels, sightings, results, table);
// hand-made links with hostile texts load as typed; a link that cannot be
// read whole changes nothing and says why in one line; Copy link copies it,
// or shows it to copy by hand where the clipboard refuses.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { addressOf, answered, calculateNow, enterState, pageSuite, pageUrl, reopen, shownState } from "./character_page.mjs";
import { engines, notMade } from "./engines.mjs";
import { badLinks, defaultsLink, fields } from "./golden.mjs";
import { focused, selectedText } from "./tab.mjs";

const defaults = fields.filter((f) => f.input).map((f) => f.defaultText);
const withTexts = (edits) => defaults.map((text, i) => edits[fields[i].name] ?? text);
// What Calculate says of a box whose text is no number.
const notANumber = (name, text) =>
  `Type mismatch \u2014 ${fields.find((f) => f.name === name).spoken}: "${text}" is not a number`;
// A link as a hand would write one: each text percent-encoded, a sighting
// as its level and values after "seen=", a comma between.
const handMadeLink = (texts, sightings) => [
  "v=1", ...fields.filter((f) => f.input).map((f, i) => `${f.name.slice(4)}=${encodeURIComponent(texts[i])}`),
  ...sightings.map((s) => `seen=${[s.level, ...s.values].map(encodeURIComponent).join(",")}`),
].join("&");

// States the page calculates, so writes into its address.
const states = [
  { name: "the defaults", inputs: defaults },
  { name: "a worked example with levels of its own and two sightings",
    inputs: withTexts({ txt_hpval: "41", txt_level: "1" }), levels: ["45", "120"],
    sightings: [{ level: "99", values: ["487", "153", "83", "980"] }, { level: "50", values: ["264", "95", "52", "530"] }] },
  { name: "as many levels and sightings as the section takes",
    inputs: withTexts({ txt_level: "250" }), levels: Array.from({ length: 16 }, (_, i) => String(101 + i)),
    sightings: Array.from({ length: 8 }, (_, i) => ({ level: String(10 + i), values: ["100", "40", "20", "60"] })) },
  { name: "texts as typed: blanks, a sign, an exponent",
    inputs: withTexts({ txt_hpval: " 48", txt_hpm: "1e2", txt_maval: "0074", txt_mac: " 7 " }) },
];

// Texts no Calculate takes, so only hand-made links carry them: each box
// that takes any length holds one, the 3-character boxes what fits; and the
// first box in reading order that Calculate cannot read.
const hostile = [
  { name: "quotes, hash, ampersand, percent", edits: { txt_maval: "\"'#&%=+,;", txt_mac: "%41%" }, first: "txt_maval" },
  { name: "non-ASCII", edits: { txt_maval: "\u00e9\u20ac\u4e2d\ud83d\ude00", txt_hpval: "\u00fc\u00df" }, first: "txt_hpval" },
  { name: "markup and blanks", edits: { txt_maval: "<b>x</b> & \t", txt_pac: "a b" }, first: "txt_pac" },
];

for (const engine of engines) {
  describe(`the link in ${engine.name}`, { skip: engine.missing }, () => {
    let page;
    pageSuite(engine, (tab) => {
      page = tab;
    });

    for (const state of states) {
      test(`reopens ${state.name} as it was`, async () => {
        await reopen(page, pageUrl);
        await enterState(page, state);
        await calculateNow(page);
        const sent = await shownState(page);
        assert.equal(sent.results.filter(Boolean).length, 8, "it calculated");
        const link = await addressOf(page);
        assert.match(new URL(link).hash, /^#v=1&hpval=/);
        await reopen(page, link);
        assert.deepEqual(await shownState(page), sent);
        assert.equal(await addressOf(page), link, "the reopened page writes the same link");
      });
    }

    test("each Calculate rewrites the one history entry", async () => {
      await reopen(page, pageUrl);
      const entries = await page.evaluate(() => history.length);
      for (const hp of ["41", "42", "43"]) {
        await page.fill("#txt_hpval", hp);
        await calculateNow(page);
        assert.match(await page.evaluate(() => location.hash), new RegExp(`&hpval=${hp}&`));
      }
      assert.equal(await page.evaluate(() => history.length), entries);
    });

    for (const { name, edits, first } of hostile) {
      test(`a hand-made link with ${name} loads as typed, and Calculate says what it always says`, async () => {
        const texts = withTexts(edits);
        const seen = { level: "7", values: ["1", "", "x", edits.txt_maval] };
        await reopen(page, `${pageUrl}#${handMadeLink(texts, [seen])}`);
        const shown = await shownState(page);
        assert.deepEqual(shown.inputs, texts);
        assert.deepEqual(shown.sightings, [[seen.level, ...seen.values]]);
        assert.equal(await page.textContent("#message-text"), notANumber(first, edits[first]));
        await page.keyboard.press("Escape");
      });
    }

    test("a lone surrogate typed in a box travels as U+FFFD, and arrives so", async () => {
      await reopen(page, pageUrl);
      // A paste of a broken text: what no keyboard types.
      await page.fill("#txt_maval", "4\ud8007");
      await page.waitForFunction(() => location.hash.includes("&maval="));
      assert.match(await page.evaluate(() => location.hash), /&maval=4%EF%BF%BD7&/);
      await reopen(page, await addressOf(page));
      assert.equal((await shownState(page)).inputs[9], "4\ufffd7");
      await page.keyboard.press("Escape");
    });

    test("raw quotes, hash and non-ASCII in an address load as typed", async () => {
      const link = `${pageUrl}#${defaultsLink.replace("maval=74", "maval=\"#\u00e9")}`;
      await reopen(page, link);
      assert.equal((await shownState(page)).inputs[9], "\"#\u00e9");
      await page.keyboard.press("Escape");
    });

    test("texts the rules refuse load as typed, and Calculate gives its usual message", async () => {
      const link = `${pageUrl}#${defaultsLink.replace("hpval=487", "hpval=abc").replace("hpm=108", "hpm=0")}`;
      await reopen(page, link);
      const shown = await shownState(page);
      assert.equal(shown.inputs[0], "abc");
      assert.equal(shown.inputs[2], "0");
      assert.equal(await page.textContent("#message-text"), notANumber("txt_hpval", "abc"));
      await page.keyboard.press("Escape");
      assert.equal(await focused(page), "txt_hpval");
    });

    describe("a link that cannot be read whole changes nothing and says why", () => {
      // An empty fragment is a page opened without a character.
      for (const bad of badLinks.filter((b) => b.fragment !== "")) {
        test(bad.name, async () => {
          await reopen(page, pageUrl);
          await page.fill("#txt_hpval", "41");
          await calculateNow(page);
          const before = await shownState(page);
          const calculations = await page.evaluate(() => window.calculations);
          await page.evaluate((fragment) => {
            location.hash = fragment;
          }, bad.fragment);
          await page.waitForSelector("#lbl_linkproblem");
          assert.equal(await page.textContent("#lbl_linkproblem"), bad.message);
          assert.ok(await page.locator("#backdrop").isHidden(), "a line on the page, not a dialog");
          await page.settled();
          assert.deepEqual(await shownState(page), before);
          assert.equal(await page.evaluate(() => window.calculations), calculations, "no Calculate");
        });
      }

      test("also when the page opens with it", async () => {
        const bad = badLinks.find((b) => b.name === "LaterVersion");
        await reopen(page, `${pageUrl}#${bad.fragment}`);
        assert.equal(await page.textContent("#lbl_linkproblem"), bad.message);
        const shown = await shownState(page);
        assert.deepEqual(shown.inputs, defaults);
        assert.deepEqual(shown.results, Array(8).fill(""));
      });

      test("and the next link that can be read clears the line", async () => {
        await page.evaluate((fragment) => {
          location.hash = fragment;
        }, defaultsLink.replace("hpval=487", "hpval=41"));
        await page.waitForSelector("#lbl_linkproblem", { state: "hidden" });
        await page.waitForFunction(answered);
        assert.equal((await shownState(page)).inputs[0], "41");
      });
    });

    test("Copy link copies the address and says so politely", async (t) => {
      await reopen(page, pageUrl);
      await calculateNow(page);
      await page.click("#btn_copylink");
      await page.waitForFunction(() => document.getElementById("lbl_linkstatus").textContent !== "");
      assert.equal(await page.textContent("#lbl_linkstatus"), "Link copied");
      assert.equal(await page.getAttribute("#lbl_linkstatus", "role"), "status");
      assert.ok(await page.locator("#link-fallback").isHidden());
      if (engine.cannot.readClipboard) return notMade(engine, "reading the copied link back", t);
      assert.equal(await page.evaluate(() => navigator.clipboard.readText()), await addressOf(page));
    });

    for (const [name, stub] of [
      ["refuses", () => {
        navigator.clipboard.writeText = () => Promise.reject(new DOMException("refused", "NotAllowedError"));
      }],
      ["is missing", () => {
        Object.defineProperty(Navigator.prototype, "clipboard", { get: () => undefined, configurable: true });
      }],
    ]) {
      test(`where the clipboard ${name}, the link is shown selected to copy by hand`, async () => {
        await reopen(page, pageUrl);
        await calculateNow(page);
        await page.evaluate(stub);
        await page.click("#btn_copylink");
        await page.waitForSelector("#link-fallback");
        assert.equal(await focused(page), "txt_link");
        assert.equal(await selectedText(page), await addressOf(page));
        assert.equal(await page.getAttribute("#txt_link", "readonly"), "");
        assert.equal(await page.textContent("#lbl_linkstatus"), "");
      });
    }
  });
}
