// Keeps what the game fetched, so that it starts and plays without a connection: the page,
// its code and file package, and every level picture fetched so far. A new build comes with
// a new version (stamped in at build time), whose cache replaces the old one.
"use strict";

var VERSION = "@QUILLMERE_SITE_VERSION@";
var CACHE = "quillmere-" + VERSION;
// Fetched again first when there is a connection, so that a new build is seen.
var FRESH_FIRST = ["", "index.html", "site.json", "sw.js"];

self.addEventListener("install", function (event) {
  // The page fetches the big files through this worker once it controls the page, so
  // nothing is fetched twice; only the page itself is kept now.
  event.waitUntil(
    caches
      .open(CACHE)
      .then(function (cache) {
        return cache.addAll(["./", "index.html", "loader.js", "page.css", "manifest.webmanifest", "icon-192.png", "icon-512.png"]);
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
  event.respondWith(
    caches.match(request, { ignoreSearch: true }).then(function (hit) {
      return (
        hit ||
        fetch(request).then(function (response) {
          return keep(request, response);
        })
      );
    })
  );
});
