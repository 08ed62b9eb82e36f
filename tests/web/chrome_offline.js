// A first visit downloads each of the page's files once, and after it the page starts and
// reaches the title with the server gone. The first visit keeps the page's files (service
// worker); every response the page and the worker get is taken from the DevTools Network events
// of both (the worker's own session too) into OUT_DIR/network.json; then the web server is
// stopped and the page loaded again. Writes OUT_DIR/title.png (the page on the title, offline)
// and OUT_DIR/kept.json (the files the worker lists).
// Usage: node chrome_offline.js URL SERVER_PID OUT_DIR
"use strict";
const fs = require("fs");
const path = require("path");
const { openBrowser, sleep, waitFor } = require("./chromium.js");

const [url, serverPid, outDir] = process.argv.slice(2);
if (!url || !serverPid || !outDir) {
  console.error("usage: node chrome_offline.js URL SERVER_PID OUT_DIR");
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
const browser = openBrowser();

// Responses by request, from the page's session and the worker's: who asked, the status, where
// the body came from, and how many bytes came over the network for it.
const requests = new Map();
const sessions = new Map();  // session -> "page" | "worker"
browser.onEvent((message) => {
  const who = sessions.get(message.sessionId);
  if (!who) return;
  const params = message.params;
  const key = `${message.sessionId}:${params.requestId}`;
  if (message.method === "Network.responseReceived") {
    const r = params.response;
    requests.set(key, {
      who, url: r.url, status: r.status, fromDiskCache: !!r.fromDiskCache, fromServiceWorker: !!r.fromServiceWorker,
      fromPrefetchCache: !!r.fromPrefetchCache, bytes: null,
    });
  } else if (message.method === "Network.loadingFinished" && requests.has(key)) {
    requests.get(key).bytes = params.encodedDataLength;
  }
});
browser.onEvent((message) => {
  if (message.method !== "Target.attachedToTarget" || message.params.targetInfo.type !== "service_worker") return;
  const session = message.params.sessionId;
  sessions.set(session, "worker");
  browser.send("Network.enable", {}, session)
    .then(() => browser.send("Runtime.runIfWaitingForDebugger", {}, session)).catch(() => {});
});

async function main() {
  // A service worker is held at its start until its network is watched: none of its requests
  // is missed. Other targets are left alone.
  await browser.send("Target.setAutoAttach", {
    autoAttach: true, waitForDebuggerOnStart: true, flatten: true,
    filter: [{ type: "service_worker", exclude: false }, { exclude: true }],
  });
  const tab = await browser.openTab(url, async (t) => {
    sessions.set(t.sessionId, "page");
    await t.send("Network.enable");
  });
  await waitFor(tab, "!document.getElementById('start').disabled", 120, "the first visit getting ready");
  const kept = await tab.evaluate(`fetch('service-worker.js', { cache: 'no-store' }).then((r) => r.text())
    .then((t) => JSON.parse(t.match(/const files = (\\[[^\\]]*\\])/)[1].replace(/\\s+/g, "")))`);
  await waitFor(tab, `navigator.serviceWorker.ready.then(async (r) => {
      if (!r.active || r.active.state !== "activated") return false;
      const names = await caches.keys();
      if (names.length !== 1) return false;
      return (await (await caches.open(names[0])).keys()).length >= ${kept.length};
    })`, 120, "the page's files being kept");
  await sleep(500);  // the last responses' events
  fs.writeFileSync(path.join(outDir, "network.json"), JSON.stringify([...requests.values()], null, 1));
  fs.writeFileSync(path.join(outDir, "kept.json"), JSON.stringify(kept));
  process.kill(Number(serverPid));
  await sleep(1000);
  // A file the page does not keep comes from the network: it fails once the server is gone.
  const gone = await tab.evaluate("fetch('not-kept?' + Date.now(), { cache: 'no-store' }).then(() => false, () => true)");
  if (!gone) throw new Error("the server still answers after it was stopped");
  await tab.evaluate("window.twBeforeReload = true");
  await tab.send("Page.reload", { ignoreCache: false });
  await waitFor(tab, "!window.twBeforeReload && !document.getElementById('start').disabled", 120, "the offline page getting ready");
  await tab.evaluate("document.getElementById('start').click()");
  await waitFor(tab, "Module.twImage", 60, "the title shown offline");
  await sleep(5000);  // the loading screen, then the title fading in
  const { data } = await tab.send("Page.captureScreenshot", { format: "png" });
  fs.writeFileSync(path.join(outDir, "title.png"), Buffer.from(data, "base64"));
  console.log("offline: the server gone, the page started again and showed the title");
  browser.close(0);
}
main().catch((e) => {
  console.error("chrome_offline:", e.message);
  console.error(browser.pageLines.slice(-20).join("\n"));
  browser.close(1);
});
