// The event loop's side of the page (message_loop.cpp): the queued events taken one at a time,
// and the next turn of the loop started when the page queues an event.

mergeInto(LibraryManager.library, {
  // The oldest queued event, handed to the C++ side: its kind into *kind, its handle returned
  // (0 when none is queued).
  xlist_take_event__deps: ['$XlistPage'],
  xlist_take_event: function(kind) {
    var event = XlistPage.queue.shift();
    if (!event) {
      return 0;
    }
    HEAP32[kind >> 2] = event.kind;
    return event.handle;
  },

  // Called once per turn: the next event queued is the next turn's.
  xlist_wake_on_event__deps: ['$XlistPage'],
  xlist_wake_on_event: function() {
    XlistPage.wake = function() {
      _xlist_loop_turn();
    };
  }
});
