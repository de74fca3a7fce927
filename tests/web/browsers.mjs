// Debian's headless Chromium and Firefox ESR, started through puppeteer-core (Chromium over
// the DevTools protocol, Firefox over WebDriver BiDi), each with a new empty profile that is
// removed again; and the static server the page is served from in the tests.
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

export const Browsers = {
  chromium: process.env.KELVANE_CHROMIUM || "/usr/bin/chromium",
  firefox: process.env.KELVANE_FIREFOX || "/usr/bin/firefox-esr",
};

// The headers a school's server should send with the site (docs/deploying.md).
export const ContentSecurityPolicy =
  "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self' blob: data:; " +
  "connect-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
const Types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".png": "image/png",
};

// Serves the files of one folder on 127.0.0.1 (a free port); GET and HEAD only, no listing,
// nothing outside the folder.
export async function serveFolder(folder) {
  const root = fs.realpathSync(folder);
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, "http://127.0.0.1");
    let file = path.join(root, path.normalize(decodeURIComponent(url.pathname)));
    if (url.pathname.endsWith("/")) file = path.join(file, "index.html");
    const type = Types[path.extname(file)];
    if (!["GET", "HEAD"].includes(request.method) || !file.startsWith(root + path.sep) || !type ||
        !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404, { "Content-Type": "text/plain" });
      response.end("not found\n");
      return;
    }
    response.writeHead(200, {
      "Content-Type": type,
      "Content-Security-Policy": ContentSecurityPolicy,
      "X-Content-Type-Options": "nosniff",
      "Cache-Control": "no-cache",
    });
    response.end(request.method === "HEAD" ? undefined : fs.readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address();
  return { url: `http://127.0.0.1:${port}/`, close: () => new Promise((resolve) => server.close(resolve)) };
}

export async function launch(name) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `kelvane-${name}-`));
  let browser;
  if (name === "chromium") {
    const args = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`];
    if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
    browser = await puppeteer.launch({ browser: "chrome", executablePath: Browsers.chromium, headless: true,
                                       args, userDataDir: profile, protocolTimeout: 120000 });
  } else {
    browser = await puppeteer.launch({
      browser: "firefox", executablePath: Browsers.firefox, headless: true, userDataDir: profile,
      protocolTimeout: 120000,
      extraPrefsFirefox: {
        // The clipboard read back without a paste prompt, for the copying test.
        "dom.events.testing.asyncClipboard": true,
        "dom.events.asyncClipboard.clipboardItem": true,
      },
    });
  }
  const close = browser.close.bind(browser);
  browser.close = async () => {
    try {
      await close();
    } finally {
      fs.rmSync(profile, { recursive: true, force: true });
    }
  };
  return browser;
}
