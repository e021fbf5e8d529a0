// The three browser engines players have, each driven by its own tool:
// Debian's Chromium by playwright-core, Firefox ESR by puppeteer-core over
// WebDriver BiDi, WebKitGTK by selenium-webdriver through WebKitWebDriver
// (under an Xvfb of its own). Each driver only opens a browser and gives a
// tab a handful of primitives (run a script, press a key, click, navigate);
// everything the tests do with a tab is built once on those, in tab.mjs.
// What a driver truly cannot do is listed in `cannot`, with the reason, and
// named in the test output where a test would have done it.
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { chromium as playwrightChromium } from "playwright-core";
import puppeteer from "puppeteer-core";
import { Builder, By, Key } from "selenium-webdriver";

import { chromiumFlags, chromiumPath } from "./browser.mjs";

// The first of `candidates` that is an executable file, or null.
function firstExecutable(candidates) {
  for (const candidate of candidates.filter(Boolean)) {
    try {
      fs.accessSync(candidate, fs.constants.X_OK);
      if (fs.statSync(candidate).isFile()) return candidate;
    } catch {
      // not here
    }
  }
  return null;
}
const onPath = (name) => (process.env.PATH ?? "").split(path.delimiter).filter(Boolean).map((d) => path.join(d, name));

// A key as the tests name it ("Control+A", "Alt+C", "Shift+Tab", "Enter"):
// its modifiers and the key.
function splitKey(key) {
  const parts = key.split("+");
  return { modifiers: parts.slice(0, -1), key: parts[parts.length - 1] };
}

// The script the drivers run: `source` (a function's text) applied to `args`,
// its promise awaited.
const callSource = (source, args) => `(${source})(...${JSON.stringify(args)})`;

const tempProfile = (engine) => fs.mkdtempSync(path.join(os.tmpdir(), `kelmora-${engine}-`));

// A tab's primitives over a page of playwright-core or puppeteer-core, whose
// APIs agree on these; `own` gives those where they differ.
function pageTab(page, own) {
  return {
    native: page,
    run: (source, args) => page.evaluate(callSource(source, args)),
    goto: (url) => page.goto(url, { timeout: 180_000 }),
    reload: () => page.reload({ timeout: 180_000 }),
    type: (text) => page.keyboard.type(text),
    clickAt: (x, y) => page.mouse.click(x, y),
    screenshot: (options = {}) => page.screenshot(options),
    front: () => page.bringToFront(),
    watch(offence) {
      page.on("console", (m) => m.type() === "error" && offence(`console: ${m.text()}`));
      page.on("pageerror", (e) => offence(`page error: ${e.message}`));
      page.on("request", (r) => offence(null, r.url()));
    },
    close: () => page.close(),
    ...own,
  };
}

// --- Chromium ---------------------------------------------------------------

const chromium = {
  name: "Chromium",
  missing: chromiumPath ? false : "no Chromium on PATH: `make web-tools` installs it, or set KELMORA_CHROMIUM",
  cannot: {},
  narrowest: 0,
  async launch({ width = 800, height = 600, colorScheme = "light", scale = 1, mobile = false, profile } = {}) {
    const dir = profile ?? tempProfile("chromium");
    const context = await playwrightChromium.launchPersistentContext(dir, {
      executablePath: chromiumPath, headless: true, args: chromiumFlags,
      viewport: { width, height }, deviceScaleFactor: scale, isMobile: mobile, hasTouch: mobile, colorScheme,
    });
    await context.grantPermissions(["clipboard-read", "clipboard-write"]);
    for (const page of context.pages()) await page.close();
    return {
      profile: dir,
      playwright: context,
      async newTab() {
        const page = await context.newPage();
        return pageTab(page, {
          press: (key) => page.keyboard.press(key),
          click: (selector) => (mobile ? page.tap(selector) : page.click(selector)),
          setViewport: (w, h) => page.setViewportSize({ width: w, height: h }),
          addInitScript: (source) => page.addInitScript(source),
        });
      },
      async setOffline(offline) {
        await context.setOffline(offline);
      },
      async close({ keepProfile = false } = {}) {
        await context.close();
        if (!keepProfile && !profile) fs.rmSync(dir, { recursive: true, force: true });
      },
    };
  },
};

// --- Firefox ESR ------------------------------------------------------------

const firefoxPath = firstExecutable([process.env.KELMORA_FIREFOX, "/usr/lib/firefox-esr/firefox-esr",
  ...onPath("firefox-esr"), ...onPath("firefox")]);

const puppeteerKeys = { Space: " " };
const puppeteerKey = (key) => (/^[A-Z]$/.test(key) ? `Key${key}` : puppeteerKeys[key] ?? key);

