// Keeps what the game fetched, so that it starts and plays without a connection: the page,
// its code and file package, and every level picture fetched so far. A new build comes with
// a new version (stamped in at build time), whose cache replaces the old one.
"use strict";

var VERSION = "@QUILLMERE_SITE_VERSION@";
var CACHE = "quillmere-" + VERSION;
// Fetched again first when there is a connection, so that a new build is seen.
var FRESH_FIRST = ["", "index.html", "site.json", "sw.js"];

// The page itself, kept at every install.
var PAGE = ["./", "index.html", "loader.js", "page.css", "manifest.webmanifest", "icon-192.png", "icon-512.png"];
// The game's code and file package of this build, as the page asks for them: the page runs
// one of two builds, the threaded one (in threads/, with its workers' script) where it is
// cross-origin isolated, the one-thread one elsewhere, and only that one is fetched and kept.
// Their answers are kept with their headers, the isolation's among them, so that a page
// started offline is isolated as it was online.
var BUILDS = {
  "": ["quillmere.js", "quillmere.wasm", "quillmere.data"],
  "threads/": ["quillmere.js", "quillmere.wasm", "quillmere.data", "quillmere.worker.js"],
};
function gameFiles(build) {
  return BUILDS[build].map(function (f) {
    return build + f + "?v=" + VERSION;
  });
}

// The builds an older cache holds: an update fetches those again, in their new version.
function buildsKept(cache) {
  return cache.keys().then(function (requests) {
    var kept = {};
    requests.forEach(function (r) {
      var path = new URL(r.url).pathname;
      if (/\/threads\/quillmere\.wasm$/.test(path)) kept["threads/"] = true;
      else if (/\/quillmere\.wasm$/.test(path)) kept[""] = true;
    });
    return Object.keys(kept);
  });
}

self.addEventListener("install", function (event) {
  // On a first visit the page fetches the game through this worker once it is in control,
  // so the game is kept without being fetched twice. An update fetches the new build whole
  // before it takes over, so that the cache never holds half of one build and half of
  // another, and the game still starts without a connection.
  event.waitUntil(
    caches
      .keys()
      .then(function (names) {
        var older = names.filter(function (n) {
          return n.indexOf("quillmere-") === 0 && n !== CACHE;
        });
        return Promise.all(
          older.map(function (n) {
            return caches.open(n).then(buildsKept);
          })
        ).then(function (found) {
          var game = [];
          var seen = {};
          found.forEach(function (builds) {
            builds.forEach(function (b) {
              if (seen[b]) return;
              seen[b] = true;
              game = game.concat(gameFiles(b));
            });
          });
          return caches.open(CACHE).then(function (cache) {
            return cache.addAll(older.length ? PAGE.concat(game, ["site.json"]) : PAGE);
          });
        });
      })
      .then(function () {
        return self.skipWaiting();
      })
  );
});

self.addEventListener("activate", function (event) {
  event.waitUntil(
    caches
      .keys()
      .then(function (names) {
        return Promise.all(
          names
            .filter(function (n) {
              return n.indexOf("quillmere-") === 0 && n !== CACHE;
            })
            .map(function (n) {
              return caches.delete(n);
            })
        );
      })
      .then(function () {
        return self.clients.claim();
      })
  );
});

function keep(request, response) {
  if (response && response.ok && response.type === "basic") {
    var copy = response.clone();
    caches.open(CACHE).then(function (cache) {
      cache.put(request, copy);
    });
  }
  return response;
}

self.addEventListener("fetch", function (event) {
  var request = event.request;
  if (request.method !== "GET") return;
  var url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  var scope = new URL(self.registration.scope);
  var rel = url.pathname.indexOf(scope.pathname) === 0 ? url.pathname.slice(scope.pathname.length) : url.pathname;
  if (FRESH_FIRST.indexOf(rel) >= 0) {
    event.respondWith(
      fetch(request)
        .then(function (response) {
          return keep(request, response);
        })
        .catch(function () {
          return caches.match(request, { ignoreSearch: true });
        })
    );
    return;
  }
  // The game's files carry their build in ?v=, which must match; others may carry any query.
  var versioned = url.searchParams.has("v");
  event.respondWith(
    caches.match(request, { ignoreSearch: !versioned }).then(function (hit) {
      return (
        hit ||
        fetch(request).then(function (response) {
          return keep(request, response);
        })
      );
    })
  );
});
