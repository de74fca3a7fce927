// The browser core's JavaScript interface, inside emscripten's module factory KelvaneCore:
// the module it resolves to is the `core` object, over one lesson (src/lesson/Lesson.h) that
// holds the field texts as they stand and the last Start, and decides what the page shows:
//
//   core.fieldTexts(texts)    all 13 field texts at once (A x, A y, B x, B y, C x, C y, x1, x2,
//                             y1, y2, α, S x, S y): true when the out-of-date note changed
//   core.fieldEdited(id, text)  one field's edit (its control id, "EditA1" ... "EditS2"): true
//                             when the out-of-date note changed (the description and the
//                             Numbers text then change too)
//   core.start(texts)         the Start over the lesson's field texts (or over the 13 texts
//                             given, told first as fieldTexts): { completed, message, boxText,
//                             secondLine, focusAfter, rgba, width, height, description, parts,
//                             announcement }; message and its box text, second line and the
//                             control to focus after the box (null: the focus stays where it
//                             was) are null after a whole scene; the words (description to
//                             announcement) are made by the core when first read, so read
//                             them before the next call
//   core.focusMoved(from, to, reason)  the focus moved between two controls (their ids;
//                             reason "Tab", "Backtab", "Mouse", "Other" or "WindowActivation"):
//                             { coupled, y2Text, noteChanged, announcement, message, boxText,
//                             secondLine, focusAfter }: y2's new text to show (null: y2 keeps
//                             its text), what to say after the focus's own speech (null:
//                             nothing), the coupling's message (null: none) and the control to
//                             focus after its box (null: the focus stays where it is; a click
//                             that moved the focus still presses what it landed on)
//   core.pictureWords()       { description, parts, announcement } of the last Start (before
//                             the first: of the empty picture), the description after the
//                             out-of-date note
//   core.sayAgain()           what is said again of the last Start (F4)
//   core.numbers(fullDigits)  the Numbers view's text: the note, then the last Start's numbers
//                             in the reading form or, with fullDigits true, in full digits
//   core.copy(withPicture)    what goes on the clipboard for "Copy picture" (true) or "Copy
//                             numbers" (false): { text, html, announcement, pixelsPerMetre },
//                             html null where there is none, pixelsPerMetre the PNG's
//                             resolution (0: none given)
//   core.pngWithResolution(bytes, pixelsPerMetre)  the PNG's bytes (a Uint8Array) with that
//                             resolution written into them (a Uint8Array of its own), or null
//                             when they are no PNG
//   core.wallLines()          [lines] beside the picture on the wall
//   core.commands()           { commands: [{ name, text, checkable, onPage }], keys: [{ key,
//                             ctrl, shift, text, command, places, browserKeeps }] }: the
//                             lesson's commands and their keys; key as a keyboard event's key
//                             names it, places a list of "Picture", "Panel", "Numbers",
//                             "WallView"
//   core.fieldWords()         [{ id, name, description }] of the panel's 13 fields
//   core.warmUp(texts)        one Start over the 13 texts with all its words made, in a lesson
//                             of the core's that nothing else reads, for the browser to compile
//                             the code a Start runs before the first click: { rgba, width,
//                             height } of its picture, to be thrown away; the lesson's texts,
//                             last Start, words and note stay as they were
//
// The rgba of a Start is a view of the core's own memory: good until the next Start (copy
// it, as new Uint8ClampedArray(rgba) does, to keep it), and not copied each Start, since
// allocating a fresh megabyte would cost more than the Start itself. Read it again after
// other calls: a call can grow the memory, which leaves a view taken before it empty.
//
// Every word and number comes from the C++ core (src/web/Core.cpp); this only carries texts
// and numbers across, texts in UTF-8.

