// Put into every page the benchmark loads, before the page's own scripts. It notes when the
// window is first drawn and how long each press on Add takes until its line is drawn, and
// leaves the page itself alone.
(() => {
  'use strict';
  const probe = {shown: null, presses: [], frames: []};
  window.benchProbe = probe;

  const afterNextFrame = then => requestAnimationFrame(() => setTimeout(then, 0));

  // Where the start went, in ms from navigating: the program's code arrived (its last byte),
  // compiled, instantiated (its main starts at once), the window shown (noted once main's run
  // gives the page back), drawn. What a page does not do stays null.
  const marks = {compiled: null, instantiated: null, running: null};
  const noted = (key, promise) => {
    promise.then(() => {
      if (marks[key] === null) {
        marks[key] = performance.now();
      }
    }, () => {});
    return promise;
  };
  const wasm = WebAssembly;
  for (const [name, key] of [['compileStreaming', 'compiled'], ['compile', 'compiled'],
                             ['instantiate', 'instantiated']]) {
    const original = wasm[name];
    if (original) {
      wasm[name] = function(...args) { return noted(key, original.apply(this, args)); };
    }
  }
  // Compiled or instantiated at once, by the constructors.
  for (const [name, key] of [['Module', 'compiled'], ['Instance', 'instantiated']]) {
    wasm[name] = new Proxy(wasm[name], {
      construct(target, args, newTarget) {
        const made = Reflect.construct(target, args, newTarget);
        if (marks[key] === null) {
          marks[key] = performance.now();
        }
        return made;
      }
    });
  }
  probe.trace = () => {
    const code = performance.getEntriesByType('resource').find(e => e.name.endsWith('.wasm'));
    return {arrived: code ? code.responseEnd : null, compiled: marks.compiled,
            instantiated: marks.instantiated, running: marks.running, drawn: probe.shown};
  };

  // Shown: <body data-xlist-state> turned "running", and the frame after it drawn.
  new MutationObserver(() => {
    if (probe.shown === null && document.body && document.body.dataset.xlistState === 'running') {
      probe.shown = -1;
      marks.running = performance.now();
      afterNextFrame(() => { probe.shown = performance.now(); });
    }
  }).observe(document, {subtree: true, attributes: true, attributeFilter: ['data-xlist-state']});

  // The box changed: a text area's length, any other element's changes as they come.
  let changes = 0;
  let watched = null;
  function boxState() {
    const box = document.getElementById('Memo1');
    if (box.tagName === 'TEXTAREA') {
      return box.textLength;
    }
    if (box !== watched) {
      watched = box;
      new MutationObserver(records => { changes += records.length; })
          .observe(box, {subtree: true, childList: true, characterData: true});
    }
    return changes;
  }
  // The end of the box's text: a text area's value, else the text of its last leaf element
  // (reading all of a large box's text would cost more than the presses being waited for).
  probe.boxTail = () => {
    const box = document.getElementById('Memo1');
    if (box.tagName === 'TEXTAREA') {
      return box.value.slice(-64);
    }
    let last = box;
    while (last.lastElementChild) {
      last = last.lastElementChild;
    }
    return last.textContent.slice(-64);
  };

  // A press: from the mouse button's release on Add to the frame that draws the box changed,
  // and which frame that is (1: the first to begin after the release).
  document.addEventListener('mouseup', event => {
    if (!event.isTrusted || !event.target.closest || !event.target.closest('#Add')) {
      return;
    }
    const start = event.timeStamp;
    const before = boxState();
    let frames = 0;
    const poll = () => {
      frames++;
      if (boxState() !== before) {
        setTimeout(() => {
          probe.presses.push(performance.now() - start);
          probe.frames.push(frames);
        }, 0);
      } else {
        requestAnimationFrame(poll);
      }
    };
    requestAnimationFrame(poll);
  }, true);
})();
