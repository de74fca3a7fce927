// The interaction cases of tests/interaction/cases.json on the page, in Debian's headless
// Chromium and Firefox ESR: each case a test of its own, played with the keyboard and the
// mouse as a person plays it, what the page says in its live region and what it hands the
// clipboard recorded. The desktop's GUI tests play the same cases
// (tests/panel/InteractionTest.cpp); the format is described in tests/interaction/README.md.
// A step or case that a browser keeps a key for (browserKeeps) is left out, as is a case
// the page does not yet do (pageFails), each with its reason.
//
//   node --test tests/web/interaction.test.mjs      (tests/web/run.sh sets it up)
//
// KELVANE_WEB: the build folder (build-web/), with site/.
// KELVANE_WEB_BROWSERS: "chromium firefox" (the default) or one of them.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";

import { launch, serveFolder } from "./browsers.mjs";

const Here = path.dirname(new URL(import.meta.url).pathname);
const Build = path.resolve(process.env.KELVANE_WEB || path.join(Here, "..", "..", "build-web"));
const BrowserNames = (process.env.KELVANE_WEB_BROWSERS || "chromium firefox").split(/\s+/).filter(Boolean);
const Cases = JSON.parse(fs.readFileSync(path.join(Here, "..", "interaction", "cases.json"), "utf-8")).cases;
// The form as the build made it from the desktop's form table: the controls a case may name,
// and the texts every case starts from.
const Form = JSON.parse(fs.readFileSync(path.join(Build, "form.json"), "utf-8"));
const FormIds = new Set(Form.controls.map((control) => control.id));
const Elsewhere = new Set(["Image1", "Numbers", "WallView"]);

// How long a check waits for what the page does a moment later (its live region is written
// after a pause, the clipboard takes the PNG in its own time).
const Patience = 10000;

// The keys of the table as the browser's keyboard gives them: the key, with its modifier.
const Keys = {
  Tab: ["Tab"], Backtab: ["Tab", "Shift"], Return: ["Enter"], Escape: ["Escape"], F2: ["F2"], F3: ["F3"],
  F4: ["F4"], F11: ["F11"], "Ctrl+C": ["KeyC", "Control"], "Ctrl+D": ["KeyD", "Control"], Menu: ["ContextMenu"],
  "Shift+F10": ["F10", "Shift"],
};

// The table's names of the page's elements where they are not the control's id.
const ElementIds = { Numbers: "NumbersText" };
const TableNames = { NumbersText: "Numbers" };

// Before the page's own scripts: what it says in its live region and what it hands the
// clipboard, kept for the checks.
function recordThePage() {
  window.kelvaneSaid = [];
  window.kelvaneCopies = [];
  const watch = () => {
    const region = document.getElementById("Announcement");
    if (!region) return;
    new MutationObserver(() => {
      if (region.textContent) window.kelvaneSaid.push(region.textContent);
    }).observe(region, { childList: true, characterData: true, subtree: true });
  };
  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", watch);
  else watch();
  if (navigator.clipboard && navigator.clipboard.write) {
    const write = navigator.clipboard.write.bind(navigator.clipboard);
    navigator.clipboard.write = (items) => {
      window.kelvaneCopies.push(items);
      return write(items);
    };
  }
}

async function openPage(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 900, deviceScaleFactor: 1 });
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error)));
  await page.evaluateOnNewDocument(recordThePage);
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => document.documentElement.dataset.ready, { timeout: 60000 });
  assert.equal(await page.evaluate(() => document.documentElement.dataset.ready), "true",
               `the core did not load: ${errors.join("; ")}`);
  return { page, errors };
}

// The open message box, read as the student sees it; null when none is open.
const openMessage = (page) => page.evaluate(() => {
  const box = document.getElementById("MessageBox");
  if (!box.matches("[open]:not(.closing)")) return null;
  return { text: document.getElementById("MessageText").textContent,
           secondLine: document.getElementById("MessagePlace").textContent };
});

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A matcher of the table against a text (null: none); saved values by their tags.
function match(what, actual, expected, saved) {
  const text = (value) => (value !== null && typeof value === "object" ? saved[value.saved] : value);
  if (expected === null || typeof expected !== "object") {
    assert.equal(actual, expected, what);
    return;
  }
  assert.equal(typeof actual, "string", `${what}: none`);
  for (const [kind, value] of Object.entries(expected)) {
    const shown = JSON.stringify(actual.slice(0, 300));
    if (kind === "same") assert.equal(actual, saved[value], `${what} is not the saved ${value}`);
    else if (kind === "differsFrom") assert.notEqual(actual, saved[value], `${what} is the saved ${value}`);
    else if (kind === "startsWith") assert.ok(actual.startsWith(text(value)), `${what} ${shown} does not start with ${JSON.stringify(text(value))}`);
    else if (kind === "contains") assert.ok(actual.includes(text(value)), `${what} ${shown} lacks ${JSON.stringify(text(value))}`);
    else if (kind === "notContains") assert.ok(!actual.includes(text(value)), `${what} ${shown} holds ${JSON.stringify(text(value))}`);
    else if (kind === "nonEmpty") assert.equal(actual.length > 0, value, `${what} ${shown}`);
    else assert.fail(`${what}: no matcher ${kind}`);
  }
}

