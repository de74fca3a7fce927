// Kelvane's page: the control panel and the picture over the browser core's lesson. The page
// hands the lesson every edit, focus move (and how it happened), Start and command, and
// applies what it decides: the surface, y2, the message with its second line and the focus
// after it, the picture's words, the numbers, the copy, the keys of the commands. It
// composes no text and keeps no rule of the lesson's.
"use strict";

(function () {

  const byId = (id) => document.getElementById(id);
  const panel = byId("PanelForm");
  const canvas = byId("Image1");
  const context = canvas.getContext("2d", { alpha: false });
  const messageBox = byId("MessageBox");
  const numbersView = byId("Numbers");
  const numbersText = byId("NumbersText");

  let core = null;
  let fieldIds = [];        // the 13 fields in the order the core reads them, from the core
  let panelFocus = null;    // the panel's control that has (or last had) the focus
  let messageFocus = null;  // where the focus goes once the message box is closed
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
  // The message box: the core's box text, the second line beneath it, OK focused; closing it
  // puts the focus where the core says, or back where it was.

  // The box is open for the page from its show() until OK, Return or Escape closes it; the
  // element itself leaves the page a moment later (see closeMessage). A message that comes
  // while one is open waits for it to close.
  let messageOpen = false;
  let closeTimer = 0;
  const waitingMessages = [];

  function showMessage(message) {
    if (messageOpen) {
      waitingMessages.push(message);
      return;
    }
    byId("MessageText").textContent = message.boxText || "";
    byId("MessagePlace").textContent = message.secondLine || "";
    const before = document.activeElement;
    messageFocus = (message.focusAfter && byId(message.focusAfter)) ||
                   (before && before !== document.body ? before : panelFocus) || byId("Start_Button");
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
    const field = messageFocus;
    messageFocus = null;
    closingMessage = true;
    try {
      if (field) {
        // The focus's return after a message is no move between controls.
        if (panel.contains(field) && panelFocus && panelFocus !== field)
          core.focusMoved(panelFocus.id, field.id, "WindowActivation");
        if (panel.contains(field)) panelFocus = field;
        field.focus();
        if (field.select) field.select();
      }
    } finally {
      closingMessage = false;
    }
    if (waitingMessages.length) {
      showMessage(waitingMessages.shift());
      return;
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
    return fieldIds.map((id) => byId(id).value);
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

  // The out-of-date note changed: the picture's description and the Numbers view say it.
  function noteChanged() {
    const words = core.pictureWords();
    describePicture(words.description, words.parts);
    numbersChanged();
  }

  // A field's edit, as it happens, told to the lesson.
  function fieldEdited(event) {
    const field = event.target;
    if (core && field instanceof HTMLInputElement && core.fieldEdited(field.id, field.value)) noteChanged();
  }

  // The lesson's texts made the fields' own before it decides on them: an edit that fired no
  // input event (a script's, a browser's restoring the fields) is not lost.
  function syncFields() {
    if (core.fieldTexts(fieldTexts())) noteChanged();
  }

  // Start: the whole scene from the fields' texts, the picture as far as it was drawn.
  function Triangle() {
    syncFields();
    const result = core.start();
    showSurface(result);
    describePicture(result.description, result.parts);
    numbersChanged();
    if (wallOpen) showWall();
    announce(result.announcement);
    if (!result.completed) showMessage(result);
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

  // How the focus is moving: by Tab or Shift+Tab, by a press of the mouse, or otherwise.
  let moveReason = null;
  const forgetMoveReason = () => window.setTimeout(() => { moveReason = null; }, 0);
  document.addEventListener("keydown", (event) => {
    if (event.key === "Tab" && !event.ctrlKey && !event.altKey && !event.metaKey) {
      moveReason = event.shiftKey ? "Backtab" : "Tab";
      forgetMoveReason();
    }
  }, true);
  // On the panel alone: Chromium calls every element under a mouse listener clickable, and a
  // screen reader would say so of the picture.
  panel.addEventListener("mousedown", () => {
    moveReason = "Mouse";
    forgetMoveReason();
  }, true);

  // The press of the mouse that moved the focus when a message came goes on to press what it
  // landed on, the message open or not; no other press does while a message is open.
  let pressGoesOn = false;

  // The focus moving between the panel's controls, told to the lesson, which may couple y2.
  // The focus leaving the page (another window, the browser's toolbar, the picture) is no
  // move to another control; coming back to another control than the one left is, as on the
  // desktop, where the panel keeps its focused control while another window is active.
  panel.addEventListener("focusin", (event) => {
    if (closingMessage || !core) return;
    const control = event.target;
    const left = panelFocus;
    panelFocus = control;
    if (!left || left === control) return;
    const reason = moveReason || "Other";
    syncFields();
    const outcome = core.focusMoved(left.id, control.id, reason);
    if (outcome.y2Text !== null) byId("EditY2").value = outcome.y2Text;
    if (outcome.noteChanged) noteChanged();
    // Said in the live region after the focus's own speech, as the announcement waits.
    if (outcome.announcement) announce(outcome.announcement);
    if (outcome.message) {
      if (reason === "Mouse") {
        pressGoesOn = true;
        document.addEventListener("mouseup", () => window.setTimeout(() => { pressGoesOn = false; }, 0),
                                  { once: true, capture: true });
      }
      showMessage(outcome);
    }
  });

  panel.addEventListener("input", fieldEdited);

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

  // The panel's buttons: while a message is open only the press that opened it goes on.
  function whenNoMessage(handler) {
    return (event) => {
      if (!core || (messageOpen && !pressGoesOn)) {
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

  // The picture's PNG with the resolution the core gives it.
  async function pictureWithResolution(pixelsPerMetre) {
    const blob = await pictureBlob();
    if (!pixelsPerMetre) return blob;
    const png = core.pngWithResolution(new Uint8Array(await blob.arrayBuffer()), pixelsPerMetre);
    return png ? new Blob([png], { type: "image/png" }) : blob;
  }

  // What the core puts on the clipboard: the picture's PNG for "Copy picture", the numbers
  // as text and as HTML tables where there are any; then what is said of it.
  async function copy(withPicture) {
    const copied = core.copy(withPicture);
    const items = { "text/plain": new Blob([copied.text || ""], { type: "text/plain" }) };
    if (copied.html) items["text/html"] = new Blob([copied.html], { type: "text/html" });
    if (withPicture) items["image/png"] = pictureWithResolution(copied.pixelsPerMetre);
    await navigator.clipboard.write([new ClipboardItem(items)]);
    if (copied.announcement) announce(copied.announcement);
  }

  function CopyPicture() {
    copy(true).catch(reportCopyFailure);
  }

  function CopyNumbers() {
    copy(false).catch(reportCopyFailure);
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

  // ------------------------------------------------------------------------------------
  // The commands and their keys, bound from the lesson's commands table.

  const clipboardWorks = typeof ClipboardItem !== "undefined" && navigator.clipboard && navigator.clipboard.write;

  // Escape leaves the wall view, or else the Numbers view.
  function Leave() {
    if (wallOpen) closeWall();
    else if (!numbersView.hidden) toggleNumbers();
  }

  // What each of the table's commands does on the page; the table says which the page has.
  const Handlers = {
    CopyPicture: () => { if (clipboardWorks) CopyPicture(); },
    CopyNumbers: () => { if (clipboardWorks) CopyNumbers(); },
    Numbers: () => {
      if (wallOpen) closeWall();
      toggleNumbers();
    },
    FullDigits: () => {
      if (wallOpen) closeWall();
      toggleFullDigits();
    },
    WallView: toggleWall,
    SayResultAgain,
    Leave,
  };
  // The picture's command buttons, by command.
  const CommandButtons = {
    CopyPicture: "CopyPicture", CopyNumbers: "CopyNumbers", Numbers: "ShowNumbers", FullDigits: "FullDigits",
    WallView: "WallButton",
  };

  let keyBindings = [];

  // The place a key is pressed in, as the table names them.
  function keyPlace(target) {
    if (wallOpen) return "WallView";
    if (numbersView.contains(target)) return "Numbers";
    if (panel.contains(target)) return "Panel";
    if (byId("Draw2D").contains(target)) return "Picture";
    return null;
  }

  // The table's binding of a key pressed there; null for none.
  function bindingOf(event) {
    const place = keyPlace(event.target);
    const key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
    return keyBindings.find((binding) => binding.key === key && binding.ctrl === (event.ctrlKey || event.metaKey) &&
                                         binding.shift === event.shiftKey && !event.altKey &&
                                         (binding.places.length === 4 || binding.places.includes(place))) || null;
  }

  // Binds the commands the page has, and names their buttons and keys from the table.
  function bindCommands(table) {
    const onPage = new Set(table.commands.filter((command) => command.onPage && Handlers[command.name])
                                         .map((command) => command.name));
    keyBindings = table.keys.filter((binding) => !binding.browserKeeps && onPage.has(binding.command));
    for (const command of table.commands) {
      const button = CommandButtons[command.name] && byId(CommandButtons[command.name]);
      if (!button) continue;
      button.textContent = command.text;
      const keys = keyBindings.filter((binding) => binding.command === command.name)
                              .map((binding) => (binding.ctrl ? "Control+" : "") + (binding.shift ? "Shift+" : "") +
                                                (binding.key.length === 1 ? binding.key.toUpperCase() : binding.key));
      if (keys.length) button.setAttribute("aria-keyshortcuts", keys.join(" "));
      else button.removeAttribute("aria-keyshortcuts");
      button.addEventListener("click", () => {
        if (core && !messageOpen) Handlers[command.name]();
      });
    }
    for (const id of ["CopyPicture", "CopyNumbers"]) byId(id).disabled = !clipboardWorks;
  }

  document.addEventListener("keydown", (event) => {
    if (messageOpen || !core) return;
    const binding = bindingOf(event);
    if (!binding) return;
    event.preventDefault();
    Handlers[binding.command]();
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
    const texts = fieldIds.map((id) => byId(id).defaultValue);
    const idle = window.requestIdleCallback || ((run) => window.setTimeout(run, 20));
    let unseen = document.createElement("canvas");
    let left = WarmUpStarts;
    const step = () => {
      // The core's warm-up leaves its lesson as it was, so a Start in between changes nothing.
      const result = core.warmUp(texts);
      if (unseen.width !== result.width) unseen.width = result.width;
      if (unseen.height !== result.height) unseen.height = result.height;
      unseen.getContext("2d", { alpha: false })
        .putImageData(new ImageData(new Uint8ClampedArray(result.rgba), result.width, result.height), 0, 0);
      if (--left > 0) {
        idle(step);
      } else {
        context.putImageData(new ImageData(1, 1), 0, 0, 0, 0, 0, 0);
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
    const words = core.fieldWords();
    fieldIds = words.map((word) => word.id);
    applyWords(words);
    bindCommands(core.commands());
    // The fields as the page holds them (a browser may have kept texts across a reload).
    core.fieldTexts(fieldTexts());
    const idle = core.pictureWords();
    describePicture(idle.description, idle.parts);
    numbersText.value = core.numbers(fullDigits) || "";
    byId("Start_Button").disabled = false;
    document.documentElement.dataset.ready = "true";
    warmUp();
  }).catch((error) => {
    console.error(error);
    document.documentElement.dataset.ready = "failed";
  });
})();
