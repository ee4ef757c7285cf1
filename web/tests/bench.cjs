// ./web.sh bench: the page in headless Chromium (SwiftShader) at 540 x 960,
// each figure beside its target. A benchmark, not a test: a slow machine
// prints slow figures and fails nothing.
"use strict";

const fs = require("node:fs");
const path = require("node:path");
const zlib = require("node:zlib");
const { servePage, launchBrowser, openPage, pageFolder } = require("./support.cjs");

const measuredSeconds = Number(process.env.BREZZO_BENCH_SECONDS || 30);
const warmUpSeconds = 5;

function row(figure, measured, target, met) {
  const verdict = met === undefined ? "" : met ? "met" : "MISSED";
  console.log(`${figure.padEnd(62)} ${String(measured).padStart(12)}   ${target.padEnd(12)} ${verdict}`);
}

function percentile(sorted, share) {
  return sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
}

async function main() {
  const folder = process.argv[2] || pageFolder;
  console.log(`== web: the page in headless Chromium with SwiftShader, 540 x 960 at a pixel ratio of 1; ` +
              `load average ${require("node:os").loadavg().map((l) => l.toFixed(1)).join(" ")}`);
  console.log(`page: ${folder}`);

  // What a player downloads, each file as a server would send it gzipped.
  let compressed = 0;
  for (const name of fs.readdirSync(folder).sort()) {
    const bytes = fs.readFileSync(path.join(folder, name));
    const gzipped = zlib.gzipSync(bytes, { level: 9 }).length;
    compressed += gzipped;
    console.log(`  ${name.padEnd(14)} ${(bytes.length / 1e6).toFixed(2).padStart(7)} MB, gzipped ${(gzipped / 1e6).toFixed(2)} MB`);
  }

  const server = await servePage(folder);
  const browser = await launchBrowser();
  try {
    const { page, context, console: pageConsole } = await openPage(browser);
    await page.evaluateOnNewDocument(() => {
      // Every frame the browser shows, from the first the game draws on.
      window.brezzoFrameTimes = [];
      const tick = (now) => {
        window.brezzoFrameTimes.push(now);
        requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
    });
    await page.goto(server.url + "?autoplay&seed=1");
    await page.waitForFunction(() => document.getElementById("loading").hidden, { timeout: 60000 });
    const firstFrame = await page.evaluate(() => window.brezzoPage.firstFrameAt);
    const start = await page.evaluate(() => performance.now());
    await new Promise((resolve) => setTimeout(resolve, (warmUpSeconds + measuredSeconds) * 1000));
    const times = await page.evaluate(() => window.brezzoFrameTimes);
    const measured = times.filter((t) => t >= start + warmUpSeconds * 1000);
    const intervals = [];
    for (let i = 1; i < measured.length; ++i) intervals.push(measured[i] - measured[i - 1]);
    intervals.sort((a, b) => a - b);
    const seconds = (measured[measured.length - 1] - measured[0]) / 1000;
    const botLines = pageConsole.lines.filter((line) => line.startsWith("[bot")).length;
    await context.close();

    console.log();
    row("figure", "measured", "target");
    row("whole download, gzipped (wasm, JavaScript, packed data, page)", `${(compressed / 1e6).toFixed(2)} MB`,
        "<= 5 MB", compressed <= 5e6);
    row("first frame on screen, from opening the page", `${(firstFrame / 1000).toFixed(2)} s`, "<= 3 s",
        firstFrame <= 3000);
    row(`frame time p99, bot playing, ${measuredSeconds} s after ${warmUpSeconds} s`,
        `${percentile(intervals, 0.99).toFixed(1)} ms`, "< 25 ms", percentile(intervals, 0.99) < 25);
    console.log(`  frames ${intervals.length + 1} in ${seconds.toFixed(1)} s (${((intervals.length) / seconds).toFixed(1)} a second); ` +
                `p50 ${percentile(intervals, 0.5).toFixed(1)} ms, p90 ${percentile(intervals, 0.9).toFixed(1)} ms, ` +
                `worst ${intervals[intervals.length - 1].toFixed(1)} ms; the bot printed ${botLines} lines`);
    if (pageConsole.errors.length) console.log(`console errors:\n${pageConsole.errors.join("\n")}`);
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
