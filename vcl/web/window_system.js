// The page as a window system, shared by the back end's library files (one beside each C++ file
// that calls the page: form_window.js, button.js, memo.js, ...): the elements by handle, and the
// queue of the user's presses and close requests that the event loop (message_loop.js) takes one
// at a time, so no C++ code ever runs inside a browser callback except through that loop. The C
// side of all of them is window_system.h. Each file reaches this table by its __deps.

mergeInto(LibraryManager.library, {
  $XlistPage: {
    // Element records by handle: {element, kind, client?, caption?, icon?, tabChain?}.
    records: [null],
    // Events not yet taken by the loop ({handle, kind}; the kinds are the C++ side's, given
    // with each element made), and the loop's next turn once it has taken them all.
    queue: [],
    wake: null,
    // The program's icon (application_icon.js), shown in every window's title bar.
    iconUrl: '',

    add: function(record) {
      XlistPage.records.push(record);
      return XlistPage.records.length - 1;
    },

    element: function(handle) {
      var record = XlistPage.records[handle];
      return record ? record.element : null;
    },

    post: function(handle, kind) {
      XlistPage.queue.push({handle: handle, kind: kind});
      if (XlistPage.wake) {
        var wake = XlistPage.wake;
        XlistPage.wake = null;
        wake();
      }
    },

    text: function(pointer) {
      return UTF8ToString(pointer);
    },

    // A new C string on the heap for the caller to free, or 0 when the heap is full.
    heapString: function(text) {
      var size = lengthBytesUTF8(text) + 1;
      var pointer = _malloc(size);
      if (pointer) {
        stringToUTF8(text, pointer, size);
      }
      return pointer;
    },

    // A colour as CSS takes it, from 0xRRGGBB; '' (the page's own) for -1.
    cssColour: function(colour) {
      return colour < 0 ? '' : '#' + (0x1000000 + colour).toString(16).slice(1);
    },

    place: function(element, left, top, width, height) {
      element.style.left = left + 'px';
      element.style.top = top + 'px';
      element.style.width = width + 'px';
      element.style.height = height + 'px';
    }
  }
});