// The slots and values of src/web/Core.cpp.
var kelvaneSlot = {
  message: 0, boxText: 1, secondLine: 2, focusAfter: 3, description: 4, announcement: 5, numbers: 6, html: 7,
  y2: 8, fieldName: 9, fieldDescription: 10, fieldId: 11, commandName: 12, commandText: 13, keyName: 14, list: 15,
};
var kelvaneValue = {
  coupled: 0, noteChanged: 1, listCount: 2, pixelsPerMetre: 3, checkable: 4, onPage: 5, ctrl: 6, shift: 7, places: 8,
  browserKeeps: 9,
};
// The focus's ways of moving, as kelvane_focus_moved numbers them.
var kelvaneFocusReason = { Tab: 0, Backtab: 1, Mouse: 2, Other: 3, WindowActivation: 4 };
// The places of a key (lesson/Commands.h's TKeyPlace bits).
var kelvaneKeyPlaces = [["Picture", 1], ["Panel", 2], ["Numbers", 4], ["WallView", 8]];
var kelvaneEncoder = new TextEncoder();
var kelvaneDecoder = new TextDecoder("utf-8");

// A slot's text, or null.
function kelvaneText(slot) {
  var length = _kelvane_text_length(slot);
  if (length < 0) return null;
  var at = _kelvane_text(slot);
  return kelvaneDecoder.decode(HEAPU8.subarray(at, at + length));
}

// The list's items in their slots.
function kelvaneList() {
  var items = [];
  for (var i = 0, n = _kelvane_value(kelvaneValue.listCount); i < n; ++i) items.push(kelvaneText(kelvaneSlot.list + i));
  return items;
}

// The texts' bytes and lengths in the core's memory: one block, kept from call to call and
// grown when a call's texts need more (its address and size in bytes).
var kelvaneTextBlock = { at: 0, size: 0 };

// Calls the export with the texts written into the core's memory (UTF-8, one after another,
// then their lengths in bytes as 32-bit integers), and any further arguments after them.
// Texts of ASCII characters alone, as typed numbers are, are written as they stand; any
// other goes through the encoder.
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

function kelvaneMessage() {
  return {
    message: kelvaneText(kelvaneSlot.message),
    boxText: kelvaneText(kelvaneSlot.boxText),
    secondLine: kelvaneText(kelvaneSlot.secondLine),
    focusAfter: kelvaneText(kelvaneSlot.focusAfter),
  };
}

function kelvanePictureWords() {
  _kelvane_words();
  var list = kelvaneList(), parts = [];
  for (var i = 0; i + 1 < list.length; i += 2) parts.push({ name: list[i], description: list[i + 1] });
  return { description: kelvaneText(kelvaneSlot.description), parts: parts, announcement: kelvaneText(kelvaneSlot.announcement) };
}

