// The event loop's side of the page (message_loop.cpp, suspend.cpp): the queued events taken one
// at a time, waiting (Asyncify) while there are none.

mergeInto(LibraryManager.library, {
  // Hands the oldest queued event to the C++ side: its kind into *kind, its handle returned.
  $XlistTakeEvent__deps: ['$XlistPage'],
  $XlistTakeEvent: function(kind) {
    var event = XlistPage.queue.shift();
    HEAP32[kind >> 2] = event.kind;
    return event.handle;
  },

  // Suspends the program (Asyncify) until the user presses a button or closes a window.
  xlist_next_event__deps: ['$XlistPage', '$XlistTakeEvent'],
  xlist_next_event: function(kind) {
    return Asyncify.handleSleep(function(wakeUp) {
      if (XlistPage.queue.length) {
        wakeUp(XlistTakeEvent(kind));
      } else {
        XlistPage.wake = function() {
          wakeUp(XlistTakeEvent(kind));
        };
      }
    });
  },

  // The next queued event without waiting for one (its handle, 0 when none is queued).
  xlist_take_event__deps: ['$XlistPage', '$XlistTakeEvent'],
  xlist_take_event: function(kind) {
    return XlistPage.queue.length ? XlistTakeEvent(kind) : 0;
  }
});
