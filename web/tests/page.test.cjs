// The built page in headless Chromium, as a player meets it: it starts
// cleanly, the bot wins an area in it, progress and settings survive a
// reload, a finger steers and opens the settings, and it says so when it
// cannot play or cannot save.
"use strict";

const assert = require("node:assert/strict");
const { after, before, describe, test } = require("node:test");
const { servePage, launchBrowser, openPage, firstFrame, savesFlushed, readPng } = require("./support.cjs");

let server;
let browser;

before(async () => {
  server = await servePage();
  browser = await launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
});

const pause = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

// A point of the window's own layers (the pause menu, the settings) on a
// page `width` x `height`: they are laid out in units of the shorter side
// over 720, from the middle, upwards.
function layerPoint(width, height, x, y) {
  const unit = Math.min(width, height) / 720;
  return [Math.round(width / 2 + x * unit), Math.round(height / 2 - y * unit)];
}

// The share of pixels whose colour differs by more than a little.
function changedShare(a, b) {
  let changed = 0;
  for (let i = 0; i < a.pixels.length; i += a.channels) {
    const d = Math.abs(a.pixels[i] - b.pixels[i]) + Math.abs(a.pixels[i + 1] - b.pixels[i + 1]) +
              Math.abs(a.pixels[i + 2] - b.pixels[i + 2]);
    if (d > 30) ++changed;
  }
  return changed / (a.width * a.height);
}

// Whether a square of `half` pixels around (x, y) is mostly near white
// (the joystick's knob and ring).
function nearWhite(shot, x, y, half) {
  let white = 0, all = 0;
  for (let py = y - half; py <= y + half; ++py)
    for (let px = x - half; px <= x + half; ++px) {
      const i = (py * shot.width + px) * shot.channels;
      ++all;
      if (shot.pixels[i] > 225 && shot.pixels[i + 1] > 225 && shot.pixels[i + 2] > 225) ++white;
    }
  return white > all / 2;
}

// Waits until the logo has made way for the town and the view holds still.
async function townShown(page, milliseconds = 30000) {
  const end = Date.now() + milliseconds;
  let last = await screenshot(page);
  while (Date.now() < end) {
    await new Promise((resolve) => setTimeout(resolve, 500));
    const next = await screenshot(page);
    if (changedShare(last, next) < 0.05 && blueShare(next) < 0.3) return;
    last = next;
  }
  throw new Error("the town never showed");
}

// The logo stands on a blue sky; the town seen from above is ground and streets.
function blueShare(shot) {
  let blue = 0;
  for (let i = 0; i < shot.pixels.length; i += shot.channels)
    if (shot.pixels[i + 2] > shot.pixels[i] + 40) ++blue;
  return blue / (shot.width * shot.height);
}

// The share of near-white pixels in the box from `from` to `to` (x, y).
function whiteShare(shot, from, to) {
  let white = 0, all = 0;
  for (let y = from[1]; y < to[1]; ++y)
    for (let x = from[0]; x < to[0]; ++x) {
      const i = (y * shot.width + x) * shot.channels;
      ++all;
      if (shot.pixels[i] > 225 && shot.pixels[i + 1] > 225 && shot.pixels[i + 2] > 225) ++white;
    }
  return white / all;
}

// The middle of the start screen's gear, a blue button on the right below
// the money, or null.
function gearAt(shot) {
  let count = 0, sumX = 0, sumY = 0;
  for (let y = Math.floor(shot.height * 0.15); y < shot.height * 0.6; ++y)
    for (let x = Math.floor(shot.width * 0.6); x < shot.width; ++x) {
      const i = (y * shot.width + x) * shot.channels;
      const [r, g, b] = [shot.pixels[i], shot.pixels[i + 1], shot.pixels[i + 2]];
      if (b > 200 && b - r > 100 && g > 110 && g < 200) {
        ++count;
        sumX += x;
        sumY += y;
      }
    }
  return count > 300 ? [Math.round(sumX / count), Math.round(sumY / count)] : null;
}

async function screenshot(page) {
  return readPng(Buffer.from(await page.screenshot({ type: "png" })));
}

