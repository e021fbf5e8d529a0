// Debian's Chromium driven by playwright-core, with a fresh profile and
// nothing that would reach the network.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";

// The browser found as a shell finds it: KELMORA_CHROMIUM, else the first
// Chromium on PATH (Debian's in /usr/bin, Ubuntu's snap in /snap/bin).
function findChromium() {
  if (process.env.KELMORA_CHROMIUM) return process.env.KELMORA_CHROMIUM;
  for (const dir of (process.env.PATH ?? "").split(path.delimiter).filter(Boolean)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {
        // not here; look further along PATH
      }
    }
  }
  return null;
}

export const chromiumPath = findChromium();
// Why the browser tests cannot run, or false. CI counts such skips as failures.
export const noChromium = chromiumPath
  ? false
  : "no Chromium on PATH (chromium or chromium-browser): `make web-tools` installs it, or set KELMORA_CHROMIUM";

export const chromiumFlags = [
  "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
  "--disable-background-networking", "--disable-component-update", "--disable-sync",
];

// A browser context with its own user-data dir, removed by close().
export async function launch(options = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "kelmora-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    args: chromiumFlags,
    viewport: { width: 800, height: 600 },
    ...options,
  });
  const close = async () => {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { context, close };
}
