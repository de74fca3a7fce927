// The browser core's JavaScript interface, inside emscripten's module factory KelvaneCore:
// the module it resolves to is the `core` object, with
//
//   core.start(texts)         the Start over the 13 field texts (A x, A y, B x, B y, C x, C y,
//                             x1, x2, y1, y2, α, S x, S y): { completed, message, secondLine,
//                             field, rgba, width, height, description, parts, announcement };
//                             the words (description to announcement) are made by the core
//                             when first read, so read them before the next Start
//   core.coupleY2(x1, x2, y1, y2)  with y2 as its field shows it: { text, announcement } with
//                             the new y2 text and what a screen reader hears of it (null when
//                             y2 keeps its value), or { text: null, message, secondLine, field }
//   core.fieldTexts(texts)    the 13 texts as the fields hold them now: { changed, note }, the
//                             note that the picture is out of date ("" while it shows the
//                             fields) and whether it changed with these texts
//   core.pictureWords()       { description, parts, announcement } of the last Start (before
//                             the first: of the empty picture), the description after the note
//   core.numbers(fullDigits)  the Numbers view's text: the note, then the last Start's numbers
//                             in the reading form or, with fullDigits true, in full digits
//   core.copied()             { text, html } that copying the numbers puts on the clipboard
//                             beside the picture or alone (html null where there is none)
//   core.sayAgain()           what is said again of the last Start
//   core.wallLines()          [lines] beside the picture on the wall
//   core.fieldWords()         [{ id, name, description }] of the panel's 13 fields
//   core.idle()               { description, parts, numbers } before the first Start
//   core.warmUp(texts)        one Start over the texts with all its words made, on a
//                             picture and record of the core's that nothing else reads, for
//                             the browser to compile the code a Start runs before the first
//                             click: { rgba, width, height } of its picture, to be thrown
//                             away; the last Start, its words and the note stay as they were
//
// The rgba of a Start is a view of the core's own memory: good until the next Start (copy
// it, as new Uint8ClampedArray(rgba) does, to keep it), and not copied each Start, since
// allocating a fresh megabyte would cost more than the Start itself. Read it again after
// other calls: a call can grow the memory, which leaves a view taken before it empty.
//
// Every word and number comes from the C++ core (src/web/Core.cpp); this only carries texts
// across, in UTF-8.

// The slots of src/web/Core.cpp.
var kelvaneSlot = {
  message: 0, secondLine: 1, field: 2, description: 3, announcement: 4, numbers: 5, numbersHtml: 6,
  y2: 7, fieldName: 8, fieldDescription: 9, fieldId: 10, outOfDate: 11, wallLines: 12, copiedText: 13, parts: 14,
};
var kelvaneEncoder = new TextEncoder();
var kelvaneDecoder = new TextDecoder("utf-8");

// A slot's text, or null.
function kelvaneText(slot) {
  var length = _kelvane_text_length(slot);
  if (length < 0) return null;
  var at = _kelvane_text(slot);
  return kelvaneDecoder.decode(HEAPU8.subarray(at, at + length));
}

// The texts' bytes and lengths in the core's memory: one block, kept from call to call and
// grown when a call's texts need more (its address and size in bytes).
var kelvaneTextBlock = { at: 0, size: 0 };

// Calls the export with the texts written into the core's memory (UTF-8, one after another,
// then their lengths in bytes as 32-bit integers). Texts of ASCII characters alone, as
// typed numbers are, are written as they stand; any other goes through the encoder.
function kelvaneWithTexts(texts, call) {
  var strings = texts.map(String);
  // At most three bytes of UTF-8 for each UTF-16 unit, then room to align the lengths.
  var need = strings.reduce(function (sum, text) { return sum + 3 * text.length; }, 0) + 4 + 4 * strings.length;
  if (need > kelvaneTextBlock.size) {
    if (kelvaneTextBlock.at) _free(kelvaneTextBlock.at);
    kelvaneTextBlock.size = Math.max(need, 1024);
    kelvaneTextBlock.at = _malloc(kelvaneTextBlock.size);
  }
  var bytes = kelvaneTextBlock.at, at = bytes, lengths = [], heap = HEAPU8;
  strings.forEach(function (text) {
    var i = 0, n = text.length;
    while (i < n && text.charCodeAt(i) < 0x80) heap[at + i] = text.charCodeAt(i++);
    var written = i < n ? kelvaneEncoder.encodeInto(text, heap.subarray(at, at + 3 * n)).written : n;
    lengths.push(written);
    at += written;
  });
  var lengthsAt = (at + 3) & ~3;
  lengths.forEach(function (length, i) { HEAP32[(lengthsAt >> 2) + i] = length; });
  return call(bytes, lengthsAt);
}

