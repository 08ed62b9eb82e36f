// A person plays the page on a phone, in headless Chromium emulating one (touch screen, small
// window, high pixel density): every press goes through the on-screen controls, as touches sent
// through the DevTools input domain, steering and dropping at once with two fingers.
// Writes into OUT_DIR: screen.png (the page during play), record.txt (the buttons the game saw,
// as an input script), report.json, finished.txt, result.json.
// Usage: node chrome_touch.js URL WIDTH HEIGHT SECONDS OUT_DIR [INSETS]
//   SECONDS: how long to fly after taking off; 0 plays until the game's end (its three minutes),
//            then shares the run from the results; otherwise the game is given up by touch
//   INSETS: "SIDE,BOTTOM" safe-area insets in CSS px to emulate (a notch on the side held up,
//           rounded corners at the bottom), drawn through the page's own inset variables
// Steering slides the thumb over the d-pad without lifting it: right, a diagonal, left.
"use strict";
const fs = require("fs");
const path = require("path");
const { openBrowser, sleep, waitFor } = require("./chromium.js");

const [url, widthText, heightText, secondsText, outDir, insetsText] = process.argv.slice(2);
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
// A finger already down slides to a point (CSS px of the viewport), without lifting.
async function slide(tab, id, point) {
  fingers.set(id, point);
  await touch(tab, "touchMove");
}
// Where on the d-pad a thumb pointing at `degrees` (0 right, 90 up) is, 0.7 of the way out.
async function padPoint(tab, degrees) {
  const pad = await centre(tab, "#touch-steer");
  const r = pad.w / 2 * 0.7;
  return { x: pad.x + r * Math.cos(degrees * Math.PI / 180), y: pad.y - r * Math.sin(degrees * Math.PI / 180) };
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
    // The share sheet is the system's: the test takes what the page hands it.
    let source = `Object.defineProperty(Navigator.prototype, "share", { configurable: true,
      value: async function (data) { window.twShared = data; } });
      window.twBuzzes = 0;
      Object.defineProperty(Navigator.prototype, "vibrate", { configurable: true,
        value: function () { window.twBuzzes += 1; return true; } });`;
    if (insetsText) {
      const [side, bottom] = insetsText.split(",").map(Number);
      const sides = width > height ? { left: side, right: side, top: 0 } : { left: 0, right: 0, top: side };
      source += `document.addEventListener("DOMContentLoaded", () => { const s = document.documentElement.style;
        s.setProperty("--inset-left", "${sides.left}px"); s.setProperty("--inset-right", "${sides.right}px");
        s.setProperty("--inset-top", "${sides.top}px"); s.setProperty("--inset-bottom", "${bottom}px"); });`;
    }
    await t.send("Page.addScriptToEvaluateOnNewDocument", { source });
  });
  await waitFor(tab, "document.body.classList.contains('touch') && (!document.getElementById('start').disabled || document.body.classList.contains('started'))", 120, "the page getting ready");
  const result = { layout: await tab.evaluate(`(() => {
    const box = (s) => { const r = document.querySelector(s).getBoundingClientRect();
      return [Math.round(r.x), Math.round(r.y), Math.round(r.width), Math.round(r.height)]; };
    return { canvas: box('#canvas'), steer: box('#touch-steer'), drop: box('#touch-drop'), pause: box('#touch-pause'),
             smallestButton: Math.min(...[...document.querySelectorAll('#touch button')].filter((b) => !b.hidden).map((b) =>
               Math.min(b.getBoundingClientRect().width, b.getBoundingClientRect().height))),
             scrollHeight: document.documentElement.scrollHeight, innerHeight };
  })()`) };
  // A phone held upright asks to be turned; this player plays upright anyway.
  result.turnShown = await tab.evaluate("!document.getElementById('turn').hidden");
  if (result.turnShown) {
    const { data } = await tab.send("Page.captureScreenshot", { format: "png" });
    fs.writeFileSync(path.join(outDir, "turn.png"), Buffer.from(data, "base64"));
    await tap(tab, "#turn-anyway");
  }
  // Upright, the buzz is turned off (and kept off); sideways it stays on.
  if (width < height) {
    await tap(tab, "#touch-buzz");
    result.buzzKept = await tab.evaluate("localStorage.getItem('tinselwick-buzz')");
  }
  if (await tab.evaluate("!document.getElementById('start').hidden")) await tap(tab, "#start");
  await waitFor(tab, "Module.twImage", 60, "the first frame");
  await sleep(2500);            // the title
  await tap(tab, "#canvas");    // PLAY
  await sleep(2500);
  await tap(tab, "#canvas");    // take off
  await waitFor(tab, "Module.twPlaying", 30, "the game starting");
  await sleep(500);
  // The picture's share of the screen, and the game's text (16 px of the view) in CSS px.
  Object.assign(result.layout, await tab.evaluate(`(() => { const r = canvas.getBoundingClientRect();
    const box = (s) => { const b = document.querySelector(s).getBoundingClientRect();
      return [Math.round(b.x), Math.round(b.y), Math.round(b.width), Math.round(b.height)]; };
    return { canvas: box('#canvas'), steer: box('#touch-steer'), drop: box('#touch-drop'), pause: box('#touch-pause'),
             fullscreen: box('#fullscreen'), view: [canvas.width, canvas.height], screen: [innerWidth, innerHeight],
             pictureShare: r.width * r.height / (innerWidth * innerHeight),
             displayPercent: Module.twDisplayPercent || 100,
             textCssPx: 16 * (Module.twDisplayPercent || 100) / 100 * r.height / canvas.height }; })()`));
  result.slides = [];
  const flying = Date.now();
  const seconds = Number(secondsText);
  let shot = false;
  let paused = false;
  // Steer with one thumb while the other drops: right and left in turns, climbing and sinking.
  for (let second = 0; ; second++) {
    // The thumb goes down on one side and slides round without lifting: the d-pad follows it.
    const first = [180, 90, 0, 270][second % 4];
    const turns = [[first], [first + 45], [first + 180]];
    fingers.set(1, await padPoint(tab, first));
    await touch(tab, "touchStart");
    await sleep(100);
    const seen = [await tab.evaluate("Module.twHeldButtons & 0xf")];
    await press(tab, 2, second % 2 ? "#touch-drop .bomb" : "#touch-drop .gift");
    await sleep(150);
    await lift(tab, 2);
    for (const [degrees] of turns.slice(1)) {
      await slide(tab, 1, await padPoint(tab, degrees));
      await sleep(120);
      seen.push(await tab.evaluate("Module.twHeldButtons & 0xf"));
    }
    if (result.slides.length < 4) result.slides.push({ degrees: turns.map(([d]) => d % 360), held: seen });
    await lift(tab, 1);
    await sleep(150);
    if (await tab.evaluate("!!Module.twResults")) break;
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
    if (seconds > 0 && Date.now() - flying > seconds * 1000) {
      // Giving up by touch: pause, then the Give up button the pause shows.
      await tap(tab, "#touch-pause");
      await waitFor(tab, "Module.twPaused && !document.getElementById('touch-give-up').hidden", 10, "the Give up button");
      await tap(tab, "#touch-give-up");
      await waitFor(tab, "!Module.twPlaying", 10, "the game given up");
      result.gaveUp = true;
      break;
    }
    if (seconds === 0 && !(await tab.evaluate("Module.twPlaying"))) break;
    if (Date.now() - flying > 400000) throw new Error("the game did not end within 400 s");
    if (await tab.evaluate("document.body.dataset.finished || ''")) break;
  }
  if (await tab.evaluate("!!Module.twResults")) {
    // The results: a Gift press in their first second does not skip them; "Share this run"
    // hands the share sheet a link and a text with the score; a tap then goes on.
    result.resultsScore = await tab.evaluate("Module.twScore");
    result.buzzes = await tab.evaluate("window.twBuzzes");
    await tap(tab, "#touch-drop .gift", 100);
    await sleep(200);
    result.resultsAfterEarlyGift = await tab.evaluate("!!Module.twResults");
    await waitFor(tab, "!document.getElementById('share-this').hidden", 10, "the Share this run button");
    await tap(tab, "#share-this");
    await waitFor(tab, "window.twShared", 10, "the share sheet");
    result.shared = await tab.evaluate("window.twShared");
    await sleep(1000);
    await tap(tab, "#canvas");
    await waitFor(tab, "!Module.twPlaying", 10, "the results left by a tap");
    result.shareHiddenAfter = await tab.evaluate("document.getElementById('share-this').hidden");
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
  result.buzzesInAll = await tab.evaluate("window.twBuzzes");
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