// Retries a check until it holds or the page has had its time.
async function eventually(check) {
  const end = Date.now() + Patience;
  for (;;) {
    try {
      return await check();
    } catch (error) {
      if (Date.now() > end) throw error;
      await sleep(100);
    }
  }
}

// One case in one page: its state between the steps.
class Player {
  constructor(browserName, page) {
    this.browserName = browserName;
    this.page = page;
    this.saidChecked = 0;
    this.copiesChecked = 0;
    this.saved = {};
  }

  focus() {
    return this.page.evaluate(() => (document.activeElement && document.activeElement.id) || "(none)");
  }

  async quantity(name) {
    const page = this.page;
    if (name === "numbers") {
      return page.evaluate(() => (document.getElementById("Numbers").hidden ? null
                                  : document.getElementById("NumbersText").value));
    }
    if (name === "description") return page.$eval("#PictureDescription", (element) => element.textContent);
    if (name === "announcement") return page.evaluate(() => window.kelvaneSaid.at(-1) ?? null);
    if (name === "y2") return page.$eval("#EditY2", (element) => element.value);
    assert.fail(`no quantity ${name}`);
  }

  async act(step) {
    const page = this.page;
    if ("click" in step) {
      await page.click("#" + (ElementIds[step.click] || step.click));
    } else if ("type" in step) {
      const tag = await page.evaluate(() => document.activeElement && document.activeElement.tagName);
      assert.equal(tag, "INPUT", `typing with the focus on ${await this.focus()}`);
      await page.keyboard.down("Control");
      await page.keyboard.press("KeyA");
      await page.keyboard.up("Control");
      await page.keyboard.press("Backspace");
      if (step.type) await page.keyboard.type(step.type);
    } else if ("key" in step) {
      const key = Keys[step.key];
      assert.ok(key, `no key ${step.key}`);
      const [name, modifier] = key;
      if (modifier) await page.keyboard.down(modifier);
      await page.keyboard.press(name);
      if (modifier) await page.keyboard.up(modifier);
    } else if ("closeMessage" in step) {
      const shown = await eventually(async () => {
        const message = await openMessage(page);
        assert.ok(message, "no message is open");
        return message;
      });
      match("the message", shown.text, step.closeMessage.text, this.saved);
      if ("secondLine" in step.closeMessage) match("its second line", shown.secondLine, step.closeMessage.secondLine, this.saved);
      await page.click("#MessageOK");
    } else if ("closePanel" in step) {
      assert.fail("the page's panel cannot be closed");
    }
    // What the step set going: the focus's speech, the box's leaving.
    await sleep(150);
  }

  async check(expect) {
    const page = this.page;
    for (const [what, expected] of Object.entries(expect)) {
      if (what === "focus") {
        const focus = await this.focus();
        assert.equal(TableNames[focus] || focus, expected, "the focus");
      } else if (what === "fields" || what === "y2") {
        const fields = what === "y2" ? { EditY2: expected } : expected;
        for (const [id, wanted] of Object.entries(fields)) match(id, await page.$eval("#" + id, (e) => e.value), wanted, this.saved);
      } else if (what === "announcement") {
        // The last one said since the last look; the region is written a moment after the step.
        const since = this.saidChecked;
        const said = await (expected === null ? sleep(300).then(() => page.evaluate(() => window.kelvaneSaid))
          : eventually(async () => {
            const all = await page.evaluate(() => window.kelvaneSaid);
            match("the announcement", all.length > since ? all.at(-1) : null, expected, this.saved);
            return all;
          }));
        this.saidChecked = said.length;
        match(`the announcement (of ${said.length - since} said)`, said.length > since ? said.at(-1) : null, expected, this.saved);
      } else if (what === "messages") {
        assert.deepEqual(await openMessage(page), null, "a message is open");
      } else if (what === "picture") {
        const white = await page.evaluate(() => {
          const canvas = document.getElementById("Image1");
          return canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data.every((byte) => byte === 255);
        });
        assert.equal(white ? "white" : "drawn", expected, "the picture");
      } else if (what === "numbersShown") {
        assert.equal(await page.$eval("#Numbers", (element) => !element.hidden), expected, "the Numbers view shown");
      } else if (what === "numbers" || what === "description") {
        match(what, await this.quantity(what), expected, this.saved);
      } else if (what === "wallView") {
        await eventually(async () => assert.equal(await page.evaluate(() => document.fullscreenElement !== null), expected,
                                                  "the wall view"));
      } else if (what === "copy") {
        await eventually(() => this.checkCopy(expected));
      } else {
        assert.fail(`no expectation ${what}`);
      }
    }
  }

