// The page's touch controls: a d-pad that follows the thumb, Gift, Bomb, pause and give up,
// the phone's landscape screen (full screen, the "turn your phone" notice) and the buzz on a
// scoring hit. page.js calls twTouchControls(setHeld) once on a touch screen; setHeld(mask)
// hands the buttons held now to the game (Module.twHeldButtons).
"use strict";
// eslint-disable-next-line no-unused-vars
function twTouchControls(setHeld) {
  const element = (id) => document.getElementById(id);
  const pad = element("touch-steer");
  const pointers = new Map();  // pointer -> { bits, from: "pad" | "button" }

  // The d-pad is one circle cut into eight sectors of 45 degrees, right first, counted
  // anticlockwise; the middle (a fifth of the radius) is dead, so a thumb at rest holds nothing.
  // Beyond the circle a thumb still steers by its direction: sliding never lets go.
  const Right = 0x4, Up = 0x8, Left = 0x2, Down = 0x1;
  const sectors = [Right, Right | Up, Up, Up | Left, Left, Left | Down, Down, Down | Right];
  const deadRadius = 0.2;
  function padBits(x, y) {
    const box = pad.getBoundingClientRect();
    const radius = box.width / 2;
    const dx = x - (box.left + radius);
    const dy = (box.top + box.height / 2) - y;  // up is positive
    if (Math.hypot(dx, dy) < radius * deadRadius) return 0;
    const angle = (Math.atan2(dy, dx) * 180 / Math.PI + 360 + 22.5) % 360;
    return sectors[Math.floor(angle / 45) % 8];
  }
  function onPad(x, y) {
    const box = pad.getBoundingClientRect();
    return Math.hypot(x - (box.left + box.width / 2), y - (box.top + box.height / 2)) <= box.width / 2;
  }
  // The button under a point (Gift, Bomb): a finger slid from one to the other holds the other.
  function buttonBits(x, y) {
    const under = document.elementFromPoint(x, y);
    const button = under && under.closest && under.closest("#touch-drop [data-bits]");
    return button ? Number(button.dataset.bits) : 0;
  }

  function changed() {
    let held = 0;
    for (const pointer of pointers.values()) held |= pointer.bits;
    setHeld(held);
    for (const button of document.querySelectorAll("#touch-drop [data-bits]")) {
      button.classList.toggle("held", (held & Number(button.dataset.bits)) !== 0);
    }
    for (const part of pad.querySelectorAll("[data-bits]")) {
      part.classList.toggle("held", (held & Number(part.dataset.bits)) !== 0);
    }
  }
  function follow(event, pointer) {
    pointer.bits = pointer.from === "pad" ? padBits(event.clientX, event.clientY) : buttonBits(event.clientX, event.clientY);
  }
  // A touch is captured by the element it began on: let it go, so that the position alone says
  // what is held, on every move.
  function begin(event, from) {
    event.preventDefault();
    if (event.target.releasePointerCapture) {
      try { event.target.releasePointerCapture(event.pointerId); } catch (e) { /* not captured */ }
    }
    const pointer = { bits: 0, from };
    follow(event, pointer);
    pointers.set(event.pointerId, pointer);
    changed();
  }
  pad.addEventListener("pointerdown", (event) => {
    if (onPad(event.clientX, event.clientY)) begin(event, "pad");
  });
  element("touch-drop").addEventListener("pointerdown", (event) => {
    if (buttonBits(event.clientX, event.clientY)) begin(event, "button");
  });
  document.addEventListener("pointermove", (event) => {
    const pointer = pointers.get(event.pointerId);
    if (!pointer) return;
    const before = pointer.bits;
    follow(event, pointer);
    if (pointer.bits !== before) changed();
  }, { passive: true });
  const end = (event) => {
    if (pointers.delete(event.pointerId)) changed();
  };
  for (const type of ["pointerup", "pointercancel"]) document.addEventListener(type, end);
  for (const part of document.querySelectorAll("#touch button, #touch-steer")) {
    part.addEventListener("contextmenu", (event) => event.preventDefault());
  }

  // Pause and give up: pressed for a moment, as a key is.
  function pressFor(bits, ms) {
    const id = `press-${bits}`;
    pointers.set(id, { bits, from: "press" });
    changed();
    setTimeout(() => { pointers.delete(id); changed(); }, ms);
  }
  for (const id of ["touch-pause", "touch-give-up"]) {
    const button = element(id);
    button.addEventListener("pointerdown", (event) => {
      event.preventDefault();
      pressFor(Number(button.dataset.bits), 120);
    });
    button.addEventListener("click", (event) => event.preventDefault());
  }

  // ---- The buzz on a scoring hit (the page's own setting, kept in this browser) ----
  const buzzKey = "tinselwick-buzz";
  const canBuzz = typeof navigator.vibrate === "function";
  let buzz = canBuzz && localStorage.getItem(buzzKey) !== "off";
  const buzzButton = element("touch-buzz");
  function showBuzz() {
    buzzButton.textContent = buzz ? "Buzz on a hit: on" : "Buzz on a hit: off";
    buzzButton.setAttribute("aria-pressed", String(buzz));
  }
  buzzButton.hidden = !canBuzz;
  showBuzz();
  buzzButton.addEventListener("click", () => {
    buzz = !buzz;
    try { localStorage.setItem(buzzKey, buzz ? "on" : "off"); } catch (e) { /* kept for this visit only */ }
    showBuzz();
  });
  let lastScore = null;
  let buzzes = 0;

  // ---- What the game shows: play, pause, results ----
  function gameState(playing, paused, results, score) {
    document.body.classList.toggle("playing", playing && !results);
    document.body.classList.toggle("paused", playing && paused);
    element("touch-give-up").hidden = !(playing && paused);
    const rose = lastScore !== null && playing && !results && score > lastScore;
    lastScore = playing ? score : null;
    if (rose && buzz) {
      buzzes += 1;
      navigator.vibrate(40);
    }
    blockZoom(playing && !results);
  }

  // Zoom is blocked only while a game is played (a pinch would otherwise zoom the page).
  const viewport = document.querySelector("meta[name=viewport]");
  const freeViewport = viewport ? viewport.content : "";
  function blockZoom(block) {
    if (!viewport) return;
    const wanted = block ? `${freeViewport}, maximum-scale=1, user-scalable=no` : freeViewport;
    if (viewport.content !== wanted) viewport.content = wanted;
  }

  // ---- Full screen, in landscape where the browser allows it ----
  function fullScreen() {
    const page = document.documentElement;
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
      return;
    }
    if (!page.requestFullscreen) return;
    page.requestFullscreen({ navigationUI: "hide" }).then(() => {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock("landscape");
      return null;
    }).catch(() => {});  // refused, or no lock on this browser: the page stays as it is
  }

  // ---- A phone held upright: turn it (or play upright anyway) ----
  const turn = element("turn");
  let upright = false;
  element("turn-anyway").addEventListener("click", () => {
    upright = true;
    turn.hidden = true;
    window.dispatchEvent(new Event("resize"));
  });
  const phonePortrait = window.matchMedia("(orientation: portrait) and (max-width: 600px)");
  // Turned upright during a game, the game takes its own pause behind the notice.
  function showTurn() {
    turn.hidden = upright || !phonePortrait.matches;
    const game = window.Module;
    if (!turn.hidden && game && game.twPlaying && !game.twPaused && !game.twResults) game.twPauseWanted = true;
  }
  phonePortrait.addEventListener("change", showTurn);
  showTurn();

  return { gameState, fullScreen, buzzes: () => buzzes };
}
