// The page in each browser engine at a desktop size, as kelmora.html opened
// from disk and as the site served from 127.0.0.1: the design's window
// (places, captions, fonts), the focus order from the document, typing
// limits, read-only results, every way to calculate (also before the core is
// ready), the error dialog, spoken names, and not one request beyond the page's
// own files or console error.
import assert from "node:assert/strict";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { pathToFileURL } from "node:url";

import { engines, notMade } from "./engines.mjs";
import { captionMatches, defaultResults, design as layout } from "./golden.mjs";
import { serve } from "./serve.mjs";
import { calculations, countCalculations, focused, laterOffences, openTab, selectedText, setBox, Tab, tabThrough, value } from "./tab.mjs";
import { siteDir, webDir } from "./web_dir.mjs";

const inputs = layout.controls.filter((c) => c.kind === "input");
const results = layout.controls.filter((c) => c.kind === "result");
const stops = layout.controls.filter((c) => c.focus > 0).sort((a, b) => a.focus - b.focus);


// Each target: where it is, and which requests are its own.
const targets = [
  { name: "kelmora.html", open: async () => {
    const url = pathToFileURL(path.join(webDir, "kelmora.html")).href;
    return { url, own: (address) => address === url, close: async () => {} };
  } },
  { name: "the site", open: async () => {
    const server = await serve(siteDir);
    return { url: `${server.origin}/`, own: (address) => address.startsWith(`${server.origin}/`),
      close: server.close };
  } },
];

