// The browser core's JavaScript interface, inside emscripten's module factory KelvaneCore:
// the module it resolves to is the `core` object, with
//
//   core.start(texts)         the Start over the 13 field texts (A x, A y, B x, B y, C x, C y,
//                             x1, x2, y1, y2, α, S x, S y): { completed, message, secondLine,
//                             field, rgba, width, height, description, parts, announcement,
//                             numbers, numbersHtml }
//   core.coupleY2(x1, x2, y1) { text } with the y2 text, or { text: null, message, secondLine, field }
//   core.fieldWords()         [{ id, name, description }] of the panel's 13 fields
//   core.idle()               { description, parts, numbers } before the first Start
//
// The rgba of a Start is a view of the core's own memory: good until the next call of the
// core (copy it, as new Uint8ClampedArray(rgba) does, to keep it), and not copied each Start,
// since allocating a fresh megabyte would cost more than the Start itself.
//
// Every word and number comes from the C++ core (src/web/Core.cpp); this only carries texts
// across, in UTF-8.

// The slots of src/web/Core.cpp.
var kelvaneSlot = {
  message: 0, secondLine: 1, field: 2, description: 3, announcement: 4, numbers: 5, y2: 6,
  fieldName: 7, fieldDescription: 8, fieldId: 9, parts: 10,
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

// Calls the export with the texts written into the core's memory (UTF-8, one after another,
// and their lengths in bytes), then frees them.
function kelvaneWithTexts(texts, call) {
  var encoded = texts.map(function (text) { return kelvaneEncoder.encode(String(text)); });
  var total = encoded.reduce(function (sum, bytes) { return sum + bytes.length; }, 0);
  var bytes = _malloc(total + 1), lengths = _malloc(4 * encoded.length);
  try {
    var at = bytes;
    encoded.forEach(function (text, i) {
      HEAPU8.set(text, at);
      at += text.length;
      HEAP32[(lengths >> 2) + i] = text.length;
    });
    return call(bytes, lengths);
  } finally {
    _free(bytes);
    _free(lengths);
  }
}

function kelvaneParts() {
  var parts = [];
  for (var i = 0, n = _kelvane_part_count(); i < n; ++i)
    parts.push({ name: kelvaneText(kelvaneSlot.parts + 2 * i), description: kelvaneText(kelvaneSlot.parts + 2 * i + 1) });
  return parts;
}

Module["start"] = function (texts) {
  if (!Array.isArray(texts) || texts.length !== 13) throw new TypeError("core.start takes the 13 field texts");
  var completed = kelvaneWithTexts(texts, _kelvane_start) !== 0;
  var width = _kelvane_width(), height = _kelvane_height(), at = _kelvane_rgba();
  return {
    completed: completed,
    message: kelvaneText(kelvaneSlot.message),
    secondLine: kelvaneText(kelvaneSlot.secondLine),
    field: kelvaneText(kelvaneSlot.field),
    rgba: new Uint8ClampedArray(HEAPU8.buffer, at, width * height * 4),
    width: width,
    height: height,
    description: kelvaneText(kelvaneSlot.description),
    parts: kelvaneParts(),
    announcement: kelvaneText(kelvaneSlot.announcement),
    numbers: kelvaneText(kelvaneSlot.numbers),
    numbersHtml: null,
  };
};

Module["coupleY2"] = function (x1, x2, y1) {
  if (kelvaneWithTexts([x1, x2, y1], _kelvane_couple_y2) !== 0) return { text: kelvaneText(kelvaneSlot.y2) };
  return {
    text: null,
    message: kelvaneText(kelvaneSlot.message),
    secondLine: kelvaneText(kelvaneSlot.secondLine),
    field: kelvaneText(kelvaneSlot.field),
  };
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
