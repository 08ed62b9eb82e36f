// The files the page keeps in the browser (IndexedDB), shared by every tab of the game: the
// player's saved games ($HOME/.local/share/tinselwick in the program) and settings file
// ($HOME/.config/tinselwick/Game.ini). They change only in a session that holds the browser's
// lock of one name, one tab at a time: the session reads what is kept (what other tabs wrote),
// lets the program do its change in memory (read, merge, write, as two copies of the desktop
// program do under their lock file), and writes everything back in one transaction of the
// browser's storage before it lets go. The program asks for a session between its frames
// (platform/web/WebSavedGames.h) and goes on playing meanwhile; the page runs the program's
// start in one too. Once a game has been kept, the browser is asked to keep the storage for good.
"use strict";
window.tinselwickStorage = function (Module, folders) {
  const fs = Module.FS;
  const idbfs = fs.filesystems && fs.filesystems.IDBFS;
  if (!idbfs) return null;
  try {
    for (const folder of folders) {
      fs.mkdirTree(folder);
      fs.mount(idbfs, {}, folder);
    }
  } catch (e) {
    console.error("saved games and settings are not kept:", e);
    return null;
  }
  const sync = (populate) => new Promise((resolve) => fs.syncfs(populate, (error) => {
    if (error) console.error(`kept files could not be ${populate ? "read" : "written"}:`, error);
    resolve();
  }));
  const lockName = "tinselwick-saved-games";
  // One session at a time in this tab; the browser's lock keeps the other tabs out.
  let last = Promise.resolve();
  function session(change) {
    const run = async () => {
      await sync(true);
      await change();
      await sync(false);
    };
    const done = last.then(() => (navigator.locks ? navigator.locks.request(lockName, run) : run()));
    last = done.catch((e) => console.error("a change of the kept files failed:", e));
    return done;
  }

  let persistenceAsked = false;
  function askPersistence() {
    if (persistenceAsked || !navigator.storage || !navigator.storage.persist) return;
    const gameKept = folders.some((folder) => {
      try { return fs.isFile(fs.stat(`${folder}/scores.json`).mode); } catch (e) { return false; }
    });
    if (!gameKept) return;
    persistenceAsked = true;
    navigator.storage.persist().then((granted) => { Module.twStoragePersisted = granted; },
      (e) => console.error("the storage is not kept for good:", e));
  }

  return {
    // Settles once every session asked for so far has written its files and let go.
    idle: () => last.then(() => true),
    // Before the program starts: what is kept, read without the lock (the start reads again under it).
    read: () => sync(true),
    // The program's start, which reads and settles the kept files, in a session of its own.
    start: (begin) => session(begin).then(askPersistence),
    // Asked for by the program: its waiting changes run in the next session, then it is told
    // that their files are written.
    change: () => {
      session(() => Module._tw_storage_locked()).then(askPersistence).finally(() => Module._tw_storage_written());
    },
  };
};
