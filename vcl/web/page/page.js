// The page around the program: what it says while the program loads, when it has ended, and
// when it stopped for a reason of its own. The program itself draws its window (xlist.js).
//
// The state of the run is on <body data-xlist-state>: "loading", then "running" once the main
// window is shown (with the event "xlist-window-shown" on the document), then "ended" with
// data-xlist-exit-status (event "xlist-ended"), or "stopped" when the program was aborted or
// its page failed.

'use strict';

var Module = {
  onAbort: function(what) {
    document.body.dataset.xlistState = 'stopped';
    showEnd('xlist stopped unexpectedly: ' + what);
  },
  // Made at once, in the task that finished the last of the code's compiling, xlist.js and the
  // page being ready: no frame comes between them and the window (see below).
  instantiateWasm: function(imports, receiveInstance) {
    Promise.all([programCode, pageReady]).then(function(ready) {
      return new WebAssembly.Instance(ready[0], imports);
    }).then(function(instance) {
      receiveInstance(instance);
    }, function(error) {
      Module.onAbort('its code (xlist.wasm) could not be loaded: ' + error.message);
    });
    return {};
  }
};

// The program's code is asked for as soon as this script runs, in the page's head, before
// xlist.js has even been read. One request only: a <link rel="preload"> is not taken up by
// every engine's later fetch (WebKit asks again). Compiled at once when its last byte has come,
// on the main thread (a few milliseconds): each asynchronous step (compileStreaming,
// instantiate) ended in a task of its own, and WebKit drew a frame without the window in
// between. A copy of the code as it came is kept for the service worker (keepProgramCode).
var programCopy = null;
var programCode = fetch('xlist.wasm', {credentials: 'same-origin'}).then(function(response) {
  if (!response.ok) {
    throw new Error('the server answered ' + response.status + ' ' + response.statusText);
  }
  programCopy = response.clone();
  return response.arrayBuffer();
}).then(function(bytes) {
  return new WebAssembly.Module(bytes);
});

// The page the program draws into: its body parsed and its style sheet applied, or failed.
// xlist.js comes async (index.html) and may run before either. The sheet's end is heard from
// here, before its <link> is even read: its load or error event passes the document on its way.
var pageReady = Promise.all([
  new Promise(function(resolve) {
    document.addEventListener('DOMContentLoaded', resolve);
  }),
  new Promise(function(resolve) {
    function ended(event) {
      if (event.target.rel === 'stylesheet') {
        document.removeEventListener('load', ended, true);
        document.removeEventListener('error', ended, true);
        resolve();
      }
    }
    document.addEventListener('load', ended, true);
    document.addEventListener('error', ended, true);
  })
]);

// The code this visit downloaded, put into the service worker's cache (service_worker.js, the
// same cache, named in facts.json, the build configuring both files) from here: the worker
// downloads nothing itself, and keeps the other files as they next pass through it. Never
// fails: without it the worker keeps the code on the next visit.
function keepProgramCode() {
  var copy = programCopy;
  programCopy = null;
  if (!copy || !window.caches) {
    return Promise.resolve();
  }
  return caches.open('@XLIST_OFFLINE_CACHE@').then(function(cache) {
    return cache.put('xlist.wasm', copy);
  }).catch(function() {});
}

// The note that the program is starting, shown only when its start is slow enough to be seen:
// in a quick one it would only flash, and drawing it cost WebKit a frame before the window's.
var NOTE_AFTER_MS = 200;
setTimeout(function() {
  var note = document.getElementById('page-loading');  // none while the page is still coming
  if (note && document.body.dataset.xlistState === 'loading') {
    note.hidden = false;
  }
}, NOTE_AFTER_MS);

function showEnd(text) {
  document.getElementById('page-loading').hidden = true;
  document.getElementById('page-ended-text').textContent = text;
  document.getElementById('page-ended').hidden = false;
  document.getElementById('page-restart').focus();
}

// A fault of the page's own script (not one the program shows) ends the run too: say so.
window.addEventListener('error', function(event) {
  if (document.body.dataset.xlistState !== 'ended') {
    document.body.dataset.xlistState = 'stopped';
    showEnd('xlist stopped unexpectedly: ' + event.message);
  }
});

document.addEventListener('xlist-window-shown', function() {
  document.getElementById('page-loading').hidden = true;
  // Once the program is up, its files are kept for visits with no network (service_worker.js).
  // Served from a file, or by a browser that has no service workers, the page just runs. Only
  // after the window has been drawn: the first frame does not wait for the worker's start.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    requestAnimationFrame(function() {
      setTimeout(function() {
        keepProgramCode().then(function() {
          return navigator.serviceWorker.register('service_worker.js');
        }).catch(function(error) {
          console.warn('xlist: the page will not open without a network: ' + error.message);
        });
      }, 0);
    });
  }
});

document.addEventListener('xlist-ended', function(event) {
  showEnd('xlist ended with exit status ' + event.detail + '.');
});

document.addEventListener('DOMContentLoaded', function() {
  // A fresh start is a fresh page: the program's memory and its ring start empty again.
  document.getElementById('page-restart').addEventListener('click', function() {
    window.location.reload();
  });
});
