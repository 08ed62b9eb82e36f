// A person plays the page on a phone, in headless Chromium emulating one (touch screen, small
// window, high pixel density): every press goes through the on-screen controls, as touches sent
// through the DevTools input domain, steering and dropping at once with two fingers.
// Writes into OUT_DIR: screen.png (the page during play), record.txt (the buttons the game saw,
// as an input script), report.json, finished.txt, result.json.
// Usage: node chrome_touch.js URL WIDTH HEIGHT SECONDS OUT_DIR
//   SECONDS: how long to fly after taking off; 0 plays until the game's end (its three minutes)
"use strict";
const fs = require("fs");
const path = require("path");
const { openBrowser, sleep, waitFor } = require("./chromium.js");

const [url, widthText, heightText, secondsText, outDir] = process.argv.slice(2);
if (!url || !widthText || !heightText || !secondsText || !outDir) {
  console.error("usage: node chrome_touch.js URL WIDTH HEIGHT SECONDS OUT_DIR");
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
const browser = openBrowser();


// The middle of an element, in CSS pixels of the viewport.
async function centre(tab, selector) {
  const box = await tab.evaluate(`(() => { const r = document.querySelector(${JSON.stringify(selector)})
    .getBoundingClientRect(); return { x: r.x + r.width / 2, y: r.y + r.height / 2, w: r.width, h: r.height }; })()`);
  if (!box || box.w === 0) throw new Error(`${selector} is not on the page`);
  return box;
}

// Fingers down: id -> point.
const fingers = new Map();
// Each event carries the fingers still down: one missing from the last event has been lifted.
async function touch(tab, type) {
  const points = type === "touchEnd" ? [] :
    [...fingers.entries()].map(([id, p]) => ({ x: p.x, y: p.y, id, radiusX: 8, radiusY: 8, force: 1 }));
  await tab.send("Input.dispatchTouchEvent", { type, touchPoints: points });
}
async function press(tab, id, selector) {
  fingers.set(id, await centre(tab, selector));
  await touch(tab, "touchStart");
}
async function lift(tab, id) {
  fingers.delete(id);
  await touch(tab, fingers.size ? "touchMove" : "touchEnd");
}
async function tap(tab, selector, ms = 120) {
  await press(tab, 9, selector);
  await sleep(ms);
  await lift(tab, 9);
}

async function main() {
  const width = Number(widthText);
  const height = Number(heightText);
  const tab = await browser.openTab(url, async (t) => {
    await t.send("Emulation.setDeviceMetricsOverride", {
      width, height, deviceScaleFactor: 3, mobile: true,
      screenOrientation: width > height ? { type: "landscapePrimary", angle: 90 } : { type: "portraitPrimary", angle: 0 },
    });
    await t.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
  });
  await waitFor(tab, "document.body.classList.contains('touch') && (!document.getElementById('start').disabled || document.body.classList.contains('started'))", 120, "the page getting ready");
  const result = { layout: await tab.evaluate(`(() => {
    const box = (s) => { const r = document.querySelector(s).getBoundingClientRect();
      return [Math.round(r.x), Math.round(r.y), Math.round(r.width), Math.round(r.height)]; };
    return { canvas: box('#canvas'), steer: box('#touch-steer'), drop: box('#touch-drop'), pause: box('#touch-pause'),
             smallestButton: Math.min(...[...document.querySelectorAll('#touch button')].map((b) =>
               Math.min(b.getBoundingClientRect().width, b.getBoundingClientRect().height))),
             scrollHeight: document.documentElement.scrollHeight, innerHeight };
  })()`) };
  if (await tab.evaluate("!document.getElementById('start').hidden")) await tap(tab, "#start");
  await waitFor(tab, "Module.twImage", 60, "the first frame");
  await sleep(2500);            // the title
  await tap(tab, "#canvas");    // PLAY
  await sleep(2500);
  await tap(tab, "#canvas");    // take off
  await waitFor(tab, "Module.twPlaying", 30, "the game starting");
  const flying = Date.now();
  const seconds = Number(secondsText);
  let shot = false;
  let paused = false;
  // Steer with one thumb while the other drops: right and left in turns, climbing and sinking.
  for (let second = 0; ; second++) {
    const steer = ["#touch-steer .right", "#touch-steer .up", "#touch-steer .left", "#touch-steer .down"][second % 4];
    await press(tab, 1, steer);
    await sleep(150);
    await press(tab, 2, second % 2 ? "#touch-drop .bomb" : "#touch-drop .gift");
    await sleep(150);
    await lift(tab, 2);
    await sleep(300);
    await lift(tab, 1);
    await sleep(200);
    if (second === 3 && !shot) {
      const { data } = await tab.send("Page.captureScreenshot", { format: "png" });
      fs.writeFileSync(path.join(outDir, "screen.png"), Buffer.from(data, "base64"));
      shot = true;
    }
    if (second === 5 && !paused) {  // the pause button pauses and resumes
      await tap(tab, "#touch-pause");
      await waitFor(tab, "Module.twPaused", 10, "the pause");
      result.pausedByButton = true;
      await sleep(500);
      await tap(tab, "#touch-pause");
      await waitFor(tab, "!Module.twPaused", 10, "the end of the pause");
      paused = true;
    }
    if (second === 8 && !result.pausedByLeaving) {
      // Leaving the page: the game stops at once (as the desktop's does without the focus) and
      // the sound with it; back, it takes its own pause and waits for the player.
      await tab.evaluate("window.dispatchEvent(new Event('blur'))");
      await sleep(500);
      result.soundWhileAway = await tab.evaluate("Module.SDL2.audioContext.state");
      await tab.evaluate("window.dispatchEvent(new Event('focus'))");
      await waitFor(tab, "Module.twPaused", 10, "the pause on leaving");
      await sleep(1000);
      result.pausedByLeaving = await tab.evaluate("Module.twPaused");
      await tap(tab, "#touch-pause");
      await waitFor(tab, "!Module.twPaused", 10, "the end of the pause");
    }
    if (seconds > 0 && Date.now() - flying > seconds * 1000) break;
    if (seconds === 0 && !(await tab.evaluate("Module.twPlaying"))) break;
    if (Date.now() - flying > 400000) throw new Error("the game did not end within 400 s");
    if (await tab.evaluate("document.body.dataset.finished || ''")) break;
  }
  // Escape ends the run (a keyboard works on a phone too), so that its recording is written.
  if (!(await tab.evaluate("document.body.dataset.finished || ''"))) {
    await sleep(3000);
    await tab.send("Input.dispatchKeyEvent", { type: "keyDown", key: "Escape", code: "Escape", windowsVirtualKeyCode: 27 });
    await sleep(150);
    await tab.send("Input.dispatchKeyEvent", { type: "keyUp", key: "Escape", code: "Escape", windowsVirtualKeyCode: 27 });
  }
  await waitFor(tab, "document.body.dataset.finished", 60, "the end of the run");
  const page = await tab.evaluate(`({ finished: document.body.dataset.finished,
    report: document.getElementById('report').textContent, record: document.getElementById('record').textContent,
    again: !document.getElementById('start').hidden && document.getElementById('start').textContent })`);
  result.playAgain = page.again;
  result.scrollY = await tab.evaluate("window.scrollY");
  fs.writeFileSync(path.join(outDir, "finished.txt"), page.finished + "\n");
  fs.writeFileSync(path.join(outDir, "report.json"), page.report);
  fs.writeFileSync(path.join(outDir, "record.txt"), page.record);
  fs.writeFileSync(path.join(outDir, "result.json"), JSON.stringify(result, null, 2) + "\n");
  browser.close(0);
}
main().catch((e) => {
  console.error("chrome_touch:", e.message);
  console.error(browser.pageLines.slice(-30).join("\n"));
  browser.close(1);
});
