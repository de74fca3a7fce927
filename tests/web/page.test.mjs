// Kelvane's page in Debian's headless Chromium and Firefox ESR, driven as a person drives it:
// typing into the fields, moving the focus with Tab and the mouse, pressing Start. The canvas
// is compared byte for byte with the desktop program's picture (kelvane-render) for every
// scene of the desktop's end-to-end tests and for seeded random scenes; the messages, the
// focus after them, the Tab order, the Numbers view, copying, the whole-pixel display and
// what axe-core finds are checked in both browsers.
//
//   node --test tests/web/page.test.mjs      (tests/web/run.sh sets it up)
//
// KELVANE_WEB: the build folder (build-web/), with site/ and kelvane.html.
// KELVANE_WEB_BROWSERS: "chromium firefox" (the default) or one of them.
// KELVANE_WEB_SCENES: how many random scenes (500); KELVANE_WEB_SEED: their seed.
// KELVANE_WEB_OUTPUT: where a mismatch's pictures are written (build-web/test-output/).
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { createRequire } from "node:module";

import { launch, serveFolder } from "./browsers.mjs";
import { couple, decodePng, desktopScenes, render, renderAll, writePng } from "./reference.mjs";

const require = createRequire(import.meta.url);
const Here = path.dirname(new URL(import.meta.url).pathname);
const Build = path.resolve(process.env.KELVANE_WEB || path.join(Here, "..", "..", "build-web"));
const Output = path.resolve(process.env.KELVANE_WEB_OUTPUT || path.join(Build, "test-output"));
const BrowserNames = (process.env.KELVANE_WEB_BROWSERS || "chromium firefox").split(/\s+/).filter(Boolean);
const SceneCount = Number(process.env.KELVANE_WEB_SCENES || 500);
const Seed = Number(process.env.KELVANE_WEB_SEED || 20261217);
// Without kelvane-render (KELVANE_RENDER=none) the comparisons with the desktop's pictures
// are skipped, and say so.
const NoRender = process.env.KELVANE_RENDER === "none" ? "no kelvane-render in this tree" : false;
const AxeSource = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf-8");

// The form as the build made it from the desktop's form table (build-web/form.json): the
// fields in the order the Start reads them, their initial texts, and the Tab order.
const Form = JSON.parse(fs.readFileSync(path.join(Build, "form.json"), "utf-8"));
const FieldIds = Form.fields;
const InitialTexts = Form.initialTexts;
const TabOrder = Form.tabOrder;

// ----------------------------------------------------------------------------------------
// Driving the page.

async function openPage(browser, url, options = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 900, deviceScaleFactor: options.deviceScaleFactor || 1 });
  const requests = [];
  page.on("request", (request) => requests.push(request.url()));
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error)));
  page.on("console", (message) => { if (message.type() === "error") errors.push(message.text()); });
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => document.documentElement.dataset.ready, { timeout: 60000 });
  assert.equal(await page.evaluate(() => document.documentElement.dataset.ready), "true",
               `the core did not load: ${errors.join("; ")}`);
  return { page, requests, errors };
}

async function withKey(page, modifier, key) {
  await page.keyboard.down(modifier);
  await page.keyboard.press(key);
  await page.keyboard.up(modifier);
}

const focused = (page) => page.evaluate(() => document.activeElement && document.activeElement.id);
const value = (page, id) => page.$eval("#" + id, (element) => element.value);

// Clicks into the field, selects its text and types over it, as a person does.
async function typeInto(page, id, text) {
  await page.click("#" + id);
  await withKey(page, "Control", "KeyA");
  await page.keyboard.press("Backspace");
  if (text) await page.keyboard.type(text);
  assert.equal(await value(page, id), text, `typing into ${id}`);
}

// The message box as the student sees it: one closing (gone from the screen, on the page a
// moment longer) is closed.
async function messageShown(page) {
  return page.evaluate(() => {
    const box = document.getElementById("MessageBox");
    if (!box.matches("[open]:not(.closing)")) return null;
    return { text: document.getElementById("MessageText").textContent,
             place: document.getElementById("MessagePlace").textContent, focus: document.activeElement.id };
  });
}

async function canvasPixels(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById("Image1");
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let text = "";
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return btoa(text);
  });
  return Buffer.from(base64, "base64");
}

// What the desktop shows of a Start of these texts (null: before the first Start), from the
// same words functions compiled for node: its description, announcement, Numbers text in
// both forms, copy and the words beside the picture on the wall.
const loadNodeCore = () => require(path.join(Build, "kelvane-core.js"))({
  wasmBinary: fs.readFileSync(path.join(Build, "kelvane-core.wasm")),
});
const NodeCore = await loadNodeCore();
const NodeCoreIdle = await loadNodeCore();  // never started
function desktop(texts) {
  const core = texts ? NodeCore : NodeCoreIdle;
  if (texts) core.start(texts);
  return { description: core.pictureWords().description, announcement: core.sayAgain(), numbers: core.numbers(false),
           fullDigits: core.numbers(true), copied: core.copy(true), wallLines: core.wallLines() };
}

