// The page's canvas follows the view rule: for each screen of the table, a person's game in
// headless Chromium (real key presses and mouse clicks) gets a canvas of the view's size, shown
// at the rule's whole-number scale; a click on the pause's options entry opens the options, and
// clicks just beside it do not; the room changed in the middle of the game gives the new view
// from the next frames on.
// Writes OUT_DIR/NAME-title.png and NAME-play.png (screenshots of the page) for every case.
// Usage: node chrome_view.js URL OUT_DIR
"use strict";
const fs = require("fs");
const path = require("path");
const { openBrowser, sleep, waitFor } = require("./chromium.js");

const [url, outDir] = process.argv.slice(2);
if (!url || !outDir) {
  console.error("usage: node chrome_view.js URL OUT_DIR");
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
const browser = openBrowser();

// width x height CSS pixels at `ratio` real pixels each; `full`: in the page's full screen
// (the bar under the picture steps aside). `canvas`: the drawing size the game's view must
// have, `scale`: real pixels per picture pixel (0: the classic picture, smoothly fitted).
// "room": the view is the room the page gives the game, at 1:1 (the window less the page's bar
// and its scroll bar). `then`: the room changed to this during the game, and the view it gives.
const cases = [
  { name: "1920x1080-full", width: 1920, height: 1080, ratio: 1, full: true, canvas: [1920, 1080], scale: 1,
    then: { width: 1600, height: 900, canvas: [1600, 900], scale: 1 } },
  { name: "1920x1080-page", width: 1920, height: 1080, ratio: 1, full: false, canvas: "room", scale: 1 },
  { name: "1366x768-full", width: 1366, height: 768, ratio: 1, full: true, canvas: [1366, 768], scale: 1,
    then: { width: 2560, height: 1440, canvas: [1280, 720], scale: 2 } },
  { name: "1366x768-page", width: 1366, height: 768, ratio: 1, full: false, canvas: [1024, 768], scale: 0 },
  { name: "1280x720-ratio1.5-full", width: 1280, height: 720, ratio: 1.5, full: true, canvas: [1920, 1080], scale: 1 },
  { name: "1920x1080-classic", width: 1920, height: 1080, ratio: 1, full: true, query: "view=classic",
    canvas: [1024, 768], scale: 0 },
];

const keys = {
  Enter: { code: "Enter", keyCode: 13 },
  z: { code: "KeyZ", keyCode: 90 },
  p: { code: "KeyP", keyCode: 80 },
};
async function tap(tab, name) {
  const { code, keyCode } = keys[name];
  for (const type of ["keyDown", "keyUp"]) {
    await tab.send("Input.dispatchKeyEvent", { type, key: name, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode });
    await sleep(120);
  }
}
async function screenshot(tab, name) {
  const { data } = await tab.send("Page.captureScreenshot", { format: "png" });
  fs.writeFileSync(path.join(outDir, name), Buffer.from(data, "base64"));
}
async function metrics(tab, width, height, ratio) {
  await tab.send("Emulation.setDeviceMetricsOverride", { width, height, deviceScaleFactor: ratio, mobile: false });
}

// The canvas as the page shows it: drawing size, box on the page (CSS pixels), sharp or not.
const canvasNow = `(() => { const c = document.getElementById('canvas'); const r = c.getBoundingClientRect();
  return { width: c.width, height: c.height, left: r.left, top: r.top, boxWidth: r.width, boxHeight: r.height,
           sharp: c.classList.contains('sharp'), ratio: window.devicePixelRatio }; })()`;
// A fingerprint of rows `top` to `bottom` of the last picture handed to the canvas (the
// pause's band: the snow falls on around it).
const bandSum = (top, bottom) => `(() => { const i = Module.twImage; if (!i) return -1;
  let h = 0; for (let at = ${top} * i.width * 4; at < ${bottom} * i.width * 4; at += 7) h = (h * 31 + i.data[at]) | 0;
  return h; })()`;

function checkCanvas(c, wanted, scale, problems, when) {
  if (c.width !== wanted[0] || c.height !== wanted[1]) {
    problems.push(`${when}: canvas ${c.width} x ${c.height}, not ${wanted[0]} x ${wanted[1]}`);
    return;
  }
  if (scale > 0) {
    const shownW = c.boxWidth * c.ratio;
    const shownH = c.boxHeight * c.ratio;
    if (Math.abs(shownW - c.width * scale) > 0.5 || Math.abs(shownH - c.height * scale) > 0.5 || !c.sharp) {
      problems.push(`${when}: shown ${shownW} x ${shownH} real pixels${c.sharp ? "" : " (smooth)"}, not ${c.width * scale} x ${c.height * scale} sharp`);
    }
  }
}

// Moves the mouse to the picture's pixel (x, y) and clicks there.
async function clickPicture(tab, x, y) {
  const c = await tab.evaluate(canvasNow);
  const at = { x: c.left + (x + 0.5) * c.boxWidth / c.width, y: c.top + (y + 0.5) * c.boxHeight / c.height };
  await tab.send("Input.dispatchMouseEvent", { type: "mouseMoved", ...at });
  await sleep(60);
  await tab.send("Input.dispatchMouseEvent", { type: "mousePressed", button: "left", clickCount: 1, ...at });
  await sleep(60);
  await tab.send("Input.dispatchMouseEvent", { type: "mouseReleased", button: "left", clickCount: 1, ...at });
  await sleep(700);
}

async function hover(tab, x, y) {
  const c = await tab.evaluate(canvasNow);
  await tab.send("Input.dispatchMouseEvent", { type: "mouseMoved",
    x: c.left + (x + 0.5) * c.boxWidth / c.width, y: c.top + (y + 0.5) * c.boxHeight / c.height });
  await sleep(500);
}

// The pixels of a width x height cell of the last picture, at (left, top).
const cellPixels = (left, top, width, height) => `(() => { const i = Module.twImage; const out = [];
  for (let y = ${top}; y < ${top} + ${height}; y++) for (let x = ${left}; x < ${left} + ${width}; x++) {
    const at = (y * i.width + x) * 4; out.push(i.data[at] << 16 | i.data[at + 1] << 8 | i.data[at + 2]); }
  return out; })()`;
const differing = (a, b) => a.reduce((n, v, i) => n + (v !== b[i] ? 1 : 0), 0);

async function stillPicture(tab, pictureSum) {
  let last = await tab.evaluate(pictureSum);
  for (let i = 0; i < 20; i++) {
    await sleep(300);
    const now = await tab.evaluate(pictureSum);
    if (now === last) return now;
    last = now;
  }
  throw new Error("the paused game's picture does not stand still");
}

async function runCase(test) {
  const problems = [];
  const tab = await browser.openTab(`${url}${test.query ? "?" + test.query : ""}`,
    (t) => metrics(t, test.width, test.height, test.ratio));
  await waitFor(tab, "!document.getElementById('start').disabled", 60, "the page getting ready");
  if (test.full) {
    // The page's own button, clicked: a person's gesture, as browsers want for full screen.
    const r = await tab.evaluate(`(() => { const r = document.getElementById('fullscreen').getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; })()`);
    for (const type of ["mousePressed", "mouseReleased"]) {
      await tab.send("Input.dispatchMouseEvent", { type, button: "left", clickCount: 1, ...r });
    }
    await waitFor(tab, "document.body.classList.contains('fullscreen')", 10, "the page's full screen");
    await metrics(tab, test.width, test.height, test.ratio);
  }
  await tap(tab, "Enter");  // starts the program
  await waitFor(tab, "Module.twImage", 30, "the title");
  await sleep(1500);
  checkCanvas(await tab.evaluate(canvasNow), [1024, 768], 0, problems, "title");
  await screenshot(tab, `${test.name}-title.png`);
  await tap(tab, "z");  // PLAY
  await sleep(2500);
  await tap(tab, "z");  // take off
  await sleep(2500);
  if (test.canvas === "room") {
    const room = await tab.evaluate(`(() => { const r = document.getElementById('screen').getBoundingClientRect();
      return [Math.floor(r.width * devicePixelRatio), Math.floor(r.height * devicePixelRatio)]; })()`);
    if (room[0] < 1024 || room[1] < 768 || room[0] > test.width * test.ratio || room[1] >= test.height * test.ratio) {
      problems.push(`the page's room ${room.join(" x ")} is not a view's, less than the window`);
    }
    test.canvas = room;
  }
  checkCanvas(await tab.evaluate(canvasNow), test.canvas, test.scale, problems, "game");
  await screenshot(tab, `${test.name}-play.png`);

  // The pause's options entry, placed in the view as the game places it.
  await tap(tab, "p");
  const [w, h] = test.canvas;
  const panelLeft = w > 1024 ? Math.floor((w - 1024) / 2) : 0;
  const top = Math.floor(h / 2) - 40;
  const pictureSum = bandSum(top + 1, top + 79);
  const before = await stillPicture(tab, pictureSum);
  const entry = { left: panelLeft + 64 + 120 - 8, right: panelLeft + 64 + 120 + 240, top: top + 6, bottom: top + 30 };
  await clickPicture(tab, entry.left - 3, top + 18);
  await clickPicture(tab, entry.left + 40, entry.top - 3);
  await clickPicture(tab, entry.right + 2, top + 18);
  if (await tab.evaluate(pictureSum) !== before) problems.push("a click beside the pause's options entry changed the picture");
  await clickPicture(tab, entry.left + 2, entry.bottom - 2);
  const after = await tab.evaluate(pictureSum);
  if (after === before) problems.push("a click on the pause's options entry did not open the options");
  // The options, laid out for the classic picture in the middle of the view: a click on the
  // town map's row changes its value, a click beside the panel does not, one inside its left
  // edge changes it back. Only the value's cell is compared (the snow falls on behind the panel).
  const place = { x: Math.floor((w - 1024) / 2), y: Math.floor((h - 768) / 2) };
  const row = { top: place.y + 264 - 8 + 4 * 40, left: place.x + 192 };
  const cell = cellPixels(place.x + 532, row.top, 200, 40);
  await hover(tab, row.left + 300, row.top + 20);
  const shown = await tab.evaluate(cell);
  await clickPicture(tab, row.left - 3, row.top + 20);
  const missed = differing(shown, await tab.evaluate(cell));
  await clickPicture(tab, row.left + 600, row.top + 20);
  const changed = differing(shown, await tab.evaluate(cell));
  await clickPicture(tab, row.left + 2, row.top + 38);
  const back = differing(shown, await tab.evaluate(cell));
  if (missed > 5 || changed < 15 || back > 5) {
    problems.push(`options' town map row: ${missed} pixels changed by a click beside the panel, ${changed} by one on the row, ` +
                  `${back} left changed by one on its left edge`);
  }
  await screenshot(tab, `${test.name}-options.png`);
  if (test.then) {
    await metrics(tab, test.then.width, test.then.height, test.ratio);
    await sleep(1000);
    checkCanvas(await tab.evaluate(canvasNow), test.then.canvas, test.then.scale, problems, "room changed");
    await screenshot(tab, `${test.name}-then.png`);
  }
  await tab.close();
  for (const problem of problems) console.error(`view ${test.name}: ${problem}`);
  if (!problems.length) console.log(`ok: view ${test.name}: canvas ${test.canvas.join(" x ")}; the pause's options entry and the options take clicks where they are`);
  return problems.length === 0;
}

async function main() {
  let passed = true;
  for (const test of cases) passed = (await runCase(test)) && passed;
  browser.close(passed ? 0 : 1);
}
main().catch((e) => {
  console.error("chrome_view:", e.message);
  console.error(browser.pageLines.slice(-30).join("\n"));
  browser.close(1);
});
