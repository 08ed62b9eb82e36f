// The page around the game: turns the query string into the program's options, downloads the
// program and its data (counting every byte), starts it on a click, tap or key (browsers allow
// sound only after one), and shows what a finished run reports.
//   ?input=FILE&frames=N&seed=S&nodraw=1&monkey=S   as the command-line options (FILE relative
//                                                    to the page, same site only)
//   &run=LINK     an input script as a shared run carries it (gzip, then base64url); accepted
//                 wherever `input` is. Without `frames` the page waits for the player to watch it.
//                 A shared link carries it after the "#" (index.html#run=LINK): the server never
//                 sees that part, so no server's limit on addresses refuses a long run
//   &race=LINK    a shared run, packed as `run` is, raced as the ghost of the player's games
//                 (the program's --race); a page opened on a `run` offers "Race this run"
//   &town=N&day=YYYY-MM-DD   as --town and --day: the town, or the date's town of the day, that
//                 the title starts with
//   &record=1     the run's buttons, as an input script, in #record when the run ends
//   &keep=1       an automated run keeps its games in this browser, as a player's game does
//   &shot=N       screenshot of frame N, as base64 PNG in #screenshot when the run ends; the
//                 last picture the page showed goes into #shown
//   &startup=1    the report also gives when the title was first shown (ms since page load)
//   &lang=ja|en   the program's language; without it the browser's languages choose (Japanese
//                 when the browser prefers it to English, English otherwise)
//   &view=classic the classic 1024 x 768 picture, as View=classic gives it (screen: the view
//                 the room holds, the default)
//   &frametimes=1 for each shown frame, the time its work took, the part of it spent handing the
//                 picture to the canvas, and when it was shown since the page was loaded (ms),
//                 one frame a line in #frametimes at the end
// A run with `frames`, `input` or `monkey` starts at once, without waiting for the player.
"use strict";
(function () {
  const query = new URLSearchParams(location.search);
  // A shared run after the "#" counts as the query's `run`; a new run pasted after the "#" of
  // this page's address (which loads nothing by itself) loads the page again.
  const fragment = new URLSearchParams(location.hash.replace(/^#/, ""));
  const runInBoth = fragment.has("run") && query.has("run");
  if (fragment.has("run") && !query.has("run")) query.set("run", fragment.get("run"));
  if (fragment.has("race") && !query.has("race")) query.set("race", fragment.get("race"));
  window.addEventListener("hashchange", () => location.reload());
  const element = (id) => document.getElementById(id);
  const startButton = element("start");
  const canvas = element("canvas");
  const frameTimes = [];
  const runDir = "/run";
  const savedGamesDir = "/home/web_user/.local/share/tinselwick";
  const bestRunFile = `${savedGamesDir}/best-run.txt`;
  const longestRunLink = 64 * 1024;        // characters of the `run` parameter
  const longestInputScript = 4 * 1024 * 1024;  // bytes of an input script, fetched or unpacked
  const programErrors = [];                // the program's own lines on stderr, the last few

  let problem = false;  // once a problem is shown it stays: loading messages never cover it
  function status(text) {
    if (!problem) element("status").textContent = text;
  }

  // The program's own rule for a whole number: up to 20 digits, at most 2^64 - 1. Compared as
  // digits (a Number would round past 2^53); the program checks each option's own range.
  const largestWholeNumber = "18446744073709551615";
  function wholeNumber(name) {
    const value = query.get(name);
    if (value === null) return null;
    if (!/^[0-9]+$/.test(value)) throw new Error(`option ${name} must be a whole number, not "${value.slice(0, 40)}"`);
    const digits = value.replace(/^0+(?=[0-9])/, "");
    if (value.length > 20 || (digits.length === largestWholeNumber.length && digits > largestWholeNumber)) {
      throw new Error(`option ${name} must be a whole number of at most ${largestWholeNumber}, not "${value.slice(0, 40)}"`);
    }
    return value;
  }

  const hasScript = query.has("input") || query.has("run");
  const automated = query.has("frames") || query.has("input") || query.has("monkey");

  // The program's command line from the query string. The program checks the values itself
  // (ranges, options that cannot go together) and its refusal is shown as it words it.
  function programArguments() {
    const args = [];
    const frames = wholeNumber("frames");
    const seed = wholeNumber("seed");
    const monkey = wholeNumber("monkey");
    const shot = wholeNumber("shot");
    const town = wholeNumber("town");
    const day = query.get("day");
    if (day !== null && !/^[0-9]{4}-[0-9]{2}-[0-9]{2}$/.test(day)) throw new Error(`option day must be a date as YYYY-MM-DD, not "${day.slice(0, 40)}"`);
    const view = query.get("view");
    if (view !== null && view !== "classic" && view !== "screen") throw new Error(`option view must be screen or classic, not "${view.slice(0, 40)}"`);
    if (query.has("input") && query.has("run")) throw new Error("give the run either as input or as run, not both");
    if (runInBoth) throw new Error("give the run once, either after ? or after #, not both");
    if (query.get("nodraw") === "1") args.push("--headless", "--no-draw");
    if (frames !== null) args.push("--frames", frames);
    if (seed !== null) args.push("--seed", seed);
    if (town !== null) args.push("--town", town);
    if (day !== null) args.push("--day", day);
    if (monkey !== null) args.push("--monkey", monkey);
    if (hasScript) args.push("--input", `${runDir}/input.txt`);
    if (query.has("race")) args.push("--race", `${runDir}/race.txt`);
    if (query.get("record") === "1") args.push("--record", `${runDir}/record.txt`);
    if (automated && query.get("keep") === "1") args.push("--profile", savedGamesDir);
    if (shot !== null) args.push("--screenshot", `${shot}:${runDir}/shot.png`);
    args.push("--report", `${runDir}/report.json`);
    if (query.get("startup") === "1") args.push("--report-startup");
    if (touchScreen) args.push("--touch");  // the game's prompts name the on-screen controls
    return args;
  }

  // The program's language, as the desktop reads it from LANGUAGE: the page's `lang`, else the
  // browser's languages in its order (ja-JP becomes ja_JP). The program takes the first it has
  // texts for and stays in English when none is Japanese.
  function programLanguage() {
    const lang = query.get("lang");
    if (lang !== null) {
      if (lang !== "ja" && lang !== "en") throw new Error(`option lang must be ja or en, not "${lang.slice(0, 40)}"`);
      return lang;
    }
    const wanted = (navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || "en"]);
    return wanted.filter((name) => /^[A-Za-z0-9-]{1,35}$/.test(name)).map((name) => name.replace(/-/g, "_")).join(":") || "en";
  }

  // ---- Input scripts: a file of this site, or a shared run in the link itself ----

  async function readCapped(stream, limit, what) {
    const reader = stream.getReader();
    const parts = [];
    let length = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      length += value.length;
      if (length > limit) {
        reader.cancel().catch(() => {});
        throw new Error(`${what} is too large (over ${limit / 1048576} MB)`);
      }
      parts.push(value);
    }
    const bytes = new Uint8Array(length);
    let at = 0;
    for (const part of parts) { bytes.set(part, at); at += part.length; }
    return bytes;
  }

  async function fetchInputScript(name) {
    const url = new URL(name, location.href);
    if (url.origin !== location.origin) throw new Error("the input script must come from this site");
    const response = await fetch(url);
    if (!response.ok) throw new Error(`input script ${name.slice(0, 80)}: ${response.status} ${response.statusText}`);
    return readCapped(response.body, longestInputScript, "the input script");
  }

  async function unpackRunLink(text) {
    if (text.length > longestRunLink) {
      throw new Error(`the run in this link is too long (${Math.ceil(text.length / 1024)} KB; a link carries a run of at most 64 KB): it cannot be played`);
    }
    if (!/^[A-Za-z0-9_-]+$/.test(text)) throw new Error("the run in this link is damaged (it is not base64url text)");
    let binary;
    try {
      binary = atob(text.replace(/-/g, "+").replace(/_/g, "/") + "===".slice((text.length + 3) % 4));
    } catch (e) {
      throw new Error("the run in this link is damaged (it is not base64url text)");
    }
    const packed = Uint8Array.from(binary, (c) => c.charCodeAt(0));
    if (typeof DecompressionStream === "undefined") throw new Error("this browser cannot unpack a shared run");
    try {
      const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream("gzip"));
      return await readCapped(stream, longestInputScript, "the run in this link");
    } catch (e) {
      if (/too large/.test(e.message)) throw e;
      throw new Error("the run in this link is damaged (it does not unpack)");
    }
  }

  async function packRunLink(bytes) {
    const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream("gzip"));
    const packed = new Uint8Array(await new Response(stream).arrayBuffer());
    return base64(packed).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
  }

  function racedScript() {
    return query.has("race") ? unpackRunLink(query.get("race")) : Promise.resolve(null);
  }

  function inputScript() {
    if (query.has("input")) return fetchInputScript(query.get("input"));
    if (query.has("run")) return unpackRunLink(query.get("run"));
    return Promise.resolve(null);
  }

  // A script without a single press (empty, or only comments, its seed and releases) plays as
  // the desktop plays it: the game stays on its title. The page says so while it plays.
  function pressesNothing(bytes) {
    const text = new TextDecoder().decode(bytes);
    return !/^[ \t]*[0-9]+[ \t]+0[xX]0*[1-9a-fA-F]/m.test(text);
  }

  // ---- What a finished run shows ----

  function readRunFile(path, encoding) {
    try {
      return Module.FS.readFile(path, encoding ? { encoding } : {});
    } catch (e) {
      return null;
    }
  }

  function base64(bytes) {
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }

  // The last picture the program put into the page's canvas, as base64 PNG (empty if none): the
  // canvas itself is emptied when the program ends.
  function lastShownPicture() {
    const image = Module.twImage;
    if (!image) return "";
    const copy = document.createElement("canvas");
    copy.width = image.width;
    copy.height = image.height;
    copy.getContext("2d").putImageData(image, 0, 0);
    return copy.toDataURL("image/png").replace(/^data:image\/png;base64,/, "");
  }

  let ended = false;
  function finished(exitStatus) {
    if (ended) return;
    ended = true;
    Module.twPauseWanted = false;
    const report = readRunFile(`${runDir}/report.json`, "utf8");
    if (report !== null) element("report").textContent = report;
    const shot = readRunFile(`${runDir}/shot.png`);
    if (shot !== null) element("screenshot").textContent = base64(shot);
    const record = readRunFile(`${runDir}/record.txt`, "utf8");
    if (record !== null) element("record").textContent = record;
    if (query.has("shot")) element("shown").textContent = lastShownPicture();
    if (query.get("frametimes") === "1") element("frametimes").textContent = frameTimes.join("\n");
    if (exitStatus === 0) {
      status(dailyScoreLine(report) || "The game has ended.");
      offerPlay("Play again");
      offerShare();
    } else {
      const said = programErrors.filter((line) => !/^\s*$/.test(line)).slice(-3).join(" ");
      showProblem(said ? `The game stopped: ${said}` : `The game ended with status ${exitStatus}.`);
      offerPlay("Play");
    }
    document.body.dataset.finished = String(exitStatus);
  }

  // A shared run of a town of the day: its day and the score its replay reached ("2027-01-04:
  // 7,450"), read from the program's own report, never from the link. Empty for any other run.
  function dailyScoreLine(report) {
    if (report === null || !query.has("run")) return "";
    try {
      const summary = JSON.parse(report);
      if (typeof summary.day !== "string" || typeof summary.score !== "number") return "";
      return `${summary.day}: ${summary.score.toLocaleString("en-US")}`;
    } catch (e) {
      return "";
    }
  }

  // A fresh page starts a fresh program: the one that ended cannot be started again.
  function offerPlay(label) {
    if (automated) return;
    startButton.textContent = label;
    startButton.disabled = false;
    startButton.hidden = false;
    startButton.onclick = () => { location.href = location.pathname; };
  }

  // The player's best run, as a link that plays it back in any browser.
  function offerShare() {
    if (automated || query.has("run")) return;
    const run = readRunFile(bestRunFile);
    if (run === null || typeof CompressionStream === "undefined") return;
    packRunLink(run).then((packed) => {
      if (packed.length > longestRunLink) return;
      const link = new URL(location.pathname, location.href);
      link.hash = `run=${packed}`;
      const share = element("share");
      share.hidden = false;
      element("share-link").value = link.href;
      share.onclick = async () => {
        try {
          if (navigator.share) await navigator.share({ title: "Tinselwick: my best run", url: link.href });
          else await navigator.clipboard.writeText(link.href);
          element("share-said").textContent = navigator.share ? "" : "Link copied.";
        } catch (e) {
          element("share-link").hidden = false;
          element("share-link").select();
        }
      };
    }, (e) => console.error("no link for the best run:", e));
  }

  // The run of the game whose results show (the program put it in the run folder), as a link
  // that replays it, with its score in the text shared.
  const thisRunFile = `${runDir}/this-run.txt`;
  let runToShare = null;  // { score, link } while the results show
  function offerThisRun(score) {
    if (query.has("run") || typeof CompressionStream === "undefined") return;
    const run = readRunFile(thisRunFile);
    if (run === null) return;
    packRunLink(run).then((packed) => {
      if (packed.length > longestRunLink) return;
      const link = new URL(location.pathname, location.href);
      link.hash = `run=${packed}`;
      runToShare = { score, link: link.href };
      element("share-this").hidden = !Module.twResults;
      document.body.dataset.sharedRun = link.href;
    }, (e) => console.error("no link for this run:", e));
  }
  async function shareThisRun() {
    if (!runToShare) return;
    const { score, link } = runToShare;
    const text = `I scored ${score} points in Tinselwick. Watch my run:`;
    const said = element("share-said");
    try {
      if (navigator.share) {
        await navigator.share({ title: `Tinselwick: ${score} points`, text, url: link });
        said.textContent = "";
      } else {
        await navigator.clipboard.writeText(`${text} ${link}`);
        said.textContent = "Link copied.";
      }
      document.body.dataset.shared = `${text} ${link}`;
    } catch (e) {
      if (e && e.name === "AbortError") return;  // the player closed the share sheet
      element("share-link").value = link;
      element("share-link").hidden = false;
      element("share-link").select();
    }
  }

  // A shared run can be raced as well as watched: the same page, the run given as `race`.
  function offerRace() {
    if (automated || !query.has("run") || problem) return;
    const race = element("race");
    if (race === null) return;
    race.hidden = false;
    race.onclick = () => {
      const link = new URL(location.pathname, location.href);
      link.hash = `race=${query.get("run")}`;
      location.href = link.href;
    };
  }

  function showProblem(text) {
    element("status").textContent = text;
    problem = true;
    document.body.classList.add("problem");
  }

  function failed(error) {
    if (ended) return;
    ended = true;
    console.error(error);
    showProblem(`Tinselwick cannot run: ${error && error.message ? error.message : error}`);
    startButton.hidden = true;
    document.body.dataset.finished = "error";
  }

  // ---- Starting ----

  let script = null;
  let note = "";  // what the page says of the run it plays, while it plays
  let raced = null;  // the run raced as the ghost (`race`)
  let ready = false;
  let wanted = automated;
  let started = false;

  function start() {
    if (started || !ready || !wanted || ended) return;
    started = true;
    startButton.hidden = true;
    if (element("race") !== null) element("race").hidden = true;
    canvas.focus();
    status(note);
    document.body.classList.add("started");
    const runMain = () => {
      try {
        Module.FS.mkdir(runDir);
        if (script !== null) Module.FS.writeFile(`${runDir}/input.txt`, script);
        if (raced !== null) Module.FS.writeFile(`${runDir}/race.txt`, raced);
        Module.callMain(programArguments());
      } catch (e) {
        if (e && e.name === "ExitStatus") return;  // an exit before the first frame: onExit told it
        failed(e);
      }
    };
    // The program reads (and may settle) the kept files as it starts: under the storage lock.
    if (Module.twStorage) Module.twStorage.start(runMain);
    else runMain();
  }

  function wantStart(event) {
    if (started || wanted || ended || problem) return;
    if (event.type === "keydown" && (event.ctrlKey || event.metaKey || event.altKey)) return;
    wanted = true;
    if (Module.SDL2 && Module.SDL2.audioContext) Module.SDL2.audioContext.resume().catch(() => {});
    start();
  }

  // ---- Saved games and settings ----
  // Kept in the browser by storage.js, under the lock every tab shares. Automated runs keep
  // nothing, as on the desktop, unless asked to (keep=1).
  const settingsDir = "/home/web_user/.config/tinselwick";
  function keepSavedGames() {
    if (automated && query.get("keep") !== "1") return;
    const storage = window.tinselwickStorage && window.tinselwickStorage(Module, [savedGamesDir, settingsDir]);
    if (!storage) return;
    Module.addRunDependency("saved-games");  // read before the program starts
    storage.read().then(() => Module.removeRunDependency("saved-games"));
    Module.twStorage = storage;
  }

  // ---- Downloads, counted together ----

  function megabytes(bytes) { return (bytes / 1048576).toFixed(1); }

  // Reads a response's body, telling `onBytes` of each piece as it comes.
  async function readCounted(name, response, onBytes) {
    if (!response.body) {
      const whole = new Uint8Array(await response.arrayBuffer());
      onBytes(whole.length);
      return whole;
    }
    return readCapped(response.body.pipeThrough(new TransformStream({
      transform(chunk, controller) { onBytes(chunk.length); controller.enqueue(chunk); },
    })), Infinity, name);
  }

  // The offline copy (service-worker.js) is asked for only once the program and its data are
  // here: the worker then finds them in the browser's own cache and downloads none of them again.
  function keepOffline() {
    if (!("serviceWorker" in navigator) || location.protocol === "file:" || automated) return;
    navigator.serviceWorker.register("service-worker.js").catch((e) => console.error("no offline copy:", e));
  }

  // The program (tinselwick.js, .wasm) and its data (.data) are fetched here, so that the
  // progress counts every file; the program then takes them from memory.
  async function loadProgram() {
    const names = ["tinselwick.js", "tinselwick.wasm", "tinselwick.data"];
    const responses = await Promise.all(names.map(async (name) => {
      let response;
      try {
        response = await fetch(name);
      } catch (e) {
        throw new Error(`${name} could not be downloaded (${e.message}): check the connection and reload`);
      }
      if (!response.ok) throw new Error(`${name} could not be downloaded (${response.status} ${response.statusText})`);
      return response;
    }));
    const total = responses.reduce((sum, r) => sum + (Number(r.headers.get("Content-Length")) || 0), 0);
    let loaded = 0;
    const progress = (bytes) => {
      loaded += bytes;
      status(total ? `Loading ${megabytes(Math.min(loaded, total))} of ${megabytes(total)} MB…` : `Loading ${megabytes(loaded)} MB…`);
      if (total) element("progress").value = Math.min(loaded / total, 1);
    };
    progress(0);
    const [program, wasm, data] = await Promise.all(responses.map((r, i) => readCounted(names[i], r, progress)));
    keepOffline();
    status("Starting…");
    Module.wasmBinary = wasm.buffer;
    Module.getPreloadedPackage = () => data.buffer;
    const code = document.createElement("script");
    code.src = URL.createObjectURL(new Blob([program], { type: "text/javascript" }));
    code.onerror = () => failed(new Error("tinselwick.js could not be started"));
    document.body.appendChild(code);
  }

  window.Module = {
    canvas,
    noInitialRun: true,
    locateFile: (name) => new URL(name, location.href).href,
    print: (text) => console.log(text),
    printErr: (text) => {
      console.error(text);
      programErrors.push(String(text).replace(/^tinselwick: /, ""));
      if (programErrors.length > 20) programErrors.shift();
    },
    // Each shown frame's times, kept only when asked for: nothing grows frame by frame otherwise.
    onFrameTime: query.get("frametimes") === "1" ? (workMs, showMs) => {
      frameTimes.push(`${workMs.toFixed(3)} ${showMs.toFixed(3)} ${performance.now().toFixed(1)}`);
    } : undefined,
    onExit: finished,
    onPictureSize: () => fitPicture(),
    onGameState: (playing, paused, results, score) => {
      if (paused || !playing) Module.twPauseWanted = false;
      if (playing && !paused && !pageSeen()) pauseForAbsence();
      element("touch-pause").classList.toggle("on", paused);
      if (touch) touch.gameState(playing, paused, results, score);
      element("share-this").hidden = !(results && runToShare);
      if (!results) {
        runToShare = null;
        element("share-link").hidden = true;
        element("share-said").textContent = "";
      }
    },
    onRunToShare: (score) => offerThisRun(score),
    preRun: [() => {
      // Before the program's first getenv(), which takes the environment once for good.
      try {
        Module.ENV.LANGUAGE = programLanguage();
      } catch (e) {
        failed(e);
      }
      keepSavedGames();
      Module.addRunDependency("input-script");
      Promise.all([inputScript(), racedScript()]).then(([bytes, race]) => {
        script = bytes;
        if (bytes !== null && pressesNothing(bytes)) {
          note = `The ${query.has("run") ? "run in this link" : "input script"} presses no button: the game stays on its title.`;
        }
        raced = race;
        Module.removeRunDependency("input-script");
      }, failed);
    }],
    onRuntimeInitialized: () => {
      ready = true;
      element("progress").hidden = true;
      if (problem) return;
      startButton.disabled = false;
      startButton.textContent = query.has("run") ? "Watch the run"
        : query.has("race") ? "Race this run" : touchScreen ? "▶ Play" : "Play";
      offerRace();
      const prompt = touchScreen ? "Tap ▶ to start." : "Click or press a key to start.";
      status(note ? `${note} ${prompt}` : prompt);
      start();
    },
    setStatus: () => {},  // the page tells the progress itself
    onAbort: (what) => failed(new Error(String(what))),
  };

  // A normal end unwinds the program with an ExitStatus from inside a browser callback: that is
  // the end, not an error. Anything else thrown before the start is shown.
  window.addEventListener("error", (event) => {
    if (event.error && event.error.name === "ExitStatus") {
      event.preventDefault();
      return;
    }
    if (!started) failed(event.error || new Error(event.message));
  });
  window.addEventListener("unhandledrejection", (event) => {
    if (event.reason && event.reason.name === "ExitStatus") event.preventDefault();
  });

  // ---- Away from the page: the game's own pause, and silence ----

  let blurred = false;  // the window lost the focus (a headless browser may never have had it)
  const pageSeen = () => !document.hidden && !blurred;
  function pauseForAbsence() {
    if (!started || ended) return;
    if (Module.twPlaying && !Module.twPaused) Module.twPauseWanted = true;  // the game takes it in its next frame
  }
  function absenceChanged(event) {
    if (event.type === "blur" && event.target === window) blurred = true;
    if (event.type === "focus" && event.target === window) blurred = false;
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (!pageSeen()) {
      pauseForAbsence();
      if (audio && audio.state === "running") audio.suspend().catch(() => {});
    } else if (audio && started && !ended) {
      audio.resume().catch(() => {});
    }
  }
  document.addEventListener("visibilitychange", absenceChanged);
  window.addEventListener("blur", absenceChanged);
  window.addEventListener("focus", absenceChanged);

  // ---- The picture's size ----
  // The page measures the room it gives the game in the screen's real pixels (CSS pixels x
  // devicePixelRatio), as the desktop measures a window's drawable, and hands it to the program
  // (Module.twRoom). The program picks its picture from it by the view rule and gives the canvas
  // that drawing size from its next frame on (Module.onPictureSize). A view is shown at the
  // rule's whole-number scale of real pixels, sharp; the classic picture as large as the room
  // allows, smooth, or in whole steps, sharp, where such a step fills (nearly) as much.
  // The classic picture always with ?view=classic. On a touch screen the room is handed in CSS
  // pixels (a physical measure: about 1/96 inch at arm's length) rather than the screen's own,
  // enlarged only as far as the smallest view needs: the game's text then stays as large as
  // the view rule lets it be on a phone, and a tablet's view is its size in CSS pixels.

  const classicWidth = canvas.width;  // 1024 x 768, as the page's canvas starts
  const classicHeight = canvas.height;
  const classicOnly = () => query.get("view") === "classic";
  function touchRatio(room) {
    return Math.max(1, classicWidth / room.width, classicHeight / room.height);
  }
  function fitPicture() {
    const room = element("screen").getBoundingClientRect();
    const ratio = document.body.classList.contains("touch") && room.width > 0 && room.height > 0
      ? Math.min(touchRatio(room), window.devicePixelRatio || 1) : window.devicePixelRatio || 1;
    // A hair over a whole pixel is that pixel: the room times a fractional ratio rounds badly.
    const roomWidth = Math.floor(room.width * ratio + 0.01);
    const roomHeight = Math.floor(room.height * ratio + 0.01);
    Module.twRoom = classicOnly() || roomWidth <= 0 || roomHeight <= 0 ? null : { width: roomWidth, height: roomHeight };
    const width = canvas.width;
    const height = canvas.height;
    const view = width !== classicWidth || height !== classicHeight;
    const scale = Math.min(roomWidth / width, roomHeight / height);
    const whole = Math.floor(scale);
    const sharp = whole >= 2 || (whole === 1 && (view || scale < 1.1));
    const shown = sharp ? whole : scale;
    // On a touch screen, how large the picture's pixels are on it, as a physical measure: the
    // game draws its display larger where text would come out too small to read (a phone). A
    // desktop browser's page draws as the desktop program does there.
    if (Module.twRoom && document.body.classList.contains("touch")) Module.twRoom.cssPercent = Math.round(100 * shown / ratio);
    canvas.style.width = `${width * shown / ratio}px`;
    canvas.style.height = `${height * shown / ratio}px`;
    // Sharp only where each of the picture's pixels is a whole number of the screen's own.
    const device = shown * (window.devicePixelRatio || 1) / ratio;
    canvas.classList.toggle("sharp", sharp && Math.abs(device - Math.round(device)) < 0.01);
  }
  window.addEventListener("resize", fitPicture);
  if (window.ResizeObserver) new ResizeObserver(fitPicture).observe(element("screen"));
  // A window moved to a screen of another pixel ratio (or the page zoomed) measures again.
  function watchPixelRatio() {
    if (!window.matchMedia) return;
    const media = window.matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    const changed = () => { media.removeEventListener("change", changed); fitPicture(); watchPixelRatio(); };
    media.addEventListener("change", changed);
  }
  watchPixelRatio();
  // In the page's full screen the bar under the picture steps aside (Escape brings it back):
  // the game gets the whole screen, as the desktop program's full screen does.
  document.addEventListener("fullscreenchange", () => {
    document.body.classList.toggle("fullscreen", !!document.fullscreenElement);
  });

  // ---- Touch controls: the same buttons as the keys ----

  const touchScreen = navigator.maxTouchPoints > 0 || "ontouchstart" in window;
  const tapHeld = new Map();  // a tap on the picture -> its bits, for a moment
  let controlsHeld = 0;
  function holdChanged() {
    let held = controlsHeld;
    for (const bits of tapHeld.values()) held |= bits;
    Module.twHeldButtons = held;
  }
  const touch = touchScreen && typeof twTouchControls === "function"
    ? twTouchControls((held) => { controlsHeld = held; holdChanged(); }) : null;
  // A tap on the picture is Z: it chooses in the menus, takes off and leaves the results.
  const tapBits = 0x10;
  canvas.addEventListener("pointerdown", (event) => {
    if (event.pointerType === "mouse" || !started) return;
    tapHeld.set(event.pointerId, tapBits);
    holdChanged();
    setTimeout(() => { tapHeld.delete(event.pointerId); holdChanged(); }, 120);
  });
  if (touchScreen) {
    document.body.classList.add("touch");
    element("touch").hidden = false;
  }

  // ---- Keys that would scroll the page play the game instead ----

  const scrollKeys = new Set(["Space", "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "PageUp", "PageDown", "Home", "End"]);
  window.addEventListener("keydown", (event) => {
    if (scrollKeys.has(event.code) && !(event.target instanceof HTMLInputElement)) event.preventDefault();
    wantStart(event);
  });

  // ---- The page before the program ----

  // The browser's audio output is opened now, while the program is still on its way: that takes
  // a good part of a second in some browsers. SDL takes this context as its own. It plays once
  // the player has clicked or pressed a key (browsers allow sound only after one).
  const AudioContextClass = window.AudioContext || window.webkitAudioContext;
  if (AudioContextClass) {
    try {
      Module.SDL2 = { audioContext: new AudioContextClass() };
    } catch (e) {
      console.error("no audio output yet:", e);  // SDL tries again when the program starts
    }
  }

  // The canvas's 2D context, in which the program shows its frames, is made now too, rather than
  // in the middle of its first frame; until then it shows the title's picture. Each frame replaces
  // the whole picture, so the canvas need not wait for the page's painting (desynchronized): the
  // hand-over then copies less, and its worst times halve.
  const context = canvas.getContext("2d", { alpha: false, desynchronized: true });
  if (context) {
    context.fillRect(0, 0, canvas.width, canvas.height);
    const poster = new Image();
    poster.onload = () => { if (!started) context.drawImage(poster, 0, 0, canvas.width, canvas.height); };
    poster.src = "title.png";
  }

  startButton.disabled = true;
  startButton.hidden = automated;
  startButton.addEventListener("click", wantStart);
  canvas.addEventListener("pointerdown", wantStart);
  element("share-this").addEventListener("click", shareThisRun);
  element("fullscreen").addEventListener("click", () => {
    if (touch) {
      touch.fullScreen();
      return;
    }
    const page = document.documentElement;
    if (document.fullscreenElement) document.exitFullscreen();
    else if (page.requestFullscreen) page.requestFullscreen().catch(() => {});
    canvas.focus();
  });
  fitPicture();

  try {
    programArguments();  // a bad option is told at once, and the program is not even loaded
    if (typeof WebAssembly !== "object") throw new Error("this browser cannot run WebAssembly; a current browser can");
  } catch (e) {
    wanted = false;
    failed(e);
    return;
  }
  loadProgram().catch(failed);
})();
