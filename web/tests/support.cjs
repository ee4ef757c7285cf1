// What the browser tests and the benchmark share: a local server for the
// built page, Debian's Chromium driven headless, the console of a page, and
// a PNG reader for screenshots.
"use strict";

const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");
const zlib = require("node:zlib");
const puppeteer = require("puppeteer-core");

const root = path.resolve(__dirname, "../..");
const pageFolder = process.env.BREZZO_WEB_PAGE || path.join(root, "build/web/game/page");

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
};

// Serves the built page on a free port of the loopback address.
async function servePage(folder = pageFolder) {
  if (!fs.existsSync(path.join(folder, "brezzo.wasm")))
    throw new Error(`no built page in ${folder}: build it with ./web.sh build`);
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    const file = path.join(folder, name === "/" ? "index.html" : path.normalize(name).replace(/^(\.\.[/\\])+/, ""));
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((r) => server.close(r)) };
}

// Debian's Chromium, headless, drawing WebGL with SwiftShader; nothing
// reaches outside the machine.
function launchBrowser() {
  const args = [
    "--headless=new",
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--no-first-run",
    // Frames keep coming in a page nobody looks at.
    "--disable-renderer-backgrounding",
    "--disable-background-timer-throttling",
    "--disable-backgrounding-occluded-windows",
  ];
  // Chromium's sandbox refuses to start as root.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({
    executablePath: process.env.BREZZO_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args,
    defaultViewport: null,
    protocolTimeout: 600000,
  });
}

// Every console line, warning and page error of `page`, and waits for lines.
function watchConsole(page) {
  const lines = [];
  const errors = [];
  const warnings = [];
  const waiters = [];
  const check = () => {
    for (let i = waiters.length - 1; i >= 0; --i) {
      const match = lines.map((line) => line.match(waiters[i].pattern)).find((m) => m);
      if (match) {
        waiters[i].resolve(match);
        waiters.splice(i, 1);
      }
    }
  };
  page.on("console", (message) => {
    lines.push(message.text());
    if (message.type() === "error") errors.push(message.text());
    if (message.type() === "warn") warnings.push(message.text());
    check();
  });
  page.on("pageerror", (error) => errors.push(String(error)));
  return {
    lines,
    errors,
    warnings,
    // The first line matching `pattern` (a RegExp), seen or still to come.
    waitFor(pattern, milliseconds) {
      return new Promise((resolve, reject) => {
        const timer = setTimeout(
          () => reject(new Error(`no console line matched ${pattern} in ${milliseconds} ms; the last lines:\n` +
                                 lines.slice(-15).join("\n"))),
          milliseconds);
        waiters.push({ pattern, resolve: (match) => (clearTimeout(timer), resolve(match)) });
        check();
      });
    },
  };
}

// A page of its own browser context (its own storage), `width` x `height`
// CSS pixels, as a phone when `touch`.
async function openPage(browser, { width = 540, height = 960, touch = false, context } = {}) {
  const owner = context || (await browser.createBrowserContext());
  const page = await owner.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: 1, hasTouch: touch, isMobile: touch });
  return { page, context: owner, console: watchConsole(page) };
}

// Resolves once the game has drawn its first frame.
function firstFrame(page, milliseconds = 60000) {
  return page.waitForFunction(() => document.getElementById("loading").hidden, { timeout: milliseconds });
}

// Resolves once the page has nothing left to copy to IndexedDB.
function savesFlushed(page, milliseconds = 10000) {
  return page.waitForFunction(() => window.brezzoPage && !window.brezzoPage.savesPending(), { timeout: milliseconds });
}

// The pixels of a PNG as Chromium writes screenshots: 8-bit RGB or RGBA,
// not interlaced. Returns { width, height, channels, pixels }.
function readPng(buffer) {
  let offset = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString("ascii", offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error("only 8-bit, non-interlaced PNGs are read here");
      channels = { 2: 3, 6: 4 }[body[9]];
      if (!channels) throw new Error(`PNG colour type ${body[9]} is not read here`);
    } else if (type === "IDAT") {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const left = x >= channels ? pixels[y * stride + x - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const corner = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let value = line[x];
      if (filter === 1) value += left;
      else if (filter === 2) value += up;
      else if (filter === 3) value += (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - corner;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - corner);
        value += pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      }
      pixels[y * stride + x] = value & 255;
    }
  }
  return { width, height, channels, pixels };
}

module.exports = { servePage, launchBrowser, openPage, firstFrame, savesFlushed, readPng, pageFolder };
