// The browser core's JavaScript interface under node (the page's tests drive it in real
// browsers): what crosses between JavaScript and the C++ lesson: the texts in and out in
// UTF-8, null where there is no text, the picture as R, G, B, 255, the lesson's outcomes of a
// Start and of a focus move, the copy, the commands table, the words of the fields.
//
//   node --no-experimental-fetch --test tests/webcore/   (after bash scripts/web.sh build)
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath } from "node:url";
import zlib from "node:zlib";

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
  assert.deepEqual([result.message, result.boxText, result.secondLine, result.focusAfter], [null, null, null, null]);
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
});

test("the copy: the numbers as text and HTML, the picture's resolution with the picture alone", () => {
  core.start(initial);
  const picture = core.copy(true), numbers = core.copy(false);
  assert.match(picture.text, /A′[^]*full digits/);
  assert.match(picture.html, /<table[^]*A′[^]*<\/table>/);
  assert.equal(numbers.text, picture.text);
  assert.equal(numbers.html, picture.html);
  assert.ok(picture.pixelsPerMetre > 0);
  assert.equal(numbers.pixelsPerMetre, 0);
  assert.deepEqual([picture.announcement, numbers.announcement], ["Picture copied.", "Numbers copied."]);
});

test("a PNG given its resolution: one pHYs chunk after IHDR, in pixels per metre both ways", () => {
  const chunk = (type, data) => {
    const length = Buffer.alloc(4);
    length.writeUInt32BE(data.length);
    const body = Buffer.concat([Buffer.from(type, "latin1"), data]);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(zlib.crc32 ? zlib.crc32(body) : 0);
    return Buffer.concat([length, body, crc]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(1, 0);
  header.writeUInt32BE(1, 4);
  header[8] = 8;
  header[9] = 2;
  const png = Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk("IHDR", header),
                             chunk("IDAT", zlib.deflateSync(Buffer.from([0, 255, 255, 255]))), chunk("IEND", Buffer.alloc(0))]);
  const out = Buffer.from(core.pngWithResolution(new Uint8Array(png), 3937));
  assert.equal(out.length, png.length + 21);
  assert.equal(out.toString("latin1", 37, 41), "pHYs");
  assert.deepEqual([out.readUInt32BE(41), out.readUInt32BE(45), out[49]], [3937, 3937, 1]);
  assert.deepEqual(out.subarray(0, 33), png.subarray(0, 33));
  assert.deepEqual(out.subarray(54), png.subarray(33));
  assert.equal(core.pngWithResolution(new Uint8Array([1, 2, 3]), 3937), null);
});

test("the words are the Start's, also when read after a focus move", () => {
  const turned = initial.slice();
  turned[10] = "90";
  const result = core.start(turned);
  assert.equal(core.focusMoved("EditX1", "EditX2", "Tab").y2Text, "6.00");
  assert.match(result.description, /A′ \(2, 2\)/);
  assert.doesNotMatch(core.start(initial).description, /A′ \(2, 2\)/);
});

test("the picture stays readable when a later call grows the core's memory", () => {
  const result = core.start(initial);
  const before = Uint8ClampedArray.from(result.rgba);
  const memory = core.HEAPU8.buffer;
  // Some tens of megabytes of text to read: the memory must grow to take them.
  core.fieldEdited("EditX1", "1".repeat(1 << 25));
  assert.notEqual(core.HEAPU8.buffer, memory, "the memory did not grow");
  assert.deepEqual(result.rgba, before);
  assert.match(result.announcement, /^Drawn\./);
  core.fieldTexts(initial);
});

test("a message while the fields are read: its text, box text, second line and focus, the surface white", () => {
  const texts = initial.slice();
  texts[5] = "1,5";
  const result = core.start(texts);
  assert.equal(result.completed, false);
  assert.equal(result.message, "'1,5' is not a valid number");
  assert.equal(result.boxText, "'1,5' is not a valid number.");
  assert.equal(result.secondLine, "In C y, the y of vertex C: write the number with a point, as 1.5.");
  assert.equal(result.focusAfter, "EditC2");
  assert.ok(result.rgba.every((byte) => byte === 255));
  assert.match(result.announcement, /^Stopped: '1,5' is not a valid number\./);
});

