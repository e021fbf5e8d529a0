// The behavioural tables (tests/behaviour/*.tsv) on the page in each engine,
// each step as a person does it: real keys to type, press and answer, the
// address bar for a link. Every scenario starts on the page afresh with
// nothing kept; every expectation is waited for. The same tables drive the
// presenter's tests and both desktop programs, so the page can only pass
// by behaving as they do.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { fileURLToPath } from "node:url";

import { engines, notMade } from "./engines.mjs";
import { defaultsLink } from "./golden.mjs";
import { serve } from "./serve.mjs";
import { laterOffences, loadLimit, openTab, watchLoaded } from "./tab.mjs";
import { siteDir } from "./web_dir.mjs";

const tablesDir = path.join(path.dirname(fileURLToPath(import.meta.url)), "..", "..", "tests", "behaviour");

// Each table's scenarios: a name and its steps, each a verb and its words
// with the line it is on.
function loadScenarios() {
  const scenarios = [];
  for (const file of fs.readdirSync(tablesDir).filter((f) => f.endsWith(".tsv")).sort()) {
    const lines = fs.readFileSync(path.join(tablesDir, file), "utf8").split("\n");
    lines.forEach((line, i) => {
      if (line === "" || line.startsWith("#")) return;
      const [verb, ...words] = line.split("\t");
      if (verb === "scenario") scenarios.push({ table: file, name: words[0], steps: [] });
      else if (scenarios.length === 0) throw new Error(`${file}:${i + 1}: a step before any scenario`);
      else scenarios.at(-1).steps.push({ verb, words, line: i + 1 });
    });
  }
  return scenarios;
}
const scenarios = loadScenarios();
const withDefaults = (fragment) => fragment.replace("{defaults}", defaultsLink.slice("v=1&".length));

// What the page shows, read as a person reads it: a box's text, a line's words.
function readPage([what, name, wanted]) {
  const byId = (id) => document.getElementById(id);
  const visible = (e) => Boolean(e) && e.getClientRects().length > 0;
  const shows = (e) => (e.tagName === "INPUT" ? e.value : e.textContent);
  const lines = () => [...document.querySelectorAll("[data-control]:not(input):not(button)")]
    .filter(visible).map((e) => e.textContent);
  const rows = () => [...document.querySelectorAll("#levels-rows tr")].map((tr) => {
    const cells = [...tr.children].map((c) => c.textContent);
    // A row that shows nothing says why across the stats' columns.
    const stats = tr.querySelector(".row-error") ? [cells[1], "", "", ""] : cells.slice(1, 5);
    return { level: cells[0], stats: stats.join("|") };
  });
  const e = byId(name);
  const message = byId("backdrop").hidden ? null : byId("message-text").textContent;
  switch (what) {
    case "text": return { held: e !== null && shows(e) === wanted, seen: e && shows(e) };
    case "focus": return { held: document.activeElement.id === name, seen: document.activeElement.id };
    case "selected": {
      const a = document.activeElement;
      return { held: a.id === name && a.selectionStart === 0 && a.selectionEnd === a.value.length,
        seen: `${a.id} [${a.selectionStart}, ${a.selectionEnd})` };
    }
    case "message": return { held: message === name, seen: message };
    case "no-message": return { held: message === null, seen: message };
    case "says": return { held: lines().includes(name), seen: lines() };
    case "says-no": return { held: !lines().some((l) => l.startsWith(name)), seen: lines() };
    case "row": return { held: rows().some((r) => r.level === name && r.stats === wanted), seen: rows() };
    case "no-row": return { held: !rows().some((r) => r.level === name), seen: rows() };
    case "rows": return { held: rows().length === Number(name), seen: rows().length };
    case "heard": {
      // A range's line takes no label: its full name is its title.
      const heard = e && (e.getAttribute("aria-label") ?? e.getAttribute("title") ?? e.textContent);
      return { held: heard === wanted, seen: heard };
    }
    case "enabled": return { held: e !== null && e.disabled === (wanted === "no"), seen: e && !e.disabled };
    case "shown": return { held: visible(e) === (wanted === "yes"), seen: visible(e) };
  }
  throw new Error(`no expectation "${what}"`);
}

