// Keeps the page's files in the browser, so that the page opens and runs with no network.
// Every request goes to the network first, so a page rebuilt on the server is the one shown (a
// file unchanged costs a 304), and each answer that came whole is kept. Only when the network
// fails does a kept copy answer: this worker's, else the one the browser's own cache still holds
// from the visit that installed the worker.
//
// The worker downloads nothing itself: each file comes once, to the page. An engine whose worker
// does not share the page's cache (WebKit) would download every file a second time if the worker
// fetched them on installing. The program's code is put into this worker's cache by the page.

'use strict';

// page.js puts the program's code into the same cache.
var KEPT = '@XLIST_OFFLINE_CACHE@';

// A folder's address and its index.html are one file, kept once.
function keyOf(url) {
  var address = new URL(url);
  address.search = '';
  address.hash = '';
  if (address.pathname.endsWith('/')) {
    address.pathname += 'index.html';
  }
  return address.href;
}

// The browser's own copy, without asking the network; fails where there is none.
function fromBrowserCache(url) {
  return fetch(url, {cache: 'only-if-cached', mode: 'same-origin'}).then(function(response) {
    if (!response.ok) {
      throw new Error(url + ' is not in the browser\'s cache');
    }
    return response;
  });
}

// Nothing to fetch first: a new worker takes over at once.
self.addEventListener('install', function() {
  self.skipWaiting();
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
  var key = keyOf(request.url);
  event.respondWith(caches.open(KEPT).then(function(cache) {
    return cache.match(key).then(function(kept) {
      // A file not kept yet is asked for past the browser's cache: a failed request would
      // take the browser's copy with it (Firefox), the one this worker falls back on.
      return fetch(kept ? request : new Request(request, {cache: 'no-store'})).then(
          function(response) {
            if (response.status === 200) {
              event.waitUntil(cache.put(key, response.clone()));
            }
            return response;
          },
          function(error) {
            return kept || fromBrowserCache(request.url).catch(function() {
              throw error;
            });
          });
    });
  }));
});
