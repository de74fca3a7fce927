// The page's first Start after it loaded against its later ones, in Debian's headless
// Chromium and Firefox ESR (puppeteer-core of tests/web/, no browser downloaded): the page of
// build-web/site/ served on 127.0.0.1 with the headers of a school's server, each load in a
// browser started afresh with a new empty profile, so that nothing of the module is cached.
// After the page is ready and has idled as a user would before the first click
// (KELVANE_FIRST_START_IDLE_MS, 1000), Start is clicked once, then 20 times more; a click's
// time is that of its handler (the Start, the picture put on the canvas, the words into the
// page), read with performance.now() around the click.
//
// Prints, for each browser, the first Start and the median later one of each load, and the
// medians over the loads with their ratio.
//
// Usage: node bench/web/first-start.mjs [SITE_FOLDER] (bench/web/run.sh runs it)
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { createRequire } from "node:module";
import { fileURLToPath } from "node:url";
import { Browsers, serveFolder } from "../../tests/web/browsers.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
// The page tests' puppeteer-core, installed in tests/web/node_modules (tests/web/run.sh).
const puppeteer = createRequire(path.join(here, "../../tests/web/package.json"))("puppeteer-core");
const site = path.resolve(process.argv[2] || path.join(here, "../../build-web/site"));
const loads = Number(process.env.KELVANE_FIRST_START_LOADS || 3);
const idleMs = Number(process.env.KELVANE_FIRST_START_IDLE_MS || 1000);
const later = 20;
const browsers = (process.env.KELVANE_WEB_BROWSERS || "chromium,firefox").split(",");

async function launch(name) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `kelvane-first-${name}-`));
  const options = { executablePath: Browsers[name], headless: true, userDataDir: profile, protocolTimeout: 120000 };
  let browser;
  if (name === "chromium") {
    const args = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`];
    if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
    browser = await puppeteer.launch({ ...options, browser: "chrome", args });
  } else {
    // Timers to the microsecond, not to the millisecond that guards against timing attacks.
    browser = await puppeteer.launch({ ...options, browser: "firefox",
                                       extraPrefsFirefox: { "privacy.reduceTimerPrecision": false } });
  }
  return { browser, close: async () => { try { await browser.close(); } finally { fs.rmSync(profile, { recursive: true, force: true }); } } };
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

async function oneLoad(name, url) {
  const { browser, close } = await launch(name);
  try {
    const page = await browser.newPage();
    await page.goto(url);
    await page.waitForFunction(() => document.documentElement.dataset.ready, { timeout: 60000 });
    if ((await page.evaluate(() => document.documentElement.dataset.ready)) !== "true")
      throw new Error(`${name}: the page failed to load its core`);
    await new Promise((resolve) => setTimeout(resolve, idleMs));
    return await page.evaluate((count) => {
      const button = document.getElementById("Start_Button");
      const click = () => {
        const begin = performance.now();
        button.click();
        return performance.now() - begin;
      };
      const first = click();
      const rest = [];
      for (let i = 0; i < count; ++i) rest.push(click());
      return { first, rest };
    }, later);
  } finally {
    await close();
  }
}

const server = await serveFolder(site);
try {
  console.log(`first Start after load against the later ones (${loads} loads each, ${idleMs} ms idle before the first click)`);
  for (const name of browsers) {
    const firsts = [], laters = [];
    for (let i = 0; i < loads; ++i) {
      const { first, rest } = await oneLoad(name, server.url);
      firsts.push(first);
      laters.push(median(rest));
      console.log(`  ${name} load ${i + 1}: first ${first.toFixed(2)} ms, later (median of ${later}) ${median(rest).toFixed(2)} ms`);
    }
    const f = median(firsts), l = median(laters);
    console.log(`${name}: first ${f.toFixed(2)} ms (${Math.min(...firsts).toFixed(2)}-${Math.max(...firsts).toFixed(2)}), ` +
                `later ${l.toFixed(2)} ms (${Math.min(...laters).toFixed(2)}-${Math.max(...laters).toFixed(2)}), ` +
                `first / later ${(f / l).toFixed(2)}`);
  }
} finally {
  await server.close();
}