  // The copy as the page handed it to the clipboard: its formats, the PNG pixel for pixel the
  // canvas, the texts.
  async checkCopy(expected) {
    const copy = await this.page.evaluate(async (since) => {
      const copies = window.kelvaneCopies;
      if (copies.length <= since) return null;
      const item = copies.at(-1)[0];
      const result = { formats: [...item.types].sort(), count: copies.length };
      for (const type of item.types) {
        const blob = await item.getType(type);
        if (type !== "image/png") {
          result[type] = await blob.text();
          continue;
        }
        const bitmap = await createImageBitmap(blob);
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const context = canvas.getContext("2d");
        context.drawImage(bitmap, 0, 0);
        const copied = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
        const shown = document.getElementById("Image1").getContext("2d").getImageData(0, 0, 500, 500).data;
        result[type] = copied.length === shown.length && copied.every((byte, i) => byte === shown[i]) ? "picture"
          : `a picture of ${bitmap.width} x ${bitmap.height} other than the canvas`;
      }
      return result;
    }, this.copiesChecked);
    assert.ok(copy, "nothing was copied");
    assert.deepEqual(copy.formats, [...expected.formats].sort(), "the copy's formats");
    if ("image/png" in expected) assert.equal(copy["image/png"], expected["image/png"], "the copied picture");
    if ("text/plain" in expected) match("the copied text", copy["text/plain"], expected["text/plain"], this.saved);
    if ("text/html" in expected) match("the copied HTML", copy["text/html"], expected["text/html"], this.saved);
    this.copiesChecked = copy.count;
  }

  async save(saves) {
    for (const [tag, name] of Object.entries(saves)) {
      const value = await this.quantity(name);
      assert.equal(typeof value, "string", `nothing to save as ${tag}`);
      this.saved[tag] = value;
    }
  }

  async play(c) {
    const named = [...Object.keys(c.fields || {}), ...c.steps.filter((step) => "click" in step).map((step) => step.click)];
    for (const id of named) assert.ok(FormIds.has(id) || Elsewhere.has(id), `${id} is no control of the form`);
    const texts = await this.page.evaluate((ids) => ids.map((id) => document.getElementById(id).value), Form.fields);
    assert.deepEqual(texts, Form.initialTexts, "the initial texts");
    await this.page.evaluate((fields) => {
      for (const [id, text] of Object.entries(fields)) {
        const field = document.getElementById(id);
        field.value = text;
        field.dispatchEvent(new Event("input", { bubbles: true }));
      }
    }, c.fields || {});
    for (const [i, step] of c.steps.entries()) {
      if (step.browserKeeps) continue;
      const { expect, save, ...action } = step;
      try {
        await this.act(step);
        if (expect) await this.check(expect);
        if (save) await this.save(save);
      } catch (error) {
        throw new Error(`step ${i + 1}, ${JSON.stringify(action)}: ${error.message}`, { cause: error });
      }
    }
    assert.equal(await openMessage(this.page), null, "a message the case did not close is open");
  }
}

let server;
before(async () => {
  assert.ok(fs.existsSync(path.join(Build, "site", "index.html")), `no page built in ${Build}: bash scripts/web.sh build`);
  server = await serveFolder(path.join(Build, "site"));
});
after(async () => {
  if (server) await server.close();
});

for (const browserName of BrowserNames) {
  describe(`${browserName}: interaction cases`, { concurrency: false }, () => {
    let browser;
    before(async () => {
      browser = await launch(browserName);
      if (browserName === "chromium") {
        await browser.defaultBrowserContext().overridePermissions(new URL(server.url).origin,
          ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
      }
    });
    after(async () => { if (browser) await browser.close(); });

    for (const c of Cases) {
      const skip = (c.browserKeeps && `the browser keeps ${c.browserKeeps.key}: ${c.browserKeeps.why}`) ||
                   (c.pageFails && `the page does not yet do this: ${c.pageFails.why}`) || false;
      test(c.name, { skip }, async () => {
        const { page, errors } = await openPage(browser, server.url);
        try {
          await new Player(browserName, page).play(c);
          assert.deepEqual(errors, [], "errors on the page");
        } finally {
          await page.close();
        }
      });
    }
  });
}
