// axe-core (WCAG 2.1 A and AA, and best practice) over kelmora.html in each
// of its states, at a desktop size and on phones, light and dark, in each
// engine: nothing.
import assert from "node:assert/strict";
import path from "node:path";
import { describe, test } from "node:test";
import { pathToFileURL } from "node:url";

import { violationsInEachState } from "./a11y_states.mjs";
import { engines, notMade } from "./engines.mjs";
import { laterOffences, openTab } from "./tab.mjs";
import { webDir } from "./web_dir.mjs";

const pageUrl = pathToFileURL(path.join(webDir, "kelmora.html")).href;

const phone = (width) => ({ width, height: 800, scale: 2, mobile: true });
const setups = [
  ["desktop, light", { width: 1024, height: 768 }],
  ["desktop, dark", { width: 1024, height: 768, colorScheme: "dark" }],
  ["320 px phone, light", phone(320)],
  ["360 px phone, dark", { ...phone(360), colorScheme: "dark" }],
  ["412 px phone, light", phone(412)],
];

for (const engine of engines) {
  describe(`axe-core finds nothing in kelmora.html in ${engine.name}`, { skip: engine.missing }, () => {
    for (const [name, options] of setups) {
      test(name, async () => {
        const width = Math.max(options.width, engine.narrowest);
        if (width !== options.width) notMade(engine, `a ${options.width} px viewport`);
        const browser = await engine.launch({ ...options, width });
        const offences = [];
        try {
          const page = await openTab(engine, browser, pageUrl, offences);
          assert.deepEqual(await violationsInEachState(page), []);
          offences.push(...await laterOffences(page, (address) => address === pageUrl));
        } finally {
          await browser.close();
        }
        assert.deepEqual(offences, []);
      });
    }
  });
}
