// Characters kept in the browser's storage, in each engine, where the page
// differs from a desktop window: the list newest first with names as typed,
// storage that refuses or is switched off with nothing typed lost, storage
// that cannot be read set aside, two tabs that never lose each other's
// characters, and the list still there after the browser is restarted.
// Keep, Open and Delete themselves are the behavioural tables'
// (behaviour.test.mjs). Each test starts on a page afresh with nothing kept.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { describe, test } from "node:test";

import { answered, calculateNow, openTab, ownPage, pageSuite, pageUrl, reopen, shownState } from "./character_page.mjs";
import { engines, notMade } from "./engines.mjs";
import { characterWords, filled } from "./golden.mjs";

const own = ownPage;
const storageKey = "kelmora.kept.v1";

const keptNames = (tab) => tab.$$eval("#kept-list li", (items) => items.map((li) => li.querySelector(".name").textContent));
const spokenNames = (tab) => tab.$$eval("#kept-list button", (buttons) => buttons.map((b) => b.getAttribute("aria-label")));
const heardAs = (name) => [filled(characterWords["open spoken"], { name }), filled(characterWords["delete spoken"], { name })];
const refused = filled(characterWords["storage refused"], { where: characterWords["browser storage"] });

// Keeps the character the page shows, with HP `hp`, under `name`.
async function keep(tab, name, hp) {
  await tab.fill("#txt_hpval", hp);
  await tab.fill("#txt_charname", name);
  await tab.click("#btn_keep");
  await tab.settled();
}
// A page afresh, with nothing kept.
async function fresh(tab) {
  await tab.evaluate(() => localStorage.clear());
  await reopen(tab, pageUrl);
}

