// The page around the game: checks the browser can run it, keeps one tab per
// save, mounts the saves' folder in IndexedDB, caps the pixel ratio, and
// answers the game's calls (app/web/detail/BrowserPage.cpp) for notices and storage.
"use strict";

(function () {
  const saveFolder = "/save";
  // Phones have ratios of 3 and more; drawing that many pixels costs the
  // frame rate more than it adds to the picture.
  const pixelRatioCap = 2;

  const notices = document.getElementById("notices");
  const loading = document.getElementById("loading");
  const refusal = document.getElementById("refusal");

  // A line over the top of the game, where the counters are: a tap on it
  // puts it away.
  function notice(text) {
    const item = document.createElement("li");
    item.textContent = text;
    item.title = "Tap to close";
    item.addEventListener("click", () => item.remove());
    notices.appendChild(item);
  }

  // The page cannot run the game at all: a page that says why, instead of a
  // canvas that stays blank.
  function refuse(text) {
    loading.hidden = true;
    refusal.textContent = text;
    refusal.hidden = false;
  }

  // A file of the game's that never arrives (the connection dropped, the
  // server went away): emscripten throws it from a callback or leaves its
  // promise rejected, and the page would say it is loading for ever.
  function cannotLoad(why) {
    if (loading.hidden) return;
    refuse("The game's files could not be loaded (" + why + "). Check the connection, then reload the page.");
  }
  window.addEventListener("error", (event) => cannotLoad(event.message));
  window.addEventListener("unhandledrejection", (event) =>
    cannotLoad(String((event.reason && event.reason.message) || event.reason)));

  function hasWebGl2() {
    try {
      return !!document.createElement("canvas").getContext("webgl2");
    } catch (error) {
      return false;
    }
  }

  // SDL reads the ratio from the window at each resize: the page caps what
  // it reads, whatever screen the window moves to.
  const ratio = Object.getOwnPropertyDescriptor(window, "devicePixelRatio") ||
                Object.getOwnPropertyDescriptor(Window.prototype, "devicePixelRatio");
  if (ratio && ratio.get) {
    Object.defineProperty(window, "devicePixelRatio", {
      get: () => Math.min(ratio.get.call(window) || 1, pixelRatioCap),
      configurable: true,
    });
  }

  // The saves, between the game's file system and IndexedDB.
  let storageProblem = null;
  let storageReported = false;
  let storageUsable = true;
  let dirty = false;
  let flushing = false;

  function failStorage(why) {
    storageUsable = false;
    if (!storageReported) storageProblem = "the browser does not keep the saves (" + why + ")";
  }

  function underSaves(path) {
    return path === saveFolder || path.startsWith(saveFolder + "/");
  }

  // Marks the saves changed whenever the game writes, moves or removes a
  // file there, so that the frame's end copies them.
  function watchSaves(FS) {
    const paths = {
      write: (stream) => [stream.path],
      rename: (from, to) => [from, to],
      unlink: (path) => [path],
      rmdir: (path) => [path],
      mkdir: (path) => [path],
      truncate: (path) => [typeof path === "string" ? path : ""],
    };
    for (const [name, touched] of Object.entries(paths)) {
      const original = FS[name];
      FS[name] = function (...args) {
        const result = original.apply(this, args);
        if (touched(...args).some((path) => typeof path === "string" && underSaves(path)))
          dirty = true;
        return result;
      };
    }
  }

  function mountSaves() {
    const FS = Module.FS;
    FS.mkdir(saveFolder);
    try {
      if (!window.indexedDB) throw new Error("no IndexedDB here");
      FS.mount(FS.filesystems.IDBFS, {}, saveFolder);
    } catch (error) {
      failStorage(error.message || String(error));
      return;
    }
    Module.addRunDependency("saves");
    FS.syncfs(true, (error) => {
      if (error) failStorage(String(error.message || error));
      watchSaves(FS);
      Module.removeRunDependency("saves");
    });
  }

  function flushSaves() {
    if (!dirty || flushing || !storageUsable) return;
    dirty = false;
    flushing = true;
    Module.FS.syncfs(false, (error) => {
      flushing = false;
      if (error) failStorage(String(error.message || error));
      // Changes made while this copy ran go in the next.
      else flushSaves();
    });
  }

  const page = {
    notice,
    // The game has ended or cannot go on.
    end(text) {
      refuse(text.replace(/[.\s]*$/, ".") + " Tap to play again.");
      refusal.addEventListener("click", () => location.reload());
    },
    firstFrame() {
      page.firstFrameAt = performance.now();
      loading.hidden = true;
    },
    takeStorageProblem() {
      if (!storageProblem) return null;
      const problem = storageProblem;
      storageProblem = null;
      storageReported = true;
      // The game's own notice sends the player to the console, which a
      // phone has none of: the reason is said on the page as well.
      notice("Progress cannot be saved: " + problem + ".");
      return problem;
    },
    flushSaves,
    // For the browser tests: whether some change is not in IndexedDB yet.
    savesPending() {
      return storageUsable && (dirty || flushing);
    },
  };
  window.brezzoPage = page;
  // A tab put out of sight pauses the game (SDL tells it the window hid),
  // and goes quiet: the theme's music would play on over the pause, in a
  // tab the player has left. The sound comes back with the tab.
  let silenced = null;
  document.addEventListener("visibilitychange", () => {
    const sound = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    if (document.visibilityState === "hidden") {
      // A tab closed soon after a save still keeps it.
      if (window.Module && Module.FS) flushSaves();
      if (sound && sound.state === "running") {
        silenced = sound;
        sound.suspend();
      }
    } else if (silenced) {
      silenced.resume();
      silenced = null;
    }
  });

  function start() {
    window.Module = {
      canvas: document.getElementById("canvas"),
      brezzoPage: page,
      preRun: [mountSaves],
      print: (text) => console.log(text),
      // Standard error carries notes as well as errors: the game's own
      // error lines and its logger's errors show as errors, its logger's
      // notes as notes, the rest as warnings.
      printErr: (text) => {
        if (/^(brezzo:|\[(error|assert|exception)\])/.test(text)) console.error(text);
        else if (text.startsWith("[info]")) console.info(text);
        else console.warn(text);
      },
      onAbort: (what) => page.end("The game has stopped: " + what),
    };
    const script = document.createElement("script");
    script.src = "brezzo.js";
    script.onerror = () => cannotLoad("brezzo.js did not arrive");
    document.body.appendChild(script);
  }

  if (!hasWebGl2()) {
    refuse("Brezzo needs WebGL 2, which this browser does not offer (or has turned off). " +
           "A current Chrome, Firefox, Edge or Safari runs it.");
    return;
  }

  // One game per save: a second tab would write the same files as the
  // first, each overwriting the other's progress.
  const tabTaken = "Brezzo is already open in another tab or window of this browser, on the same saved game. " +
                   "Play on there, or close it and reload this page.";
  if (navigator.locks) {
    navigator.locks.request("brezzo-save", { ifAvailable: true }, (lock) => {
      if (!lock) {
        refuse(tabTaken);
        return;
      }
      start();
      // Held while the page is open.
      return new Promise(() => {});
    });
  } else if (window.BroadcastChannel) {
    // No locks outside a secure page (a phone on the local network): the
    // open tab answers a newcomer's call.
    const channel = new BroadcastChannel("brezzo-save");
    let playing = false;
    let taken = false;
    channel.onmessage = (event) => {
      if (event.data === "anyone" && playing) channel.postMessage("taken");
      if (event.data === "taken") taken = true;
    };
    channel.postMessage("anyone");
    setTimeout(() => {
      if (taken) {
        refuse(tabTaken);
        return;
      }
      playing = true;
      start();
    }, 300);
  } else {
    start();
  }
})();
