// The browser core's JavaScript interface under node (the page's tests drive it in real
// browsers): what crosses between JavaScript and the C++ core: the texts in and out in UTF-8,
// null where there is no text, the picture as R, G, B, 255, the words of the fields.
//
//   node --no-experimental-fetch --test tests/webcore/   (after bash scripts/web.sh build)
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const web = process.env.KELVANE_WEB || path.join(here, "..", "..", "build-web");
const KelvaneCore = createRequire(import.meta.url)(path.join(web, "kelvane-core.js"));
const core = await KelvaneCore();

// The fields' initial texts and ids, in the order the core reads them, from the form table
// (build-web/form.json).
const form = JSON.parse(fs.readFileSync(path.join(web, "form.json"), "utf-8"));
const initial = form.initialTexts;
const ids = form.fields;

function pixel(result, x, y) {
  const at = (y * result.width + x) * 4;
  return Array.from(result.rgba.subarray(at, at + 4));
}

test("a whole Start: no message, the picture as RGBA, the words of the scene", () => {
  const result = core.start(initial);
  assert.equal(result.completed, true);
  assert.equal(result.message, null);
  assert.equal(result.secondLine, null);
  assert.equal(result.field, null);
  assert.equal(result.width, 500);
  assert.equal(result.height, 500);
  assert.ok(result.rgba instanceof Uint8ClampedArray);
  assert.equal(result.rgba.length, 500 * 500 * 4);
  // The end of the left arm of the cross at S (1, 2), pixel (143, 286): blue in R, G, B order.
  assert.deepEqual(pixel(result, 138, 286), [0, 0, 200, 255]);
  assert.deepEqual(pixel(result, 0, 0), [255, 255, 255, 255]);
  assert.match(result.description, /A′ \(1\.86603, 1\.5\)/);
  assert.deepEqual(result.parts.map((part) => part.name),
                   ["x axis", "y axis", "triangle ABC", "centre S", "rotated triangle A′B′C′"]);
  assert.ok(result.parts.every((part) => part.description.length > 0));
  assert.match(result.announcement, /^Drawn\./);
  assert.match(core.numbers(false), /A′/);
  const copied = core.copied();
  assert.match(copied.html, /<table[^]*A′[^]*<\/table>/);
  assert.match(copied.text, /A′[^]*full digits/);
});

test("the words are the Start's, also when read after a coupling", () => {
  const turned = initial.slice();
  turned[10] = "90";
  const result = core.start(turned);
  assert.deepEqual(core.coupleY2("-1", "6", "-1", "6"), { text: "6.00", announcement: null });
  assert.match(result.description, /A′ \(2, 2\)/);
  assert.doesNotMatch(core.start(initial).description, /A′ \(2, 2\)/);
});

test("the picture stays readable when a later call grows the core's memory", () => {
  const result = core.start(initial);
  const before = Uint8ClampedArray.from(result.rgba);
  const memory = core.HEAPU8.buffer;
  // Some tens of megabytes of text to read: the memory must grow to take them.
  core.coupleY2("1".repeat(1 << 25), "6", "-1", "6");
  assert.notEqual(core.HEAPU8.buffer, memory, "the memory did not grow");
  assert.deepEqual(result.rgba, before);
  assert.match(result.announcement, /^Drawn\./);
});

test("a message while the fields are read: its text, second line and field, the surface white", () => {
  const texts = initial.slice();
  texts[5] = "1,5";
  const result = core.start(texts);
  assert.equal(result.completed, false);
  assert.equal(result.message, "'1,5' is not a valid number");
  assert.equal(result.secondLine, "In C y, the y of vertex C: write the number with a point, as 1.5.");
  assert.equal(result.field, "EditC2");
  assert.ok(result.rgba.every((byte) => byte === 255));
  assert.match(result.announcement, /^Stopped: '1,5' is not a valid number\./);
});

test("texts beyond ASCII, and longer than any before, go in and come back whole", () => {
  // A full-width digit and a degree sign; ASCII then more; some kilobytes, of which the
  // message shows the beginning and the end.
  for (const typed of ["６°", "60°", "6".repeat(700) + "é".repeat(2000) + "x°"]) {
    const texts = initial.slice();
    texts[10] = typed;
    const result = core.start(texts);
    assert.equal(result.field, "EditAlfa");
    assert.ok(result.message.startsWith(`'${typed.slice(0, 10)}`), result.message);
    assert.ok(result.message.endsWith(`${typed.slice(-10)}' is not a valid number`), result.message);
    assert.match(result.secondLine, /^In α, /);
  }
});

test("a message after drawing began keeps what was drawn", () => {
  const texts = initial.slice();
  texts[0] = "1e9";  // A far right of the surface: the axes are drawn, then the message
  const result = core.start(texts);
  assert.equal(result.completed, false);
  assert.equal(result.message, "Invalid floating point operation");
  assert.equal(result.secondLine, "A (1 × 10⁹, 1) would be 7.1 × 10¹⁰ pixels right of the surface, and a pixel must lie " +
                                  "within about ±2.1 × 10⁹.");
  assert.equal(result.field, "EditA1");
  assert.ok(result.rgba.some((byte) => byte !== 255));
});