// A Start's result. Its words (description, parts, announcement) are made together, on the
// first read of any of them.
function KelvaneStart(completed) {
  var message = kelvaneMessage();
  this.completed = completed;
  this.message = message.message;
  this.boxText = message.boxText;
  this.secondLine = message.secondLine;
  this.focusAfter = message.focusAfter;
  this.rgbaAt = _kelvane_rgba();
  this.rgbaView = null;
  this.width = _kelvane_width();
  this.height = _kelvane_height();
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
["description", "parts", "announcement"].forEach(function (name) {
  Object.defineProperty(KelvaneStart.prototype, name, {
    enumerable: true,
    get: function () {
      if (!this.pictureWords) this.pictureWords = kelvanePictureWords();
      return this.pictureWords[name];
    },
  });
});

function kelvaneFieldTexts(texts) {
  if (!Array.isArray(texts) || texts.length !== 13) throw new TypeError("the core takes the 13 field texts");
  return kelvaneWithTexts(texts, _kelvane_field_texts) !== 0;
}

Module["fieldTexts"] = kelvaneFieldTexts;

Module["fieldEdited"] = function (id, text) {
  return kelvaneWithTexts([id, text], _kelvane_field_edited) !== 0;
};

Module["start"] = function (texts) {
  if (texts !== undefined) kelvaneFieldTexts(texts);
  return new KelvaneStart(_kelvane_start() !== 0);
};

Module["warmUp"] = function (texts) {
  if (!Array.isArray(texts) || texts.length !== 13) throw new TypeError("the core takes the 13 field texts");
  kelvaneWithTexts(texts, _kelvane_warm_up);
  var width = _kelvane_width(), height = _kelvane_height();
  return { rgba: new Uint8ClampedArray(HEAPU8.buffer, _kelvane_warm_rgba(), width * height * 4), width: width, height: height };
};

Module["focusMoved"] = function (from, to, reason) {
  if (!(reason in kelvaneFocusReason)) throw new TypeError("core.focusMoved: no such reason: " + reason);
  kelvaneWithTexts([from || "", to || ""], function (bytes, lengths) {
    _kelvane_focus_moved(bytes, lengths, kelvaneFocusReason[reason]);
  });
  var outcome = kelvaneMessage();
  outcome.coupled = _kelvane_value(kelvaneValue.coupled) !== 0;
  outcome.noteChanged = _kelvane_value(kelvaneValue.noteChanged) !== 0;
  outcome.y2Text = kelvaneText(kelvaneSlot.y2);
  outcome.announcement = kelvaneText(kelvaneSlot.announcement);
  return outcome;
};

Module["pictureWords"] = kelvanePictureWords;

Module["sayAgain"] = function () {
  _kelvane_say_again();
  return kelvaneText(kelvaneSlot.announcement);
};

Module["numbers"] = function (fullDigits) {
  _kelvane_numbers(fullDigits ? 1 : 0);
  return kelvaneText(kelvaneSlot.numbers);
};

Module["copy"] = function (withPicture) {
  _kelvane_copy(withPicture ? 1 : 0);
  return {
    text: kelvaneText(kelvaneSlot.numbers),
    html: kelvaneText(kelvaneSlot.html),
    announcement: kelvaneText(kelvaneSlot.announcement),
    pixelsPerMetre: _kelvane_value(kelvaneValue.pixelsPerMetre),
  };
};

Module["pngWithResolution"] = function (bytes, pixelsPerMetre) {
  var at = _malloc(Math.max(1, bytes.length));
  try {
    HEAPU8.set(bytes, at);
    var length = _kelvane_png_resolution(at, bytes.length, pixelsPerMetre);
    if (length === 0) return null;
    var png = _kelvane_png();
    return HEAPU8.slice(png, png + length);
  } finally {
    _free(at);
  }
};

Module["wallLines"] = function () {
  _kelvane_wall_lines();
  return kelvaneList();
};

Module["commands"] = function () {
  var commands = [], keys = [];
  for (var i = 0; _kelvane_command(i) !== 0; ++i)
    commands.push({
      name: kelvaneText(kelvaneSlot.commandName),
      text: kelvaneText(kelvaneSlot.commandText),
      checkable: _kelvane_value(kelvaneValue.checkable) !== 0,
      onPage: _kelvane_value(kelvaneValue.onPage) !== 0,
    });
  for (var j = 0; _kelvane_key_binding(j) !== 0; ++j) {
    var places = _kelvane_value(kelvaneValue.places);
    keys.push({
      key: kelvaneText(kelvaneSlot.keyName),
      ctrl: _kelvane_value(kelvaneValue.ctrl) !== 0,
      shift: _kelvane_value(kelvaneValue.shift) !== 0,
      text: kelvaneText(kelvaneSlot.commandText),
      command: kelvaneText(kelvaneSlot.commandName),
      places: kelvaneKeyPlaces.filter(function (place) { return (places & place[1]) !== 0; })
                              .map(function (place) { return place[0]; }),
      browserKeeps: _kelvane_value(kelvaneValue.browserKeeps) !== 0,
    });
  }
  return { commands: commands, keys: keys };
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