for (const engine of engines) {
  describe(`kept characters in ${engine.name}`, { skip: engine.missing }, () => {
    let browser;
    let page;
    const offences = pageSuite(engine, (tab, session) => {
      page = tab;
      browser = session;
    });

    test("the list is newest first, each name as typed, each button heard with it", async () => {
      await fresh(page);
      assert.ok(await page.locator("#lbl_nonekept").isVisible());
      await keep(page, "Ayla", "41");
      await keep(page, "Brom \u00e9\u20ac <b>", "42");
      assert.deepEqual(await keptNames(page), ["Brom \u00e9\u20ac <b>", "Ayla"]);
      assert.deepEqual(await spokenNames(page), [...heardAs("Brom \u00e9\u20ac <b>"), ...heardAs("Ayla")]);
      assert.ok(await page.locator("#lbl_nonekept").isHidden());
    });

    test("a character replaced is the newest", async () => {
      await fresh(page);
      await keep(page, "Ayla", "41");
      await keep(page, "Brom", "42");
      await keep(page, "Ayla", "43");
      await page.waitForSelector("#message-cancel");
      await page.click("#message-ok");
      await page.settled();
      assert.deepEqual(await keptNames(page), ["Ayla", "Brom"]);
    });

    test("storage refused: one line says so, nothing typed is touched, the page goes on", async () => {
      await fresh(page);
      await page.fill("#txt_hpval", "44");
      await calculateNow(page);
      const typed = await shownState(page);
      await page.evaluate(() => {
        Storage.prototype.setItem = () => {
          throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
        };
      });
      await page.fill("#txt_charname", "Dara");
      await page.click("#btn_keep");
      await page.waitForFunction((words) => document.getElementById("lbl_keepstatus").textContent === words, refused);
      assert.deepEqual(await shownState(page), typed);
      assert.equal(await page.evaluate(() => document.getElementById("txt_charname").value), "Dara");
      await page.fill("#txt_hpval", "45");
      await calculateNow(page);
      assert.equal((await shownState(page)).inputs[0], "45");
    });

    test("what the storage holds but cannot be read is set aside, and the list starts empty", async () => {
      await fresh(page);
      const damaged = "{not a list of characters";
      await page.evaluate(([key, text]) => localStorage.setItem(key, text), [storageKey, damaged]);
      await reopen(page, pageUrl);
      const aside = await page.evaluate((key) => Object.keys(localStorage).find((k) => k.startsWith(`${key}.damaged-`)), storageKey);
      assert.match(aside, /\.damaged-\d{4}-\d{2}-\d{2}$/);
      assert.equal(await page.evaluate((key) => localStorage.getItem(key), aside), damaged, "nothing is lost");
      await page.waitForFunction((words) => document.getElementById("lbl_keepstatus").textContent === words,
        filled(characterWords["storage damaged"], { where: characterWords["browser storage"], aside }));
      assert.ok(await page.locator("#lbl_nonekept").isVisible());
      await keep(page, "Ayla", "41");
      assert.deepEqual(await keptNames(page), ["Ayla"]);
    });

    test("storage switched off: the list says so, and the page still calculates", async (t) => {
      if (engine.cannot.initScripts) return notMade(engine, "a page that finds storage switched off from the start", t);
      const tab = await openTab(engine, browser, pageUrl, offences, own);
      await tab.addInitScript(() => {
        Object.defineProperty(window, "localStorage", { get: () => {
          throw new DOMException("The operation is insecure.", "SecurityError");
        } });
      });
      await reopen(tab, pageUrl);
      await tab.waitForFunction((words) => document.getElementById("lbl_keepstatus").textContent === words, refused);
      await calculateNow(tab);
      assert.equal((await shownState(tab)).results[0], "621423");
      await tab.fill("#txt_charname", "Eno");
      await tab.click("#btn_keep");
      await tab.waitForFunction((words) => document.getElementById("lbl_keepstatus").textContent === words, refused);
      await tab.close();
      await page.front();
    });

    test("two tabs never lose each other's characters", async (t) => {
      if (engine.cannot.secondTab) return notMade(engine, "two tabs of the page", t);
      await fresh(page);
      const other = await openTab(engine, browser, pageUrl, offences, own);
      await page.front();
      await keep(page, "Eno", "41");
      await other.waitForFunction(() => document.querySelectorAll("#kept-list li").length === 1);
      await other.front();
      await keep(other, "Fen", "42");
      await page.waitForFunction(() => document.querySelectorAll("#kept-list li").length === 2);
      assert.deepEqual(await keptNames(page), ["Fen", "Eno"]);
      assert.deepEqual(await keptNames(other), ["Fen", "Eno"]);
      await other.close();
      await page.front();
    });

    test("the list is there after the browser is restarted", async (t) => {
      if (engine.cannot.restart) return notMade(engine, "restarting the browser with its storage", t);
      const profile = fs.mkdtempSync(path.join(path.dirname(browser.profile), "kelmora-restart-"));
      let session = null;
      try {
        session = await engine.launch({ profile });
        let tab = await openTab(engine, session, pageUrl, offences, own);
        await keep(tab, "Gale", "41");
        await tab.close();
        // The browser writes its storage to disk in batches: wait until it is there.
        await waitForFileHolding(profile, storageKey);
        await session.close();
        session = await engine.launch({ profile });
        tab = await openTab(engine, session, pageUrl, offences, own);
        assert.deepEqual(await keptNames(tab), ["Gale"]);
        await tab.click(`[aria-label="${heardAs("Gale")[0]}"]`);
        await tab.waitForFunction(answered);
        await tab.waitForFunction(() => document.getElementById("txt_hpval").value === "41");
      } finally {
        await session?.close().catch(() => {});
        fs.rmSync(profile, { recursive: true, force: true });
      }
    });
  });
}

// The regular files under `dir`, symbolic links left alone (a browser's
// profile holds links to its sockets).
function filesUnder(dir) {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const name = path.join(dir, entry.name);
    if (entry.isDirectory()) return filesUnder(name);
    return entry.isFile() ? [name] : [];
  });
}

// Until some file under `dir` holds `text`.
async function waitForFileHolding(dir, text, limit = 60_000) {
  const until = Date.now() + limit;
  const holds = () => filesUnder(dir).some((file) => {
    try {
      return fs.readFileSync(file).includes(text);
    } catch {
      return false;  // gone meanwhile
    }
  });
  while (!holds()) {
    if (Date.now() > until) throw new Error(`nothing in ${dir} holds ${text}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}
