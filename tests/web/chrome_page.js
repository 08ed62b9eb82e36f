// Opens one page in headless Chromium, waits until the game in it has ended (the page sets
// body[data-finished]) and writes what the page shows into OUT_DIR: report.json, shot.png
// (when the page made a screenshot), frametimes.txt, finished.txt. Chromium is driven over
// its DevTools pipe, so no port is opened for it.
// Usage: node chrome_page.js URL TIMEOUT_SECONDS OUT_DIR
"use strict";
const { spawn } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");

const [url, timeoutText, outDir] = process.argv.slice(2);
if (!url || !timeoutText || !outDir) {
  console.error("usage: node chrome_page.js URL TIMEOUT_SECONDS OUT_DIR");
  process.exit(2);
}
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tinselwick-chromium-"));
const chromium = spawn(process.env.CHROMIUM || "chromium", [
  "--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
  "--disable-component-update", "--disable-sync", "--no-first-run", "--user-data-dir=" + profile,
  "--autoplay-policy=no-user-gesture-required", "--enable-unsafe-swiftshader", "--window-size=1024,868", "--remote-debugging-pipe",
  "about:blank",
], { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
let chromiumErrors = "";
chromium.stderr.on("data", (d) => { chromiumErrors += d; });

let nextId = 1;
const pageLines = [];  // the page's console and uncaught exceptions, shown when it fails
const waiting = new Map();
let buffered = "";
chromium.stdio[4].on("data", (chunk) => {
  buffered += chunk.toString("utf8");
  let end;
  while ((end = buffered.indexOf("\0")) >= 0) {
    const message = JSON.parse(buffered.slice(0, end));
    buffered = buffered.slice(end + 1);
    if (message.id && waiting.has(message.id)) {
      const { resolve, reject } = waiting.get(message.id);
      waiting.delete(message.id);
      if (message.error) reject(new Error(message.error.message)); else resolve(message.result);
    } else if (message.method === "Runtime.consoleAPICalled") {
      pageLines.push(message.params.args.map((a) => a.value !== undefined ? a.value : a.description).join(" "));
    } else if (message.method === "Runtime.exceptionThrown") {
      const details = message.params.exceptionDetails;
      pageLines.push("exception: " + (details.exception ? details.exception.description : details.text));
    }
  }
});
function send(method, params = {}, sessionId) {
  const id = nextId++;
  const message = { id, method, params };
  if (sessionId) message.sessionId = sessionId;
  chromium.stdio[3].write(JSON.stringify(message) + "\0");
  return new Promise((resolve, reject) => waiting.set(id, { resolve, reject }));
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Chromium is stopped and its profile removed once it has gone.
function finish(code) {
  const cleanUp = () => {
    try {
      fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
    } catch (e) {
      console.error(`chrome_page: ${profile} was not removed: ${e.message}`);
    }
    process.exit(code);
  };
  if (chromium.exitCode !== null || chromium.signalCode !== null) cleanUp();
  chromium.once("exit", () => setTimeout(cleanUp, 500));  // its helper processes end with it
  send("Browser.close").catch(() => {});
  setTimeout(() => chromium.kill("SIGKILL"), 5000).unref();
}

async function main() {
  const deadline = Date.now() + Number(timeoutText) * 1000;
  const { targetId } = await send("Target.createTarget", { url: "about:blank" });
  const { sessionId } = await send("Target.attachToTarget", { targetId, flatten: true });
  await send("Runtime.enable", {}, sessionId);
  await send("Page.enable", {}, sessionId);
  await send("Page.navigate", { url }, sessionId);
  const evaluate = async (expression) =>
    (await send("Runtime.evaluate", { expression, returnByValue: true }, sessionId)).result.value;
  let finished = "";
  while (!finished) {
    if (Date.now() > deadline) {
      console.error(`chrome_page: the game did not end within ${timeoutText} s`);
      console.error(await evaluate(`document.getElementById('status').textContent + ' (focus: ' +
        document.hasFocus() + ', ' + document.visibilityState + ')'`));
      console.error(pageLines.slice(-30).join("\n"));
      if (process.env.DEBUG_EXPRESSION) console.error(await evaluate(process.env.DEBUG_EXPRESSION));
      finish(1);
    }
    await sleep(250);
    finished = await evaluate("document.body && document.body.dataset.finished || ''");
  }
  const shown = await evaluate(`JSON.stringify({
    report: document.getElementById('report').textContent,
    shot: document.getElementById('screenshot').textContent,
    frametimes: document.getElementById('frametimes').textContent,
    status: document.getElementById('status').textContent })`);
  const page = JSON.parse(shown);
  fs.mkdirSync(outDir, { recursive: true });
  fs.writeFileSync(path.join(outDir, "finished.txt"), finished + "\n");
  fs.writeFileSync(path.join(outDir, "report.json"), page.report);
  fs.writeFileSync(path.join(outDir, "frametimes.txt"), page.frametimes);
  if (page.shot) fs.writeFileSync(path.join(outDir, "shot.png"), Buffer.from(page.shot, "base64"));
  if (finished !== "0") console.error(`chrome_page: ${page.status}\n${pageLines.slice(-30).join("\n")}`);
  finish(0);
}
main().catch((e) => {
  console.error("chrome_page:", e.message, chromiumErrors.slice(-2000));
  finish(1);
});
