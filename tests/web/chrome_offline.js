// After one visit the page starts and reaches the title with the server gone: the first visit
// keeps the page's files (service worker), then the web server is stopped and the page loaded
// again. Writes OUT_DIR/title.png (the page on the title, offline).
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


async function main() {
  const tab = await browser.openTab(url);
  await waitFor(tab, "!document.getElementById('start').disabled", 120, "the first visit getting ready");
  await waitFor(tab, `navigator.serviceWorker.ready.then(async (r) => {
      if (!r.active || r.active.state !== "activated") return false;
      const names = await caches.keys();
      if (names.length !== 1) return false;
      return (await (await caches.open(names[0])).keys()).length >= 12;
    })`, 120, "the page's files being kept");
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
