// Settings changed in the page are kept: two tabs of a player's page, open at once, each change
// an option on the title's options screen, one right after the other (the town map in one, the
// camera in the other; keys go to the tab in front); the first tab, loaded again, finds both in
// its settings file, and the program
// has read them: the town map changed once more there is back as it was at first.
// Writes OUT_DIR/result.json: the settings file before the reload, after it, and after the
// town map was changed again in the reloaded page.
// Usage: node chrome_settings.js URL OUT_DIR
"use strict";
const fs = require("fs");
const path = require("path");
const { openBrowser, sleep, waitFor } = require("./chromium.js");

const [url, outDir] = process.argv.slice(2);
if (!url || !outDir) {
  console.error("usage: node chrome_settings.js URL OUT_DIR");
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
const browser = openBrowser();
const settingsFile = "/home/web_user/.config/tinselwick/Game.ini";
const readSettings = `(() => { try { return Module.FS.readFile(${JSON.stringify(settingsFile)}, { encoding: "utf8" }); }
  catch (e) { return ""; } })()`;

const keys = {
  Enter: { code: "Enter", keyCode: 13 },
  o: { code: "KeyO", keyCode: 79 },
  x: { code: "KeyX", keyCode: 88 },
  ArrowDown: { code: "ArrowDown", keyCode: 40 },
  ArrowRight: { code: "ArrowRight", keyCode: 39 },
};
async function tap(tab, name) {
  const { code, keyCode } = keys[name];
  const event = { key: name, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode };
  await tab.send("Input.dispatchKeyEvent", { type: "keyDown", ...event });
  await sleep(100);
  await tab.send("Input.dispatchKeyEvent", { type: "keyUp", ...event });
  await sleep(150);
}
// Opens the options on the title, goes down `downs` entries and changes that one.
async function changeOption(tab, downs) {
  await tap(tab, "o");
  for (let i = 0; i < downs; i++) await tap(tab, "ArrowDown");
  await tap(tab, "ArrowRight");
}
async function startPage(tab, what) {
  await tab.send("Page.bringToFront");
  await waitFor(tab, "!document.getElementById('start').disabled", 120, `${what} getting ready`);
  await tap(tab, "Enter");
  await waitFor(tab, "Module.twImage", 60, `${what}'s first frame`);
  await sleep(3000);  // the loading screen, then the title
}

async function main() {
  const result = {};
  const first = await browser.openTab(url);
  const second = await browser.openTab(url);
  await startPage(first, "the first tab");
  await startPage(second, "the second tab");
  // The town map (fifth entry) in one tab, the camera (eighth) in the other.
  await changeOption(second, 7);
  await first.send("Page.bringToFront");
  await changeOption(first, 4);
  for (const tab of [first, second]) await waitFor(tab, "Module.twStorage.idle()", 30, "the change being kept");
  result.before = await first.evaluate(readSettings);
  await first.evaluate("window.twBeforeReload = true");
  await first.send("Page.reload", { ignoreCache: true });
  await waitFor(first, "!window.twBeforeReload && !document.getElementById('start').disabled", 60,
    "the reloaded page getting ready");
  result.afterReload = await first.evaluate(readSettings);
  await startPage(first, "the reloaded page");
  await changeOption(first, 4);
  await waitFor(first, "Module.twStorage.idle()", 30, "the change being kept");
  result.changedAgain = await first.evaluate(readSettings);
  fs.writeFileSync(path.join(outDir, "result.json"), JSON.stringify(result, null, 2) + "\n");
  browser.close(0);
}
main().catch((e) => {
  console.error("chrome_settings:", e.message);
  console.error(browser.pageLines.slice(-30).join("\n"));
  browser.close(1);
});