// Records what the page hands the browser's clipboard, beside the clipboard itself.
async function recordCopies(page) {
  await page.evaluate(() => {
    window.kelvaneCopies = [];
    const write = navigator.clipboard.write.bind(navigator.clipboard);
    navigator.clipboard.write = (items) => {
      window.kelvaneCopies.push(...items);
      return write(items);
    };
  });
}

// The clipboard after a copy, polled for up to 30 s (on a loaded machine the PNG can take
// seconds): its text, its HTML where the browser's clipboard keeps it, whether the PNG holds
// the canvas's pixels exactly; and what the page handed the browser (recorded by
// recordCopies). Headless Firefox's clipboard holds text only (its headless widget has no
// image or HTML flavour), so there the picture is checked as the PNG the copy hands over.
// The HTML is compared by its text and its tables' cells as the browser's parser reads it: a
// browser's clipboard writes it anew (Chromium adds the tables' tbody, Firefox drops the
// attributes it does not know).
async function clipboardAfterCopy(page, withPicture, browserName, html) {
  return page.evaluate(async (withPicture, needImage, wantedHtml) => {
    const parsed = (markup) => {
      const body = new DOMParser().parseFromString(markup, "text/html").body;
      return { text: body.textContent.trim(), cells: Array.from(body.querySelectorAll("table"), (table) =>
        Array.from(table.rows, (row) => Array.from(row.cells, (cell) => cell.textContent))) };
    };
    const pixelsOf = async (blob) => {
      const bitmap = await createImageBitmap(blob);
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext("2d");
      context.drawImage(bitmap, 0, 0);
      const copy = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
      const shown = document.getElementById("Image1").getContext("2d").getImageData(0, 0, 500, 500).data;
      return { width: bitmap.width, same: copy.length === shown.length && copy.every((byte, i) => byte === shown[i]) };
    };
    for (let tries = 0; tries < 300; ++tries) {
      const items = await navigator.clipboard.read();
      const types = items.length ? items[0].types : [];
      if (types.includes("text/plain") && (!needImage || types.includes("image/png"))) {
        const text = await (await items[0].getType("text/plain")).text();
        if (text && window.kelvaneCopies.length) {
          const handed = {};
          const item = window.kelvaneCopies.pop();
          for (const type of item.types) {
            const blob = await item.getType(type);
            handed[type] = type === "image/png" ? "PNG" : await blob.text();
            if (type === "image/png" && !needImage && withPicture) Object.assign(handed, { png: await pixelsOf(blob) });
          }
          const png = handed.png || (types.includes("image/png") ? await pixelsOf(await items[0].getType("image/png")) : null);
          delete handed.png;
          const html = types.includes("text/html") ? parsed(await (await items[0].getType("text/html")).text()) : null;
          return { text, html, htmlWanted: parsed(wantedHtml), handed, png: Boolean(png), ...(png || {}) };
        }
      }
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    return null;
  }, withPicture, withPicture && browserName === "chromium", html);
}

function fieldTextsOf(scene, y2) {
  const typed = Object.fromEntries(scene.fields);
  return FieldIds.map((id) => (id === "EditY2" ? y2 : typed[id]));
}

// The canvas against the desktop's picture of the same texts; on a mismatch both pictures are
// written to the output folder.
function samePicture(browserName, name, pixels, reference) {
  if (Buffer.compare(pixels, reference.rgba) === 0) return;
  fs.mkdirSync(Output, { recursive: true });
  const shown = path.join(Output, `${browserName}_${name}_page.png`);
  const wanted = path.join(Output, `${browserName}_${name}_desktop.png`);
  writePng(shown, 500, 500, pixels);
  writePng(wanted, 500, 500, reference.rgba);
  let differ = 0;
  for (let i = 0; i < pixels.length; i += 4) if (pixels.compare(reference.rgba, i, i + 4, i, i + 4) !== 0) ++differ;
  assert.fail(`${name}: ${differ} pixels differ from the desktop's picture: ${shown} against ${wanted}`);
}

function sameMessage(name, shown, reference) {
  assert.ok(shown, `${name}: the desktop shows "${reference.message}", the page no message`);
  const first = reference.message.endsWith(".") ? reference.message : reference.message + ".";
  assert.equal(shown.text, first, `${name}: the message`);
  assert.equal(shown.place, reference.secondLine, `${name}: the message's second line`);
}

// ----------------------------------------------------------------------------------------
// Random scenes: seeded, from a student's to hostile ones.

function generator(seed) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const pick = (list) => list[Math.floor(next() * list.length)];
  const between = (low, high) => low + next() * (high - low);
  const decimal = (low, high) => {
    const digits = pick([0, 0, 1, 2, 3]);
    return between(low, high).toFixed(digits);
  };
  const hostile = () => pick(["1,5", "", " ", "abc", "-", "1.5x", "12 ", "1e400", "-1e400", "1e-320", "1e38", "2e38",
                              ".", "e5", "+", "0x10", "\u0661", "1e4000", "7\u00a0", "1e309", "--1", "1.2.3"]);
  const number = (low, high) => {
    const roll = next();
    if (roll < 0.04) return hostile();
    if (roll < 0.10) return pick(["1e", "2.5e", "-3e"]).replace(/e$/, "e" + pick(["0", "1", "-1", "2"]));
    return decimal(low, high);
  };
  return () => {
    const kind = next();
    let x1, x2, y1;
    if (kind < 0.75) {
      x1 = decimal(-10, 2); x2 = (Number(x1) + between(0.5, 20)).toFixed(pick([0, 1, 2])); y1 = decimal(-10, 2);
    } else if (kind < 0.85) {
      const scale = 10 ** Math.floor(between(-300, 300));
      x1 = (-scale).toExponential(2); x2 = (scale * between(1, 9)).toExponential(3); y1 = (-scale).toExponential(1);
    } else {
      x1 = number(-10, 10); x2 = number(-10, 10); y1 = number(-10, 10);
    }
    const span = Math.max(1, Math.abs(Number(x2) - Number(x1)) || 1);
    const point = () => number(Number(x1) - span * 0.2 || -5, Number(x1) + span * 1.2 || 5);
    return {
      EditA1: point(), EditA2: point(), EditB1: point(), EditB2: point(), EditC1: point(), EditC2: point(),
      EditX1: x1, EditX2: x2, EditY1: y1,
      EditAlfa: next() < 0.9 ? number(-360, 360) : pick(["0", "1e6", "-45", "1e38", "1.7e38", "90", "180"]),
      EditS1: point(), EditS2: point(),
    };
  };
}

