// The site as a player keeps it: served from 127.0.0.1 by a small static
// server, in each engine with a fresh profile. Installable
// (the manifest, real icon sizes, no installability error), offline after the
// first visit, updated whole by a new build with nothing outdated left in the
// caches; no request leaves the origin, no 404, no console error; axe-core
// finds nothing.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { fileURLToPath } from "node:url";

import { writeServiceWorker } from "../build/service_worker.mjs";
import { violationsInEachState } from "./a11y_states.mjs";
import { engines, notMade } from "./engines.mjs";
import { defaultsLink } from "./golden.mjs";
import { laterOffences, loadLimit, openTab, value, watchLoaded } from "./tab.mjs";
import { serve } from "./serve.mjs";
import { siteDir } from "./web_dir.mjs";

const projectVersion = fs
  .readFileSync(path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../CMakeLists.txt"), "utf8")
  .match(/project\(kelmora VERSION (\S+)/)[1];
const defaultResults = ["621423", "622700", "134912", "138538", "97790", "102234", "97344", "98663"];
const resultOrder = ["txt_hplo", "txt_hphi", "txt_mplo", "txt_mphi", "txt_palo", "txt_pahi", "txt_malo", "txt_mahi"];

// The width and height a PNG says it has.
function pngSize(file) {
  const bytes = fs.readFileSync(file);
  assert.equal(bytes.toString("latin1", 1, 4), "PNG", `${file} is a PNG`);
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

for (const engine of engines) describe(`the site in ${engine.name}`, { skip: engine.missing }, () => {
  // A copy of the built site, so that a rebuild can be played on it.
  const root = fs.mkdtempSync(path.join(os.tmpdir(), "kelmora-site-"));
  fs.cpSync(siteDir, root, { recursive: true });
  let server;
  let browser;
  let tab;
  let url;
  const offences = [];
  const own = (address) => address.startsWith(`${server.origin}/`);
  const results = async (page) => Promise.all(resultOrder.map((name) => value(page, name)));

  before(async () => {
    server = await serve(root);
    url = `${server.origin}/kelmora/`;
    // Served from a sub-path, as a fan site would.
    fs.mkdirSync(path.join(root, "kelmora"));
    for (const name of fs.readdirSync(root).filter((n) => n !== "kelmora")) {
      fs.renameSync(path.join(root, name), path.join(root, "kelmora", name));
    }
    browser = await engine.launch();
  });
  // One tab, navigated: every engine's driver can do that.
  const visit = async () => {
    if (!tab) tab = await openTab(engine, browser, url, offences, own);
    else {
      await tab.goto(url);
      await tab.waitForSelector("body[data-ready]", { state: "attached", timeout: loadLimit });
      await watchLoaded(tab);
    }
    return tab;
  };
  after(async () => {
    if (tab) offences.push(...await laterOffences(tab, own));
    await browser?.close();
    await server?.close();
    fs.rmSync(root, { recursive: true, force: true });
    assert.deepEqual(offences, [], "no request beyond the origin, no console error");
    assert.deepEqual(server.requests.filter((r) => r.status !== 200), [], "no 404");
  });

  test("its manifest describes an installable app, with icons of their real sizes", async () => {
    const response = await fetch(`${url}manifest.webmanifest`);
    assert.equal(response.headers.get("content-type"), "application/manifest+json");
    const manifest = await response.json();
    assert.equal(manifest.name, "Kelmora");
    assert.ok(manifest.short_name && manifest.short_name.length <= 12);
    assert.ok(manifest.description.length > 40);
    assert.equal(manifest.version, projectVersion);
    for (const key of ["start_url", "scope", "id"]) assert.equal(manifest[key], "./", key);
    assert.equal(manifest.display, "standalone");
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
    assert.match(manifest.background_color, /^#[0-9a-f]{6}$/);
    const folder = path.join(root, "kelmora");
    const sizes = manifest.icons.map((icon) => [icon.purpose, icon.sizes, pngSize(path.join(folder, icon.src)).join("x")]);
    assert.deepEqual(sizes, [["any", "192x192", "192x192"], ["any", "512x512", "512x512"],
      ["maskable", "512x512", "512x512"]]);
    assert.deepEqual(pngSize(path.join(folder, "icon-180.png")), [180, 180], "apple-touch-icon");
    assert.deepEqual(pngSize(path.join(folder, "icon-32.png")), [32, 32], "favicon");
    const robots = await fetch(`${url}robots.txt`);
    assert.match(await robots.text(), /^User-agent: \*/);
    const wasm = await fetch(`${url}kelmora-core.wasm`);
    assert.equal(wasm.headers.get("content-type"), "application/wasm");
  });

  test("the browser finds nothing that stops installing it", async () => {
    const page = await visit();
    const themes = await page.evaluate(() =>
      [...document.querySelectorAll('meta[name="theme-color"]')].map((m) => m.media));
    assert.deepEqual(themes, ["(prefers-color-scheme: light)", "(prefers-color-scheme: dark)"]);
    assert.equal(await page.evaluate(() => document.querySelector('link[rel="manifest"]').href), `${url}manifest.webmanifest`);
    if (!browser.playwright) {
      notMade(engine, "the browser's own installability verdict");
      return;
    }
    const cdp = await browser.playwright.newCDPSession(page.p.native);
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, []);
  });

  test("after one reload its service worker controls the page, and offline it still calculates, opens links and keeps characters", async () => {
    const page = await visit();
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await page.reload();
    await page.waitForSelector("body[data-ready]", { state: "attached", timeout: loadLimit });
    assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null));

    server.setOffline(true);
    try {
      await page.reload();
      await page.waitForSelector("body[data-ready]", { state: "attached", timeout: loadLimit });
      await page.click("#btn_calc");
      await page.waitForFunction(() => document.getElementById("txt_hplo").value !== "");
      assert.deepEqual(await results(page), defaultResults);

      // A link opens offline too, and a kept character stays.
      await page.fill("#txt_charname", "Ayla");
      await page.click("#btn_keep");
      await page.waitForSelector("#kept-list li");
      await page.goto("about:blank");
      await page.goto(`${url}#${defaultsLink.replace("hpval=487", "hpval=41")}`);
      await page.waitForSelector("body[data-ready]", { state: "attached", timeout: loadLimit });
      await page.waitForFunction(() => document.getElementById("txt_hplo").value !== "");
      assert.equal(await value(page, "txt_hpval"), "41");
      assert.deepEqual(await page.$$eval("#kept-list .name", (names) => names.map((n) => n.textContent)), ["Ayla"]);
      // The page asks for nothing; only the browser's own check for a new
      // service worker may try the network (Firefox does at each visit).
      assert.deepEqual(server.refused.filter((request) => !request.endsWith("/sw.js")), [],
        "no request of the page's went to the server while offline");
    } finally {
      server.setOffline(false);
    }
  });

  test("a new build replaces the old one whole, and leaves nothing outdated in the caches", async () => {
    const folder = path.join(root, "kelmora");
    fs.appendFileSync(path.join(folder, "kelmora.css"), "\nbody { --build: rebuilt; }\n");
    await writeServiceWorker(folder);
    const revisions = new Map(
      [...fs.readFileSync(path.join(folder, "sw.js"), "utf8").matchAll(/url:"([^"]+)",revision:"([^"]+)"/g)]
        .map(([, file, revision]) => [file, revision]));
    assert.ok(revisions.has("kelmora.css"));

    // The next visit finds the new worker; it takes over once the old page is gone.
    let page = await visit();
    await page.evaluate(async () => (await navigator.serviceWorker.ready).update().then(() => true));
    let build = "";
    for (let attempt = 0; attempt < 120 && build !== "rebuilt"; attempt++) {
      await page.goto("about:blank");
      page = await visit();
      build = await page.evaluate(() => getComputedStyle(document.body).getPropertyValue("--build").trim());
    }
    assert.equal(build, "rebuilt", "the new build is served");
    const cached = await page.evaluate(async () => {
      const entries = [];
      for (const name of await caches.keys()) {
        for (const request of await (await caches.open(name)).keys()) entries.push(request.url);
      }
      return entries;
    });
    const expected = [...revisions].map(([file, revision]) => `${url}${file}?__WB_REVISION__=${revision}`);
    assert.deepEqual(cached.sort(), expected.sort(), "the caches hold this build's files, and only them");
    await page.click("#btn_calc");
    await page.waitForFunction(() => document.getElementById("txt_hplo").value !== "");
    assert.deepEqual(await results(page), defaultResults);
  });

  for (const [name, options] of [["desktop", {}], ["phone, dark", { width: Math.max(360, engine.narrowest),
    height: 800, scale: 3, mobile: true, colorScheme: "dark" }]]) {
    test(`axe-core finds nothing on it (${name})`, async () => {
      const own2 = [];
      const other = await engine.launch(options);
      try {
        const page = await openTab(engine, other, url, own2, own);
        assert.deepEqual(await violationsInEachState(page), []);
        own2.push(...await laterOffences(page, own));
      } finally {
        await other.close();
      }
      assert.deepEqual(own2, []);
    });
  }
});
