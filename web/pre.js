// SDL 2.26's browser code expects two helpers of a newer emscripten than Debian's 3.1.6.

// Browsers start an AudioContext suspended; it may only resume inside the player's first tap or key.
function autoResumeAudioContext(context) {
  const resume = () => {
    if (context.state === 'suspended') context.resume();
  };
  for (const name of ['keydown', 'mousedown', 'touchstart', 'pointerdown']) {
    document.addEventListener(name, resume, {capture: true, passive: true});
  }
}

// Calls a function of the module's table (the sound device's callback).
function dynCall(signature, pointer, args) {
  return wasmTable.get(pointer).apply(null, args || []);
}