const firefox = {
  name: "Firefox ESR",
  missing: firefoxPath ? false : "no Firefox ESR: `make web-tools` installs firefox-esr, or set KELMORA_FIREFOX",
  // The checks it cannot make (not_made.tsv says why).
  cannot: { keyOnButton: true, touch: true, accessibilityTree: true, installability: true, lighthouse: true },
  narrowest: 0,
  async launch({ width = 800, height = 600, colorScheme = "light", scale = 1, mobile = false, profile } = {}) {
    const dir = profile ?? tempProfile("firefox");
    const browser = await puppeteer.launch({
      browser: "firefox", executablePath: firefoxPath, headless: true, protocol: "webDriverBiDi",
      userDataDir: dir,
      extraPrefsFirefox: {
        // Lets a test read the clipboard, which BiDi refuses as a permission.
        "dom.events.testing.asyncClipboard": true,
        // 0 dark, 1 light.
        "layout.css.prefers-color-scheme.content-override": colorScheme === "dark" ? 0 : 1,
        "browser.shell.checkDefaultBrowser": false,
        "app.update.enabled": false,
        "network.captive-portal-service.enabled": false,
        "network.connectivity-service.enabled": false,
        // A page left is closed, as when a player closes its tab, not kept
        // for Back (where it would hold an old service worker in place).
        "browser.sessionhistory.max_total_viewers": 0,
        // A phone's scroll bars take no room from the page.
        ...(mobile ? { "ui.useOverlayScrollbars": 1, "widget.gtk.overlay-scrollbars.enabled": true } : {}),
      },
    });
    return {
      profile: dir,
      async newTab() {
        const page = await browser.newPage();
        await page.setViewport({ width, height, deviceScaleFactor: scale });
        return pageTab(page, {
          async press(name) {
            const { modifiers, key } = splitKey(name);
            for (const m of modifiers) await page.keyboard.down(m);
            await page.keyboard.press(puppeteerKey(key));
            for (const m of modifiers.reverse()) await page.keyboard.up(m);
          },
          click: (selector) => page.click(selector),
          setViewport: (w, h) => page.setViewport({ width: w, height: h, deviceScaleFactor: scale }),
          addInitScript: (source) => page.evaluateOnNewDocument(source),
        });
      },
      async close({ keepProfile = false } = {}) {
        await browser.close();
        if (!keepProfile && !profile) fs.rmSync(dir, { recursive: true, force: true });
      },
    };
  },
};

// --- WebKitGTK ----------------------------------------------------------------

const webkitDriverPath = firstExecutable([process.env.KELMORA_WEBKIT_DRIVER, ...onPath("WebKitWebDriver")]);
const miniBrowserPath = firstExecutable([process.env.KELMORA_MINIBROWSER,
  ...["x86_64", "aarch64", "i386", "arm"].flatMap((arch) =>
    ["4.1", "4.0", "6.0"].map((api) => `/usr/lib/${arch}-linux-gnu/webkit${api === "6.0" ? "gtk" : "2gtk"}-${api}/MiniBrowser`))]);
const xvfbPath = firstExecutable(onPath("Xvfb"));

// An X server of its own on a free display, until stop().
async function startXvfb() {
  const server = spawn(xvfbPath, ["-displayfd", "3", "-screen", "0", "1600x1200x24", "-nolisten", "tcp"],
    { stdio: ["ignore", "ignore", "ignore", "pipe"] });
  const display = await new Promise((resolve, reject) => {
    let text = "";
    server.stdio[3].on("data", (chunk) => {
      text += chunk;
      if (text.includes("\n")) resolve(`:${text.trim()}`);
    });
    server.on("exit", (code) => reject(new Error(`Xvfb exited with ${code}`)));
  });
  return { display, stop: () => server.kill() };
}