// Plays scenes in the page, a batch in one call: the texts set into the fields, the focus
// moved through x1, x2 and y1 to Start as Tab would (each move runs the page's own focus
// handler), a message on leaving closed with OK, then Start pressed; each scene's y2, message
// and the SHA-256 of the canvas's pixels come back.
async function playInPage(page, scenes) {
  return page.evaluate(async (scenes) => {
    const byId = (id) => document.getElementById(id);
    const message = () => {
      const box = byId("MessageBox");
      if (!box.matches("[open]:not(.closing)")) return null;
      const shown = { text: byId("MessageText").textContent, place: byId("MessagePlace").textContent,
                      focus: document.activeElement.id };
      byId("MessageOK").click();
      return shown;
    };
    const results = [];
    for (const scene of scenes) {
      // Onto A x first: leaving the field of the last scene's message may show it again.
      byId("EditA1").focus();
      message();
      for (const [id, text] of Object.entries(scene)) byId(id).value = text;
      const coupling = [];
      for (const id of ["EditX1", "EditX2", "EditY1", "Start_Button"]) {
        byId(id).focus();
        const shown = message();
        if (shown) coupling.push(shown);
      }
      const y2 = byId("EditY2").value;
      byId("Start_Button").click();
      const shown = message();
      const canvas = byId("Image1");
      const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
      const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", data));
      results.push({ y2, coupling, message: shown,
                     hash: Array.from(digest, (byte) => byte.toString(16).padStart(2, "0")).join("") });
    }
    return results;
  }, scenes);
}

// ----------------------------------------------------------------------------------------
// The cases, in each browser.

const scenes = desktopScenes();
const randomScenes = (() => {
  const next = generator(Seed);
  return Array.from({ length: SceneCount }, next);
})();
const references = new Map();
function referenceOf(texts) {
  const key = JSON.stringify(texts);
  if (!references.has(key)) references.set(key, render(texts));
  return references.get(key);
}

// The desktop's pictures of the random scenes, made before the browsers play them: y2 as the
// desktop's coupling writes it, or as it was before when the coupling stops with a message.
const coupled = couple(randomScenes.map((scene) => [scene.EditX1, scene.EditX2, scene.EditY1]));
const randomTexts = (() => {
  let y2 = "6";
  return randomScenes.map((scene, i) => {
    if (coupled[i].y2 !== undefined) y2 = coupled[i].y2;
    return FieldIds.map((id) => (id === "EditY2" ? y2 : scene[id]));
  });
})();

let server;
before(async () => {
  assert.ok(fs.existsSync(path.join(Build, "site", "index.html")), `no page built in ${Build}: bash scripts/web.sh build`);
  server = await serveFolder(path.join(Build, "site"));
  if (NoRender) return;
  const pictures = await renderAll(randomTexts);
  randomTexts.forEach((texts, i) => references.set(JSON.stringify(texts), pictures[i]));
});
after(async () => {
  if (server) await server.close();
});