test("texts beyond ASCII, and longer than any before, go in and come back whole", () => {
  // A full-width digit and a degree sign; ASCII then more; some kilobytes, of which the
  // message shows the beginning and the end.
  for (const typed of ["６°", "60°", "6".repeat(700) + "é".repeat(2000) + "x°"]) {
    core.fieldTexts(initial);
    core.fieldEdited("EditAlfa", typed);
    const result = core.start();
    assert.equal(result.focusAfter, "EditAlfa");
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
  assert.equal(result.focusAfter, "EditA1");
  assert.ok(result.rgba.some((byte) => byte !== 255));
});

test("a focus move: y2 coupled on leaving x1, x2 or y1 for another control, what is said of it, the message", () => {
  core.fieldTexts(initial);
  const outcome = (from, to, reason) => {
    const { coupled, y2Text, announcement, message, focusAfter } = core.focusMoved(from, to, reason);
    return { coupled, y2Text, announcement, message, focusAfter };
  };
  const none = { coupled: false, y2Text: null, announcement: null, message: null, focusAfter: null };
  assert.deepEqual(outcome("EditX1", "EditX2", "Tab"), { ...none, coupled: true, y2Text: "6.00" });
  core.fieldEdited("EditX2", "7");
  assert.deepEqual(outcome("EditAlfa", "EditS1", "Tab"), none, "α couples nothing");
  assert.deepEqual(outcome("EditX2", "Image1", "Mouse"), none, "the picture is no control of the panel");
  assert.deepEqual(outcome("EditX2", "EditY1", "WindowActivation"), none);
  assert.deepEqual(outcome("EditX2", "EditY1", "Backtab"), { ...none, coupled: true, y2Text: "7.00", announcement: "y2 is now 7.00." });
  core.fieldEdited("EditX2", "1e39");
  // After a click the focus stays where the user clicked; after a key it goes back to the field left.
  const failed = core.focusMoved("EditX2", "Start_Button", "Mouse");
  assert.deepEqual([failed.coupled, failed.y2Text, failed.message, failed.boxText, failed.focusAfter],
                   [true, null, "Floating point overflow", "Floating point overflow.", null]);
  assert.match(failed.secondLine, /^In x2, the right edge of the world window: /);
  assert.equal(core.focusMoved("EditX2", "EditY1", "Tab").focusAfter, "EditX2");
  assert.throws(() => core.focusMoved("EditX2", "EditY1", "Sideways"), TypeError);
  core.fieldTexts(initial);
});

test("the out-of-date note: atop the description and the Numbers text while a field differs from the Start's", () => {
  core.start(initial);
  const description = core.pictureWords().description, numbers = core.numbers(false);
  assert.equal(core.fieldTexts(initial), false);
  const note = "Out of date: the picture shows the last Start; changed since: α, S y. Press Start to draw them.";
  assert.equal(core.fieldEdited("EditAlfa", "45"), true);
  assert.equal(core.fieldEdited("EditS2", "3"), true);
  assert.equal(core.fieldEdited("EditS2", "3"), false);
  assert.equal(core.pictureWords().description, note + "\n" + description);
  assert.equal(core.numbers(false), note + "\n\n" + numbers);
  assert.equal(core.sayAgain(), core.pictureWords().announcement, "the announcement has no note");
  assert.equal(core.fieldTexts(initial), true);
  assert.equal(core.numbers(false), numbers);
  // A Start reads the fields as they are: no note after it.
  core.fieldEdited("EditAlfa", "45");
  core.start();
  assert.doesNotMatch(core.pictureWords().description, /Out of date/);
  core.fieldTexts(initial);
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

test("the commands and their keys, as the lesson's table gives them", () => {
  const { commands, keys } = core.commands();
  const named = Object.fromEntries(commands.map((command) => [command.name, command]));
  assert.deepEqual(named.FullDigits, { name: "FullDigits", text: "Numbers in full digits", checkable: true, onPage: true });
  assert.equal(named.ShowPanel.onPage, false);
  const key = (text) => keys.find((binding) => binding.text === text);
  assert.deepEqual(key("Ctrl+C"), { key: "c", ctrl: true, shift: false, text: "Ctrl+C", command: "CopyPicture",
                                    places: ["Picture"], browserKeeps: false });
  assert.deepEqual(key("F2").places, ["Picture", "Panel", "Numbers", "WallView"]);
  assert.deepEqual([key("Esc").key, key("Esc").places], ["Escape", ["Numbers", "WallView"]]);
  assert.equal(key("Shift+F10").browserKeeps, true);
  assert.ok(keys.every((binding) => named[binding.command]), "every key's command is in the table");
});

test("the fields' words, in the panel's order", () => {
  const words = core.fieldWords();
  assert.deepEqual(words.map((w) => w.id), ids);
  assert.deepEqual(words[0], { id: "EditA1", name: "A x", description: "the x coordinate of vertex A" });
  assert.deepEqual(words[10], { id: "EditAlfa", name: "α", description: "the rotation angle in degrees, counter-clockwise" });
});

test("the scene before the first Start", async () => {
  const fresh = await KelvaneCore();
  const words = fresh.pictureWords();
  assert.equal(words.description, "Nothing is drawn yet. Press Start to draw the scene.");
  assert.deepEqual(words.parts, []);
  assert.equal(words.announcement, "Nothing is drawn yet.");
  assert.equal(typeof fresh.numbers(false), "string");
  assert.equal(fresh.fieldEdited("EditAlfa", "45"), false, "no note before the first Start");
});

test("the interface refuses anything but the 13 texts", () => {
  assert.throws(() => core.start(initial.slice(0, 12)), TypeError);
  assert.throws(() => core.fieldTexts([]), TypeError);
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
  const words = fresh.pictureWords(), numbers = fresh.numbers(false), copied = fresh.copy(false);
  const picture = Buffer.from(result.rgba);
  fresh.warmUp(initial);
  assert.ok(Buffer.from(result.rgba).equals(picture), "the last Start's picture");
  assert.match(result.description, /turned 90 degrees/);
  assert.deepEqual(fresh.pictureWords(), words);
  assert.equal(fresh.numbers(false), numbers);
  assert.deepEqual(fresh.copy(false), copied);
  assert.equal(fresh.fieldTexts(turned), false, "the out-of-date note");
});
