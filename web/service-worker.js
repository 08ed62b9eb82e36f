// Keeps the page's files in the browser after one visit, so that the game starts and plays with
// no network. `make web` writes the version below from the files' contents: a new page comes
// with a new version, which takes over once all its files are kept and drops the old copy. The
// player's saved games are in IndexedDB, not here, and stay as they are.
"use strict";
const version = "@VERSION@";
const cacheName = `tinselwick-${version}`;
const files = ["./", "index.html", "page.js", "storage.js", "page.css", "icon.png", "icon-192.png", "icon-512.png",
               "manifest.webmanifest", "title.png", "tinselwick.js", "tinselwick.wasm", "tinselwick.data"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files.map((f) => new Request(f, { cache: "reload" }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((name) => name.startsWith("tinselwick-") && name !== cacheName)
    .map((name) => caches.delete(name)))).then(() => self.clients.claim()));
});

// The page's own files from the kept copy (the page itself whatever its query string: a shared
// run's link opens offline too); anything else from the network.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  const url = new URL(request.url);
  const page = request.mode === "navigate" || url.pathname.endsWith("/index.html");
  const key = page ? "index.html" : request;
  event.respondWith(caches.open(cacheName).then((cache) => cache.match(key, { ignoreSearch: page }))
    .then((kept) => kept || fetch(request)));
});
