// A stand-in for the browser core with the same interface, for working on the page while the
// real core is not built: a white surface with a grey square, fixed words, one message for a
// text with a comma. Never shipped; the page's tests run against the real core.
"use strict";
window.KelvaneCore = async function () {
  const names = ["A x", "A y", "B x", "B y", "C x", "C y", "x1", "x2", "y1", "y2", "α", "S x", "S y"];
  const ids = ["EditA1", "EditA2", "EditB1", "EditB2", "EditC1", "EditC2", "EditX1", "EditX2", "EditY1",
               "EditY2", "EditAlfa", "EditS1", "EditS2"];
  return {
    fieldWords: () => ids.map((id, i) => ({ id, name: names[i], description: "the double's " + names[i] })),
    coupleY2: (x1, x2, y1) => {
      const v = Number(y1) + Number(x2) - Number(x1);
      if (!Number.isFinite(v)) return { text: null, message: "Floating point overflow", secondLine: "double", field: "EditX2" };
      return { text: v.toFixed(2) };
    },
    start: (texts) => {
      const rgba = new Uint8ClampedArray(500 * 500 * 4).fill(255);
      const bad = texts.findIndex((t) => t.includes(","));
      if (bad < 0) for (let y = 100; y < 200; ++y) for (let x = 100; x < 200; ++x) rgba.set([128, 128, 128, 255], (y * 500 + x) * 4);
      return {
        completed: bad < 0, message: bad < 0 ? null : "'" + texts[bad] + "' is not a valid number",
        secondLine: bad < 0 ? null : "In " + names[bad] + ": double", field: bad < 0 ? null : ids[bad],
        rgba, width: 500, height: 500, description: "double description", parts: [{ name: "x axis", description: "double" }],
        announcement: "Drawn.", numbers: "double numbers\n" + texts.join("\n"), numbersHtml: null,
      };
    },
  };
};
