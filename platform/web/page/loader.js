// Starts the game in the page: fetches the game's code and file package with a progress
// bar, keeps the data folder (the save file) in the browser's IndexedDB, fetches level
// pictures when the game asks for them, and hands the save file out and in.
//
// window.quillmereState tells a test (or a curious player) where things stand; the game's
// own state is read through Module.ccall("quillmere_probe_...") once it runs.
(function () {
  "use strict";

  // The game's persistent data folder under emscripten's HOME: the save file is in it.
  var DATA_DIR = "/home/web_user/.local/share/quillmere";
  var SAVE_FILE = DATA_DIR + "/quillmere.brenholt";
  var PICKED_LIMIT = 8 * 1024 * 1024 + 1;

  var loading = document.getElementById("loading");
  var fill = document.getElementById("loading-fill");
  var note = document.getElementById("loading-note");
  var canvas = document.getElementById("canvas");
  var params = new URLSearchParams(location.search);

  var state = (window.quillmereState = {
    phase: "loading", // loading, starting, ready, failed
    firstFrameMs: null, // since navigation start
    writes: 0, // files the game wrote to its data folder
    stored: 0, // of those, how many are in IndexedDB
    picturesFetched: 0,
    serviceWorker: "none",
    build: null, // "threads" or "one-thread": which of the game's two builds the page loaded
  });

  function show(fraction, text) {
    var pct = Math.max(0, Math.min(100, Math.round(fraction * 100)));
    fill.style.width = pct + "%";
    loading.setAttribute("aria-valuenow", String(pct));
    if (text !== undefined) note.textContent = text;
  }

  function fail(text) {
    state.phase = "failed";
    loading.classList.remove("done");
    loading.classList.add("failed");
    note.textContent = text;
  }

  // The player's language, for the few lines the page itself shows before the game runs.
  var lang = (navigator.language || "en").slice(0, 2);
  var TEXTS = {
    failed: {
      en: "The game could not be loaded. Check the connection and reload the page.",
      fr: "Le jeu n'a pas pu être chargé. Vérifiez la connexion et rechargez la page.",
      ru: "Не удалось загрузить игру. Проверьте подключение и обновите страницу.",
      es: "No se pudo cargar el juego. Revisa la conexión y recarga la página.",
      pt: "Não foi possível carregar o jogo. Verifique a conexão e recarregue a página.",
      de: "Das Spiel ließ sich nicht laden. Prüfe die Verbindung und lade die Seite neu.",
      it: "Impossibile caricare il gioco. Controlla la connessione e ricarica la pagina.",
    },
    noWasm: {
      en: "This browser cannot run the game (it needs WebAssembly).",
      fr: "Ce navigateur ne peut pas lancer le jeu (WebAssembly est nécessaire).",
      ru: "Этот браузер не может запустить игру (нужен WebAssembly).",
      es: "Este navegador no puede ejecutar el juego (necesita WebAssembly).",
      pt: "Este navegador não consegue rodar o jogo (precisa de WebAssembly).",
      de: "Dieser Browser kann das Spiel nicht ausführen (WebAssembly fehlt).",
      it: "Questo browser non può avviare il gioco (serve WebAssembly).",
    },
    noSimd: {
      en: "This browser is too old for the game (it needs WebAssembly SIMD). Update it and reload the page.",
      fr: "Ce navigateur est trop ancien pour le jeu (WebAssembly SIMD est nécessaire). Mettez-le à jour et rechargez la page.",
      ru: "Этот браузер слишком старый для игры (нужен WebAssembly SIMD). Обновите его и обновите страницу.",
      es: "Este navegador es demasiado antiguo para el juego (necesita WebAssembly SIMD). Actualízalo y recarga la página.",
      pt: "Este navegador é antigo demais para o jogo (precisa de WebAssembly SIMD). Atualize-o e recarregue a página.",
      de: "Dieser Browser ist zu alt für das Spiel (WebAssembly SIMD fehlt). Aktualisiere ihn und lade die Seite neu.",
      it: "Questo browser è troppo vecchio per il gioco (serve WebAssembly SIMD). Aggiornalo e ricarica la pagina.",
    },
  };
  function text(key) {
    return TEXTS[key][lang] || TEXTS[key].en;
  }

  // ---- fetching with progress -------------------------------------------------------------

  // Reads a response whole, telling `onBytes` how many bytes have come so far (after
  // decoding: the sizes in site.json are the files' own).
  function readAll(response, onBytes) {
    if (!response.body || !response.body.getReader) {
      return response.arrayBuffer().then(function (b) {
        onBytes(b.byteLength);
        return new Uint8Array(b);
      });
    }
    var reader = response.body.getReader();
    var chunks = [];
    var got = 0;
    function next() {
      return reader.read().then(function (r) {
        if (r.done) {
          var all = new Uint8Array(got);
          var at = 0;
          chunks.forEach(function (c) {
            all.set(c, at);
            at += c.length;
          });
          return all;
        }
        chunks.push(r.value);
        got += r.value.length;
        onBytes(got);
        return next();
      });
    }
    return next();
  }

  function fetchOk(url, init) {
    return fetch(url, init).then(function (r) {
      if (!r.ok) throw new Error(url + ": HTTP " + r.status);
      return r;
    });
  }

  // ---- the save folder in IndexedDB -------------------------------------------------------

  // One syncfs at a time: a write while one runs asks for another round after it.
  var syncing = false;
  var syncAgain = false;
  function storeDataFolder() {
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    var upTo = state.writes;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error("quillmere: the save folder could not be stored in IndexedDB: " + err);
      else state.stored = Math.max(state.stored, upTo);
      if (syncAgain) {
        syncAgain = false;
        storeDataFolder();
      }
    });
  }

  function mountDataFolder() {
    FS.mkdirTree(DATA_DIR);
    FS.mount(IDBFS, {}, DATA_DIR);
    Module.addRunDependency("quillmere-data-folder");
    FS.syncfs(true, function (err) {
      if (err) console.error("quillmere: the save folder could not be read from IndexedDB: " + err);
      Module.removeRunDependency("quillmere-data-folder");
    });
  }

  // ---- level pictures, fetched when the game asks --------------------------------------------

  var inFlight = {};
  var failed = {};
  function fetchPictures(paths) {
    paths.forEach(function (path) {
      if (!path || inFlight[path]) return;
      delete failed[path];
      inFlight[path] = true;
      // "/assets/levels/level_3/image/00-cat.png" is served at "assets/levels/...".
      var url = path.replace(/^\/+/, "").split("/").map(encodeURIComponent).join("/");
      fetchOk(url)
        .then(function (r) {
          return r.arrayBuffer();
        })
        .then(function (bytes) {
          FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
          FS.writeFile(path, new Uint8Array(bytes));
          state.picturesFetched++;
        })
        .catch(function (e) {
          failed[path] = true;
          console.error("quillmere: cannot fetch " + url + ": " + e.message);
        })
        .then(function () {
          delete inFlight[path];
        });
    });
  }

  // ---- the save file handed out and brought in -------------------------------------------------

  function offerFile(name, bytes) {
    try {
      var url = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
      var a = document.createElement("a");
      a.href = url;
      a.download = name;
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(function () {
        URL.revokeObjectURL(url);
      }, 60000);
      return true;
    } catch (e) {
      console.error("quillmere: cannot offer " + name + ": " + e.message);
      return false;
    }
  }

  var chooser = document.createElement("input");
  chooser.type = "file";
  chooser.id = "save-file-chooser";
  chooser.style.display = "none";
  document.body.appendChild(chooser);
  chooser.addEventListener("change", function () {
    var file = chooser.files && chooser.files[0];
    chooser.value = "";
    if (!file) return;
    // A save is a few kilobytes: past this the game refuses a file for its size anyway, so
    // no more of a huge one is read into memory.
    file.slice(0, PICKED_LIMIT).arrayBuffer().then(
      function (b) {
        Module.quillmerePicked = new Uint8Array(b);
      },
      function (e) {
        console.error("quillmere: cannot read the chosen file: " + e.message);
        Module.quillmerePicked = new Uint8Array(0); // refused by the game, with its message
      }
    );
  });

  function versioned(file) {
    return file + "?v=" + encodeURIComponent(state.version || "");
  }

  // ---- starting -----------------------------------------------------------------------------

  // The few options the page's address may set, for a repeatable game in tests.
  function gameArguments() {
    var args = [];
    var seed = params.get("seed");
    if (seed && /^[0-9]{1,19}$/.test(seed)) args.push("--seed", seed);
    if (params.has("noads")) args.push("--no-ads");
    return args;
  }

  // On a first visit the service worker is let in before the big files are fetched, so that
  // they pass through it once and are kept for offline play, not fetched twice.
  function serviceWorkerReady() {
    if (!("serviceWorker" in navigator) || params.has("nosw")) return Promise.resolve();
    return navigator.serviceWorker.register("sw.js").then(
      function () {
        state.serviceWorker = "registered";
        if (navigator.serviceWorker.controller) return;
        return new Promise(function (resolve) {
          navigator.serviceWorker.addEventListener("controllerchange", resolve);
          setTimeout(resolve, 3000);
        });
      },
      function (e) {
        console.warn("quillmere: no offline play: " + e.message);
      }
    );
  }

  // The game is compiled for WebAssembly's vector instructions (its pixel loops run several
  // times faster): a module returning a v128 constant validates only where they exist.
  var SIMD_PROBE = new Uint8Array([
    0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 22, 1, 20, 0, 253, 12,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 11,
  ]);

  // The folder of the game's build this page runs: the threaded one ("threads/", a busy frame
  // drawn on several threads) needs shared memory, which a browser gives only to a page that
  // is cross-origin isolated (the server's headers, over https or on this computer); any
  // other page runs the one-thread build (""). ?threads=0 asks for that one anyway.
  var build = "";
  function gameBuild(sizes) {
    var can = window.crossOriginIsolated === true && typeof SharedArrayBuffer === "function";
    return can && params.get("threads") !== "0" && sizes["threads/quillmere.wasm"] ? "threads/" : "";
  }

  function start() {
    if (typeof WebAssembly !== "object") {
      fail(text("noWasm"));
      return;
    }
    if (!WebAssembly.validate(SIMD_PROBE)) {
      fail(text("noSimd"));
      return;
    }
    show(0, "");
    var site;
    var wasm, data;
    serviceWorkerReady()
      .then(function () {
        state.serviceWorker = navigator.serviceWorker && navigator.serviceWorker.controller ? "active" : state.serviceWorker;
        return fetchOk("site.json", { cache: "no-cache" });
      })
      .then(function (r) {
        return r.json();
      })
      .then(function (json) {
        site = json;
        var sizes = site.sizes;
        // The build's files are asked for by version, so that a page never mixes two builds.
        state.version = site.version;
        build = gameBuild(sizes);
        if (!build) return sizes;
        // The threaded build's workers start from their own script: one that cannot be had
        // (missing, refused) would leave the page on its loading bar, so it is asked for first.
        return fetchOk(versioned(build + "quillmere.worker.js"))
          .then(function (r) {
            return r.arrayBuffer(); // read whole, so the workers find it kept
          })
          .then(
            function () {
              return sizes;
            },
            function (e) {
              console.error("quillmere: " + e.message + "; the one-thread build instead");
              build = "";
              return sizes;
            }
          );
      })
      .then(function (sizes) {
        state.build = build ? "threads" : "one-thread";
        var total = sizes[build + "quillmere.wasm"] + sizes[build + "quillmere.data"] + sizes[build + "quillmere.js"];
        var got = { wasm: 0, data: 0 };
        var tick = function () {
          show((got.wasm + got.data) / total);
        };
        return Promise.all([
          fetchOk(versioned(build + "quillmere.wasm")).then(function (r) {
            return readAll(r, function (n) {
              got.wasm = n;
              tick();
            });
          }),
          fetchOk(versioned(build + "quillmere.data")).then(function (r) {
            return readAll(r, function (n) {
              got.data = n;
              tick();
            });
          }),
        ]);
      })
      .then(function (files) {
        wasm = files[0];
        data = files[1];
        state.phase = "starting";
        run(wasm, data);
      })
      .catch(function (e) {
        console.error("quillmere: " + e.message);
        fail(text("failed"));
      });
  }

  // A threaded build whose workers fail all the same, before the game is ready, would leave
  // the page on its loading bar: the page is loaded again with the one-thread build.
  var fellBack = false;
  function oneThreadInstead(why) {
    if (fellBack || !build || state.phase === "ready") return;
    fellBack = true;
    console.error("quillmere: the threaded build did not start (" + why + "); loading the one-thread build");
    var again = new URL(location.href);
    again.searchParams.set("threads", "0");
    location.replace(again.toString());
  }

  function run(wasm, data) {
    window.Module = {
      canvas: canvas,
      arguments: gameArguments(),
      // The threaded build's workers start from its worker script, of the same version.
      locateFile: function (file, dir) {
        return dir + (/\.worker\.js$/.test(file) ? versioned(file) : file);
      },
      instantiateWasm: function (imports, done) {
        WebAssembly.instantiate(wasm, imports).then(
          function (r) {
            done(r.instance, r.module);
          },
          function (e) {
            console.error("quillmere: " + e.message);
            fail(text("failed"));
          }
        );
        return {};
      },
      getPreloadedPackage: function () {
        return data.buffer;
      },
      preRun: [mountDataFolder],
      print: function (line) {
        console.log(line);
      },
      printErr: function (line) {
        console.error(line);
        if (/^worker sent an error/.test(line)) oneThreadInstead(line);
      },
      setStatus: function () {},
      quillmereReady: function () {
        state.phase = "ready";
        state.firstFrameMs = performance.now();
        show(1);
        loading.classList.add("done");
        setTimeout(function () {
          loading.style.display = "none";
        }, 300);
      },
      quillmereFileWritten: function (path) {
        if (path.indexOf(DATA_DIR + "/") !== 0) return;
        state.writes++;
        storeDataFolder();
      },
      quillmereFetch: fetchPictures,
      quillmereFetchFailed: function (path) {
        return !!failed[path];
      },
      quillmereOfferFile: offerFile,
      quillmerePickFile: function () {
        chooser.click();
      },
      quillmerePicked: null,
      // The save file's bytes as the page keeps them (for a test to compare).
      quillmereSaveFile: function () {
        try {
          return FS.readFile(SAVE_FILE);
        } catch (e) {
          return null;
        }
      },
    };
    var script = document.createElement("script");
    script.src = versioned(build + "quillmere.js");
    script.onerror = function () {
      fail(text("failed"));
    };
    document.body.appendChild(script);
  }

  canvas.addEventListener("contextmenu", function (e) {
    e.preventDefault();
  });
  start();
})();