function kelvaneParts() {
  var parts = [];
  for (var i = 0, n = _kelvane_part_count(); i < n; ++i)
    parts.push({ name: kelvaneText(kelvaneSlot.parts + 2 * i), description: kelvaneText(kelvaneSlot.parts + 2 * i + 1) });
  return parts;
}

// A Start's result. Its words (description, parts, announcement) are made together, on the
// first read of any of them.
function KelvaneStart(completed) {
  var width = _kelvane_width(), height = _kelvane_height();
  this.completed = completed;
  this.message = kelvaneText(kelvaneSlot.message);
  this.secondLine = kelvaneText(kelvaneSlot.secondLine);
  this.field = kelvaneText(kelvaneSlot.field);
  this.rgbaAt = _kelvane_rgba();
  this.rgbaView = null;
  this.width = width;
  this.height = height;
  this.pictureWords = null;
}
// The picture's view, made again when the memory has grown since it was made: growing
// detaches every view of the old memory, and reading the words can grow it.
Object.defineProperty(KelvaneStart.prototype, "rgba", {
  enumerable: true,
  get: function () {
    if (!this.rgbaView || this.rgbaView.buffer !== HEAPU8.buffer)
      this.rgbaView = new Uint8ClampedArray(HEAPU8.buffer, this.rgbaAt, this.width * this.height * 4);
    return this.rgbaView;
  },
});
function kelvaneStartWord(name, made) {
  Object.defineProperty(KelvaneStart.prototype, name, {
    enumerable: true,
    get: function () { return made(this)[name]; },
  });
}
function kelvanePictureWords() {
  _kelvane_words();
  return {
    description: kelvaneText(kelvaneSlot.description),
    parts: kelvaneParts(),
    announcement: kelvaneText(kelvaneSlot.announcement),
  };
}
["description", "parts", "announcement"].forEach(function (name) {
  kelvaneStartWord(name, function (start) {
    if (!start.pictureWords) start.pictureWords = kelvanePictureWords();
    return start.pictureWords;
  });
});

function kelvaneCheckTexts(texts) {
  if (!Array.isArray(texts) || texts.length !== 13) throw new TypeError("core.start takes the 13 field texts");
}

Module["start"] = function (texts) {
  kelvaneCheckTexts(texts);
  return new KelvaneStart(kelvaneWithTexts(texts, _kelvane_start) !== 0);
};

Module["warmUp"] = function (texts) {
  kelvaneCheckTexts(texts);
  kelvaneWithTexts(texts, _kelvane_warm_up);
  var width = _kelvane_width(), height = _kelvane_height();
  return { rgba: new Uint8ClampedArray(HEAPU8.buffer, _kelvane_warm_rgba(), width * height * 4), width: width, height: height };
};

Module["coupleY2"] = function (x1, x2, y1, y2) {
  if (kelvaneWithTexts([x1, x2, y1, y2], _kelvane_couple_y2) !== 0)
    return { text: kelvaneText(kelvaneSlot.y2), announcement: kelvaneText(kelvaneSlot.announcement) };
  return {
    text: null,
    message: kelvaneText(kelvaneSlot.message),
    secondLine: kelvaneText(kelvaneSlot.secondLine),
    field: kelvaneText(kelvaneSlot.field),
  };
};

Module["fieldTexts"] = function (texts) {
  if (!Array.isArray(texts) || texts.length !== 13) throw new TypeError("core.fieldTexts takes the 13 field texts");
  var changed = kelvaneWithTexts(texts, _kelvane_field_texts) !== 0;
  return { changed: changed, note: kelvaneText(kelvaneSlot.outOfDate) };
};

Module["pictureWords"] = kelvanePictureWords;

Module["numbers"] = function (fullDigits) {
  _kelvane_numbers(fullDigits ? 1 : 0);
  return kelvaneText(kelvaneSlot.numbers);
};

Module["copied"] = function () {
  _kelvane_copied();
  return { text: kelvaneText(kelvaneSlot.copiedText), html: kelvaneText(kelvaneSlot.numbersHtml) };
};

Module["sayAgain"] = function () {
  _kelvane_say_again();
  return kelvaneText(kelvaneSlot.announcement);
};

Module["wallLines"] = function () {
  _kelvane_wall_lines();
  var lines = kelvaneText(kelvaneSlot.wallLines) || "";
  return lines ? lines.replace(/\n$/, "").split("\n") : [];
};

Module["fieldWords"] = function () {
  var words = [];
  for (var i = 0; _kelvane_field_words(i) !== 0; ++i)
    words.push({
      id: kelvaneText(kelvaneSlot.fieldId),
      name: kelvaneText(kelvaneSlot.fieldName),
      description: kelvaneText(kelvaneSlot.fieldDescription),
    });
  return words;
};

Module["idle"] = function () {
  _kelvane_idle();
  return { description: kelvaneText(kelvaneSlot.description), parts: kelvaneParts(), numbers: kelvaneText(kelvaneSlot.numbers) };
};