test("y2 from x1, x2 and y1, what is said of a new y2, and the coupling's message", () => {
  assert.deepEqual(core.coupleY2("-1", "6", "-1", "6"), { text: "6.00", announcement: null });
  assert.deepEqual(core.coupleY2("-1", "7", "-1", "6.00"), { text: "7.00", announcement: "y2 is now 7.00." });
  assert.deepEqual(core.coupleY2(" 0", "0.015", "0", "6"), { text: "0.02", announcement: "y2 is now 0.02." });
  const failed = core.coupleY2("-1", "1e39", "-1", "6");
  assert.equal(failed.text, null);
  assert.equal(failed.message, "Floating point overflow");
  assert.equal(failed.field, "EditX2");
  assert.match(failed.secondLine, /^In x2, the right edge of the world window: /);
});

test("the fields' words, in the panel's order", () => {
  const words = core.fieldWords();
  assert.deepEqual(words.map((w) => w.id), ids);
  assert.deepEqual(words[0], { id: "EditA1", name: "A x", description: "the x coordinate of vertex A" });
  assert.deepEqual(words[10], { id: "EditAlfa", name: "α", description: "the rotation angle in degrees, counter-clockwise" });
});

test("the out-of-date note: atop the description and the Numbers text while a field differs from the Start's", () => {
  core.start(initial);
  const description = core.pictureWords().description, numbers = core.numbers(false);
  assert.deepEqual(core.fieldTexts(initial), { changed: false, note: "" });
  const edited = initial.slice();
  edited[10] = "45";
  edited[12] = "3";
  const note = "Out of date: the picture shows the last Start; changed since: α, S y. Press Start to draw them.";
  assert.deepEqual(core.fieldTexts(edited), { changed: true, note });
  assert.deepEqual(core.fieldTexts(edited), { changed: false, note });
  assert.equal(core.pictureWords().description, note + "\n" + description);
  assert.equal(core.numbers(false), note + "\n\n" + numbers);
  assert.equal(core.sayAgain(), core.pictureWords().announcement, "the announcement has no note");
  assert.deepEqual(core.fieldTexts(initial), { changed: true, note: "" });
  assert.equal(core.numbers(false), numbers);
  // A Start reads the fields as they are: no note after it.
  core.fieldTexts(edited);
  core.start(edited);
  assert.deepEqual(core.fieldTexts(edited), { changed: false, note: "" });
});

test("the Numbers text in full digits, the words on the wall, the result said again", () => {
  const turned = initial.slice();
  turned[10] = "90";
  core.start(turned);
  assert.doesNotMatch(core.numbers(false), /e-1/);
  assert.match(core.numbers(true), /e-1/);
  assert.deepEqual(core.wallLines(), ["α = 90°", "S = (1, 2)", "A′ ≈ (2, 2)", "B′ ≈ (1, 6)", "C′ ≈ (3, 5)"]);
  assert.match(core.sayAgain(), /^Drawn\./);
  const stopped = initial.slice();
  stopped[5] = "1,5";
  core.start(stopped);
  assert.deepEqual(core.wallLines(), []);
  assert.equal(core.sayAgain(), "Stopped: '1,5' is not a valid number.");
});

test("the scene before the first Start", () => {
  const idle = core.idle();
  assert.equal(idle.description, "Nothing is drawn yet. Press Start to draw the scene.");
  assert.deepEqual(idle.parts, []);
  assert.equal(typeof idle.numbers, "string");
});

test("the interface refuses anything but the 13 texts", () => {
  assert.throws(() => core.start(initial.slice(0, 12)), TypeError);
});

test("a warm-up Start changes nothing of the core's: the last Start, its words, numbers and note stay", async () => {
  const fresh = await KelvaneCore();
  const before = { words: fresh.pictureWords(), numbers: fresh.numbers(false) };
  const warm = fresh.warmUp(initial);
  assert.equal(warm.rgba.length, 500 * 500 * 4);
  assert.deepEqual(pixel(warm, 138, 286), [0, 0, 200, 255]);
  assert.deepEqual({ words: fresh.pictureWords(), numbers: fresh.numbers(false) }, before);
  const turned = initial.slice();
  turned[10] = "90";
  const result = fresh.start(turned);
  const words = fresh.pictureWords(), numbers = fresh.numbers(false), copied = fresh.copied();
  const picture = Buffer.from(result.rgba);
  fresh.warmUp(initial);
  assert.ok(Buffer.from(result.rgba).equals(picture), "the last Start's picture");
  assert.match(result.description, /turned 90 degrees/);
  assert.deepEqual(fresh.pictureWords(), words);
  assert.equal(fresh.numbers(false), numbers);
  assert.deepEqual(fresh.copied(), copied);
  assert.equal(fresh.fieldTexts(turned).note, "");
});