for (const engine of engines) {
  describe(`the behavioural tables in ${engine.name}`, { skip: engine.missing }, () => {
    let server;
    let browser;
    let page;
    const offences = [];
    let own;

    before(async () => {
      server = await serve(siteDir);
      own = (address) => address.startsWith(`${server.origin}/`);
      browser = await engine.launch({ width: 1024, height: 900 });
      page = await openTab(engine, browser, `${server.origin}/`, offences, own);
    });
    after(async () => {
      if (page) offences.push(...await laterOffences(page, own));
      await browser?.close();
      await server?.close();
      assert.deepEqual(offences, []);
    });

    // Until what the page shows holds, or the step fails with what it showed.
    async function expectThat(step) {
      let last;
      const until = Date.now() + 10_000;
      for (;;) {
        last = await page.evaluate(readPage, [step.verb, ...step.words]);
        if (last.held) return;
        if (Date.now() > until) {
          assert.fail(`${step.verb} ${step.words.join(" ")}: the page shows ${JSON.stringify(last.seen)}`);
        }
        await new Promise((resolve) => setTimeout(resolve, 20));
      }
    }
    async function focusOn(name) {
      await page.waitForFunction((id) => document.getElementById(id) !== null, name);
      await page.evaluate((id) => {
        const e = document.getElementById(id);
        e.scrollIntoView({ block: "nearest" });
        e.focus();
      }, name);
      assert.equal(await page.evaluate(() => document.activeElement.id), name);
    }
    async function typeInto(name, text) {
      await focusOn(name);
      await page.keyboard.press("Control+A");
      await page.keyboard.press("Backspace");
      if (text !== "") await page.keyboard.type(text);
      await page.settled();
    }

    async function run(step, t) {
      const [a, b] = step.words;
      switch (step.verb) {
        case "open": return;  // the page shows every section
        case "type": return typeInto(a, b ?? "");
        case "press":
          await focusOn(a);
          await page.keyboard.press("Space");
          return page.settled();
        case "enter":
          await focusOn(a);
          await page.keyboard.press("Enter");
          return page.settled();
        case "calculate":
          await page.keyboard.press("Alt+C");
          return page.settled();
        case "add-levels":
          for (let level = Number(a); level <= Number(b); level++) {
            await typeInto("txt_newlevel", String(level));
            await page.keyboard.press("Enter");
            await page.settled();
          }
          return;
        case "close":
          await page.waitForSelector("#message");
          await page.keyboard.press("Enter");
          return page.settled();
        case "answer":
          await page.waitForSelector("#message-cancel");
          // Escape is Cancel; Enter on the deed's button does it.
          if (a === "yes") await page.focus("#message-ok");
          await page.keyboard.press(a === "yes" ? "Enter" : "Escape");
          return page.settled();
        case "link":
          await page.evaluate((fragment) => {
            location.hash = fragment;
          }, withDefaults(a));
          return page.settled();
        case "copied": {
          if (engine.cannot.readClipboard) return notMade(engine, "reading the copied link back", t);
          const copied = await page.evaluate(() => navigator.clipboard.readText());
          assert.equal(copied.slice(copied.indexOf("#") + 1), a);
          return;
        }
        default:
          return expectThat(step);
      }
    }

    for (const scenario of scenarios) {
      test(`${scenario.table}: ${scenario.name}`, async (t) => {
        await page.evaluate(() => localStorage.clear());
        await page.goto("about:blank");
        await page.goto(`${server.origin}/`);
        await page.waitForSelector("body[data-ready]", { state: "attached", timeout: loadLimit });
        await watchLoaded(page);
        await page.settled();
        for (const step of scenario.steps) {
          try {
            await run(step, t);
          } catch (error) {
            error.message = `${scenario.table}:${step.line}: ${error.message}`;
            throw error;
          }
        }
      });
    }
  });
}
