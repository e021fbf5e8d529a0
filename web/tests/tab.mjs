// A browser tab as the tests drive it, the same in every engine: built once
// on the few primitives each driver gives (engines.mjs), with the names the
// tests use (evaluate, click, fill, keyboard.press, waitForFunction, …).
// Waits are for conditions, checked again and again up to a limit.
import fs from "node:fs";
import { createRequire } from "node:module";

import { notMade } from "./engines.mjs";

const require = createRequire(import.meta.url);
const axeSource = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
export const axeTags = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "best-practice"];

// How long a page may take to load and start its core: generous, since a
// loaded 2-core machine can take a while, and a wait that holds returns at once.
export const loadLimit = 180_000;
const waitLimit = 30_000;

const sourceOf = (fn) => (typeof fn === "function" ? fn.toString() : `() => (${fn})`);

// Counts the Calculate commands that succeed: each writes txt_hplo once. (The
// page keeps its names to itself, so the count watches the box.)
export function countCalculations() {
  if (window.calculations !== undefined) return;
  window.calculations = 0;
  const { get, set } = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value");
  Object.defineProperty(HTMLInputElement.prototype, "value", {
    get,
    set(text) {
      if (this.id === "txt_hplo") window.calculations += 1;
      set.call(this, text);
    },
  });
}

export class Tab {
  constructor(engine, primitives) {
    this.engine = engine;
    this.p = primitives;
    this.keyboard = {
      press: (key) => this.press(key),
      type: (text) => this.p.type(text),
    };
    this.mouse = { click: (x, y) => this.p.clickAt(x, y) };
  }

  // `fn` run in the page with `arg`; its promise awaited. Only JSON comes back.
  evaluate(fn, arg) {
    return this.p.run(sourceOf(fn), [arg]);
  }
  // `fn` on the elements `selector` finds (all of them, or the first).
  $$eval(selector, fn, arg) {
    return this.p.run(`(selector, arg) => (${fn})([...document.querySelectorAll(selector)], arg)`, [selector, arg]);
  }
  $eval(selector, fn, arg) {
    return this.p.run(`(selector, arg) => (${fn})(document.querySelector(selector), arg)`, [selector, arg]);
  }

  goto(url) {
    return this.p.goto(url);
  }
  reload() {
    return this.p.reload();
  }
  close() {
    return this.p.close();
  }
  screenshot(options) {
    return this.p.screenshot(options);
  }
  setViewport(width, height) {
    return this.p.setViewport(width, height);
  }
  // The tab in front, as the one a player is looking at: a tab behind may
  // draw no frames.
  front() {
    return this.p.front();
  }
  addInitScript(fn) {
    return this.p.addInitScript(fn);
  }
  title() {
    return this.evaluate(() => document.title);
  }

  // A real pointer click (a tap where the tab is a phone's).
  click(selector) {
    return this.p.click(selector);
  }
  tap(selector) {
    return this.p.click(selector);
  }
  // A real key. Where the driver cannot make a focused button take Enter or
  // Space, the button is clicked instead, and the test output says so.
  async press(key) {
    const { keyOnButton } = this.engine.cannot;
    if (keyOnButton && (key === "Enter" || key === "Space")) {
      const button = await this.evaluate(() => {
        const e = document.activeElement;
        if (e?.tagName !== "BUTTON") return null;
        e.scrollIntoView({ block: "nearest" });
        const r = e.getBoundingClientRect();
        return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
      });
      if (button) {
        notMade(this.engine, "Enter or Space on a focused button");
        return this.p.clickAt(button.x, button.y);
      }
    }
    return this.p.press(key);
  }
  focus(selector) {
    return this.$eval(selector, (e) => e.focus());
  }
  // As pasting into the box: its text replaced, the input event fired.
  fill(selector, text) {
    return this.$eval(selector, (e, value) => {
      e.focus();
      e.value = value;
      e.dispatchEvent(new Event("input", { bubbles: true }));
      e.dispatchEvent(new Event("change", { bubbles: true }));
    }, text);
  }
  textContent(selector) {
    return this.$eval(selector, (e) => e.textContent);
  }
  getAttribute(selector, name) {
    return this.$eval(selector, (e, n) => e.getAttribute(n), name);
  }
  isDisabled(selector) {
    return this.$eval(selector, (e) => e.disabled);
  }

