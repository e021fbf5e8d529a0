// Takes the README's pictures of the page in headless Chromium, after one
// Calculate with the default inputs: the desktop window, a 360 px phone in
// light and in dark, the Levels section with a level of one's own and a
// second sighting, the growth chart (light on a desktop, dark on a phone), and
// a kept character with its link.
//   node screenshot.mjs DIRECTORY
import path from "node:path";
import { pathToFileURL } from "node:url";

import { launch } from "./tests/browser.mjs";
import { webDir } from "./tests/web_dir.mjs";

const out = process.argv[2] ?? ".";
const url = pathToFileURL(path.join(webDir, "kelmora.html")).href;
const phone = { viewport: { width: 360, height: 740 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

async function shoot(options, file, prepare = async () => {}) {
  const browser = await launch(options);
  try {
    const page = await browser.context.newPage();
    await page.goto(url);
    await page.waitForSelector("body[data-ready]");
    await page.click("#btn_calc");
    await page.waitForSelector(".table-frame:not([hidden])");
    const target = await prepare(page);
    if (!target) await page.focus("#txt_hpval");
    await (target ?? page).screenshot({ path: path.join(out, file) });
  } finally {
    await browser.close();
  }
}

await shoot({ viewport: { width: 440, height: 380 } }, "kelmora-web.png");
await shoot(phone, "kelmora-phone-light.png");
await shoot({ ...phone, colorScheme: "dark" }, "kelmora-phone-dark.png");
await shoot({ viewport: { width: 700, height: 1200 } }, "kelmora-levels.png", async (page) => {
  await page.fill("#txt_newlevel", "45");
  await page.click("#btn_addlevel");
  await page.click("#btn_addsighting");
  for (const [box, text] of [["txt_level", "50"], ["txt_hpval", "264"], ["txt_mpval", "22"],
    ["txt_paval", "13"], ["txt_maval", "39"]]) {
    await page.fill(`[id="sightings[2]/${box}"]`, text);
  }
  await page.click("#btn_calc");
  await page.waitForSelector("#narrowed-ranges:not([hidden])");
  return page.locator("#levels");
});

// The chart of the worked example with two sightings.
async function chartOf(page) {
  await page.fill("#txt_hpval", "41");
  await page.fill("#txt_level", "1");
  for (const sighting of [["99", "487", "153", "83", "980"], ["50", "264", "95", "52", "530"]]) {
    await page.click("#btn_addsighting");
    const n = await page.locator("#sighting-list li").count();
    for (const [k, box] of ["txt_level", "txt_hpval", "txt_mpval", "txt_paval", "txt_maval"].entries()) {
      await page.fill(`[id="sightings[${n}]/${box}"]`, sighting[k]);
    }
  }
  await page.click("#btn_calc");
  await page.waitForSelector("#growth:not([hidden]) .sighting");
  return page.locator("#growth");
}
await shoot({ viewport: { width: 700, height: 1400 } }, "kelmora-chart.png", chartOf);
await shoot({ ...phone, colorScheme: "dark" }, "kelmora-chart-dark.png", chartOf);

// A character kept, and its link shown as it is when copied by hand.
await shoot({ viewport: { width: 700, height: 1600 } }, "kelmora-keep.png", async (page) => {
  await page.fill("#txt_charname", "Ayla");
  await page.click("#btn_keep");
  await page.waitForSelector("#kept-list li");
  await page.evaluate(() => {
    navigator.clipboard.writeText = () => Promise.reject(new DOMException("refused", "NotAllowedError"));
  });
  await page.click("#btn_copylink");
  await page.waitForSelector("#link-fallback:not([hidden])");
  // The page as if served from a site, not this machine's disk.
  await page.evaluate(() => {
    const box = document.getElementById("txt_link");
    box.value = `https://example.org/kelmora/${location.hash}`;
    box.setSelectionRange(0, 0);
    box.blur();
  });
  return page.locator("#character");
});