for (const engine of engines) for (const target of targets) {
  describe(`${target.name} in ${engine.name}`, { skip: engine.missing }, () => {
    let browser;
    let page;
    let where;
    let pageUrl;
    const offences = [];  // network requests and console errors, all along

    async function resetInputs() {
      for (const box of inputs) await page.fill(`#${box.name}`, box.field.defaultText);
    }

    before(async () => {
      where = await target.open();
      pageUrl = where.url;
      browser = await engine.launch();
      page = await openTab(engine, browser, pageUrl, offences, where.own);
    });
    after(async () => {
      if (page) offences.push(...await laterOffences(page, where.own));
      await browser?.close();
      await where?.close();
      assert.deepEqual(offences, [], "no request beyond the page's own and no console error from load to close");
    });

    test("starts with the caption as its heading, the default inputs, empty results and focus in txt_hpval", async () => {
      assert.equal(await page.title(), layout.caption);
      const heading = page.locator("h1");
      assert.equal(await heading.textContent(), layout.caption);
      assert.ok(await heading.isVisible());
      assert.equal(await page.locator("main").count(), 1);
      for (const box of inputs) assert.equal(await value(page, box.name), box.field.defaultText, box.name);
      for (const box of results) assert.equal(await value(page, box.name), "", box.name);
      assert.equal(await focused(page), "txt_hpval");
    });

    test("every control sits at the design's place and size, with its caption and font", async () => {
      const client = await page.locator("#client").boundingBox();
      assert.equal(client.width, layout.width);
      assert.equal(client.height, layout.height);
      for (const control of layout.controls) {
        const element = page.locator(`#${control.name}`);
        const box = await element.boundingBox();
        const place = [box.x - client.x, box.y - client.y, box.width, box.height];
        assert.deepEqual(place.map(Math.round),
          [control.left, control.top, control.width, control.height], control.name);
        const weight = await element.evaluate((e) => getComputedStyle(e).fontWeight);
        assert.equal(weight === "700", control.bold, `${control.name} bold`);
        if (control.kind === "label" || control.kind === "group") {
          const shown = (await element.textContent()).trim();
          assert.ok(captionMatches(shown, control.caption.trim()), `${control.name}: "${shown}"`);
        }
      }
      assert.equal(await page.textContent("#btn_calc"), "Calculate!");
      assert.equal(await page.textContent("#btn_calc u"), "C");
      // Whatever face stands in for Tahoma, the fitting rule keeps every caption whole.
      const cut = await page.evaluate(() =>
        [...document.querySelectorAll("#client .label, #client .groupBox, #client .button")]
          .filter((e) => e.scrollWidth > e.clientWidth || e.scrollHeight > e.clientHeight)
          .map((e) => e.id));
      assert.deepEqual(cut, [], "captions cut off");
    });

    test("Tab visits the 22 stops in the design's order, taken from the document alone", async () => {
      assert.equal(stops.length, 22);
      const positive = await page.evaluate(() =>
        [...document.querySelectorAll("[tabindex]")].filter((e) => e.tabIndex > 0).map((e) => e.id));
      assert.deepEqual(positive, [], "no positive tabindex");
      assert.deepEqual(await tabThrough(page, stops.length), stops.map((c) => c.name));
    });

    test("a 3-character box refuses a fourth character; txt_maval and txt_mac do not", async () => {
      for (const box of inputs) {
        await setBox(page, box.name, "12345");
        assert.equal(await value(page, box.name), "12345".slice(0, box.limit || 5), box.name);
      }
      await resetInputs();
    });

    test("every activation runs exactly one Calculate; typing runs none", async () => {
      const activations = [
        ["a click", () => page.click("#btn_calc")],
        ["Space on the button", async () => { await page.focus("#btn_calc"); await page.keyboard.press("Space"); }],
        ["Enter on the button", async () => { await page.focus("#btn_calc"); await page.keyboard.press("Enter"); }],
        ["Alt+C in a box", async () => { await page.focus("#txt_level"); await page.keyboard.press("Alt+C"); }],
        ["Alt+C on a result", async () => { await page.focus("#txt_mahi"); await page.keyboard.press("Alt+C"); }],
      ];
      let hp = "487";
      for (const [name, activate] of activations) {
        hp = hp === "487" ? "488" : "487";
        await page.fill("#txt_hpval", hp);
        const before = await calculations(page);
        await activate();
        await page.waitForFunction((n) => window.calculations > n, before);
        await page.settled();
        assert.equal(await calculations(page), before + 1, `${name}: one Calculate`);
        assert.equal(await value(page, "txt_hplo"), hp === "488" ? "622701" : "621423", name);
      }
      await resetInputs();
      await page.click("#btn_calc");
      for (const { name, text } of defaultResults) assert.equal(await value(page, name), text, name);

      const before = await calculations(page);
      await setBox(page, "txt_hpval", "9");
      await page.keyboard.press("Enter");
      assert.equal(await calculations(page), before, "typing and Enter in a box never calculate");
      assert.equal(await value(page, "txt_hplo"), defaultResults[0].text, "nor clear the results");
      await resetInputs();
    });

    test("result boxes take focus and select, but refuse typing, pasting, cutting and deleting", async () => {
      await page.click("#btn_calc");
      const shown = await value(page, "txt_hplo");
      await page.focus("#txt_hplo");
      assert.equal(await focused(page), "txt_hplo");
      await page.keyboard.press("Control+A");
      assert.equal(await selectedText(page), shown);
      for (const key of ["9", "Backspace", "Delete", "Control+X", "Control+V"]) {
        await page.keyboard.press(key);
      }
      await page.keyboard.type("77");
      assert.equal(await value(page, "txt_hplo"), shown);
      assert.equal(await page.getAttribute("#txt_hplo", "readonly"), "");
    });

    for (const [closer, clickBehind] of [["Escape", false], ["Enter", false], ["Enter", true]]) {
      test(`an error opens a dialog; ${clickBehind ? "after a click behind it, " : ""}${closer} closes it and the box to fix is selected`, async () => {
        await page.click("#btn_calc");
        const before = [];
        for (const box of results) before.push(await value(page, box.name));
        await page.fill("#txt_mpm", "0");

        await page.focus("#txt_hpval");
        await page.keyboard.press("Alt+C");
        const dialog = page.locator('[role="alertdialog"]');
        await dialog.waitFor({ state: "visible" });
        assert.equal(await page.textContent("#message-text"), "Division by zero \u2014 MP minimum: the multiplier is 0 %");
        assert.equal(await focused(page), "message-ok");
        if (clickBehind) {
          await page.mouse.click(5, 5);
          assert.equal(await focused(page), "message-ok", "the click behind keeps the keyboard on the dialog");
        }
        await page.keyboard.press(closer);
        await dialog.waitFor({ state: "hidden" });
        assert.equal(await focused(page), "txt_mpm");
        assert.equal(await selectedText(page), "0");
        const after = [];
        for (const box of results) after.push(await value(page, box.name));
        assert.deepEqual(after, before, "a failed Calculate changes no result");
        await resetInputs();
      });
    }

    test("an unpaired surrogate in a box reads as U+FFFD, the same message as on the desktop", async () => {
      const hp = inputs.find((c) => c.name === "txt_hpval");
      for (const [units, shown] of [["\ud800", "\ufffd"], ["4\udc008", "4\ufffd8"]]) {
        // A paste of a broken text: what no keyboard types.
        await page.evaluate((text) => { document.getElementById("txt_hpval").value = text; }, units);
        await page.focus("#txt_level");
        await page.keyboard.press("Alt+C");
        const dialog = page.locator('[role="alertdialog"]');
        await dialog.waitFor({ state: "visible" });
        assert.equal(await page.textContent("#message-text"),
          `Type mismatch \u2014 ${hp.field.spoken}: "${shown}" is not a number`);
        await page.keyboard.press("Enter");
        await dialog.waitFor({ state: "hidden" });
        assert.equal(await focused(page), "txt_hpval");
      }
      await resetInputs();
    });

    test("every box has the spoken name of the desktop, results are read-only", async () => {
      const boxes = await page.$$eval("#client input", (all) =>
        all.map((e) => ({ id: e.id, name: e.getAttribute("aria-label"), readonly: e.readOnly })));
      for (const control of [...inputs, ...results]) {
        const box = boxes.find((b) => b.id === control.name);
        assert.equal(box?.name, control.field.spoken, control.name);
        assert.equal(box.readonly, control.kind === "result", `${control.field.spoken} read-only`);
      }
      assert.equal((await page.textContent("#btn_calc")).trim(), "Calculate!");
      if (engine.cannot.accessibilityTree) {
        notMade(engine, "the accessibility tree's names and states");
        return;
      }
      // What a screen reader is told, from the browser's accessibility tree.
      const cdp = await browser.playwright.newCDPSession(page.p.native);
      const { nodes } = await cdp.send("Accessibility.getFullAXTree");
      const named = new Map(nodes.filter((n) => n.role?.value === "textbox").map((n) => [n.name?.value, n]));
      for (const control of [...inputs, ...results]) {
        const { spoken } = control.field;
        const node = named.get(spoken);
        assert.ok(node, `no textbox named "${spoken}"`);
        const readonly = node.properties?.find((p) => p.name === "readonly")?.value.value ?? false;
        assert.equal(readonly, control.kind === "result", `${spoken} read-only`);
        const id = (await cdp.send("DOM.describeNode", { backendNodeId: node.backendDOMNodeId })).node.attributes;
        assert.equal(id[id.indexOf("id") + 1], control.name, `"${spoken}" is ${control.name}`);
      }
      const button = nodes.find((n) => n.role?.value === "button" && n.name?.value === "Calculate!");
      assert.ok(button, "the button is named Calculate!");
    });

    test("a browser that cannot start the core says so, once, above the window", async (t) => {
      if (engine.cannot.initScripts) return notMade(engine, "a browser that cannot start the core", t);
      const tab = new Tab(engine, await browser.newTab());
      await tab.addInitScript(() => {
        for (const name of ["instantiate", "instantiateStreaming"]) {
          WebAssembly[name] = () => Promise.reject(new WebAssembly.CompileError("switched off by the test"));
        }
      });
      await tab.goto(pageUrl);
      await tab.waitForSelector("#no-core");
      assert.equal(await tab.textContent("#no-core"), "This browser could not start the calculator, so " +
        "Calculate! does nothing here. A current Chrome, Edge, Firefox or Safari can run it.");
      assert.equal(await tab.getAttribute("#no-core", "role"), "alert");
      assert.equal(await focused(tab), "txt_hpval", "the boxes still take what is typed");
      await tab.waitForFunction(() => !document.body.hasAttribute("data-busy"));
      await tab.close();
    });

    test("the boxes are there before the core is ready, and a Calculate pressed meanwhile runs once when it is", async (t) => {
      if (engine.cannot.initScripts) return notMade(engine, "holding the core back while the page loads", t);
      const early = await browser.newTab();
      const tab = new Tab(engine, early);
      // Hold the core's compilation until released.
      await tab.addInitScript(() => {
        for (const name of ["instantiate", "instantiateStreaming"]) {
          const real = WebAssembly[name];
          WebAssembly[name] = (...args) => new Promise((resolve) => {
            window.releaseCore = () => resolve(real.apply(WebAssembly, args));
          });
        }
      });
      await tab.addInitScript(countCalculations);
      early.watch((offence) => offence && offences.push(offence));
      await tab.goto(pageUrl);
      await tab.waitForFunction(() => typeof window.releaseCore === "function");
      // The box takes the focus at the next rendering, which may come after the script's start.
      await tab.waitForFunction(() => document.activeElement.id === "txt_hpval");
      await tab.click("#btn_calc");
      assert.ok(await tab.evaluate(() => document.body.hasAttribute("data-busy")), "the press waits for the core");
      assert.equal(await value(tab, "txt_hplo"), "", "nothing is calculated before the core is ready");
      await tab.evaluate(() => window.releaseCore());
      await tab.waitForSelector("body[data-ready]", { state: "attached" });
      await tab.waitForFunction(() => document.getElementById("txt_hplo").value !== "");
      await tab.settled();
      assert.equal(await calculations(tab), 1, "exactly one Calculate");
      assert.equal(await value(tab, "txt_hplo"), "621423");
      await tab.close();
    });
  });
}
