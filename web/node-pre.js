// Under node there is no browser: SDL's game-controller start-up asks `navigator` for pads.
// An empty one means "no pads"; the program then runs with the keyboard (or its script) only.
if (typeof navigator === "undefined") globalThis.navigator = {};
