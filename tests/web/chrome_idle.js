// The processor time Chromium (all its processes) takes while the page idles on the title:
// the page is started as a player starts it, then measured for SECONDS from the title's tenth
// second on. Prints "chromium idle title: CPU_SECONDS s of processor in SECONDS s".
// Usage: node chrome_idle.js URL SECONDS
"use strict";
const fs = require("fs");
const { openBrowser, sleep } = require("./chromium.js");

const [url, secondsText] = process.argv.slice(2);
if (!url || !secondsText) {
  console.error("usage: node chrome_idle.js URL SECONDS");
  process.exit(2);
}
const browser = openBrowser();

// User and system time, in seconds, of a process and all its descendants.
function treeCpuSeconds(root) {
  const parents = new Map();
  const times = new Map();
  for (const name of fs.readdirSync("/proc")) {
    if (!/^[0-9]+$/.test(name)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      parents.set(Number(name), Number(fields[1]));
      times.set(Number(name), (Number(fields[11]) + Number(fields[12])) / 100);
    } catch (e) { /* gone meanwhile */ }
  }
  const inTree = (pid) => { for (let p = pid; p > 1; p = parents.get(p)) if (p === root) return true; return false; };
  let total = 0;
  for (const [pid, seconds] of times) if (inTree(pid)) total += seconds;
  return total;
}

async function main() {
  const tab = await browser.openTab(url);
  const deadline = Date.now() + 120000;
  // The page may still be loading: no start button yet counts as not ready.
  const ready = "(() => { const start = document.getElementById('start'); return !!start && !start.disabled; })()";
  while (!(await tab.evaluate(ready))) {
    if (Date.now() > deadline) throw new Error("the page was not ready within 120 s");
    await sleep(250);
  }
  await tab.evaluate("document.getElementById('start').click()");
  await sleep(10000);
  const before = treeCpuSeconds(browser.pid);
  await sleep(Number(secondsText) * 1000);
  const used = treeCpuSeconds(browser.pid) - before;
  console.log(`chromium idle title: ${used.toFixed(2)} s of processor in ${secondsText} s`);
  browser.close(0);
}
main().catch((e) => {
  console.error("chrome_idle:", e.message);
  browser.close(1);
});
