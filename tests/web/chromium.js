// Headless Chromium driven over its DevTools pipe (no port is opened), for the page tests.
//   const browser = await openBrowser(profileDir?)  a fresh temporary profile when none is given
//   const tab = await browser.openTab(url, prepare?) tab.evaluate(expr), tab.send(method, params),
//                                                   tab.close(); prepare(tab) is awaited before
//                                                   the page is loaded (emulation, scripts)
//   browser.close(exitCode)                         stops Chromium, removes a temporary profile, exits
//   await waitFor(tab, expression, seconds, what)   until the expression is true in the tab
//   browser.pid                                     Chromium's first process (its helpers are its children)
//   treeCpuSeconds(pid), treeResidentBytes(pid)     user + system seconds, resident bytes, of a
//                                                   process and all its descendants
//   processTree(pid)                                each of them: pid -> { parent, cpu, rss }
"use strict";
const { spawn } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");

function openBrowser(profileDir) {
  const temporary = !profileDir;
  const profile = profileDir || fs.mkdtempSync(path.join(os.tmpdir(), "tinselwick-chromium-"));
  const chromium = spawn(process.env.CHROMIUM || "chromium", [
    "--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--no-first-run", "--user-data-dir=" + profile,
    "--autoplay-policy=no-user-gesture-required", "--enable-unsafe-swiftshader", "--window-size=1024,868",
    "--remote-debugging-pipe", "about:blank",
  ], { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
  let errors = "";
  chromium.stderr.on("data", (d) => { errors += d; });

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

  async function openTab(url, prepare) {
    const { targetId } = await send("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await send("Target.attachToTarget", { targetId, flatten: true });
    const tab = {
      send: (method, params) => send(method, params, sessionId),
      close: () => send("Target.closeTarget", { targetId }),
      evaluate: async (expression) => {
        const answer = await send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true }, sessionId);
        if (answer.exceptionDetails) throw new Error(`${expression.slice(0, 80)}: ${answer.exceptionDetails.text}`);
        return answer.result.value;
      },
    };
    await tab.send("Runtime.enable");
    await tab.send("Page.enable");
    if (prepare) await prepare(tab);
    await tab.send("Page.navigate", { url });
    return tab;
  }

  // Chromium is stopped and a temporary profile removed once it has gone.
  function close(code) {
    const cleanUp = () => {
      if (temporary) {
        try {
          fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
        } catch (e) {
          console.error(`chromium: ${profile} was not removed: ${e.message}`);
        }
      }
      process.exit(code);
    };
    if (chromium.exitCode !== null || chromium.signalCode !== null) cleanUp();
    chromium.once("exit", () => setTimeout(cleanUp, 500));  // its helper processes end with it
    send("Browser.close").catch(() => {});
    setTimeout(() => chromium.kill("SIGKILL"), 5000).unref();
  }

  return { openTab, close, pageLines, errors: () => errors, pid: chromium.pid };
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Waits until `expression` (evaluated in the tab; it may be a promise) is true; an expression
// that throws, or a tab that is between two pages, counts as false. Fails after `seconds`, naming `what`.
async function waitFor(tab, expression, seconds, what) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    // A page being loaded again may drop the question ("Inspected target navigated"): not yet.
    const answer = await tab.evaluate(`(async () => { try { return !!(await (${expression})); } catch (e) { return false; } })()`)
      .catch(() => false);
    if (answer) return;
    if (Date.now() > deadline) throw new Error(`${what} did not happen within ${seconds} s`);
    await sleep(250);
  }
}

// Each process of the machine: its parent, processor seconds and resident bytes, from /proc.
function processTable() {
  const table = new Map();
  const pageBytes = 4096;
  for (const name of fs.readdirSync("/proc")) {
    if (!/^[0-9]+$/.test(name)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      table.set(Number(name), { parent: Number(fields[1]), cpu: (Number(fields[11]) + Number(fields[12])) / 100,
        rss: Number(fields[21]) * pageBytes });
    } catch (e) { /* gone meanwhile */ }
  }
  return table;
}
// A process and all its descendants: pid -> { parent, cpu (seconds), rss (bytes) }.
function processTree(root) {
  const table = processTable();
  const inTree = (pid) => { for (let p = pid; p > 1 && table.has(p); p = table.get(p).parent) if (p === root) return true; return false; };
  return new Map([...table].filter(([pid]) => inTree(pid)));
}
function treeSum(root, field) {
  let total = 0;
  for (const process of processTree(root).values()) total += process[field];
  return total;
}
const treeCpuSeconds = (root) => treeSum(root, "cpu");
const treeResidentBytes = (root) => treeSum(root, "rss");

module.exports = { openBrowser, sleep, waitFor, processTree, treeCpuSeconds, treeResidentBytes };