for (const browserName of BrowserNames) {
  describe(browserName, { concurrency: false }, () => {
    let browser;
    before(async () => { browser = await launch(browserName); });
    after(async () => { if (browser) await browser.close(); });

    test("start-up: the title, the initial texts, y2 disabled, the Tab order, no default button", async () => {
      const { page, errors } = await openPage(browser, server.url);
      assert.equal(await page.title(), "Kelvane");
      assert.deepEqual(await Promise.all(FieldIds.map((id) => value(page, id))), InitialTexts);
      assert.equal(await page.$eval("#EditY2", (element) => element.disabled), true);
      assert.deepEqual(await page.$eval("#Image1", (c) => [c.width, c.height, c.getAttribute("role")]), [500, 500, "img"]);
      assert.equal(await page.$$eval("form, button[type=submit], input[type=submit]", (list) => list.length), 0);

      await page.focus("#Start_Button");
      const visited = [await focused(page)];
      for (let i = 1; i < TabOrder.length; ++i) {
        await page.keyboard.press("Tab");
        visited.push(await focused(page));
      }
      assert.deepEqual(visited, TabOrder);
      const back = [];
      for (let i = 1; i < TabOrder.length; ++i) {
        await withKey(page, "Shift", "Tab");
        back.push(await focused(page));
      }
      assert.deepEqual(back, TabOrder.slice(0, -1).reverse());

      // Enter and Escape in a field press no button; the picture stays white.
      await page.focus("#EditA1");
      await page.keyboard.press("Enter");
      await page.keyboard.press("Escape");
      const pixels = await canvasPixels(page);
      assert.ok(pixels.every((byte) => byte === 255), "Enter in a field drew something");
      assert.deepEqual(errors, []);
      await page.close();
    });

    test("y2: derived on leaving x1, x2 or y1 by Tab and by mouse, not on Enter, not when the page loses the focus", async () => {
      const { page } = await openPage(browser, server.url);
      await typeInto(page, "EditX2", "10");
      await page.keyboard.press("Enter");
      assert.equal(await value(page, "EditY2"), "6", "Enter ran the coupling");
      // The focus leaving the page (its window) is no move to another control.
      await page.evaluate(() => document.activeElement.blur());
      await page.focus("#EditX2");
      assert.equal(await value(page, "EditY2"), "6", "losing the focus ran the coupling");
      await page.keyboard.press("Tab");
      assert.equal(await focused(page), "EditY1");
      assert.equal(await value(page, "EditY2"), "10.00");
      // Leaving another field leaves y2 alone.
      await typeInto(page, "EditAlfa", "30");
      await typeInto(page, "EditS1", "0");
      assert.equal(await value(page, "EditY2"), "10.00");
      // The rows of the coupling table, each field left by the mouse.
      const rows = [["0", "10", "-2.5", "7.50"], ["0", "123.456", "0", "123.46"], ["0", "1", "-3", "-2.00"],
                    ["0", "0.001", "-0.005", "-0.00"], ["0", "0.125", "0", "0.13"], ["0", "9.999", "0", "10.00"],
                    ["0", "1.5e37", "0", " 1.5E+0037"]];
      for (const [x1, x2, y1, y2] of rows) {
        await typeInto(page, "EditX1", x1);
        await typeInto(page, "EditY1", y1);
        await typeInto(page, "EditX2", x2);
        await page.click("#EditA1");
        assert.equal(await value(page, "EditY2"), y2, `y2 of x1 ${x1}, x2 ${x2}, y1 ${y1}`);
      }
      await page.close();
    });

    test("the desktop's scenes: the canvas equals the desktop's picture byte for byte", { skip: NoRender }, async () => {
      const { page } = await openPage(browser, server.url);
      for (const scene of scenes) {
        for (const [id, text] of scene.fields) await typeInto(page, id, text);
        await page.click("#Start_Button");  // leaves x2: y2 first, then the Start
        const y2 = await value(page, "EditY2");
        assert.equal(y2, scene.y2, `${scene.name}: y2`);
        assert.equal(await messageShown(page), null, `${scene.name}: a message`);
        const reference = referenceOf(fieldTextsOf(scene, y2));
        assert.equal(reference.completed, true, `${scene.name}: the desktop did not complete it`);
        samePicture(browserName, scene.name, await canvasPixels(page), reference);
      }
      await page.close();
    });

    test(`${SceneCount} random scenes (seed ${Seed}): the same pictures, messages and second lines`, { skip: NoRender }, async () => {
      const { page } = await openPage(browser, server.url);
      const batch = 50;
      let previousY2 = "6";
      for (let first = 0; first < randomScenes.length; first += batch) {
        const played = await playInPage(page, randomScenes.slice(first, first + batch));
        played.forEach((result, i) => {
          const number = first + i;
          const scene = randomScenes[number];
          const name = `random scene ${number} (seed ${Seed}): ${JSON.stringify(scene)}`;
          // y2 the desktop's text; a message on leaving a field keeps y2's previous text.
          const desktop = coupled[number];
          if (desktop.y2 !== undefined) {
            assert.deepEqual(result.coupling, [], `${name}: a message on leaving x1, x2 or y1`);
            assert.equal(result.y2, desktop.y2, `${name}: y2`);
          } else {
            assert.equal(result.y2, previousY2, `${name}: y2 after a message`);
            assert.ok(result.coupling.length > 0, `${name}: no message on leaving x1, x2 or y1`);
            for (const shown of result.coupling) sameMessage(name + " (leaving a field)", shown, desktop);
          }
          previousY2 = result.y2;
          const texts = FieldIds.map((id) => (id === "EditY2" ? result.y2 : scene[id]));
          const reference = referenceOf(texts);
          const played = `${name}, y2 ${JSON.stringify(result.y2)}, messages on leaving ${JSON.stringify(result.coupling)}`;
          if (reference.completed) assert.equal(result.message, null, `${played}: the page showed ${JSON.stringify(result.message)}`);
          else sameMessage(played, result.message, reference);
          if (result.hash !== reference.hash) {
            fs.mkdirSync(Output, { recursive: true });
            const wanted = path.join(Output, `${browserName}_random_${number}_desktop.png`);
            writePng(wanted, 500, 500, reference.rgba);
            assert.fail(`${name}: the canvas differs from the desktop's picture (${wanted}); ` +
                        `KELVANE_WEB_SCENES=${number + 1} replays up to it`);
          }
        });
      }
      await page.close();
    });

    test("a message: the dialog, its second line, OK focused, then the field at fault; the picture stays", { skip: NoRender }, async () => {
      const { page } = await openPage(browser, server.url);
      await page.click("#Start_Button");
      const drawn = await canvasPixels(page);
      assert.ok(drawn.some((byte) => byte !== 255), "the default scene drew nothing");

      await typeInto(page, "EditC2", "1,5");
      await page.keyboard.press("Tab");  // onto Exit
      assert.equal(await focused(page), "Button1");
      await withKey(page, "Shift", "Tab");
      await withKey(page, "Shift", "Tab");
      await withKey(page, "Shift", "Tab");
      await withKey(page, "Shift", "Tab");
      await withKey(page, "Shift", "Tab");
      await withKey(page, "Shift", "Tab");
      assert.equal(await focused(page), "Start_Button");
      await page.keyboard.press(" ");
      const texts = await Promise.all(FieldIds.map((id) => value(page, id)));
      const reference = referenceOf(texts);
      const shown = await messageShown(page);
      sameMessage("1,5 in C y", shown, reference);
      assert.equal(shown.focus, "MessageOK");
      assert.equal(await page.$eval("#MessageCaption", (element) => element.textContent), "Kelvane");
      samePicture(browserName, "message_c_y", await canvasPixels(page), reference);
      // While the box is open Start does nothing.
      await page.click("#Start_Button");
      assert.equal(await focused(page), "MessageOK");
      await page.keyboard.press("Enter");
      assert.equal(await messageShown(page), null);
      assert.equal(await focused(page), "EditC2");
      // The box leaves the page a moment after the focus went to the field, and leaves the
      // focus there.
      await page.waitForFunction(() => !document.getElementById("MessageBox").open, { timeout: 5000 });
      assert.equal(await focused(page), "EditC2");

      // A message on leaving x2 by the mouse onto Start: y2 stays, and the click goes on: the
      // Start runs over the texts as they stand, its own message after the coupling's, and the
      // picture is the desktop's of the same texts.
      await typeInto(page, "EditC2", "0");
      await page.click("#Start_Button");
      const y2 = await value(page, "EditY2");
      await typeInto(page, "EditX2", "1e39");
      await page.click("#Start_Button");
      const leaving = await messageShown(page);
      assert.equal(leaving && leaving.text, "Floating point overflow.", "the coupling's message on leaving x2 with 1e39");
      assert.equal(leaving.focus, "MessageOK");
      await page.click("#MessageOK");
      const started = referenceOf(await Promise.all(FieldIds.map((id) => value(page, id))));
      assert.equal(started.completed, false);
      sameMessage("1e39 in x2, then Start", await messageShown(page), started);
      await page.keyboard.press("Enter");
      assert.equal(await messageShown(page), null);
      assert.equal(await value(page, "EditY2"), y2);
      samePicture(browserName, "x2_overflow_then_start", await canvasPixels(page), started);
      await page.close();
    });

    test("the Numbers view (F2, Escape), the announcement, and copying the picture and the numbers", async () => {
      const { page } = await openPage(browser, server.url);
      const origin = new URL(server.url).origin;
      if (browserName === "chromium") {
        await browser.defaultBrowserContext().overridePermissions(origin, ["clipboard-read", "clipboard-write",
                                                                           "clipboard-sanitized-write"]);
      }
      await page.click("#Start_Button");
      const announced = await page.waitForFunction(
        () => document.getElementById("Announcement").textContent, { timeout: 5000 });
      assert.ok((await announced.jsonValue()).length > 0);
      assert.ok((await page.$eval("#PictureDescription", (element) => element.textContent)).length > 0);
      assert.ok((await page.$$eval("#PictureParts li", (items) => items.length)) > 0);

      await page.focus("#EditS2");
      await page.keyboard.press("F2");
      assert.equal(await page.$eval("#Numbers", (element) => element.hidden), false);
      assert.equal(await focused(page), "NumbersText");
      const numbers = await value(page, "NumbersText");
      assert.equal(numbers, desktop(InitialTexts).numbers);
      await page.keyboard.press("Escape");
      assert.equal(await page.$eval("#Numbers", (element) => element.hidden), true);
      assert.equal(await focused(page), "EditS2");
      await page.keyboard.press("F2");
      await page.keyboard.press("F2");
      assert.equal(await page.$eval("#Numbers", (element) => element.hidden), true);
      assert.equal(await focused(page), "EditS2");

      // Ctrl+C on the picture and its two copy buttons: what the desktop copies of the same
      // Start, the numbers as text and HTML, beside the PNG of the canvas's pixels.
      const copied = desktop(InitialTexts).copied;
      assert.ok(copied.html, "the desktop copies HTML tables");
      const copies = [
        ["Ctrl+C on the picture", true, async () => { await page.focus("#Image1"); await withKey(page, "Control", "KeyC"); }],
        ["Copy picture", true, () => page.click("#CopyPicture")],
        ["Copy numbers", false, () => page.click("#CopyNumbers")],
      ];
      await recordCopies(page);
      for (const [name, withPicture, copy] of copies) {
        await page.evaluate(() => navigator.clipboard.writeText(""));
        await copy();
        const got = await clipboardAfterCopy(page, withPicture, browserName, copied.html);
        assert.ok(got, `${name}: nothing copied`);
        assert.equal(got.text, copied.text, `${name}: the text`);
        if (got.html !== null) assert.deepEqual(got.html, got.htmlWanted, `${name}: the HTML`);
        if (withPicture) assert.deepEqual([got.width, got.same], [500, true], `${name}: the PNG`);
        else assert.equal(got.png, false, `${name}: a picture`);
        // What the page hands the browser, whatever the browser's clipboard keeps of it.
        assert.deepEqual(got.handed, { "text/plain": copied.text, "text/html": copied.html,
                                       ...(withPicture ? { "image/png": "PNG" } : {}) }, `${name}: the formats`);
      }

      // The view holds the last Start's numbers: those of a Start while it was closed when it
      // opens, those of a Start while it is open at once.
      await page.$eval("#EditAlfa", (field) => { field.value = "90"; });
      await page.$eval("#Start_Button", (button) => button.click());
      await page.focus("#EditS2");
      await page.keyboard.press("F2");
      assert.notEqual(await value(page, "NumbersText"), numbers);
      await page.$eval("#EditAlfa", (field) => { field.value = "60"; });
      await page.$eval("#Start_Button", (button) => button.click());
      assert.equal(await value(page, "NumbersText"), numbers);
      await page.close();
    });

    test("F4 says the last result again, from the panel and from the picture", async () => {
      const { page } = await openPage(browser, server.url);
      const said = async () => (await page.waitForFunction(
        () => document.getElementById("Announcement").textContent, { timeout: 5000 })).jsonValue();
      const pressF4 = async (id) => {
        await page.$eval("#Announcement", (region) => { region.textContent = ""; });
        await page.focus("#" + id);
        await page.keyboard.press("F4");
        return said();
      };
      assert.equal(await pressF4("EditA1"), desktop(null).announcement);
      await typeInto(page, "EditA1", "1,5");
      await page.click("#Start_Button");
      await page.keyboard.press("Enter");
      const stopped = desktop(await Promise.all(FieldIds.map((id) => value(page, id)))).announcement;
      assert.match(stopped, /^Stopped: /);
      assert.equal(await pressF4("EditA1"), stopped);
      await typeInto(page, "EditA1", "1");
      await page.click("#Start_Button");
      assert.equal(await said(), desktop(InitialTexts).announcement);
      for (const id of ["Image1", "EditS2", "Start_Button"]) assert.equal(await pressF4(id), desktop(InitialTexts).announcement, id);
      await page.close();
    });

    test("a field changed without Start: the out-of-date note atop the description and the Numbers view", async () => {
      const { page } = await openPage(browser, server.url);
      const description = () => page.$eval("#PictureDescription", (element) => element.textContent);
      // Before the first Start the empty picture is no older than the fields.
      await typeInto(page, "EditAlfa", "45");
      assert.equal(await description(), desktop(null).description);
      await typeInto(page, "EditAlfa", "60");
      await page.click("#Start_Button");
      const drawn = desktop(InitialTexts);
      assert.equal(await description(), drawn.description);
      await page.focus("#EditS2");
      await page.keyboard.press("F2");
      assert.equal(await value(page, "NumbersText"), drawn.numbers);
      await page.keyboard.press("Escape");

      // Each row: what is typed (or how the focus leaves), and the fields the note names.
      const rows = [
        [() => typeInto(page, "EditAlfa", "45"), "α"],
        [() => typeInto(page, "EditAlfa", "60"), null],  // back as the Start read it
        [() => typeInto(page, "EditX2", "10"), "x2"],
        [() => page.keyboard.press("Tab"), "x2, y2"],  // y2 derived anew
        [() => typeInto(page, "EditS2", "3"), "x2, y2, S y"],
      ];
      for (const [act, changed] of rows) {
        await act();
        const note = changed ? `Out of date: the picture shows the last Start; changed since: ${changed}. ` +
                               "Press Start to draw them." : null;
        assert.equal(await description(), note ? note + "\n" + drawn.description : drawn.description, String(changed));
        await page.keyboard.press("F2");
        assert.equal(await value(page, "NumbersText"), note ? note + "\n\n" + drawn.numbers : drawn.numbers, String(changed));
        await page.keyboard.press("Escape");
      }
      // A Start draws what the fields hold: the note goes.
      await page.click("#Start_Button");
      const texts = await Promise.all(FieldIds.map((id) => value(page, id)));
      assert.equal(await description(), desktop(texts).description);
      await page.close();
    });

    test("Ctrl+D: the Numbers view in full digits and back, opened where it was closed", async () => {
      const { page } = await openPage(browser, server.url);
      // A right angle: cos α is rounding noise, 0 to read, in full in the full digits.
      await typeInto(page, "EditAlfa", "90");
      await page.click("#Start_Button");
      const texts = await Promise.all(FieldIds.map((id) => value(page, id)));
      const { numbers, fullDigits } = desktop(texts);
      assert.notEqual(numbers, fullDigits);
      const shown = () => page.evaluate(() => ({
        hidden: document.getElementById("Numbers").hidden, text: document.getElementById("NumbersText").value,
        pressed: document.getElementById("FullDigits").getAttribute("aria-pressed"),
      }));
      await page.focus("#Image1");
      await withKey(page, "Control", "KeyD");
      assert.deepEqual(await shown(), { hidden: false, text: fullDigits, pressed: "true" });
      await withKey(page, "Control", "KeyD");
      assert.deepEqual(await shown(), { hidden: false, text: numbers, pressed: "false" });
      await page.click("#FullDigits");
      assert.deepEqual(await shown(), { hidden: false, text: fullDigits, pressed: "true" });
      // The view keeps the form through a new Start.
      await page.$eval("#EditAlfa", (field) => { field.value = "60"; });
      await page.$eval("#Start_Button", (button) => button.click());
      assert.equal((await shown()).text, desktop(InitialTexts).fullDigits);
      // In a field of the panel Ctrl+D is no command of the picture's.
      await page.focus("#EditS2");
      await withKey(page, "Control", "KeyD");
      assert.equal((await shown()).pressed, "true");
      await page.close();
    });

    // The wall view on the screen: the picture's pixels as k x k blocks at its place, k the
    // largest whole number of device pixels a pixel whose blocks fit the view.
    test("F11: the picture full-screen in exact blocks, α, S and the turned vertices beside it; Escape and F11 leave", async () => {
      // The view is the browser's screen where it grants its full screen (Firefox's headless
      // screen is 1366 x 768), else the page's window: at ratio 2 both give k = 3.
      for (const [viewport, ratio, k] of [[[1280, 1100], 1, null], [[1280, 900], 2, 3]]) {
        const { page } = await openPage(browser, server.url, { deviceScaleFactor: ratio });
        await page.setViewport({ width: viewport[0], height: viewport[1], deviceScaleFactor: ratio });
        await page.click("#Start_Button");
        const pixels = await canvasPixels(page);
        for (const leave of ["Escape", "F11"]) {
          await page.focus("#EditA1");
          await page.keyboard.press("F11");
          await page.waitForFunction(() => !document.getElementById("WallView").hidden, { timeout: 5000 });
          // The browser's full screen, granted to the key press; the view's size settles with it.
          await page.waitForFunction(() => document.fullscreenElement === document.getElementById("WallView"),
                                     { timeout: 5000 });
          await new Promise((resolve) => setTimeout(resolve, 300));
          const wall = await page.evaluate(() => {
            const view = document.getElementById("WallView");
            const box = document.getElementById("WallPicture").getBoundingClientRect();
            return { factor: Number(view.dataset.factor), width: view.clientWidth, height: view.clientHeight,
                     x: box.left, y: box.top, lines: Array.from(document.querySelectorAll("#WallText p"), (p) => p.textContent),
                     focus: document.activeElement.id, ratio: window.devicePixelRatio };
          });
          assert.equal(wall.ratio, ratio);
          assert.equal(wall.factor, Math.max(1, Math.floor(Math.min(wall.width * ratio, wall.height * ratio) / 500)));
          if (k) assert.equal(wall.factor, k, `the wall view of ${wall.width} x ${wall.height} at ratio ${ratio}`);
          assert.deepEqual(wall.lines, desktop(InitialTexts).wallLines);
          assert.equal(wall.focus, "WallView");
          await blocksOnScreen(page, pixels, { ...wall, ratio }, `wall_${ratio}`);
          await page.keyboard.press(leave);
          await page.waitForFunction(() => document.getElementById("WallView").hidden && !document.fullscreenElement,
                                     { timeout: 5000 });
          assert.equal(await focused(page), "EditA1", `the focus after ${leave}`);
        }
        await page.close();
      }
    });

    test("axe-core: no violation before and after a Start and with a message open", async () => {
      const { page } = await openPage(browser, server.url);
      const check = async (when) => {
        await page.evaluate(AxeSource);
        const violations = await page.evaluate(async () => (await window.axe.run(document)).violations
          .map((v) => `${v.id}: ${v.help} (${v.nodes.map((node) => node.target.join(" ")).join(", ")})`));
        assert.deepEqual(violations, [], `axe-core ${when}`);
      };
      await check("before a Start");
      await page.click("#Start_Button");
      await check("after a Start");
      await typeInto(page, "EditA1", "1,5");
      await page.click("#Start_Button");
      assert.ok(await messageShown(page));
      await check("with a message open");
      await page.close();
    });

    // The canvas on the screen, found within two device pixels of its CSS box (browsers snap
    // boxes to device pixels in their own ways), against the picture's pixels each as a
    // scale x scale block.
    async function checkOnScreen(page, pixels, ratio, scale) {
      await page.waitForFunction((wanted) => {
        const box = document.getElementById("Image1").getBoundingClientRect();
        return Math.abs(box.width * window.devicePixelRatio - wanted) < 0.5;
      }, { timeout: 10000 }, 500 * scale);
      const box = await page.$eval("#Image1", (canvas) => {
        const r = canvas.getBoundingClientRect();
        return { x: r.left, y: r.top, ratio: window.devicePixelRatio };
      });
      assert.equal(box.ratio, ratio);
      await blocksOnScreen(page, pixels, { x: box.x, y: box.y, ratio, factor: scale }, `ratio_${ratio}`);
    }

    // A screenshot against the picture's pixels, each as a factor x factor block of device
    // pixels, found within two device pixels of the place given in CSS pixels.
    async function blocksOnScreen(page, pixels, { x, y, ratio, factor }, name) {
      const shot = Buffer.from(await page.screenshot({ encoding: "base64" }), "base64");
      const seen = decodePng(shot);
      const side = 500 * factor;
      const mismatches = (left, top) => {
        let differ = 0;
        for (let y = 0; y < side && differ < 10; ++y) {
          for (let x = 0; x < side; ++x) {
            const s = ((top + y) * seen.width + left + x) * 4;
            const p = (Math.floor(y / factor) * 500 + Math.floor(x / factor)) * 4;
            if (seen.rgba[s] !== pixels[p] || seen.rgba[s + 1] !== pixels[p + 1] || seen.rgba[s + 2] !== pixels[p + 2]) {
              ++differ;
            }
          }
        }
        return differ;
      };
      let differ = Infinity;
      for (let dy = -2; dy <= 2 && differ; ++dy) {
        for (let dx = -2; dx <= 2 && differ; ++dx) {
          differ = Math.min(differ, mismatches(Math.round(x * ratio) + dx, Math.round(y * ratio) + dy));
        }
      }
      if (differ) {
        fs.mkdirSync(Output, { recursive: true });
        const file = path.join(Output, `${browserName}_${name}.png`);
        fs.writeFileSync(file, shot);
        assert.fail(`${name}: the screen shows pixels other than the picture's ${factor} x ${factor} blocks at ` +
                    `ratio ${ratio}: ${file}`);
      }
    }

    // Fractional ratios in Firefox only: headless Chromium's emulation of a fractional
    // device-pixel ratio paints the canvas one device pixel short of its box (999 of 1000 at
    // 1.75), whatever its CSS size; at whole ratios it shows every pixel exactly.
    const fractional = browserName === "firefox";
    test("the picture at a whole number of device pixels per pixel at every device-pixel ratio, never smoothed", async () => {
      // Opened at each ratio, the desktop's rounding: 1.25 and 1.5 give 1, 1.75 and 2.5 give 2.
      let pixels = null;
      const ratios = fractional ? [[1.25, 1], [1.5, 1], [1.75, 2], [2.5, 2], [2, 2]] : [[2, 2], [3, 3]];
      for (const [ratio, scale] of ratios) {
        const { page } = await openPage(browser, server.url, { deviceScaleFactor: ratio });
        await page.click("#Start_Button");
        pixels = await canvasPixels(page);
        await checkOnScreen(page, pixels, ratio, scale);
        await page.close();
      }
      // Re-fitted when the ratio changes under the page, as a zoom does. Each step changes the
      // viewport's size in CSS pixels too (Chromium's emulation of a new ratio alone tells the
      // page nothing).
      const { page } = await openPage(browser, server.url);
      await page.click("#Start_Button");
      const steps = fractional ? [[1, 1], [2, 2], [1.5, 1], [3, 3], [1.75, 2], [1, 1]] : [[1, 1], [2, 2], [3, 3], [1, 1]];
      for (const [step, [ratio, scale]] of steps.entries()) {
        await page.setViewport({ width: 1280 - step, height: 900, deviceScaleFactor: ratio });
        await checkOnScreen(page, pixels, ratio, scale);
      }
      await page.close();
    });

    test("Exit: the page's window closed where a page may close it, else the page as at start-up", async () => {
      const { page } = await openPage(browser, server.url);
      await typeInto(page, "EditA1", "3");
      await page.click("#Start_Button");
      const navigated = page.waitForNavigation({ timeout: 10000 }).catch(() => null);
      await page.click("#Button1");
      await navigated;
      if (page.isClosed()) return;
      await page.waitForFunction(() => document.documentElement.dataset.ready, { timeout: 60000 });
      assert.deepEqual(await Promise.all(FieldIds.map((id) => value(page, id))), InitialTexts);
      assert.ok((await canvasPixels(page)).every((byte) => byte === 255), "the picture is not white again");
      await page.close();
    });

    test("where it runs: the single file under file://, nothing fetched from elsewhere, nothing stored", { skip: NoRender }, async () => {
      const single = "file://" + path.join(Build, "kelvane.html");
      for (const url of [server.url, single]) {
        const { page, requests, errors } = await openPage(browser, url);
        await page.click("#Start_Button");
        const pixels = await canvasPixels(page);
        const reference = referenceOf(InitialTexts);
        samePicture(browserName, url.startsWith("file:") ? "single_file" : "site", pixels, reference);
        const stored = await page.evaluate(() => ({ cookie: document.cookie, local: localStorage.length,
                                                    session: sessionStorage.length }));
        assert.deepEqual(stored, { cookie: "", local: 0, session: 0 });
        const origin = url.startsWith("file:") ? "file://" : new URL(url).origin;
        const elsewhere = requests.filter((request) => !request.startsWith(origin) && !request.startsWith("data:") &&
                                                       !request.startsWith("blob:"));
        assert.deepEqual(elsewhere, [], "requests to elsewhere");
        assert.deepEqual(errors.filter((error) => /Content.Security.Policy|CSP/i.test(error)), [], "the CSP blocked something");
        await page.close();
      }
    });
  });
}