describe("the page", () => {
  test("starts with no error or warning in the console, and shows the town under the interface", async () => {
    const { page, context, console } = await openPage(browser);
    try {
      await page.goto(server.url + "?seed=1");
      await firstFrame(page);
      await townShown(page);
      assert.deepEqual(console.errors, []);
      // Nor a warning but the browser's own about SDL's sound.
      assert.deepEqual(console.warnings.filter((line) => !/ScriptProcessorNode is deprecated/.test(line)), []);
      const shot = await screenshot(page);
      // A town is many colours; a blank or failed canvas is one or two.
      const colours = new Map();
      for (let i = 0; i < shot.pixels.length; i += shot.channels) {
        const key = (shot.pixels[i] >> 4) * 256 + (shot.pixels[i + 1] >> 4) * 16 + (shot.pixels[i + 2] >> 4);
        colours.set(key, (colours.get(key) || 0) + 1);
      }
      const largest = Math.max(...colours.values()) / (shot.width * shot.height);
      assert.ok(colours.size > 200, `only ${colours.size} colours on the page`);
      assert.ok(largest < 0.5, `one colour covers ${(largest * 100).toFixed(0)} % of the page`);
      // The interface's texts and panels are near white; the town has none
      // in the top band where they sit.
      let bright = 0;
      const band = Math.floor(shot.height * 0.2);
      for (let i = 0; i < shot.width * band * shot.channels; i += shot.channels)
        if (shot.pixels[i] > 235 && shot.pixels[i + 1] > 235 && shot.pixels[i + 2] > 235) ++bright;
      assert.ok(bright > 200, `only ${bright} near-white pixels in the top band: no interface drawn`);
    } finally {
      await context.close();
    }
  });

  test("lets the bot win the first area, and after a reload the next area starts with the money kept", async () => {
    const { page, context, console } = await openPage(browser);
    try {
      await page.goto(server.url + "?autoplay&areas=1&seed=1&fast");
      const won = await console.waitFor(/area 1 "([^"]+)" won in .* balance (\d+)/, 300000);
      await console.waitFor(/\[bot\] summary: 1 area\(s\) won/, 10000);
      await savesFlushed(page);
      const [, firstArea, balance] = won;

      const next = watchNext(page);
      await page.reload();
      const started = await next.waitFor(/area 1 "([^"]+)" started: .* money (\d+)/, 60000);
      assert.notEqual(started[1], firstArea, "the area won is played again");
      assert.equal(started[2], balance);
      assert.deepEqual(console.errors, []);
    } finally {
      await context.close();
    }
  });

  test("a finger drag steers the tornado, and a second finger neither jumps it nor breaks the drag", async () => {
    const { page, context, console } = await openPage(browser, { touch: true });
    try {
      await page.goto(server.url + "?seed=2");
      await firstFrame(page);
      await townShown(page);
      // A first tap starts the area.
      await page.touchscreen.tap(270, 600);
      await pause(1500);
      const still = await screenshot(page);
      await pause(1000);
      const stillLater = await screenshot(page);
      // What changes on its own (the funnel's sway, the dust).
      const noise = changedShare(still, stillLater);
      assert.ok(noise < 0.1, `${(noise * 100).toFixed(1)} % of the view changed with nobody steering`);

      const finger = await page.touchscreen.touchStart(270, 700);
      for (let step = 1; step <= 10; ++step) {
        await finger.move(270 + step * 12, 700 - step * 15);
        await pause(60);
      }
      // The camera follows the tornado: the whole town shifts under it.
      const steered = await screenshot(page);
      const firstShift = changedShare(stillLater, steered);
      assert.ok(firstShift > 0.3, `the view changed by ${(firstShift * 100).toFixed(1)} % as the finger steered`);

      const second = await page.touchscreen.touchStart(100, 200);
      await pause(300);
      const secondDown = await screenshot(page);
      for (let step = 0; step < 20; ++step) {
        await finger.move(400 + (step % 2), 550);
        await pause(80);
      }
      const steeredOn = await screenshot(page);
      await second.end();
      await finger.end();
      const laterShift = changedShare(secondDown, steeredOn);
      assert.ok(laterShift > 0.3, `with a second finger down the view changed by only ${(laterShift * 100).toFixed(1)} %`);
      // The joystick stays under the first finger, not the second.
      assert.ok(!nearWhite(secondDown, 100, 200, 20), "the joystick jumped to the second finger");
      assert.deepEqual(console.errors, []);
    } finally {
      await context.close();
    }
  });

  test("on a phone, the start screen's gear opens the settings, and a setting changed there is kept", async () => {
    const width = 360, height = 640;
    const { page, context, console } = await openPage(browser, { width, height, touch: true });
    const at = (x, y) => layerPoint(width, height, x, y);
    const panelShare = (shot) => whiteShare(shot, at(-300, 300), at(300, -300));
    const saved = "/save/Cref/settingsEffectsVolume.sav";
    const read = () => page.evaluate((file) => Array.from(Module.FS.readFile(file)), saved);
    // The gear, the sound effects' minus, back; the value as saved.
    const lowerEffects = async () => {
      await firstFrame(page);
      await townShown(page);
      const gear = gearAt(await screenshot(page));
      assert.ok(gear, "no gear on the start screen");
      await page.touchscreen.tap(gear[0], gear[1]);
      await pause(1000);
      const open = await screenshot(page);
      assert.ok(panelShare(open) > 0.5, `the settings did not open: ${(panelShare(open) * 100).toFixed(0)} % white`);
      await page.touchscreen.tap(...at(170 - 95, 212));
      await pause(500);
      await page.touchscreen.tap(...at(0, -262));
      await pause(1000);
      assert.ok(panelShare(await screenshot(page)) < 0.2, "back did not close the settings");
      await savesFlushed(page);
      return read();
    };
    try {
      await page.goto(server.url + "?seed=1");
      const lowered = await lowerEffects();
      await page.reload();
      await firstFrame(page);
      assert.deepEqual(await read(), lowered, "the setting changed in IndexedDB");
      // Lowered from the value kept, not from the first one again.
      assert.notDeepEqual(await lowerEffects(), lowered, "the reloaded game did not start from the setting kept");
      assert.deepEqual(console.errors, []);
    } finally {
      await context.close();
    }
  });

  test("a tab put out of sight pauses the game and its sound, and the sound comes back with the tab", async () => {
    const { page, context, console } = await openPage(browser, { touch: true });
    // As the browser does when the player switches tabs or locks the phone.
    const setHidden = (hidden) =>
      page.evaluate((hidden) => {
        Object.defineProperty(document, "visibilityState", { value: hidden ? "hidden" : "visible", configurable: true });
        Object.defineProperty(document, "hidden", { value: hidden, configurable: true });
        document.dispatchEvent(new Event("visibilitychange"));
      }, hidden);
    const sound = () => page.evaluate(() => Module.SDL2.audioContext.state);
    try {
      await page.goto(server.url + "?seed=1");
      await firstFrame(page);
      await townShown(page);
      await page.touchscreen.tap(270, 600);
      await pause(1000);
      assert.equal(await sound(), "running");
      const playing = await screenshot(page);
      await setHidden(true);
      await pause(500);
      assert.equal(await sound(), "suspended");
      await setHidden(false);
      await pause(1000);
      assert.equal(await sound(), "running");
      // Back in sight, the game waits under its pause menu, in the middle.
      const back = await screenshot(page);
      const middle = [[170, 380], [370, 580]];
      assert.ok(whiteShare(back, ...middle) > whiteShare(playing, ...middle) + 0.3, "no pause menu");
      assert.deepEqual(console.errors, []);
    } finally {
      await context.close();
    }
  });

  test("after Quit in the pause menu says the game has ended, and a tap there plays again", async () => {
    const width = 390, height = 844;
    const { page, context, console } = await openPage(browser, { width, height, touch: true });
    try {
      await page.goto(server.url + "?seed=1");
      await firstFrame(page);
      await townShown(page);
      await page.keyboard.press("Escape");
      await pause(500);
      // The menu's Quit.
      await page.touchscreen.tap(...layerPoint(width, height, 0, -157));
      await page.waitForFunction(() => !document.getElementById("refusal").hidden, { timeout: 10000 });
      assert.equal(await page.$eval("#refusal", (element) => element.textContent),
                   "The game has ended. Tap to play again.");
      await Promise.all([page.waitForNavigation(), page.tap("#refusal")]);
      await firstFrame(page);
      assert.equal(await page.$eval("#refusal", (element) => element.hidden), true);
      assert.deepEqual(console.errors, []);
    } finally {
      await context.close();
    }
  });

  test("fills the window as it turns and resizes, at the pixel ratio capped at 2", async () => {
    const { page, context, console } = await openPage(browser);
    try {
      await page.goto(server.url + "?seed=1");
      await firstFrame(page);
      const sizes = [
        { width: 960, height: 540, deviceScaleFactor: 1 },  // turned to landscape
        { width: 400, height: 700, deviceScaleFactor: 2 },
        { width: 360, height: 640, deviceScaleFactor: 3 },  // a phone's ratio, drawn at 2
      ];
      for (const size of sizes) {
        await page.setViewport(size);
        const ratio = Math.min(size.deviceScaleFactor, 2);
        await page.waitForFunction(
          (w, h) => {
            const canvas = document.getElementById("canvas");
            return canvas.width === w && canvas.height === h;
          },
          { timeout: 10000 }, size.width * ratio, size.height * ratio);
        const shown = await page.$eval("#canvas", (canvas) => [canvas.clientWidth, canvas.clientHeight]);
        assert.deepEqual(shown, [size.width, size.height]);
      }
      assert.deepEqual(console.errors, []);
    } finally {
      await context.close();
    }
  });

  test("keeps the game inside a phone's safe area, clear of its notch and home bar", async () => {
    const phones = [
      { width: 390, height: 844, insets: { top: 47, bottom: 34, left: 0, right: 0 } },
      { width: 844, height: 390, insets: { top: 0, bottom: 21, left: 47, right: 47 } },
    ];
    for (const { width, height, insets } of phones) {
      const { page, context, console } = await openPage(browser, { width, height, touch: true });
      try {
        const session = await page.createCDPSession();
        await session.send("Emulation.setSafeAreaInsetsOverride", { insets });
        await page.goto(server.url + "?seed=1");
        await firstFrame(page);
        const inner = [width - insets.left - insets.right, height - insets.top - insets.bottom];
        // The game draws at the size of the canvas it is left.
        await page.waitForFunction(
          (w, h) => {
            const canvas = document.getElementById("canvas");
            return canvas.width === w && canvas.height === h;
          },
          { timeout: 10000 }, ...inner);
        const box = await page.$eval("#canvas", (canvas) => {
          const { left, top, width, height } = canvas.getBoundingClientRect();
          return [left, top, width, height];
        });
        assert.deepEqual(box, [insets.left, insets.top, ...inner], `${width} x ${height}`);
        assert.deepEqual(console.errors, []);
      } finally {
        await context.close();
      }
    }
  });

  test("refuses a second tab on the same save, saying why", async () => {
    const first = await openPage(browser);
    try {
      await first.page.goto(server.url);
      await firstFrame(first.page);
      const second = await first.context.newPage();
      await second.goto(server.url);
      await second.waitForFunction(() => !document.getElementById("refusal").hidden, { timeout: 20000 });
      const text = await second.$eval("#refusal", (element) => element.textContent);
      assert.match(text, /already open in another tab/);
      assert.equal(await second.$eval("#loading", (element) => element.hidden), true);
    } finally {
      await first.context.close();
    }
  });

  test("says which query parameters it ignores and why", async () => {
    const { page, context, console } = await openPage(browser);
    try {
      await page.goto(server.url + "?autoplay&areas=zero&seed=-3&colour=red");
      await firstFrame(page);
      const notices = await page.$$eval("#notices li", (items) => items.map((item) => item.textContent));
      assert.deepEqual(notices, [
        'areas: "zero" is not a whole number from 1 to 1000; ignored',
        'seed: "-3" is not a whole number from 0; ignored',
        "colour: no such option (the options are autoplay, areas, seed, fast and stats); ignored",
      ]);
      // The options that were right still hold: the bot plays.
      await console.waitFor(/\[bot .*\] area 1 ".*" started/, 60000);
      assert.deepEqual(console.errors, []);
    } finally {
      await context.close();
    }
  });

  test("plays on with the notice that progress cannot be saved where storage is refused", async () => {
    const { page, context, console } = await openPage(browser);
    try {
      // As in a private window that keeps nothing.
      await page.evaluateOnNewDocument(() => {
        Object.defineProperty(window, "indexedDB", { get: () => undefined });
      });
      await page.goto(server.url + "?autoplay&seed=1&fast");
      await firstFrame(page);
      await console.waitFor(/does not keep the saves/, 20000);
      // Said on the page too, for a phone has no console; a tap puts it away.
      const notices = () => page.$$eval("#notices li", (items) => items.map((item) => item.textContent));
      assert.deepEqual(await notices(), [
        "Progress cannot be saved: the browser does not keep the saves (no IndexedDB here).",
      ]);
      await page.click("#notices li");
      assert.deepEqual(await notices(), []);
      // The game goes on: the bot fills the tornado's storage.
      await console.waitFor(/\[bot .*\] storage full/, 120000);
    } finally {
      await context.close();
    }
  });

  test("sets a damaged save in IndexedDB aside, as the window does, and plays on", async () => {
    const { page, context, console } = await openPage(browser);
    try {
      await page.goto(server.url + "?autoplay&seed=1&fast");
      await console.waitFor(/\[bot .*\] storage full/, 120000);
      await savesFlushed(page);
      // Damaged behind the game's back, as a crash or a full disk might.
      await page.evaluate(() => {
        Module.FS.writeFile("/save/Cref/playerMoneyCount.sav", new Uint8Array([0, 1, 2, 3, 4, 5, 6, 7]));
        return new Promise((resolve, reject) => Module.FS.syncfs(false, (error) => (error ? reject(error) : resolve())));
      });
      const next = watchNext(page);
      await page.reload();
      const setAside = await next.waitFor(/playerMoneyCount\.sav' cannot be used: .*unreadable/, 60000);
      assert.ok(setAside);
      await next.waitFor(/\[bot .*\] area 1 "City1" started: .* money 0/, 60000);
      const kept = await page.evaluate(() => Module.FS.readdir("/save/Cref"));
      assert.ok(kept.includes("playerMoneyCount.sav.unreadable"), kept.join(", "));
    } finally {
      await context.close();
    }
  });

  test("says when a file of the game does not arrive, instead of loading for ever", async () => {
    for (const file of ["brezzo.js", "brezzo.wasm", "brezzo.data"]) {
      const { page, context } = await openPage(browser);
      try {
        await page.setRequestInterception(true);
        page.on("request", (request) => (request.url().endsWith("/" + file) ? request.abort() : request.continue()));
        await page.goto(server.url);
        await page.waitForFunction(() => !document.getElementById("refusal").hidden, { timeout: 20000 });
        const text = await page.$eval("#refusal", (element) => element.textContent);
        assert.match(text, /could not be loaded .*reload the page/, file);
        assert.equal(await page.$eval("#loading", (element) => element.hidden), true, file);
      } finally {
        await context.close();
      }
    }
  });

  test("without WebGL 2 says what it needs instead of showing a blank canvas", async () => {
    const { page, context } = await openPage(browser);
    try {
      await page.evaluateOnNewDocument(() => {
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
          return kind === "webgl2" ? null : getContext.call(this, kind, ...rest);
        };
      });
      await page.goto(server.url);
      await page.waitForFunction(() => !document.getElementById("refusal").hidden, { timeout: 20000 });
      const text = await page.$eval("#refusal", (element) => element.textContent);
      assert.match(text, /needs WebGL 2/);
    } finally {
      await context.close();
    }
  });
});

// The console of `page` from now on (for the page after a reload).
function watchNext(page) {
  const lines = [];
  let waiter = null;
  page.on("console", (message) => {
    lines.push(message.text());
    if (waiter) waiter();
  });
  return {
    waitFor(pattern, milliseconds) {
      return new Promise((resolve, reject) => {
        const timer = setTimeout(() => reject(new Error(`no line matched ${pattern}:\n${lines.join("\n")}`)),
                                 milliseconds);
        waiter = () => {
          const match = lines.map((line) => line.match(pattern)).find((m) => m);
          if (match) {
            clearTimeout(timer);
            waiter = null;
            resolve(match);
          }
        };
        waiter();
      });
    },
  };
}
