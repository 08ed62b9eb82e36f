// A tab killed in the middle of writing its saved games loses only its own game: one tab
// finishes a game and keeps it; a second finishes one and is killed (its renderer process)
// while the browser's storage is being written; a third tab, opened afterwards, finds the
// first game kept, undamaged, and can still keep games. The first tab, having kept a game, has
// asked the browser to keep its storage for good.
// Usage: node chrome_killed_tab.js PAGE_URL QUERY SERVER_LOG OUT_DIR
//   QUERY: an automated run that finishes a whole game and keeps it (keep=1)
//   SERVER_LOG: the web server's log, where the second tab's write shows as a request
"use strict";
const fs = require("fs");
const path = require("path");
const { openBrowser, sleep, waitFor, processTree } = require("./chromium.js");

// The held tab spins: its renderer is the process that takes a whole processor meanwhile.
async function killSpinningRenderer(root) {
  const before = processTree(root);
  await sleep(1000);
  let spinning = 0;
  let most = 0;
  for (const [pid, { cpu }] of processTree(root)) {
    const used = pid === root || !before.has(pid) ? 0 : cpu - before.get(pid).cpu;
    if (used > most) { most = used; spinning = pid; }
  }
  if (!spinning || most < 0.5) throw new Error("no renderer was spinning");
  process.kill(spinning, "SIGKILL");
}

const [pageUrl, query, serverLog, outDir] = process.argv.slice(2);
if (!pageUrl || !query || !serverLog || !outDir) {
  console.error("usage: node chrome_killed_tab.js PAGE_URL QUERY SERVER_LOG OUT_DIR");
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
const browser = openBrowser();
const scores = "/home/web_user/.local/share/tinselwick/scores.json";
const readScores = `(() => { try { return Module.FS.readFile(${JSON.stringify(scores)}, { encoding: "utf8" }); }
  catch (e) { return ""; } })()`;
// In the second tab: once the saved scores are handed to the browser's storage, the tab says so
// to the server and then never lets the write finish, until it is killed.
const holdTheWrite = `(() => {
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function (value, key) {
    const request = put.apply(this, arguments);
    if (String(key).endsWith("/scores.json")) {
      const said = new XMLHttpRequest();
      said.open("GET", "writing-scores.txt", false);
      try { said.send(); } catch (e) { /* the log has it all the same */ }
      for (;;) { /* the transaction stays open */ }
    }
    return request;
  };
})()`;

async function main() {
  const first = await browser.openTab(`${pageUrl}?${query}`);
  await waitFor(first, "document.body.dataset.finished", 300, "the first tab's game ending");
  const kept = await first.evaluate(readScores);
  // Once a game is kept the page asks the browser to keep its storage for good.
  await waitFor(first, "typeof Module.twStoragePersisted === 'boolean'", 10, "the page asking to persist its storage");
  const killed = await browser.openTab(`${pageUrl}?${query}`, (tab) =>
    tab.send("Page.addScriptToEvaluateOnNewDocument", { source: holdTheWrite }));
  const deadline = Date.now() + 300000;
  while (!fs.readFileSync(serverLog, "utf8").includes("writing-scores.txt")) {
    if (Date.now() > deadline) throw new Error("the second tab never wrote its scores");
    await sleep(200);
  }
  await killSpinningRenderer(browser.pid);
  await sleep(1000);
  const later = await browser.openTab(pageUrl);
  await waitFor(later, "!document.getElementById('start').disabled", 120, "the later tab getting ready");
  const afterKill = await later.evaluate(readScores);
  const again = await browser.openTab(`${pageUrl}?${query}`);
  await waitFor(again, "document.body.dataset.finished", 300, "the last tab's game ending");
  const last = await browser.openTab(pageUrl);
  await waitFor(last, "!document.getElementById('start').disabled", 120, "the last tab getting ready");
  const afterAgain = await last.evaluate(readScores);
  fs.writeFileSync(path.join(outDir, "result.json"), JSON.stringify({ kept, afterKill, afterAgain }, null, 2) + "\n");
  browser.close(0);
}
main().catch((e) => {
  console.error("chrome_killed_tab:", e.message);
  console.error(browser.pageLines.slice(-30).join("\n"));
  browser.close(1);
});
