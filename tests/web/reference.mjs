// The desktop program's picture of a scene, from the command-line renderer kelvane-render
// (the field texts on its standard input, one a line; the picture as PNG; the message and its
// second line on its standard output), decoded to RGBA for comparing with the page's canvas.
import { execFileSync, spawn, spawnSync } from "node:child_process";
import crypto from "node:crypto";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";

const Here = path.dirname(new URL(import.meta.url).pathname);
const Source = path.resolve(Here, "..", "..");

function program(variable, name, ...places) {
  const candidates = [process.env[variable], ...places.map((place) => path.join(Source, place, name))];
  const found = candidates.find((file) => file && fs.existsSync(file));
  if (!found) throw new Error(`no ${name}: set ${variable} or run tests/web/run.sh, which builds it`);
  return found;
}

export const renderProgram = () => program("KELVANE_RENDER", "kelvane-render", "build-web/native/tests/render",
                                           "build/tests/render");
const couplingProgram = () => program("KELVANE_COUPLING", "web_coupling_reference", "build-web/native/tests/web",
                                      "build/tests/web");

// The desktop's y2 of each [x1, x2, y1]: { y2 } or { message, secondLine }.
export function couple(triples) {
  for (const triple of triples) {
    if (triple.some((text) => /[\t\r\n]/.test(text))) throw new Error("a field text with a line break or tab");
  }
  const output = execFileSync(couplingProgram(), { input: triples.map((t) => t.join("\n") + "\n").join(""),
                                                    encoding: "utf-8" });
  const lines = output.split("\n").slice(0, -1);
  if (lines.length !== triples.length) throw new Error("the coupling reference answered " + lines.length + " of " + triples.length);
  return lines.map((line) => {
    const [kind, first, second] = line.split("\t");
    return kind === "y2" ? { y2: first } : { message: first, secondLine: second };
  });
}

// The scenes of the desktop's end-to-end tests, from tests/e2e itself.
export function desktopScenes() {
  return JSON.parse(execFileSync("python3", [path.join(Here, "desktop_scenes.py")], { encoding: "utf-8" }));
}

// A PNG of 8 bits per sample, grey, RGB or RGBA, not interlaced, as RGBA.
export function decodePng(bytes) {
  if (bytes.readUInt32BE(0) !== 0x89504e47) throw new Error("not a PNG");
  let offset = 8, width = 0, height = 0, type = 0;
  const data = [];
  while (offset < bytes.length) {
    const length = bytes.readUInt32BE(offset);
    const kind = bytes.toString("latin1", offset + 4, offset + 8);
    const body = bytes.subarray(offset + 8, offset + 8 + length);
    if (kind === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      type = body[9];
      if (body[8] !== 8 || body[12] !== 0 || ![0, 2, 6].includes(type)) throw new Error("an unexpected PNG format");
    } else if (kind === "IDAT") {
      data.push(body);
    }
    offset += 12 + length;
  }
  const channels = { 0: 1, 2: 3, 6: 4 }[type];
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? rows[y * stride + x - channels] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      let value = line[x];
      if (filter === 1) value += a;
      else if (filter === 2) value += b;
      else if (filter === 3) value += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        value += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      } else if (filter !== 0) throw new Error("a PNG filter " + filter);
      rows[y * stride + x] = value & 255;
    }
  }
  const rgba = Buffer.alloc(width * height * 4);
  for (let i = 0; i < width * height; ++i) {
    const s = i * channels;
    rgba[i * 4] = rows[s];
    rgba[i * 4 + 1] = rows[channels >= 3 ? s + 1 : s];
    rgba[i * 4 + 2] = rows[channels >= 3 ? s + 2 : s];
    rgba[i * 4 + 3] = channels === 4 ? rows[s + 3] : 255;
  }
  return { width, height, rgba };
}

export function sha256(bytes) {
  return crypto.createHash("sha256").update(bytes).digest("hex");
}

// The desktop's Start of the 13 field texts: its picture (RGBA and its hash) and its message
// with the second line (null for a completed Start).
export function render(texts) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "kelvane-render-"));
  try {
    const file = path.join(folder, "picture.png");
    const run = spawnSync(renderProgram(), [file], { input: texts.join("\n") + "\n", encoding: "utf-8", timeout: 30000 });
    if (run.status !== 0 && run.status !== 1) {
      throw new Error(`kelvane-render ended with ${run.status}: ${run.stderr}`);
    }
    const picture = decodePng(fs.readFileSync(file));
    const lines = run.stdout.split("\n").filter((line) => line !== "");
    return {
      completed: run.status === 0,
      message: run.status === 1 ? lines[0] : null,
      secondLine: run.status === 1 ? (lines[1] ?? "") : null,
      ...picture,
      hash: sha256(picture.rgba),
    };
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// The same as render for many texts, a few kelvane-render processes at a time.
export async function renderAll(textsList, processes = Math.min(4, os.cpus().length)) {
  const results = new Array(textsList.length);
  let next = 0;
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "kelvane-render-"));
  const one = (index) => new Promise((resolve, reject) => {
    const file = path.join(folder, `picture_${index}.png`);
    const child = spawn(renderProgram(), [file], { stdio: ["pipe", "pipe", "pipe"] });
    let stdout = "", stderr = "";
    child.stdout.on("data", (chunk) => { stdout += chunk; });
    child.stderr.on("data", (chunk) => { stderr += chunk; });
    child.on("error", reject);
    child.on("close", (status) => {
      if (status !== 0 && status !== 1) {
        reject(new Error(`kelvane-render ended with ${status}: ${stderr}`));
        return;
      }
      const picture = decodePng(fs.readFileSync(file));
      fs.rmSync(file, { force: true });
      const lines = stdout.split("\n").filter((line) => line !== "");
      resolve({ completed: status === 0, message: status === 1 ? lines[0] : null,
                secondLine: status === 1 ? (lines[1] ?? "") : null, ...picture, hash: sha256(picture.rgba) });
    });
    child.stdin.end(textsList[index].join("\n") + "\n");
  });
  const worker = async () => {
    while (next < textsList.length) {
      const index = next++;
      results[index] = await one(index);
    }
  };
  try {
    await Promise.all(Array.from({ length: processes }, worker));
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
  return results;
}

// Writes a picture as a PNG (RGB), for looking at a mismatch.
export function writePng(file, width, height, rgba) {
  const raw = Buffer.alloc((width * 3 + 1) * height);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const s = (y * width + x) * 4, d = y * (width * 3 + 1) + 1 + x * 3;
      raw[d] = rgba[s]; raw[d + 1] = rgba[s + 1]; raw[d + 2] = rgba[s + 2];
    }
  }
  const chunk = (kind, body) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(body.length, 0);
    head.write(kind, 4, "latin1");
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(zlib.crc32 ? zlib.crc32(Buffer.concat([head.subarray(4), body])) : crc32(Buffer.concat([head.subarray(4), body])), 0);
    return Buffer.concat([head, body, crc]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8; header[9] = 2;
  fs.writeFileSync(file, Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
                                        chunk("IHDR", header), chunk("IDAT", zlib.deflateSync(raw)), chunk("IEND", Buffer.alloc(0))]));
}

function crc32(bytes) {
  let crc = 0xffffffff;
  for (const byte of bytes) {
    crc ^= byte;
    for (let k = 0; k < 8; ++k) crc = crc & 1 ? (crc >>> 1) ^ 0xedb88320 : crc >>> 1;
  }
  return (crc ^ 0xffffffff) >>> 0;
}
