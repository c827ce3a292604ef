// The page around the game: the loading bar, the saves in the browser's storage and the command line
// from the address (?lang=ko, ?seed=7, ?autoplay).
(function () {
  const loading = document.getElementById("loading");
  const fill = document.getElementById("fill");
  const status = document.getElementById("status");
  const canvas = document.getElementById("canvas");

  function show(fraction, text) {
    fill.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + "%";
    if (text !== undefined) status.textContent = text;
  }

  function fail(text) {
    loading.classList.add("failed");
    loading.style.display = "flex";
    status.textContent = text;
  }

  const query = new URLSearchParams(location.search);
  const args = ["--data-dir", "/saves"];
  const lang = query.get("lang");
  // Without one the game takes the browser's language.
  if (lang === "ko" || lang === "en") args.push("--lang", lang);
  const seed = query.get("seed");
  if (seed && /^[0-9]+$/.test(seed)) args.push("--seed", seed);
  // ?autoplay: the bot plays on and on, as `quorvane --autoplay` does in a window.
  if (query.has("autoplay")) args.push("--autoplay");

  // The keyboard goes to the game once the player touches or clicks it.
  canvas.addEventListener("pointerdown", () => canvas.focus());

  window.Module = {
    canvas: canvas,
    arguments: args,
    storageCopies: 0,
    preRun: [function () {
      // The saves live in IndexedDB; they are read in before the game starts.
      FS.mkdir("/saves");
      FS.mount(IDBFS, {}, "/saves");
      addRunDependency("saves");
      FS.syncfs(true, function (error) {
        if (error) console.error("The saves could not be read from the browser's storage: " + error);
        removeRunDependency("saves");
      });
    }],
    // Emscripten reports the download as "… (done/total)".
    setStatus: function (text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
      if (m) show(Number(m[1]) / Number(m[2]), "Loading… " + Math.round(Number(m[2]) / 1048576 * 10) / 10 + " MB");
      else if (text) status.textContent = text;
    },
    monitorRunDependencies: function (left) {
      if (left === 0) show(1, "Starting…");
    },
    onRuntimeInitialized: function () {
      loading.style.display = "none";
      canvas.focus();
    },
    onAbort: function (what) {
      fail("The game stopped: " + what + ". Reload the page to play again.");
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
  };

  window.addEventListener("error", function (event) {
    if (loading.style.display !== "none") fail("The game could not start: " + event.message);
  });
  if (!document.createElement("canvas").getContext("webgl2"))
    fail("This browser has no WebGL2, which the game needs to draw.");
})();
