// The page's window (form_window.cpp): a frame and a title bar drawn by the page, moved by the
// title and sized by the edges, its close box queued for the event loop, Tab kept inside it.

mergeInto(LibraryManager.library, {
  $XlistFrame__deps: ['$XlistPage', '$XlistFacts'],
  $XlistFrame: {
    // The narrowest window; the lowest is its classic frame alone (XlistFacts.frame).
    minWidth: 120,

    // Drags by the title bar and sizing by the frame, with the pointer captured meanwhile.
    edgesAt: function(element, x, y) {
      var box = element.getBoundingClientRect();
      var grip = XlistFacts.frame.side;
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

    makeMovable: function(element, titleBar) {
      titleBar.addEventListener('pointerdown', function(event) {
        if (event.button !== 0 || event.target.closest('button')) {
          return;
        }
        XlistFrame.track(element, event, function(start, dx, dy) {
          element.style.left = start.left + dx + 'px';
          element.style.top = start.top + dy + 'px';
        });
      });
    },

    makeSizeable: function(element) {
      element.addEventListener('pointermove', function(event) {
        if (event.target === element && !element.hasPointerCapture(event.pointerId)) {
          element.style.cursor =
              XlistFrame.cursorFor(XlistFrame.edgesAt(element, event.clientX, event.clientY));
        }
      });
      element.addEventListener('pointerdown', function(event) {
        if (event.button !== 0 || event.target !== element) {
          return;
        }
        var edges = XlistFrame.edgesAt(element, event.clientX, event.clientY);
        if (!XlistFrame.cursorFor(edges)) {
          return;
        }
        var minHeight = XlistFacts.frame.top + XlistFacts.frame.side;
        XlistFrame.track(element, event, function(start, dx, dy) {
          var left = start.left, top = start.top, width = start.width, height = start.height;
          if (edges.right) {
            width = Math.max(XlistFrame.minWidth, start.width + dx);
          }
          if (edges.bottom) {
            height = Math.max(minHeight, start.height + dy);
          }
          if (edges.left) {
            width = Math.max(XlistFrame.minWidth, start.width - dx);
            left = start.left + start.width - width;
          }
          if (edges.top) {
            height = Math.max(minHeight, start.height - dy);
            top = start.top + start.height - height;
          }
          XlistPage.place(element, left, top, width, height);
        });
      });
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

  xlist_create_window__deps: ['$XlistPage', '$XlistFrame'],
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
    XlistFrame.makeMovable(element, titleBar);
    XlistFrame.makeSizeable(element);
    XlistFrame.keepTabInside(record);
    return handle;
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
  }
});
