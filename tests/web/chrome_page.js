// Opens one page in headless Chromium, waits until the game in it has ended (the page sets
// body[data-finished]) and writes what the page shows into OUT_DIR: report.json, shot.png and
// shown.png (when the page made a screenshot: the program's, and the last picture the page
// showed), frametimes.txt, finished.txt.
// Usage: node chrome_page.js URL TIMEOUT_SECONDS OUT_DIR [PROFILE_DIR]
//   PROFILE_DIR: a browser profile kept between runs (its saved games too); a fresh one if absent
"use strict";
const fs = require("fs");
const path = require("path");
const { openBrowser, sleep } = require("./chromium.js");

const [url, timeoutText, outDir, profileDir] = process.argv.slice(2);
if (!url || !timeoutText || !outDir) {
  console.error("usage: node chrome_page.js URL TIMEOUT_SECONDS OUT_DIR [PROFILE_DIR]");
  process.exit(2);
}
const browser = openBrowser(profileDir);

async function main() {
  const deadline = Date.now() + Number(timeoutText) * 1000;
  const tab = await browser.openTab(url);
  let finished = "";
  while (!finished) {
    if (Date.now() > deadline) {
      console.error(`chrome_page: the game did not end within ${timeoutText} s`);
      console.error(await tab.evaluate(`document.getElementById('status').textContent + ' (focus: ' +
        document.hasFocus() + ', ' + document.visibilityState + ')'`));
      console.error(browser.pageLines.slice(-30).join("\n"));
      if (process.env.DEBUG_EXPRESSION) console.error(await tab.evaluate(process.env.DEBUG_EXPRESSION));
      browser.close(1);
      return;
    }
    await sleep(250);
    finished = await tab.evaluate("document.body && document.body.dataset.finished || ''");
  }
  const shown = await tab.evaluate(`JSON.stringify({
    report: document.getElementById('report').textContent,
    shot: document.getElementById('screenshot').textContent,
    shown: document.getElementById('shown').textContent,
    frametimes: document.getElementById('frametimes').textContent,
    status: document.getElementById('status').textContent })`);
  const page = JSON.parse(shown);
  fs.mkdirSync(outDir, { recursive: true });
  fs.writeFileSync(path.join(outDir, "finished.txt"), finished + "\n");
  fs.writeFileSync(path.join(outDir, "report.json"), page.report);
  fs.writeFileSync(path.join(outDir, "frametimes.txt"), page.frametimes);
  fs.writeFileSync(path.join(outDir, "status.txt"), page.status + "\n");
  if (page.shot) fs.writeFileSync(path.join(outDir, "shot.png"), Buffer.from(page.shot, "base64"));
  if (page.shown) fs.writeFileSync(path.join(outDir, "shown.png"), Buffer.from(page.shown, "base64"));
  if (finished !== "0") console.error(`chrome_page: ${page.status}\n${browser.pageLines.slice(-30).join("\n")}`);
  browser.close(0);
}
main().catch((e) => {
  console.error("chrome_page:", e.message, browser.errors().slice(-2000));
  browser.close(1);
});