  // Until `fn(arg)` holds in the page.
  async waitForFunction(fn, arg, { timeout = waitLimit } = {}) {
    // An element found counts as true: a driver may not hand one back.
    const source = `(arg) => Promise.resolve((${sourceOf(fn)})(arg)).then((v) => (v instanceof Node ? true : v))`;
    const until = Date.now() + timeout;
    for (;;) {
      let held = false;
      try {
        held = await this.p.run(source, [arg]);
      } catch (error) {
        // A page that is navigating has no realm for a moment.
        if (!/context|navigat|realm|detached|destroyed|unload/i.test(String(error))) throw error;
      }
      if (held) return held;
      if (Date.now() > until) throw new Error(`timed out after ${timeout} ms waiting for ${source}`);
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
  }
  waitForSelector(selector, { state = "visible", timeout = waitLimit } = {}) {
    return this.waitForFunction(([s, wanted]) => {
      const e = document.querySelector(s);
      const visible = Boolean(e && e.getClientRects().length > 0 && getComputedStyle(e).visibility !== "hidden");
      return wanted === "hidden" ? !visible : wanted === "attached" ? Boolean(e) : visible;
    }, [selector, state], { timeout });
  }
  // The elements `selector` finds, as a handle.
  locator(selector) {
    const tab = this;
    return {
      boundingBox: () => tab.$eval(selector, (e) => {
        const r = e.getBoundingClientRect();
        return { x: r.x, y: r.y, width: r.width, height: r.height };
      }),
      textContent: () => tab.textContent(selector),
      isVisible: () => tab.$eval(selector, (e) => Boolean(e && e.getClientRects().length > 0)),
      isHidden: () => tab.$eval(selector, (e) => !e || e.getClientRects().length === 0),
      count: () => tab.$$eval(selector, (all) => all.length),
      evaluate: (fn, arg) => tab.p.run(`(selector, arg) => (${fn})(document.querySelector(selector), arg)`, [selector, arg]),
      waitFor: ({ state = "visible", timeout } = {}) => tab.waitForSelector(selector, { state, timeout }),
    };
  }

  // Waits until the page says it is idle: its core ready and every event
  // handed to it answered (the page marks its body busy meanwhile). A key or
  // a click is handled by the time the driver returns from it.
  settled() {
    return this.waitForFunction(() => document.body.dataset.ready === "true" && !document.body.hasAttribute("data-busy"));
  }

  // The violations axe-core finds on the page as it is now.
  async axeViolations() {
    // Run through the driver, which the page's policy does not govern.
    await this.p.run(`() => { ${axeSource}\n; return true; }`, []);
    const results = await this.evaluate((tags) =>
      window.axe.run(document, { runOnly: { type: "tag", values: tags }, resultTypes: ["violations"] })
        .then((r) => r.violations.map((v) => ({ id: v.id, impact: v.impact, targets: v.nodes.map((n) => n.target.join(" ")) }))),
    axeTags);
    return results.map((v) => `${v.id} (${v.impact}): ${v.targets.join(", ")}`);
  }
}

// Opens `url` in a new tab of `session` and waits until the core is ready.
// `own(address)` says which requests are the page's own; anything else, and
// any console error or uncaught exception, goes into `offences`. Calculate
// commands are counted from the start where the driver has init scripts,
// else from the moment the page is ready.
export async function openTab(engine, session, url, offences, own = (address) => address === url) {
  const tab = new Tab(engine, await session.newTab());
  tab.p.watch((offence, request) => {
    if (offence) offences.push(offence);
    else if (request && !own(request) && !request.startsWith("data:")) offences.push(`request: ${request}`);
  });
  if (!engine.cannot.initScripts) await tab.addInitScript(countCalculations);
  await tab.goto(url);
  await tab.waitForSelector("body[data-ready]", { state: "attached", timeout: loadLimit });
  await watchLoaded(tab);
  return tab;
}

// After a page loads in a tab whose driver has no init scripts: the counter
// and the watch, from now on.
export async function watchLoaded(tab) {
  if (tab.engine.cannot.initScripts) await tab.evaluate(countCalculations);
  if (tab.engine.cannot.consoleFromStart) await tab.evaluate(watchFromWithin);
}

// Where the driver reports no console errors: the page's own, caught from within.
function watchFromWithin() {
  if (window.offences) return;
  window.offences = [];
  const error = console.error.bind(console);
  console.error = (...args) => {
    window.offences.push(`console: ${args.join(" ")}`);
    error(...args);
  };
  window.addEventListener("error", (event) => window.offences.push(`page error: ${event.message}`));
  window.addEventListener("unhandledrejection", (event) => window.offences.push(`page error: ${event.reason}`));
}

// What a tab did that a page must not: console errors the driver could only
// collect afterwards, and requests to anywhere but its own files, from the
// page's own resource timings (which every engine keeps).
export async function laterOffences(tab, own) {
  const found = await tab.evaluate(() => window.offences ?? []);
  if (tab.engine.cannot.consoleFromStart) notMade(tab.engine, "console errors while the page loads");
  const requests = await tab.evaluate(() => performance.getEntriesByType("resource").map((e) => e.name));
  for (const request of requests) {
    if (!own(request) && !request.startsWith("data:")) found.push(`request: ${request}`);
  }
  return found;
}

export const value = (tab, name) => tab.evaluate((id) => document.getElementById(id).value, name);
export const focused = (tab) => tab.evaluate(() => document.activeElement.id);
export const calculations = (tab) => tab.evaluate(() => window.calculations);
export const selectedText = (tab) =>
  tab.evaluate(() => {
    const e = document.activeElement;
    return e.value.slice(e.selectionStart, e.selectionEnd);
  });

// The ids that real Tab presses visit from txt_hpval, `count` stops in all.
export async function tabThrough(tab, count) {
  await tab.focus("#txt_hpval");
  const visited = [await focused(tab)];
  for (let i = 1; i < count; i++) {
    await tab.keyboard.press("Tab");
    visited.push(await focused(tab));
  }
  return visited;
}

// Types `text` into a box as a player would: click, select all, type.
export async function setBox(tab, name, text) {
  await tab.click(`[id="${name}"]`);
  await tab.keyboard.press("Control+A");
  if (text === "") await tab.keyboard.press("Backspace");
  else await tab.keyboard.type(text);
}
