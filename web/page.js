// The page around the game: turns the query string into the program's options, starts it on a
// click or key (browsers allow sound only after one), and shows what a finished run reports.
//   ?input=FILE&frames=N&seed=S&nodraw=1&monkey=S   as the command-line options (FILE relative
//                                                    to the page, same site only)
//   &shot=N       screenshot of frame N, as base64 PNG in #screenshot when the run ends; the
//                 last picture the page showed goes into #shown
//   &startup=1    the report also gives when the title was first shown (ms since page load)
//   &frametimes=1 for each shown frame, the time its work took, the part of it spent handing the
//                 picture to the canvas, and when it was shown since the page was loaded (ms),
//                 one frame a line in #frametimes at the end
// A run with `frames`, `input` or `monkey` starts at once, without waiting for the player.
"use strict";
(function () {
  const query = new URLSearchParams(location.search);
  const element = (id) => document.getElementById(id);
  const startButton = element("start");
  const status = (text) => { element("status").textContent = text; };
  const frameTimes = [];
  const runDir = "/run";

  function wholeNumber(name) {
    const value = query.get(name);
    if (value === null) return null;
    if (!/^[0-9]+$/.test(value)) throw new Error(`option ${name} must be a whole number, not "${value}"`);
    return value;
  }

  // The program's command line from the query string.
  function programArguments() {
    const args = [];
    const frames = wholeNumber("frames");
    const seed = wholeNumber("seed");
    const monkey = wholeNumber("monkey");
    const shot = wholeNumber("shot");
    if (query.get("nodraw") === "1") args.push("--headless", "--no-draw");
    if (frames !== null) args.push("--frames", frames);
    if (seed !== null) args.push("--seed", seed);
    if (monkey !== null) args.push("--monkey", monkey);
    if (query.get("input") !== null) args.push("--input", `${runDir}/input.txt`);
    if (shot !== null) args.push("--screenshot", `${shot}:${runDir}/shot.png`);
    args.push("--report", `${runDir}/report.json`);
    if (query.get("startup") === "1") args.push("--report-startup");
    return args;
  }

  async function fetchInputScript() {
    const name = query.get("input");
    if (name === null) return null;
    const url = new URL(name, location.href);
    if (url.origin !== location.origin) throw new Error("the input script must come from this site");
    const response = await fetch(url);
    if (!response.ok) throw new Error(`input script ${name}: ${response.status} ${response.statusText}`);
    return new Uint8Array(await response.arrayBuffer());
  }

  function readRunFile(name, encoding) {
    try {
      return Module.FS.readFile(`${runDir}/${name}`, encoding ? { encoding } : {});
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

  // The run has ended: its saved games are written back, then its report, screenshot and frame
  // times go into the page.
  function finished(exitStatus) {
    if (savedGamesWriteBack !== null) savedGamesWriteBack(() => shown(exitStatus));
    else shown(exitStatus);
  }

  function shown(exitStatus) {
    const report = readRunFile("report.json", "utf8");
    if (report !== null) element("report").textContent = report;
    const shot = readRunFile("shot.png");
    if (shot !== null) element("screenshot").textContent = base64(shot);
    if (query.has("shot")) element("shown").textContent = lastShownPicture();
    if (query.get("frametimes") === "1") element("frametimes").textContent = frameTimes.join("\n");
    status(exitStatus === 0 ? "The game has ended. Reload the page to play again." : `The game ended with status ${exitStatus}.`);
    document.body.dataset.finished = String(exitStatus);
  }

  const automated = query.has("frames") || query.has("input") || query.has("monkey");
  let inputScript = null;
  let ready = false;
  let wanted = automated;
  let started = false;

  function start() {
    if (started || !ready || !wanted) return;
    started = true;
    startButton.hidden = true;
    element("canvas").focus();
    status("");
    try {
      Module.FS.mkdir(runDir);
      if (inputScript !== null) Module.FS.writeFile(`${runDir}/input.txt`, inputScript);
      Module.callMain(programArguments());
    } catch (e) {
      if (e && e.name === "ExitStatus") return;  // an exit before the first frame
      failed(e);
    }
  }

  function failed(error) {
    console.error(error);
    status(`Tinselwick cannot run: ${error.message || error}`);
    startButton.hidden = true;
    document.body.dataset.finished = "error";
  }

  function wantStart(event) {
    if (started || wanted) return;
    if (event.type === "keydown" && (event.ctrlKey || event.metaKey || event.altKey)) return;
    wanted = true;
    if (Module.SDL2 && Module.SDL2.audioContext) Module.SDL2.audioContext.resume().catch(() => {});
    start();
  }

  // The player's saved scores and best run ($HOME/.local/share/tinselwick in the program) live
  // in the browser's IndexedDB: read before the program starts, written back every few seconds,
  // when the page is hidden and when the game ends. Automated runs keep nothing, as on the desktop.
  const savedGamesDir = "/home/web_user/.local/share/tinselwick";
  function keepSavedGames() {
    if (automated) return;
    const fs = Module.FS;
    const idbfs = fs.filesystems && fs.filesystems.IDBFS;
    if (!idbfs) return;
    try {
      fs.mkdirTree(savedGamesDir);
      fs.mount(idbfs, {}, savedGamesDir);
    } catch (e) {
      console.error("saved games are not kept:", e);
      return;
    }
    Module.addRunDependency("saved-games");
    fs.syncfs(true, (error) => {
      if (error) console.error("saved games could not be read:", error);
      Module.removeRunDependency("saved-games");
    });
    const writeBack = (done) => fs.syncfs(false, (error) => {
      if (error) console.error("saved games could not be written:", error);
      if (typeof done === "function") done();
    });
    setInterval(writeBack, 3000);
    document.addEventListener("visibilitychange", () => { if (document.hidden) writeBack(); });
    savedGamesWriteBack = writeBack;
  }
  let savedGamesWriteBack = null;

  window.Module = {
    canvas: element("canvas"),
    noInitialRun: true,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    onFrameTime: (workMs, showMs) => {
      frameTimes.push(`${workMs.toFixed(3)} ${showMs.toFixed(3)} ${performance.now().toFixed(1)}`);
    },
    shownFrames: frameTimes,
    onExit: finished,
    preRun: [() => {
      keepSavedGames();
      Module.addRunDependency("input-script");
      fetchInputScript().then((bytes) => {
        inputScript = bytes;
        Module.removeRunDependency("input-script");
      }, failed);
    }],
    onRuntimeInitialized: () => {
      ready = true;
      startButton.disabled = false;
      startButton.textContent = "Click or press a key to start";
      start();
    },
    setStatus: (text) => { if (!started) status(text); },
    onAbort: (what) => failed(new Error(String(what))),
  };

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
  // in the middle of its first frame.
  const context = element("canvas").getContext("2d", { alpha: false });
  if (context) context.fillRect(0, 0, element("canvas").width, element("canvas").height);

  startButton.disabled = true;
  startButton.hidden = automated;
  startButton.addEventListener("click", wantStart);
  window.addEventListener("keydown", wantStart);
  element("fullscreen").addEventListener("click", () => {
    const stage = element("stage");
    if (document.fullscreenElement) document.exitFullscreen();
    else if (stage.requestFullscreen) stage.requestFullscreen().catch(() => {});
    element("canvas").focus();
  });
  try {
    programArguments();  // a bad option is told at once
  } catch (e) {
    wanted = false;
    failed(e);
  }
})();
