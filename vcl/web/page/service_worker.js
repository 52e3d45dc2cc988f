// Keeps the page's files in the browser after the first visit, so that the page opens and runs
// with no network. Every request goes to the network first, so a page rebuilt on the server is
// the one shown (a file unchanged costs a 304); only when the network fails does the copy
// kept here answer. The copy is refreshed by each answer that came whole.

'use strict';

// page.js puts the program's code into the same cache.
var KEPT = '@XLIST_OFFLINE_CACHE@';
// The site's files, as the build puts them there.
var FILES = ['./', @XLIST_SITE_FILES_JS@];

// The files were fetched by the page a moment ago: a file the cache already holds (the code,
// put there by the page; every file this visit fetched through an earlier worker) is left as it
// is, the others are taken from the browser's own cache where it has them, so that installing
// does not download the program a second time.
self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(KEPT).then(function(cache) {
    return Promise.all(FILES.map(function(file) {
      return cache.match(file).then(function(kept) {
        return kept || cache.add(new Request(file, {cache: 'force-cache'}));
      });
    }));
  }).then(function() {
    return self.skipWaiting();
  }));
});

// The page that registered this worker is served by it from now on, not only after a reload.
self.addEventListener('activate', function(event) {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', function(event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith(fetch(request).then(function(response) {
    if (response.status === 200) {
      var copy = response.clone();
      event.waitUntil(caches.open(KEPT).then(function(cache) {
        return cache.put(request, copy);
      }));
    }
    return response;
  }, function(error) {
    return caches.match(request, {ignoreSearch: true}).then(function(kept) {
      if (!kept) {
        throw error;
      }
      return kept;
    });
  }));
});
