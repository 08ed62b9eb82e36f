// A run that draws nothing and never ends by itself: the tab still answers (its timers keep
// running and the DevTools answer quickly) and closes when asked.
// Writes OUT_DIR/result.json: { longestGapMs, slowestAnswerMs, closedMs }.
// Usage: node chrome_responsive.js URL SECONDS OUT_DIR
"use strict";
const fs = require("fs");
const path = require("path");
const { openBrowser, sleep } = require("./chromium.js");

const [url, secondsText, outDir] = process.argv.slice(2);
if (!url || !secondsText || !outDir) {
  console.error("usage: node chrome_responsive.js URL SECONDS OUT_DIR");
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
const browser = openBrowser();

async function main() {
  // The page's own timer notes the longest gap between its ticks while the program runs.
  const tab = await browser.openTab(url, (t) => t.send("Page.addScriptToEvaluateOnNewDocument", { source: `
    window.twGaps = { last: 0, longest: 0 };
    setInterval(() => { const now = performance.now();
      if (window.Module && Module.calledRun && twGaps.last) twGaps.longest = Math.max(twGaps.longest, now - twGaps.last);
      twGaps.last = now; }, 20);` }));
  const deadline = Date.now() + 120000;
  while (!(await tab.evaluate("!!(window.Module && Module.calledRun)"))) {
    if (Date.now() > deadline) throw new Error("the run did not start within 120 s");
    await sleep(250);
  }
  await sleep(3000);  // the program's start (reading its data) is one piece of work: not counted
  await tab.evaluate("twGaps.longest = 0");
  let slowest = 0;
  const end = Date.now() + Number(secondsText) * 1000;
  while (Date.now() < end) {
    const asked = Date.now();
    await tab.evaluate("1 + 1");
    slowest = Math.max(slowest, Date.now() - asked);
    await sleep(100);
  }
  const result = { longestGapMs: Math.round(await tab.evaluate("twGaps.longest")), slowestAnswerMs: slowest };
  const asked = Date.now();
  await Promise.race([tab.close(), sleep(20000)]);
  result.closedMs = Date.now() - asked;
  fs.writeFileSync(path.join(outDir, "result.json"), JSON.stringify(result, null, 2) + "\n");
  browser.close(0);
}
main().catch((e) => {
  console.error("chrome_responsive:", e.message);
  browser.close(1);
});
