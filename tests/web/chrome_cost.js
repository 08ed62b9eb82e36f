// What the page costs while it runs: the processor time of Chromium with all its processes
// between two moments given by the clock (so that another program can be measured over the
// same seconds), and the page's JavaScript heap after a full collection, sampled evenly over
// that time, with the resident memory of Chromium's processes beside it.
// A player's page (no frames, input or monkey in the query) is started as a player starts it.
// Prints one line of JSON: { cpuSeconds, seconds, heap: [[secondsFromStart, bytes], ...],
// rss: [[secondsFromStart, bytes], ...], frames: the program's frame count at each sample }.
// Usage: node chrome_cost.js URL START_EPOCH_MS SECONDS [SAMPLES]
"use strict";
const { openBrowser, sleep, waitFor, treeCpuSeconds, treeResidentBytes } = require("./chromium.js");

const [url, startText, secondsText, samplesText] = process.argv.slice(2);
if (!url || !startText || !secondsText) {
  console.error("usage: node chrome_cost.js URL START_EPOCH_MS SECONDS [SAMPLES]");
  process.exit(2);
}
const browser = openBrowser();
const untilEpoch = async (ms) => { if (ms > Date.now()) await sleep(ms - Date.now()); };

async function main() {
  const tab = await browser.openTab(url);
  await waitFor(tab, "(document.getElementById('start') && !document.getElementById('start').disabled) || " +
    "document.body.classList.contains('started')", 120, "the page getting ready");
  if (await tab.evaluate("!document.body.classList.contains('started')")) {
    await tab.evaluate("document.getElementById('start').click()");
  }
  await waitFor(tab, "Module.twImage", 60, "the first frame");
  const start = Number(startText);
  const seconds = Number(secondsText);
  const samples = Math.max(Number(samplesText || 2), 2);
  const heap = [];
  const rss = [];
  const sample = async (at) => {
    await tab.send("HeapProfiler.collectGarbage");
    const { usedSize } = await tab.send("Runtime.getHeapUsage");
    heap.push([at, usedSize]);
    rss.push([at, treeResidentBytes(browser.pid)]);
  };
  await untilEpoch(start);
  const before = treeCpuSeconds(browser.pid);
  for (let i = 0; i < samples; i++) {
    await untilEpoch(start + (seconds * 1000 * i) / (samples - 1));
    // The last sample comes after the processor time is read: the collections are not counted.
    if (i === samples - 1) break;
    await sample((Date.now() - start) / 1000);
  }
  const used = treeCpuSeconds(browser.pid) - before;
  await sample((Date.now() - start) / 1000);
  console.log(JSON.stringify({ cpuSeconds: Number(used.toFixed(2)), seconds, heap, rss }));
  browser.close(0);
}
main().catch((e) => {
  console.error("chrome_cost:", e.message);
  console.error(browser.pageLines.slice(-20).join("\n"));
  browser.close(1);
});
