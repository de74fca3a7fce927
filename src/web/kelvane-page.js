// Kelvane's page: the control panel's handlers over the browser core. The page collects the
// fields' texts, hands them to the core and shows what the core gives back: the surface, the
// message with its second line, the picture's words and the numbers. It composes no message,
// description or number itself.
"use strict";

(function () {
  // The 13 fields in the order the core reads them.
  const FieldIds = ["EditA1", "EditA2", "EditB1", "EditB2", "EditC1", "EditC2", "EditX1", "EditX2", "EditY1",
                    "EditY2", "EditAlfa", "EditS1", "EditS2"];
  // Leaving one of these for another control of the panel derives y2 again.
  const CouplingIds = ["EditX1", "EditX2", "EditY1"];

  const byId = (id) => document.getElementById(id);
  const panel = byId("PanelForm");
  const canvas = byId("Image1");
  const context = canvas.getContext("2d", { alpha: false });
  const messageBox = byId("MessageBox");
  const numbersView = byId("Numbers");
  const numbersText = byId("NumbersText");

  let core = null;
  let lastStart = null;     // what the last Start gave back
  let panelFocus = null;    // the panel's control that has (or last had) the focus
  let messageField = null;  // the field to focus once the message box is closed
  let numbersReturn = null; // where the focus goes when the Numbers view closes

  // ------------------------------------------------------------------------------------
  // The picture.

  function clearPicture() {
    context.fillStyle = "#ffffff";
    context.fillRect(0, 0, canvas.width, canvas.height);
  }

  let shownImage = null;

  function showSurface(result) {
    shownImage = new ImageData(new Uint8ClampedArray(result.rgba), result.width, result.height);
    context.putImageData(shownImage, 0, 0);
  }

  // The picture's words from the core: its description and its parts.
  function describePicture(description, parts) {
    byId("PictureDescription").textContent = description || "";
    const list = byId("PictureParts");
    list.replaceChildren();
    for (const part of parts || []) {
      const item = document.createElement("li");
      const name = document.createElement("strong");
      name.textContent = part.name;
      item.append(name, " ", part.description);
      list.append(item);
    }
  }

  // Each picture pixel covers k x k device pixels, k the device-pixel ratio rounded to the
  // nearest whole number (an exact half down) and never below 1, as on the desktop. The CSS
  // size follows from k; what the browser made of it in device pixels is checked again by
  // the ResizeObserver and corrected, and the canvas is moved onto the device-pixel grid.
  let pictureScale = 1;
  let fittedRatio = 0;
  let sizeCorrection = 0;  // device pixels the browser's rounding took off or added

  function wholeScale(ratio) {
    return Math.max(1, Math.ceil(ratio - 0.5));
  }

  // The CSS pixel, at a whole number of which the canvas starts, whose device position is
  // whole too: at a ratio of 1.5 every second one, at 1.25 and 1.75 every fourth. Browsers keep
  // lengths in fractions of a CSS pixel (1/60, 1/64), so only such a place and the size of
  // 500 * scale device pixels, rounded to those fractions, put each picture pixel on whole
  // device pixels.
  function wholePlace(start, ratio) {
    const first = Math.ceil(start - 1e-6);
    for (let place = first; place < first + 64; ++place) {
      if (Math.abs(place * ratio - Math.round(place * ratio)) < 1e-6) return place;
    }
    return Math.ceil(start * ratio - 1e-6) / ratio;
  }

  function fitPicture() {
    const ratio = window.devicePixelRatio || 1;
    if (ratio !== fittedRatio) {
      fittedRatio = ratio;
      sizeCorrection = 0;
      watchResolution(ratio);
    }
    pictureScale = wholeScale(ratio);
    // Rounded up to 1/64 CSS pixel: a size a hair short of the device pixels leaves the last
    // column and row unpainted.
    const cssSize = (pixels) => Math.ceil(((pixels * pictureScale + sizeCorrection) / ratio) * 64 - 1e-6) / 64 + "px";
    canvas.style.width = cssSize(canvas.width);
    canvas.style.height = cssSize(canvas.height);
    canvas.style.marginLeft = "0px";
    canvas.style.marginTop = "0px";
    const box = canvas.getBoundingClientRect();
    const left = box.left + window.scrollX, top = box.top + window.scrollY;
    canvas.style.marginLeft = wholePlace(left, ratio) - left + "px";
    canvas.style.marginTop = wholePlace(top, ratio) - top + "px";
    // Drawn again at the new size: Chromium may keep tiles of the old scale at the edges.
    if (shownImage) context.putImageData(shownImage, 0, 0);
  }

  // A zoom or a move to a screen of another ratio changes the resolution the page matches.
  let resolutionQuery = null;
  function watchResolution(ratio) {
    if (resolutionQuery) resolutionQuery.removeEventListener("change", fitPicture);
    resolutionQuery = window.matchMedia("(resolution: " + ratio + "dppx)");
    resolutionQuery.addEventListener("change", fitPicture);
  }

  function watchDeviceSize() {
    if (typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver((entries) => {
      if ((window.devicePixelRatio || 1) !== fittedRatio) {
        fitPicture();
        return;
      }
      for (const entry of entries) {
        const size = entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
        if (!size) continue;
        const off = Math.round(size.inlineSize) - canvas.width * pictureScale;
        if (off !== 0 && Math.abs(sizeCorrection - off) <= 4) {
          sizeCorrection -= off;
          fitPicture();
        }
      }
    });
    try {
      observer.observe(canvas, { box: "device-pixel-content-box" });
    } catch (error) {
      observer.observe(canvas);
    }
  }

  // ------------------------------------------------------------------------------------
  // The message box: the error's text with a full stop, the second line beneath it, OK
  // focused; closing it puts the focus on the field at fault.

  // The box is open for the page from its show() until OK, Return or Escape closes it; the
  // element itself leaves the page a moment later (see closeMessage).
  let messageOpen = false;
  let closeTimer = 0;

  function showMessage(message, secondLine, fieldId) {
    byId("MessageText").textContent = message + ".";
    byId("MessagePlace").textContent = secondLine || "";
    messageField = (fieldId && byId(fieldId)) || panelFocus || byId("Start_Button");
    if (closeTimer) {
      window.clearTimeout(closeTimer);
      closeTimer = 0;
      messageBox.classList.remove("closing");
    }
    messageOpen = true;
    document.addEventListener("mousedown", holdPresses, true);
    if (!messageBox.open) messageBox.show();
    byId("MessageOK").focus();
  }

  let closingMessage = false;

  // The field at fault takes the focus while the box is still on the page, and the box goes
  // from the screen at once but from the page only after the browser has reported that focus:
  // a screen reader told first that the focused OK was removed sets its reading position on
  // the field last typed into, mostly the field at fault, and then says nothing as the focus
  // arrives there. A dialog closed with the focus outside it gives the focus to nothing else.
  function closeMessage() {
    if (!messageOpen) return;
    messageOpen = false;
    document.removeEventListener("mousedown", holdPresses, true);
    const field = messageField;
    messageField = null;
    closingMessage = true;
    try {
      if (field) {
        panelFocus = field;  // coming back to the field at fault is no move away from it
        field.focus();
        if (field.select) field.select();
      }
    } finally {
      closingMessage = false;
    }
    messageBox.classList.add("closing");
    closeTimer = window.setTimeout(() => {
      closeTimer = 0;
      messageBox.classList.remove("closing");
      messageBox.close();
    }, 100);
  }

  byId("MessageOK").addEventListener("click", closeMessage);
  messageBox.addEventListener("keydown", (event) => {
    if (event.key === "Escape" || event.key === "Enter") {
      event.preventDefault();
      closeMessage();
    } else if (event.key === "Tab") {
      event.preventDefault();  // the box holds the focus until it is closed
    }
  });
  messageBox.addEventListener("cancel", (event) => {
    event.preventDefault();
    closeMessage();
  });

  // ------------------------------------------------------------------------------------
  // The handlers.

  function fieldTexts() {
    return FieldIds.map((id) => byId(id).value);
  }

  function announce(text) {
    const region = byId("Announcement");
    // Emptied first, so that the same announcement twice is spoken twice.
    region.textContent = "";
    window.setTimeout(() => { region.textContent = text || ""; }, 50);
  }

  // The Numbers view gets the last Start's numbers when it is open or opened, or copied
  // from: making them takes longer than the Start itself.
  let numbersShown = true; // the view holds the last Start's numbers
  function showNumbers() {
    if (!numbersShown && lastStart) numbersText.value = lastStart.numbers || "";
    numbersShown = true;
  }

  // Start: the whole scene from the fields' texts, the picture as far as it was drawn.
  function Triangle() {
    const result = core.start(fieldTexts());
    lastStart = result;
    numbersShown = false;
    showSurface(result);
    describePicture(result.description, result.parts);
    if (!numbersView.hidden) showNumbers();
    announce(result.announcement);
    if (!result.completed) showMessage(result.message, result.secondLine, result.field);
  }

  // Leaving x1, x2 or y1: y2 derived from the three; a message leaves y2 as it was and
  // brings the focus back to the field just left.
  function SetY2(left) {
    const y2 = byId("EditY2");
    const result = core.coupleY2(byId("EditX1").value, byId("EditX2").value, byId("EditY1").value, y2.value);
    if (result.text !== null && result.text !== undefined) {
      y2.value = result.text;
      // Said in the live region after the focus's own speech, as the announcement waits.
      if (result.announcement) announce(result.announcement);
      return true;
    }
    showMessage(result.message, result.secondLine, left.id);
    return false;
  }

  // Exit: a page cannot end the browser. It closes its window where the browser lets a page
  // do so (a window that a script opened), and otherwise starts the page again, as the
  // program would be after being ended and started: the initial texts and a white picture.
  function Exit() {
    window.close();
    window.setTimeout(() => {
      if (!window.closed) window.location.reload();
    }, 100);
  }

  // The focus moving between the panel's controls. The focus leaving the page (another
  // window, the browser's toolbar, the picture) is no move to another control; coming back
  // to another control than the one left is, as on the desktop, where the panel keeps its
  // focused control while another window is active.
  panel.addEventListener("focusin", (event) => {
    if (closingMessage) return;
    const control = event.target;
    const left = panelFocus;
    panelFocus = control;
    if (left && left !== control && CouplingIds.includes(left.id) && core) {
      if (!SetY2(left)) panelFocus = left;
    }
  });

  // While a message is open, a press elsewhere on the page takes the focus from OK to nothing
  // and presses nothing, as beside the desktop's message box. Listened for only then:
  // Chromium calls every element under a mouse listener clickable, and a screen reader would
  // say "clickable" of the picture.
  function holdPresses(event) {
    if (messageOpen && !messageBox.contains(event.target)) {
      event.preventDefault();
      byId("MessageOK").focus();
    }
  }

  // A press on the panel's background or a label takes the focus from no field, as on the
  // desktop.
  panel.addEventListener("mousedown", (event) => {
    if (!(event.target instanceof HTMLInputElement || event.target instanceof HTMLButtonElement)) {
      event.preventDefault();
    }
  });

  // While a message is open, the panel's buttons do nothing: the press that moved the focus
  // away from a field whose coupling failed must not go on to press a button.
  function whenNoMessage(handler) {
    return (event) => {
      if (messageOpen || !core) {
        event.preventDefault();
        return;
      }
      handler();
    };
  }

  byId("Start_Button").addEventListener("click", whenNoMessage(Triangle));
  byId("Button1").addEventListener("click", whenNoMessage(Exit));

  // ------------------------------------------------------------------------------------
  // The Numbers view, F2; copying.

  function toggleNumbers() {
    if (numbersView.hidden) {
      numbersReturn = document.activeElement;
      showNumbers();
      numbersView.hidden = false;
      byId("ShowNumbers").setAttribute("aria-expanded", "true");
      numbersText.focus();
      numbersText.setSelectionRange(0, 0);
      numbersText.scrollTop = 0;
    } else {
      numbersView.hidden = true;
      byId("ShowNumbers").setAttribute("aria-expanded", "false");
      const back = numbersReturn;
      numbersReturn = null;
      if (back && back !== document.body && document.contains(back)) back.focus();
    }
  }

  function pictureBlob() {
    return new Promise((resolve, reject) => {
      canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error("no PNG of the picture"))), "image/png");
    });
  }

  function currentNumbers() {
    showNumbers();
    return numbersText.value;
  }

  // The picture as PNG with the numbers as text beside it, as the desktop copies it.
  async function CopyPicture() {
    const items = { "image/png": pictureBlob() };
    const numbers = currentNumbers();
    if (numbers) items["text/plain"] = new Blob([numbers], { type: "text/plain" });
    await navigator.clipboard.write([new ClipboardItem(items)]);
  }

  // The numbers alone: text, and the core's HTML table where it gives one.
  async function CopyNumbers() {
    const numbers = currentNumbers();
    const items = { "text/plain": new Blob([numbers], { type: "text/plain" }) };
    if (lastStart && lastStart.numbersHtml) {
      items["text/html"] = new Blob([lastStart.numbersHtml], { type: "text/html" });
    }
    await navigator.clipboard.write([new ClipboardItem(items)]);
  }

  function reportCopyFailure(error) {
    // The browser refused the clipboard (an insecure origin, a denied permission): nothing
    // was copied, and the page says nothing of its own.
    console.error(error);
  }

  const clipboardWorks = typeof ClipboardItem !== "undefined" && navigator.clipboard && navigator.clipboard.write;
  for (const id of ["CopyPicture", "CopyNumbers"]) byId(id).disabled = !clipboardWorks;
  byId("CopyPicture").addEventListener("click", () => CopyPicture().catch(reportCopyFailure));
  byId("CopyNumbers").addEventListener("click", () => CopyNumbers().catch(reportCopyFailure));
  byId("ShowNumbers").addEventListener("click", () => {
    if (!messageOpen) toggleNumbers();
  });

  document.addEventListener("keydown", (event) => {
    if (messageOpen) return;
    if (event.key === "F2" && !event.ctrlKey && !event.altKey && !event.metaKey && !event.shiftKey) {
      event.preventDefault();
      toggleNumbers();
    } else if (event.key === "Escape" && !numbersView.hidden) {
      event.preventDefault();
      toggleNumbers();
    } else if (event.target === canvas && (event.ctrlKey || event.metaKey) && !event.altKey &&
               event.key.toLowerCase() === "c" && clipboardWorks) {
      event.preventDefault();
      CopyPicture().catch(reportCopyFailure);
    }
  });

  // ------------------------------------------------------------------------------------
  // Start-up: the core, then the fields' names and descriptions from the core's words.

  function applyWords(words) {
    const descriptions = document.createElement("div");
    descriptions.id = "FieldDescriptions";
    descriptions.hidden = true;
    for (const word of words) {
      const control = byId(word.id);
      if (!control) continue;
      if (word.name) control.setAttribute("aria-label", word.name);
      if (word.description) {
        const text = document.createElement("span");
        text.id = word.id + "_Description";
        text.textContent = word.description;
        descriptions.append(text);
        control.setAttribute("aria-describedby", text.id);
      }
    }
    document.body.append(descriptions);
  }

  // The core's module, from kelvane-core.wasm beside the page, or, in the single file, from
  // the bytes written into the page itself (under file:// nothing can be fetched).
  async function loadCore() {
    if (typeof window.KelvaneCore !== "function") throw new Error("the core is missing");
    const options = {};
    if (typeof window.KelvaneCoreWasm === "string") {
      const text = window.KelvaneCoreWasm;  // one character a byte
      const bytes = new Uint8Array(text.length);
      for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
      options.wasmBinary = bytes;
    }
    return await window.KelvaneCore(options);
  }

  // While the page idles before the first Start: Starts over the fields' initial texts, one
  // an idle moment, their words made and their pictures put onto a canvas that is never
  // shown, all thrown away (the page's canvas, live region and focus stay as they are), so
  // that the browser has compiled the code of a Start fully by the first click instead of
  // during it. The page's own canvas gets one put of an empty rectangle, which writes no
  // pixel: Chromium readies the canvas's pixels for putImageData then, not in the first Start.
  const WarmUpStarts = 12;
  function warmUp() {
    const texts = FieldIds.map((id) => byId(id).defaultValue);
    const idle = window.requestIdleCallback || ((run) => window.setTimeout(run, 20));
    let unseen = document.createElement("canvas");
    let left = WarmUpStarts;
    const step = () => {
      const result = lastStart ? null : core.warmUp(texts);
      if (result) {
        if (unseen.width !== result.width) unseen.width = result.width;
        if (unseen.height !== result.height) unseen.height = result.height;
        unseen.getContext("2d", { alpha: false })
          .putImageData(new ImageData(new Uint8ClampedArray(result.rgba), result.width, result.height), 0, 0);
      }
      if (result && --left > 0) {
        idle(step);
      } else {
        if (result) context.putImageData(new ImageData(1, 1), 0, 0, 0, 0, 0, 0);
        unseen = null;  // the first Start came first, or the warm-up is over
      }
    };
    idle(step);
  }

  clearPicture();
  fitPicture();
  watchDeviceSize();
  window.addEventListener("resize", fitPicture);

  loadCore().then((loaded) => {
    core = loaded;
    applyWords(core.fieldWords());
    if (typeof core.idle === "function") {
      const idle = core.idle();
      describePicture(idle.description, idle.parts);
      numbersText.value = idle.numbers || "";
    }
    byId("Start_Button").disabled = false;
    document.documentElement.dataset.ready = "true";
    warmUp();
  }).catch((error) => {
    console.error(error);
    document.documentElement.dataset.ready = "failed";
  });
})();
