// The page's service worker: every file of one build is cached under that build's name on the
// first visit, and served from there afterwards, with or without a network.
//
// A build's files all live in its own folder (b-<hash>/), so a tab asks only for the build it
// started with. A new build installs beside the old one, all or nothing; once it is complete
// it takes over and the old build's cache goes. The page itself (index.html) comes from the
// network when there is one, so a reload after a deploy starts the new build; saves are in
// IndexedDB, which this worker never touches.
var build = '@BUILD@';
var files = @FILES@;
var prefix = 'bolt-buggies-';
var cacheName = prefix + build;
var pageTimeout = 4000;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(cacheName).then(function (cache) {
    return cache.addAll(files.map(function (f) { return new Request(f, { cache: 'no-cache' }); }));
  }).catch(function (error) {
    return caches.delete(cacheName).then(function () { throw error; });
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) {
      return n.indexOf(prefix) === 0 && n !== cacheName;
    }).map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

function fromCache(request) {
  return caches.open(cacheName).then(function (cache) {
    return cache.match(request, { ignoreSearch: true });
  });
}

// The page: the network's (a new build's, after a deploy) unless it is cut or too slow.
function page(request) {
  var fallback = function () {
    var cached = request.mode === 'navigate' ? 'index.html' : request;
    return fromCache(cached).then(function (r) { return r || Response.error(); });
  };
  return new Promise(function (done) {
    var timer = setTimeout(function () { done(fallback()); }, pageTimeout);
    fetch(request).then(function (response) {
      clearTimeout(timer);
      done(response.ok ? response : fallback());
    }, function () {
      clearTimeout(timer);
      done(fallback());
    });
  });
}

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  // The page and its manifest name the build: the network's first, so a deploy shows.
  var path = new URL(request.url).pathname;
  if (request.mode === 'navigate' || /\/manifest\.webmanifest$/.test(path)) {
    event.respondWith(page(request));
    return;
  }
  // A build's file never changes: the cache first; another build's (a tab started before a
  // deploy, or a newer page before its worker is in) from the network, under its own path.
  event.respondWith(fromCache(request).then(function (cached) {
    return cached || fetch(request);
  }));
});
