// The page as a window system: windows drawn with a frame and a title bar, moved by the title
// and sized by the edges; buttons and a text box inside them; a queue of the user's presses and
// close requests; a modal message box. The C++ side (window_system.h) creates and drives the
// elements by handle and takes the queued events one at a time in its event loop, so no C++
// code ever runs inside a browser callback except through that loop.

mergeInto(LibraryManager.library, {
  $XlistPage: {
    // Element records by handle: {element, kind, client?, caption?, icon?, tabChain?}.
    records: [null],
    // Events not yet taken by the loop ({handle, kind}; the kinds are the C++ side's, given
    // with each element made), and the loop's wake-up when it waits.
    queue: [],
    wake: null,
    iconUrl: '',
    // The classic frame: 4 px at the sides and the bottom, a 19 px title bar above 4 px of frame.
    frame: 4,
    titleHeight: 19,
    minWidth: 120,
    minHeight: 27,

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

    // Hands the oldest queued event to the C++ side: its kind into *kind, its handle returned.
    take: function(kind) {
      var event = XlistPage.queue.shift();
      HEAP32[kind >> 2] = event.kind;
      return event.handle;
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

    // Drags by the title bar and sizing by the frame, with the pointer captured meanwhile.
    edgesAt: function(element, x, y) {
      var box = element.getBoundingClientRect();
      var grip = XlistPage.frame;
      return {
        left: x < box.left + grip,
        right: x >= box.right - grip,
        top: y < box.top + grip,
        bottom: y >= box.bottom - grip
      };
    },

    cursorFor: function(edges) {
      var vertical = edges.top ? 'n' : edges.bottom ? 's' : '';
      var horizontal = edges.left ? 'w' : edges.right ? 'e' : '';
      return vertical || horizontal ? vertical + horizontal + '-resize' : '';
    },

    track: function(element, event, move) {
      var startX = event.clientX;
      var startY = event.clientY;
      var start = {
        left: element.offsetLeft,
        top: element.offsetTop,
        width: element.offsetWidth,
        height: element.offsetHeight
      };
      element.setPointerCapture(event.pointerId);
      function moved(e) {
        move(start, e.clientX - startX, e.clientY - startY);
      }
      function ended() {
        element.removeEventListener('pointermove', moved);
        element.removeEventListener('pointerup', ended);
        element.removeEventListener('pointercancel', ended);
      }
      element.addEventListener('pointermove', moved);
      element.addEventListener('pointerup', ended);
      element.addEventListener('pointercancel', ended);
      event.preventDefault();
    },

    place: function(element, left, top, width, height) {
      element.style.left = left + 'px';
      element.style.top = top + 'px';
      element.style.width = width + 'px';
      element.style.height = height + 'px';
    },

    makeMovable: function(element, titleBar) {
      titleBar.addEventListener('pointerdown', function(event) {
        if (event.button !== 0 || event.target.closest('button')) {
          return;
        }
        XlistPage.track(element, event, function(start, dx, dy) {
          element.style.left = start.left + dx + 'px';
          element.style.top = start.top + dy + 'px';
        });
      });
    },

    makeSizeable: function(element) {
      element.addEventListener('pointermove', function(event) {
        if (event.target === element && !element.hasPointerCapture(event.pointerId)) {
          element.style.cursor =
              XlistPage.cursorFor(XlistPage.edgesAt(element, event.clientX, event.clientY));
        }
      });
      element.addEventListener('pointerdown', function(event) {
        if (event.button !== 0 || event.target !== element) {
          return;
        }
        var edges = XlistPage.edgesAt(element, event.clientX, event.clientY);
        if (!XlistPage.cursorFor(edges)) {
          return;
        }
        XlistPage.track(element, event, function(start, dx, dy) {
          var left = start.left, top = start.top, width = start.width, height = start.height;
          if (edges.right) {
            width = Math.max(XlistPage.minWidth, start.width + dx);
          }
          if (edges.bottom) {
            height = Math.max(XlistPage.minHeight, start.height + dy);
          }
          if (edges.left) {
            width = Math.max(XlistPage.minWidth, start.width - dx);
            left = start.left + start.width - width;
          }
          if (edges.top) {
            height = Math.max(XlistPage.minHeight, start.height - dy);
            top = start.top + start.height - height;
          }
          XlistPage.place(element, left, top, width, height);
        });
      });
    },

    linesPerBlock: 100,

    newBlock: function(box) {
      var block = document.createElement('div');
      block.lines = 0;
      return box.appendChild(block);
    },

    // The last text node of a block, made if missing; a <br> the browser left in a block the
    // user emptied goes.
    lastText: function(block) {
      var last = block.lastChild;
      if (last && last.nodeType === Node.TEXT_NODE) {
        return last;
      }
      if (last && last.nodeName === 'BR') {
        last.remove();
      }
      return block.appendChild(document.createTextNode(''));
    },

    // Text that ends with a line break carries one "\n" more at the very end, as the browser's
    // own Enter at the end leaves it: without it the empty last line is not drawn and the
    // caret cannot go there. The break between two blocks is a line break of the text.
    memoAppend: function(box, text) {
      var block = box.lastElementChild || XlistPage.newBlock(box);
      var node = XlistPage.lastText(block);
      if (node.data.endsWith('\n')) {
        node.deleteData(node.length - 1, 1);
      }
      if (block.lines >= XlistPage.linesPerBlock && node.data.endsWith('\n')) {
        node.deleteData(node.length - 1, 1);
        block = XlistPage.newBlock(box);
        node = XlistPage.lastText(block);
      }
      node.appendData(text.endsWith('\n') ? text + '\n' : text);
      for (var at = text.indexOf('\n'); at >= 0; at = text.indexOf('\n', at + 1)) {
        block.lines++;
      }
      box.scrollTop = box.scrollHeight;
    },



    // The blocks joined with "\n"; a <br> inside a block (the user's edit) is a break unless it
    // ends the block; the "\n" kept for drawing the empty last line is not part of the text.
    memoText: function(box) {
      var parts = [];
      box.childNodes.forEach(function(block) {
        if (block.nodeType === Node.TEXT_NODE) {
          parts.push(block.data);
          return;
        }
        var text = '';
        var walker = document.createTreeWalker(block, NodeFilter.SHOW_TEXT | NodeFilter.SHOW_ELEMENT);
        for (var node = walker.nextNode(); node; node = walker.nextNode()) {
          if (node.nodeType === Node.TEXT_NODE) {
            text += node.data;
          } else if (node.nodeName === 'BR' && node !== block.lastChild) {
            text += '\n';
          }
        }
        parts.push(text);
      });
      var text = parts.join('\n');
      return text.endsWith('\n') ? text.slice(0, -1) : text;
    },

    // The box's lines, counted as its text grows: a last line without a break counts, the
    // empty text has none. The user's own edits are counted again from the text the next time
    // the count is asked for.
    countAppended: function(record, text) {
      if (text === '') {
        return;
      }
      for (var at = text.indexOf('\n'); at >= 0; at = text.indexOf('\n', at + 1)) {
        ++record.breaks;
      }
      record.empty = false;
      record.endsWithBreak = text.endsWith('\n');
    },

    lineCount: function(record) {
      if (record.edited) {
        record.breaks = 0;
        record.empty = true;
        record.edited = false;
        XlistPage.countAppended(record, XlistPage.memoText(record.element));
      }
      return record.empty ? 0 : record.endsWithBreak ? record.breaks : record.breaks + 1;
    },

    // The box's text ends with a line break, drawn by one "\n" more (memoAppend).
    endsWithDrawnBreak: function(box) {
      var block = box.lastElementChild;
      var last = block && block.lastChild;
      return !!last && last.nodeType === Node.TEXT_NODE &&
             (last.data === '\n' || last.data.endsWith('\n\n'));
    },

    // The range ends at the very end of the box's text.
    reachesEnd: function(box, range) {
      var end = document.createRange();
      end.selectNodeContents(box);
      end.collapse(false);
      var probe = document.createRange();
      probe.setStart(range.endContainer, range.endOffset);
      probe.setEnd(end.endContainer, end.endOffset);
      return probe.toString() === '';
    },

    caretToEnd: function(box) {
      var block = box.lastElementChild;
      if (!block) {
        return;
      }
      var node = XlistPage.lastText(block);
      // Before the "\n" kept for drawing, that is on the empty last line.
      var end = node.data.endsWith('\n\n') || node.data === '\n' ? node.length - 1 : node.length;
      window.getSelection().collapse(node, end);
    },

    // Tab and Shift+Tab go round the window's controls in their order, also out of the box.
    keepTabInside: function(record) {
      record.element.addEventListener('keydown', function(event) {
        var chain = record.tabChain;
        if (event.key !== 'Tab' || event.altKey || event.ctrlKey || event.metaKey || !chain.length) {
          return;
        }
        var at = chain.indexOf(document.activeElement);
        var next = event.shiftKey ? (at <= 0 ? chain.length - 1 : at - 1)
                                  : (at < 0 || at === chain.length - 1 ? 0 : at + 1);
        chain[next].focus();
        event.preventDefault();
      });
    }
  },

  xlist_page_available__deps: ['$XlistPage'],
  xlist_page_available: function() {
    return typeof document === 'object' && document.body ? 1 : 0;
  },

  xlist_create_window__deps: ['$XlistPage'],
  xlist_create_window: function(name, closeKind) {
    var id = XlistPage.text(name);
    var element = document.createElement('div');
    element.className = 'xlist-window';
    element.id = id;
    element.hidden = true;
    // ARIA's name for a window on a page: a dialog, named by its caption.
    element.setAttribute('role', 'dialog');
    element.setAttribute('aria-labelledby', id + '-caption');

    var titleBar = document.createElement('div');
    titleBar.className = 'xlist-title-bar';
    var icon = document.createElement('img');
    icon.className = 'xlist-icon';
    icon.alt = '';
    if (XlistPage.iconUrl) {
      icon.src = XlistPage.iconUrl;
    }
    var caption = document.createElement('span');
    caption.className = 'xlist-caption';
    caption.id = id + '-caption';
    // Only the close box: the page has no task bar to minimise to, and no screen to fill.
    var close = document.createElement('button');
    close.className = 'xlist-close';
    close.type = 'button';
    close.tabIndex = -1;
    close.setAttribute('aria-label', 'Close');
    titleBar.append(icon, caption, close);

    var client = document.createElement('div');
    client.className = 'xlist-client';
    client.id = id + '-client';
    element.append(titleBar, client);
    document.body.append(element);

    var record = {element: element, kind: 'window', client: client, caption: caption,
                  icon: icon, tabChain: []};
    var handle = XlistPage.add(record);
    close.addEventListener('click', function() {
      XlistPage.post(handle, closeKind);
    });
    XlistPage.makeMovable(element, titleBar);
    XlistPage.makeSizeable(element);
    XlistPage.keepTabInside(record);
    return handle;
  },

  xlist_create_button__deps: ['$XlistPage'],
  xlist_create_button: function(parent, name, clickKind) {
    var element = document.createElement('button');
    element.type = 'button';
    element.className = 'xlist-button';
    element.id = XlistPage.text(name);
    // A native button takes Space and Enter as a press and says so with a click. Enter held
    // down presses once, as on the other builds, not once per repeat of the key.
    element.addEventListener('keydown', function(event) {
      if (event.key === 'Enter' && event.repeat) {
        event.preventDefault();
      }
    });
    var handle = XlistPage.add({element: element, kind: 'button'});
    element.addEventListener('click', function() {
      XlistPage.post(handle, clickKind);
    });
    XlistPage.records[parent].client.append(element);
    return handle;
  },

  // The memo: an editable block of plain text (Chromium keeps typing, Enter and paste plain),
  // its lines kept in blocks of up to linesPerBlock lines, each block one text node with "\n"
  // between its lines and contained for layout, so that appending to a full box lays out and
  // paints only its last block. A text area lays all of its text out again on every change.
  xlist_create_memo__deps: ['$XlistPage'],
  xlist_create_memo: function(parent, name) {
    var element = document.createElement('div');
    element.className = 'xlist-memo';
    element.id = XlistPage.text(name);
    element.contentEditable = 'plaintext-only';
    element.tabIndex = 0;
    element.setAttribute('role', 'textbox');
    element.setAttribute('aria-multiline', 'true');
    // A box has no caption to be announced by; screen readers get the component's name instead.
    element.setAttribute('aria-label', element.id);
    element.spellcheck = false;
    var record = {element: element, kind: 'memo', appended: false, pointing: false,
                  breaks: 0, empty: true, endsWithBreak: false, edited: false};
    element.addEventListener('input', function() {
      record.edited = true;
    });
    // A copy that reaches the end of the box leaves out the "\n" kept only for drawing the empty
    // last line (memoAppend), which some engines' copy takes along as one more line.
    element.addEventListener('copy', function(event) {
      var selection = window.getSelection();
      var text = selection.toString();
      if (!event.clipboardData || !selection.rangeCount || !XlistPage.endsWithDrawnBreak(element) ||
          !text.endsWith('\n\n') || !XlistPage.reachesEnd(element, selection.getRangeAt(0))) {
        return;
      }
      event.clipboardData.setData('text/plain', text.slice(0, -1));
      event.preventDefault();
    });
    // Coming in by keyboard after a press, the caret is at the end, after the newest line, as
    // the native box's caret is after an append; a click puts it where it points.
    element.addEventListener('pointerdown', function() {
      record.pointing = true;
    });
    element.addEventListener('focus', function() {
      if (record.appended && !record.pointing) {
        XlistPage.caretToEnd(element);
      }
      record.appended = false;
      record.pointing = false;
    });
    XlistPage.records[parent].client.append(element);
    return XlistPage.add(record);
  },

  xlist_destroy__deps: ['$XlistPage'],
  xlist_destroy: function(handle) {
    var element = XlistPage.element(handle);
    if (element) {
      element.remove();
    }
    XlistPage.records[handle] = null;
  },

  xlist_set_bounds__deps: ['$XlistPage'],
  xlist_set_bounds: function(handle, left, top, width, height) {
    XlistPage.place(XlistPage.element(handle), left, top, width, height);
  },

  xlist_set_caption__deps: ['$XlistPage'],
  xlist_set_caption: function(handle, text) {
    var record = XlistPage.records[handle];
    (record.caption || record.element).textContent = XlistPage.text(text);
  },

  // height < 0: the character height in pixels, which is what CSS calls the font size;
  // height > 0: the whole cell, taken as the line height. colour < 0 keeps the page's own.
  xlist_set_font__deps: ['$XlistPage'],
  xlist_set_font: function(handle, family, height, colour, bold, italic, underline, strikeOut) {
    var style = XlistPage.element(handle).style;
    // The stored family first; where the browser has none of that name, its own sans serif.
    style.fontFamily = '"' + XlistPage.text(family).replace(/["\\]/g, '') + '", sans-serif';
    if (height < 0) {
      style.fontSize = -height + 'px';
      style.lineHeight = '';
    } else if (height > 0) {
      style.lineHeight = height + 'px';
      style.fontSize = Math.round(height * 0.8) + 'px';
    }
    style.fontWeight = bold ? 'bold' : 'normal';
    style.fontStyle = italic ? 'italic' : 'normal';
    style.textDecoration = [underline ? 'underline' : '', strikeOut ? 'line-through' : '']
        .join(' ').trim() || 'none';
    style.color = colour < 0 ? '' : '#' + (0x1000000 + colour).toString(16).slice(1);
  },

  xlist_set_color__deps: ['$XlistPage'],
  xlist_set_color: function(handle, colour) {
    var record = XlistPage.records[handle];
    var element = record.client || record.element;
    element.style.backgroundColor =
        colour < 0 ? '' : '#' + (0x1000000 + colour).toString(16).slice(1);
  },

  xlist_set_tab_order__deps: ['$XlistPage'],
  xlist_set_tab_order: function(window, handles, count) {
    var record = XlistPage.records[window];
    record.tabChain = [];
    for (var i = 0; i < count; ++i) {
      var element = XlistPage.element(HEAP32[(handles >> 2) + i]);
      if (element) {
        record.tabChain.push(element);
        // The page's own order is the elements' order: keep it the same as the window's.
        record.client.append(element);
      }
    }
  },

  xlist_show__deps: ['$XlistPage'],
  xlist_show: function(handle) {
    var record = XlistPage.records[handle];
    record.element.hidden = false;
    // The first control in the tab order has the focus when the window comes up.
    if (record.tabChain.length && !record.element.contains(document.activeElement)) {
      record.tabChain[0].focus();
    }
    document.body.dataset.xlistState = 'running';
    document.dispatchEvent(new CustomEvent('xlist-window-shown', {detail: record.element.id}));
  },

  xlist_hide__deps: ['$XlistPage'],
  xlist_hide: function(handle) {
    XlistPage.element(handle).hidden = true;
  },

  xlist_memo_text__deps: ['$XlistPage'],
  xlist_memo_text: function(handle) {
    return XlistPage.heapString(XlistPage.memoText(XlistPage.element(handle)));
  },

  xlist_memo_set_text__deps: ['$XlistPage'],
  xlist_memo_set_text: function(handle, text) {
    var record = XlistPage.records[handle];
    var value = XlistPage.text(text);
    record.element.replaceChildren();
    XlistPage.memoAppend(record.element, value);
    record.breaks = 0;
    record.empty = true;
    record.edited = false;
    XlistPage.countAppended(record, value);
  },

  // The count the box keeps: cheap at any size, unless the user has edited the box since it
  // was last read.
  xlist_memo_line_count__deps: ['$XlistPage'],
  xlist_memo_line_count: function(handle) {
    return XlistPage.lineCount(XlistPage.records[handle]);
  },

  // Reads the last block only, so it stays cheap at any size.
  xlist_memo_ends_with_line_break__deps: ['$XlistPage'],
  xlist_memo_ends_with_line_break: function(handle) {
    var record = XlistPage.records[handle];
    XlistPage.lineCount(record);
    return record.empty || record.endsWithBreak ? 1 : 0;
  },

  xlist_memo_append__deps: ['$XlistPage'],
  xlist_memo_append: function(handle, text) {
    var element = XlistPage.element(handle);
    var value = XlistPage.text(text);
    XlistPage.memoAppend(element, value);
    XlistPage.countAppended(XlistPage.records[handle], value);
    XlistPage.records[handle].appended = true;
    if (document.activeElement === element) {
      XlistPage.caretToEnd(element);
    }
  },

  xlist_set_icon__deps: ['$XlistPage'],
  xlist_set_icon: function(bytes, size) {
    var data = HEAPU8.slice(bytes, bytes + size);
    if (XlistPage.iconUrl) {
      URL.revokeObjectURL(XlistPage.iconUrl);
    }
    XlistPage.iconUrl = URL.createObjectURL(new Blob([data], {type: 'image/x-icon'}));
    var link = document.querySelector('link[rel="icon"]');
    if (!link) {
      link = document.createElement('link');
      link.rel = 'icon';
      document.head.append(link);
    }
    link.href = XlistPage.iconUrl;
    XlistPage.records.forEach(function(record) {
      if (record && record.icon) {
        record.icon.src = XlistPage.iconUrl;
      }
    });
  },

  // Suspends the program (Asyncify) until the user presses a button or closes a window.
  xlist_next_event__deps: ['$XlistPage'],
  xlist_next_event: function(kind) {
    return Asyncify.handleSleep(function(wakeUp) {
      if (XlistPage.queue.length) {
        wakeUp(XlistPage.take(kind));
      } else {
        XlistPage.wake = function() {
          wakeUp(XlistPage.take(kind));
        };
      }
    });
  },

  // The next queued event without waiting for one (its handle, 0 when none is queued).
  xlist_take_event__deps: ['$XlistPage'],
  xlist_take_event: function(kind) {
    return XlistPage.queue.length ? XlistPage.take(kind) : 0;
  },

  // A modal message box: the page behind it takes no input until the user dismisses it, and
  // the program waits (Asyncify) as a native message box's caller does.
  xlist_show_message__deps: ['$XlistPage'],
  xlist_show_message: function(title, message) {
    var titleText = XlistPage.text(title);
    var messageText = XlistPage.text(message);
    return Asyncify.handleSleep(function(wakeUp) {
      try {
        var dialog = document.createElement('dialog');
        dialog.className = 'xlist-message';
        dialog.id = 'xlist-message';
        // What it shows is an error: announced as an alert.
        dialog.setAttribute('role', 'alertdialog');
        dialog.setAttribute('aria-labelledby', 'xlist-message-title');
        dialog.setAttribute('aria-describedby', 'xlist-message-text');
        var titleBar = document.createElement('div');
        titleBar.className = 'xlist-title-bar';
        var caption = document.createElement('span');
        caption.className = 'xlist-caption';
        caption.id = 'xlist-message-title';
        caption.textContent = titleText;
        titleBar.append(caption);
        var text = document.createElement('p');
        text.id = 'xlist-message-text';
        text.textContent = messageText;
        var ok = document.createElement('button');
        ok.type = 'button';
        ok.className = 'xlist-button';
        ok.id = 'xlist-message-ok';
        ok.textContent = 'OK';
        ok.addEventListener('click', function() {
          dialog.close();
        });
        dialog.append(titleBar, text, ok);
        dialog.addEventListener('close', function() {
          dialog.remove();
          wakeUp(0);
        });
        document.body.append(dialog);
        dialog.showModal();
        ok.focus();
      } catch (error) {
        console.error(titleText + ': ' + messageText);
        wakeUp(0);
      }
    });
  },

  xlist_print_error: function(title, message) {
    console.error(UTF8ToString(title) + ': ' + UTF8ToString(message));
  },

  // WinMain has returned: the page says so, with the status, and offers a new start.
  xlist_program_ended: function(status) {
    document.body.dataset.xlistState = 'ended';
    document.body.dataset.xlistExitStatus = String(status);
    document.dispatchEvent(new CustomEvent('xlist-ended', {detail: status}));
  }
});
