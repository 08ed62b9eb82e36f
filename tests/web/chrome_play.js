// A person plays one whole game in the page, in headless Chromium, with real key presses:
// a key to start, Z on the title's PLAY, Z to take off, then flying left and right dropping
// gifts (Z) and bombs (X) until the time is up. Meanwhile it listens to what the page sends to
// the browser's audio output and looks at the canvas. Then the page is loaded again in the same
// browser profile to see that the saved scores are still there.
// Writes into OUT_DIR: audio.txt (one line a second: seconds since the key, level in dBFS of
// the page's output), title.png, playing.png, after.png (screenshots), result.json.
// Usage: node chrome_play.js URL OUT_DIR
"use strict";
const fs = require("fs");
const path = require("path");
const { openBrowser, sleep, waitFor } = require("./chromium.js");

const [url, outDir] = process.argv.slice(2);
if (!url || !outDir) {
  console.error("usage: node chrome_play.js URL OUT_DIR");
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
const browser = openBrowser();
const scores = "/home/web_user/.local/share/tinselwick/scores.json";

const keys = {
  Enter: { code: "Enter", keyCode: 13 },
  z: { code: "KeyZ", keyCode: 90 },
  x: { code: "KeyX", keyCode: 88 },
  ArrowLeft: { code: "ArrowLeft", keyCode: 37 },
  ArrowRight: { code: "ArrowRight", keyCode: 39 },
};
async function key(tab, type, name) {
  const { code, keyCode } = keys[name];
  await tab.send("Input.dispatchKeyEvent", {
    type, key: name, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode,
  });
}
async function tap(tab, name) {
  await key(tab, "keyDown", name);
  await sleep(120);
  await key(tab, "keyUp", name);
}
async function screenshot(tab, name) {
  const { data } = await tab.send("Page.captureScreenshot", { format: "png" });
  fs.writeFileSync(path.join(outDir, name), Buffer.from(data, "base64"));
}

// Sums the squares of every sample SDL hands to the browser, per channel block.
const listen = `(() => {
  const node = Module.SDL2.audio.scriptProcessorNode;
  const fill = node.onaudioprocess;
  window.twHeard = { squares: 0, samples: 0 };
  node.onaudioprocess = (event) => {
    fill(event);
    const data = event.outputBuffer.getChannelData(0);
    let sum = 0;
    for (let i = 0; i < data.length; i++) sum += data[i] * data[i];
    twHeard.squares += sum;
    twHeard.samples += data.length;
  };
  return true;
})()`;
const takeLevel = `(() => {
  const level = twHeard.samples ? 10 * Math.log10(twHeard.squares / twHeard.samples + 1e-20) : null;
  twHeard.squares = 0; twHeard.samples = 0;
  return level;
})()`;

async function main() {
  const result = {};
  const tab = await browser.openTab(url);
  await waitFor(tab, "!document.getElementById('start').disabled", 60, "the page getting ready");
  await tap(tab, "Enter");  // the page starts the game on a key
  const started = Date.now();
  await waitFor(tab, "!!(Module.SDL2 && Module.SDL2.audio && Module.SDL2.audio.scriptProcessorNode)", 30,
    "the game opening its sound");
  await tab.evaluate(listen);
  result.audioContext = await tab.evaluate("Module.SDL2.audioContext.state");
  const audio = [];
  const heard = async () => {
    const level = await tab.evaluate(takeLevel);
    audio.push(`${((Date.now() - started) / 1000).toFixed(1)} ${level === null ? "none" : level.toFixed(1)}`);
    return level;
  };

  await sleep(4000);  // loading, then the title with its music
  result.titleLevel = await heard();
  await screenshot(tab, "title.png");
  await tap(tab, "z");  // PLAY
  await sleep(3000);
  await tap(tab, "z");  // take off
  const gameStart = Date.now();
  await heard();
  let shot = false;
  const levels = [];
  // Fly right and left in turns, a gift and a bomb in every second, until the scores are kept.
  for (let second = 0; ; second++) {
    const direction = Math.floor(second / 4) % 2 ? "ArrowLeft" : "ArrowRight";
    await key(tab, "keyDown", direction);
    await tap(tab, "z");
    await sleep(300);
    await tap(tab, "x");
    await sleep(300);
    await key(tab, "keyUp", direction);
    await sleep(150);
    const level = await heard();
    if (second < 170) levels.push(level);
    if (second === 30 && !shot) {
      await screenshot(tab, "playing.png");
      shot = true;
    }
    if (await tab.evaluate(`Module.FS.analyzePath(${JSON.stringify(scores)}).exists`)) break;
    if (Date.now() - gameStart > 400000) throw new Error("no score was kept within 400 s of taking off");
  }
  result.gameSeconds = (Date.now() - gameStart) / 1000;
  result.playingLevelMin = Math.min(...levels.filter((l) => l !== null));
  result.scores = await tab.evaluate(`Module.FS.readFile(${JSON.stringify(scores)}, { encoding: "utf8" })`);
  await sleep(4000);  // the page writes its saved games back every 3 s
  await screenshot(tab, "after.png");
  fs.writeFileSync(path.join(outDir, "audio.txt"), audio.join("\n") + "\n");

  // The same browser, the page loaded again: the saved scores are read back before the game starts.
  await tab.evaluate("window.twBeforeReload = true");
  await tab.send("Page.reload", { ignoreCache: true });
  await waitFor(tab, "!window.twBeforeReload && !document.getElementById('start').disabled", 60,
    "the reloaded page getting ready");
  result.scoresAfterReload = await tab.evaluate(
    `(() => { try { return Module.FS.readFile(${JSON.stringify(scores)}, { encoding: "utf8" }); } catch (e) { return null; } })()`);
  fs.writeFileSync(path.join(outDir, "result.json"), JSON.stringify(result, null, 2) + "\n");
  browser.close(0);
}
main().catch((e) => {
  console.error("chrome_play:", e.message);
  console.error(browser.pageLines.slice(-30).join("\n"));
  browser.close(1);
});