// A TCP port nobody listens on now.
async function freePort() {
  const net = await import("node:net");
  return new Promise((resolve) => {
    const probe = net.createServer().listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

const seleniumKeys = {
  Tab: Key.TAB, Enter: Key.ENTER, Escape: Key.ESCAPE, Backspace: Key.BACK_SPACE, Delete: Key.DELETE,
  Space: Key.SPACE, Control: Key.CONTROL, Alt: Key.ALT, Shift: Key.SHIFT, Meta: Key.META,
};
const seleniumKey = (key) => seleniumKeys[key] ?? key.toLowerCase();

const webkit = {
  name: "WebKitGTK",
  missing: !webkitDriverPath || !miniBrowserPath || !xvfbPath
    ? "no WebKitWebDriver, MiniBrowser or Xvfb: `make web-tools` installs webkit2gtk-driver and xvfb"
    : false,
  // The checks it cannot make (not_made.tsv says why). It reports no
  // network requests, so the page's own resource timings are checked instead;
  // it has no offline switch, so "offline" is a server that drops connections.
  cannot: {
    initScripts: true, consoleFromStart: true, readClipboard: true, restart: true, secondTab: true,
    touch: true, accessibilityTree: true, installability: true, lighthouse: true,
  },
  // Its window gives no narrower viewport.
  narrowest: 447,
  async launch({ width = 800, height = 600, colorScheme = "light" } = {}) {
    const x = await startXvfb();
    const port = await freePort();
    const server = spawn(webkitDriverPath, [`--port=${port}`], {
      env: { ...process.env, DISPLAY: x.display, GDK_BACKEND: "x11", LIBGL_ALWAYS_SOFTWARE: "1" },
      stdio: "ignore",
    });
    // The driver is up once it answers.
    for (let attempt = 0; ; attempt++) {
      const up = await fetch(`http://127.0.0.1:${port}/status`).then((r) => r.ok, () => false);
      if (up) break;
      if (attempt > 400) throw new Error("WebKitWebDriver did not start");
      await new Promise((resolve) => setTimeout(resolve, 25));
    }
    const driver = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
      browserName: "MiniBrowser",
      "webkitgtk:browserOptions": {
        binary: miniBrowserPath,
        args: ["--automation", ...(colorScheme === "dark" ? ["--dark-mode"] : [])],
      },
    }).build();
    const setViewport = async (w, h) => {
      // The window's size holds its frame: grow it by the difference. A
      // window not yet laid out, or at its narrowest, may report a viewport
      // wider than asked: never shrink below the size asked for then.
      await driver.manage().window().setRect({ width: w, height: h });
      const [innerW, innerH] = await driver.executeScript("return [innerWidth, innerHeight]");
      await driver.manage().window().setRect({
        width: Math.max(w, w + (w - innerW)), height: Math.max(h, h + (h - innerH)),
      });
    };
    let tabs = 0;
    return {
      async newTab() {
        if (tabs++ > 0) throw new Error(webkit.cannot.secondTab);
        await driver.get("about:blank");
        await setViewport(width, height);
        return {
          native: driver,
          async run(source, args) {
            const answer = await driver.executeAsyncScript(
              `const done = arguments[arguments.length - 1];
               Promise.resolve().then(() => ${callSource(source, args)})
                 .then((value) => done({ value: value === undefined ? null : value }),
                       (error) => done({ error: String(error && error.stack || error) }));`);
            if (answer.error) throw new Error(answer.error);
            return answer.value;
          },
          goto: (url) => driver.get(url),
          reload: () => driver.navigate().refresh(),
          async press(name) {
            const { modifiers, key } = splitKey(name);
            let actions = driver.actions();
            for (const m of modifiers) actions = actions.keyDown(seleniumKey(m));
            actions = actions.sendKeys(seleniumKey(key));
            for (const m of [...modifiers].reverse()) actions = actions.keyUp(seleniumKey(m));
            await actions.perform();
          },
          type: (text) => driver.actions().sendKeys(text).perform(),
          click: async (selector) => (await driver.findElement(By.css(selector))).click(),
          clickAt: (x2, y) => driver.actions().move({ x: Math.round(x2), y: Math.round(y) }).click().perform(),
          screenshot: async () => Buffer.from(await driver.takeScreenshot(), "base64"),
          setViewport,
          addInitScript: () => {
            throw new Error(webkit.cannot.initScripts);
          },
          front: async () => {},
          // No events: tab.mjs watches the page from within once it is ready.
          watch: () => {},
          close: async () => {},
        };
      },
      async close() {
        try {
          await driver?.quit();
        } finally {
          server.kill();
          x.stop();
        }
      },
    };
  },
};

// The engines `make web-test` runs in, or those KELMORA_ENGINES names
// ("chromium,firefox,webkit").
const all = { chromium, firefox, webkit };
const wanted = (process.env.KELMORA_ENGINES ?? "chromium,firefox,webkit").split(",").map((s) => s.trim());
export const engines = wanted.map((name) => {
  if (!all[name]) throw new Error(`KELMORA_ENGINES: no engine "${name}" (chromium, firefox, webkit)`);
  return all[name];
});

// The checks each engine's driver cannot make, with the reason (not_made.tsv).
const notMadeTable = new Map(fs.readFileSync(new URL("./not_made.tsv", import.meta.url), "utf8")
  .split("\n").filter((line) => line && !line.startsWith("#"))
  .map((line) => line.split("\t")).map(([engine, check, reason]) => [`${engine}\t${check}`, reason]));

// Says, in the test output, that `check` is not made in `engine`, with the
// reason the table beside the tests gives; a check not listed there fails
// the test. Where the test can make nothing more, it is skipped with these
// words (`t` given): never counted as passed.
const saidNotMade = new Set();
export function notMade(engine, check, t = null) {
  const reason = notMadeTable.get(`${engine.name}\t${check}`);
  if (reason === undefined) throw new Error(`"${check}" is not made in ${engine.name}, and not_made.tsv does not say why`);
  const words = `not made in ${engine.name}: ${check} \u2014 ${reason}`;
  // Once per run is enough to say so; a skip is the test's own.
  if (!saidNotMade.has(words)) console.log(words);
  saidNotMade.add(words);
  t?.skip(words);
}
