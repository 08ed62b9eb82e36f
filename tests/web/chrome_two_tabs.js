// Two tabs of the page in one browser finish a game each at the same time while a third idles
// on the title; a fourth tab, opened afterwards, finds both games kept.
// Usage: node chrome_two_tabs.js PAGE_URL QUERY OUT_DIR
//   QUERY: an automated run that finishes a whole game and keeps it (keep=1)
"use strict";
const fs = require("fs");
const path = require("path");
const { openBrowser, sleep, waitFor } = require("./chromium.js");

const [pageUrl, query, outDir] = process.argv.slice(2);
if (!pageUrl || !query || !outDir) {
  console.error("usage: node chrome_two_tabs.js PAGE_URL QUERY OUT_DIR");
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
const browser = openBrowser();
const scores = "/home/web_user/.local/share/tinselwick/scores.json";
const readScores = `(() => { try { return Module.FS.readFile(${JSON.stringify(scores)}, { encoding: "utf8" }); }
  catch (e) { return null; } })()`;


async function main() {
  // The idle tab: a player's page, started, on the title.
  const idle = await browser.openTab(pageUrl);
  await waitFor(idle, "!document.getElementById('start').disabled", 120, "the idle tab getting ready");
  await idle.evaluate("document.getElementById('start').click()");
  await waitFor(idle, "Module.twImage", 60, "the idle tab's first frame");
  const games = [await browser.openTab(`${pageUrl}?${query}`), await browser.openTab(`${pageUrl}?${query}`)];
  for (const [i, tab] of games.entries()) {
    await waitFor(tab, "document.body.dataset.finished", 300, `the game in tab ${i + 1} ending`);
    const finished = await tab.evaluate("document.body.dataset.finished");
    if (finished !== "0") throw new Error(`the game in tab ${i + 1} ended with ${finished}`);
    fs.writeFileSync(path.join(outDir, `report${i + 1}.json`), await tab.evaluate("document.getElementById('report').textContent"));
  }
  await sleep(5000);  // the idle tab goes on, as it did when it wrote its old copy back
  const later = await browser.openTab(pageUrl);
  await waitFor(later, "!document.getElementById('start').disabled", 120, "the later tab getting ready");
  const kept = await later.evaluate(readScores);
  fs.writeFileSync(path.join(outDir, "scores.json"), kept || "");
  browser.close(0);
}
main().catch((e) => {
  console.error("chrome_two_tabs:", e.message);
  console.error(browser.pageLines.slice(-30).join("\n"));
  browser.close(1);
});
