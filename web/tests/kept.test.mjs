// Characters kept on the device, in each engine: Keep, Open and Delete (each
// heard with the character's name), newest first, a question before
// replacing or deleting; storage refused with nothing typed lost; two tabs
// that never lose each other's characters; and the list still there after
// the browser is restarted.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { describe, test } from "node:test";

import { answered, calculateNow, openTab, ownPage, pageSuite, pageUrl, reopen, shownState } from "./character_page.mjs";
import { engines, notPossible } from "./engines.mjs";
import { focused } from "./tab.mjs";

const own = ownPage;

const keptNames = (tab) => tab.$$eval("#kept-list li", (items) => items.map((li) => li.querySelector(".name").textContent));
const spokenNames = (tab) => tab.$$eval("#kept-list button", (buttons) => buttons.map((b) => b.getAttribute("aria-label")));

// Calculates with HP `hp`, then keeps the character under `name`.
async function keep(tab, name, hp) {
  await tab.fill("#txt_hpval", hp);
  await calculateNow(tab);
  await tab.fill("#txt_charname", name);
  await tab.click("#btn_keep");
  await tab.settled();
}
// Answers the question the page asks: its words, then `answer`'s button.
async function answer(tab, choice) {
  await tab.waitForSelector("#message-cancel");
  const question = await tab.textContent("#message-text");
  await tab.click(choice === "Cancel" ? "#message-cancel" : "#message-ok");
  await tab.waitForSelector("#backdrop", { state: "hidden" });
  await tab.settled();
  return question;
}
const forget = (tab) => tab.evaluate(() => localStorage.clear());

for (const engine of engines) {
  describe(`kept characters in ${engine.name}`, { skip: engine.missing }, () => {
    let browser;
    let page;
    const offences = pageSuite(engine, (tab, session) => {
      page = tab;
      browser = session;
    });

    test("Keep lists the character, newest first, each button heard with its name", async () => {
      await forget(page);
      await reopen(page, pageUrl);
      assert.ok(await page.locator("#none-kept").isVisible());
      await keep(page, "Ayla", "41");
      await keep(page, "Brom \u00e9\u20ac", "42");
      assert.deepEqual(await keptNames(page), ["Brom \u00e9\u20ac", "Ayla"]);
      assert.deepEqual(await spokenNames(page), ["Open Brom \u00e9\u20ac", "Delete Brom \u00e9\u20ac", "Open Ayla", "Delete Ayla"]);
      assert.ok(await page.locator("#none-kept").isHidden());
      assert.match(await page.textContent("#keep-status"), /Brom/);
    });

    test("Open fills the page as its link does, and calculates", async () => {
      await page.fill("#txt_hpval", "99");
      await page.fill("#txt_level", "5");
      const calculations = await page.evaluate(() => window.calculations);
      await page.click('#kept-list button[aria-label="Open Ayla"]');
      await page.waitForFunction((n) => window.calculations > n, calculations);
      await page.settled();
      const shown = await shownState(page);
      assert.equal(shown.inputs[0], "41");
      assert.equal(shown.inputs[12], "99");
      assert.match(await page.evaluate(() => location.hash), /&hpval=41&/);
    });

    test("keeping under a name already kept asks first; Cancel keeps the old one", async () => {
      const before = await page.evaluate(() => localStorage.getItem("kelmora.kept.v1"));
      await page.fill("#txt_hpval", "43");
      await calculateNow(page);
      await page.fill("#txt_charname", "Ayla");
      await page.click("#btn_keep");
      assert.match(await answer(page, "Cancel"), /Ayla.*already kept.*Replace/);
      assert.equal(await page.evaluate(() => localStorage.getItem("kelmora.kept.v1")), before);
      assert.equal(await focused(page), "txt_charname");
    });

    test("Replace keeps the new one in its place, now the newest", async () => {
      await page.click("#btn_keep");
      await answer(page, "Replace");
      assert.deepEqual(await keptNames(page), ["Ayla", "Brom \u00e9\u20ac"]);
      await page.click('#kept-list button[aria-label="Open Ayla"]');
      await page.waitForFunction(() => document.getElementById("txt_hpval").value === "43");
    });

    test("Delete asks first: Cancel keeps it, Delete forgets it", async () => {
      await page.click('#kept-list button[aria-label="Delete Ayla"]');
      assert.match(await answer(page, "Cancel"), /Delete the kept character .Ayla.\?/);
      assert.deepEqual(await keptNames(page), ["Ayla", "Brom \u00e9\u20ac"]);
      await page.click('#kept-list button[aria-label="Delete Ayla"]');
      await answer(page, "Delete");
      assert.deepEqual(await keptNames(page), ["Brom \u00e9\u20ac"]);
    });

    test("a name is needed, and a Calculate first", async () => {
      await reopen(page, pageUrl);
      await page.fill("#txt_charname", "Cato");
      await page.click("#btn_keep");
      assert.match(await page.textContent("#keep-status"), /Calculate! first/);
      await calculateNow(page);
      await page.fill("#txt_charname", "   ");
      await page.click("#btn_keep");
      assert.match(await page.textContent("#keep-status"), /Type a name/);
      assert.deepEqual(await keptNames(page), ["Brom \u00e9\u20ac"]);
    });

    test("storage refused: one line says so, nothing typed is touched, the page goes on", async () => {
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
      assert.match(await page.textContent("#keep-status"), /does not let the page keep characters/);
      assert.deepEqual(await shownState(page), typed);
      assert.equal(await page.evaluate(() => document.getElementById("txt_charname").value), "Dara");
      await page.fill("#txt_hpval", "45");
      await calculateNow(page);
      assert.equal((await shownState(page)).inputs[0], "45");
    });

    test("storage switched off: the list says so, and the page still calculates", async () => {
      if (engine.cannot.initScripts) {
        notPossible(engine, "a page that finds storage switched off from the start", engine.cannot.initScripts);
        return;
      }
      const tab = await openTab(engine, browser, pageUrl, offences, own);
      await tab.addInitScript(() => {
        Object.defineProperty(window, "localStorage", { get: () => {
          throw new DOMException("The operation is insecure.", "SecurityError");
        } });
      });
      await reopen(tab, pageUrl);
      assert.match(await tab.textContent("#keep-status"), /does not let the page keep characters/);
      await calculateNow(tab);
      assert.equal((await shownState(tab)).results[0], "621423");
      await tab.close();
      await page.front();
    });

    test("two tabs never lose each other's characters", async () => {
      if (engine.cannot.secondTab) {
        notPossible(engine, "two tabs of the page", engine.cannot.secondTab);
        return;
      }
      await reopen(page, pageUrl);
      await page.evaluate(() => localStorage.clear());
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
    });

    test("the list is there after the browser is restarted", async () => {
      if (engine.cannot.restart) {
        notPossible(engine, "restarting the browser with its storage", engine.cannot.restart);
        return;
      }
      const profile = fs.mkdtempSync(path.join(path.dirname(browser.profile), "kelmora-restart-"));
      let session = null;
      try {
        session = await engine.launch({ profile });
        let tab = await openTab(engine, session, pageUrl, offences, own);
        await keep(tab, "Gale", "41");
        await tab.close();
        // The browser writes its storage to disk in batches: wait until it is there.
        await waitForFileHolding(profile, "kelmora.kept.v1");
        await session.close();
        session = await engine.launch({ profile });
        tab = await openTab(engine, session, pageUrl, offences, own);
        assert.deepEqual(await keptNames(tab), ["Gale"]);
        await tab.click('#kept-list button[aria-label="Open Gale"]');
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
