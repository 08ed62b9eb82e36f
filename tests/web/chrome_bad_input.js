// Odd query strings, a missing data file, a browser without WebAssembly and JavaScript turned
// off: each leaves a clear message on the page that stays, and nothing from the address is
// ever taken as markup. Cases come from a JSON table: [{ "query": "...", "says": "text the page
// must show", "site": "a folder under the page's (default: the page's own)", "setup":
// "nowasm" | "noscript" }]. Prints one line per case; exit status 1 if any case failed.
// Usage: node chrome_bad_input.js BASE_URL TABLE.json
"use strict";
const fs = require("fs");
const { openBrowser, sleep } = require("./chromium.js");

const [base, tablePath] = process.argv.slice(2);
if (!base || !tablePath) {
  console.error("usage: node chrome_bad_input.js BASE_URL TABLE.json");
  process.exit(2);
}
const table = JSON.parse(fs.readFileSync(tablePath, "utf8"));
const browser = openBrowser();

// What the page shows: its status line, or with JavaScript off the whole visible text.
const shown = `(() => ({
  status: document.getElementById('status') ? document.getElementById('status').textContent : '',
  text: document.body ? document.body.innerText : '',
  finished: document.body ? document.body.dataset.finished || '' : '',
  injected: !!window.twInjected || !!document.querySelector('img[src="x"], #injected'),
}))()`;

async function check(entry) {
  const folder = entry.site ? `/${entry.site}` : "";
  const tab = await browser.openTab(`${base}${folder}/index.html?${entry.query || ""}`, async (t) => {
    if (entry.setup === "nowasm") {
      await t.send("Page.addScriptToEvaluateOnNewDocument", { source: "delete window.WebAssembly;" });
    }
    if (entry.setup === "noscript") await t.send("Emulation.setScriptExecutionDisabled", { value: true });
  });
  // The message must be there within 20 s, and still be there 3 s later.
  const deadline = Date.now() + 20000;
  let page;
  for (;;) {
    await sleep(300);
    page = await tab.evaluate(shown);
    const text = entry.setup === "noscript" ? page.text : page.status;
    if (text.includes(entry.says)) break;
    if (Date.now() > deadline) break;
  }
  await sleep(3000);
  page = await tab.evaluate(shown);
  await tab.close();
  const text = entry.setup === "noscript" ? page.text : page.status;
  const problems = [];
  if (!text.includes(entry.says)) problems.push(`shows "${text.slice(0, 160)}", not "${entry.says}"`);
  if (page.injected) problems.push("markup from the address ran");
  if (!entry.setup && page.finished === "0") problems.push("it ended as a normal run");
  const name = (entry.name || entry.query || entry.setup).slice(0, 70);
  if (problems.length) console.log(`FAIL: bad input ${name}: ${problems.join("; ")}`);
  else console.log(`ok: bad input ${name}: "${text.trim().slice(0, 110)}"`);
  return problems.length === 0;
}

async function main() {
  let good = true;
  for (const entry of table) good = (await check(entry)) && good;
  browser.close(good ? 0 : 1);
}
main().catch((e) => {
  console.error("chrome_bad_input:", e.message);
  browser.close(1);
});
