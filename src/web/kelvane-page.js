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

  // The Numbers view gets its text from the core when it is open or opened: making the
  // numbers takes longer than the Start itself. It shows them in the reading form or, after
  // Ctrl+D, in full digits, and the out-of-date note above them.
  let numbersShown = true;  // the view holds the core's text for the last Start and the fields
  let fullDigits = false;
  function showNumbers() {
    if (!numbersShown) numbersText.value = core.numbers(fullDigits) || "";
    numbersShown = true;
  }
  function numbersChanged() {
    numbersShown = false;
    if (!numbersView.hidden) showNumbers();
  }

  // The fields' texts as they stand, told to the core: when the out-of-date note changes
  // with them, the picture's description and the Numbers view say it.
  function fieldsEdited() {
    if (!core || !core.fieldTexts(fieldTexts()).changed) return;
    const words = core.pictureWords();
    describePicture(words.description, words.parts);
    numbersChanged();
  }

  // Start: the whole scene from the fields' texts, the picture as far as it was drawn.
  function Triangle() {
    const result = core.start(fieldTexts());
    lastStart = result;
    showSurface(result);
    describePicture(result.description, result.parts);
    numbersChanged();
    if (wallOpen) showWall();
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
      fieldsEdited();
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

  panel.addEventListener("input", fieldsEdited);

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

  // The numbers as the core copies them: the text, and the HTML tables where there are any.
  function numbersItems() {
    const copied = core.copied();
    const items = { "text/plain": new Blob([copied.text || ""], { type: "text/plain" }) };
    if (copied.html) items["text/html"] = new Blob([copied.html], { type: "text/html" });
    return items;
  }

  // The picture as PNG with the numbers beside it, as the desktop copies it.
  async function CopyPicture() {
    await navigator.clipboard.write([new ClipboardItem({ "image/png": pictureBlob(), ...numbersItems() })]);
  }

  // The numbers alone.
  async function CopyNumbers() {
    await navigator.clipboard.write([new ClipboardItem(numbersItems())]);
  }

  // Ctrl+D: the Numbers view in full digits, or back in the reading form; opened if closed.
  function toggleFullDigits() {
    fullDigits = !fullDigits;
    byId("FullDigits").setAttribute("aria-pressed", String(fullDigits));
    numbersShown = false;
    if (numbersView.hidden) toggleNumbers();
    else showNumbers();
  }

  // F4: the result of the last Start said again.
  function SayResultAgain() {
    announce(core.sayAgain());
  }

  // ------------------------------------------------------------------------------------
  // The picture on the wall, F11: the browser's full screen (or, where the browser refuses
  // it, the whole window), the picture at the largest whole number k of device pixels per
  // pixel that fits it, each pixel a k x k block, as far from the left as from the top; α, S
  // and the turned vertices in large type beside it. Escape or F11 leaves it.

  const wall = byId("WallView");
  const wallCanvas = byId("WallPicture");
  const wallContext = wallCanvas.getContext("2d", { alpha: false });
  const wallText = byId("WallText");
  let wallOpen = false;
  let wallReturn = null;  // where the focus goes when the wall view closes

  const LinesOfType = 16;  // the type's line height: the screen's height over this

  // The CSS length, in 1/64 CSS pixels rounded up, that covers the device pixels: a length a
  // hair short of them leaves the last column and row unpainted.
  function cssLength(devicePixels, ratio) {
    return Math.ceil((devicePixels / ratio) * 64 - 1e-6) / 64;
  }

  function layoutWall() {
    if (!wallOpen) return;
    const ratio = window.devicePixelRatio || 1;
    const width = Math.round(wall.clientWidth * ratio), height = Math.round(wall.clientHeight * ratio);
    const k = Math.max(1, Math.floor(Math.min(width / wallCanvas.width, height / wallCanvas.height)));
    const side = wallCanvas.width * k;
    const margin = wholePlace(Math.max(0, (height - side) / 2) / ratio, ratio);
    wall.dataset.factor = String(k);
    wallCanvas.style.width = cssLength(side, ratio) + "px";
    wallCanvas.style.height = cssLength(wallCanvas.height * k, ratio) + "px";
    wallCanvas.style.left = wallCanvas.style.top = margin + "px";
    // The words in the room to the right, as large as the room lets them be.
    const gap = Math.max(margin, wall.clientHeight / 40);
    const left = margin + side / ratio + gap;
    const room = wall.clientWidth - left - gap;
    wallText.style.left = left + "px";
    wallText.style.top = margin + "px";
    let size = Math.max(8, wall.clientHeight / LinesOfType);
    wallText.style.fontSize = size + "px";
    const widest = Math.max(0, ...Array.from(wallText.children, (line) => line.scrollWidth));
    if (room > 0 && widest > room) wallText.style.fontSize = Math.max(8, (size * room) / widest) + "px";
    wallText.hidden = room <= 0;
  }

  function showWall() {
    if (shownImage) wallContext.putImageData(shownImage, 0, 0);
    else {
      wallContext.fillStyle = "#ffffff";
      wallContext.fillRect(0, 0, wallCanvas.width, wallCanvas.height);
    }
    wallText.replaceChildren(...core.wallLines().map((line) => {
      const item = document.createElement("p");
      item.textContent = line;
      return item;
    }));
    layoutWall();
  }

  function openWall() {
    wallReturn = document.activeElement;
    wallOpen = true;
    wall.hidden = false;
    showWall();
    wall.focus();
    if (wall.requestFullscreen) {
      wall.requestFullscreen({ navigationUI: "hide" }).catch(() => {
        // Refused (no full screen in a frame, say): the wall view keeps the whole window.
      });
    }
  }

  // The focus goes back where it was once the browser has left its full screen: leaving it
  // takes the focus from the page's elements.
  function closeWall() {
    if (!wallOpen) return;
    wallOpen = false;
    wall.hidden = true;
    const back = wallReturn;
    wallReturn = null;
    const focusBack = () => {
      if (back && back !== document.body && document.contains(back)) back.focus();
    };
    if (document.fullscreenElement === wall && document.exitFullscreen) document.exitFullscreen().then(focusBack, focusBack);
    else focusBack();
  }

  function toggleWall() {
    if (wallOpen) closeWall();
    else openWall();
  }

  // The browser's own way out of its full screen (Escape, mostly) leaves the wall view too.
  document.addEventListener("fullscreenchange", () => {
    if (!document.fullscreenElement) closeWall();
    else layoutWall();
  });
  window.addEventListener("resize", layoutWall);
  wall.addEventListener("keydown", (event) => {
    if (event.key === "Tab") event.preventDefault();  // the wall view is a screen of its own
  });

  function reportCopyFailure(error) {
    // The browser refused the clipboard (an insecure origin, a denied permission): nothing
    // was copied, and the page says nothing of its own.
    console.error(error);
  }

  const clipboardWorks = typeof ClipboardItem !== "undefined" && navigator.clipboard && navigator.clipboard.write;
  for (const id of ["CopyPicture", "CopyNumbers"]) byId(id).disabled = !clipboardWorks;
  const whenReady = (handler) => () => {
    if (core && !messageOpen) handler();
  };
  byId("CopyPicture").addEventListener("click", whenReady(() => CopyPicture().catch(reportCopyFailure)));
  byId("CopyNumbers").addEventListener("click", whenReady(() => CopyNumbers().catch(reportCopyFailure)));
  byId("ShowNumbers").addEventListener("click", whenReady(toggleNumbers));
  byId("FullDigits").addEventListener("click", whenReady(toggleFullDigits));
  byId("WallButton").addEventListener("click", whenReady(toggleWall));

  // Where the drawing window's own keys work: the picture, its commands, the Numbers view.
  const inDrawingWindow = (target) => target === document.body || target === document.documentElement ||
                                      byId("Draw2D").contains(target) || numbersView.contains(target);
  const plainKey = (event) => !event.ctrlKey && !event.altKey && !event.metaKey && !event.shiftKey;
  const controlKey = (event, key) => (event.ctrlKey || event.metaKey) && !event.altKey && !event.shiftKey &&
                                     event.key.toLowerCase() === key;

  document.addEventListener("keydown", (event) => {
    if (messageOpen || !core) return;
    if (event.key === "F11" && plainKey(event)) {
      event.preventDefault();
      toggleWall();
    } else if (wallOpen) {
      if (event.key === "Escape") {
        event.preventDefault();
        closeWall();
      }
    } else if (event.key === "F2" && plainKey(event)) {
      event.preventDefault();
      toggleNumbers();
    } else if (event.key === "F4" && plainKey(event)) {
      event.preventDefault();
      SayResultAgain();
    } else if (event.key === "Escape" && !numbersView.hidden) {
      event.preventDefault();
      toggleNumbers();
    } else if (controlKey(event, "d") && inDrawingWindow(event.target)) {
      event.preventDefault();
      toggleFullDigits();
    } else if (event.target === canvas && controlKey(event, "c") && clipboardWorks) {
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
      const result = lastStart ? null : core.warmUp(texts);  // none once the first Start came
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
        unseen = null;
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
    const idle = core.idle();
    describePicture(idle.description, idle.parts);
    numbersText.value = idle.numbers || "";
    byId("Start_Button").disabled = false;
    document.documentElement.dataset.ready = "true";
    warmUp();
  }).catch((error) => {
    console.error(error);
    document.documentElement.dataset.ready = "failed";
  });
})();
