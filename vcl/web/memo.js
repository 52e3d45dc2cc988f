// The page's memo (memo.cpp): an editable block of plain text (Chromium keeps typing, Enter and
// paste plain), its lines kept in blocks contained for layout (memo_box.js), so that appending
// to a full box lays out and paints only its last block. A text area lays all of its text out
// again on every change. A copy or cut of a selection in it takes the box's own text
// (memo_clipboard.js).

mergeInto(LibraryManager.library, {
  $XlistMemo__deps: ['$XlistPage', '$XlistMemoBox'],
  $XlistMemo: {
    box: function(handle) {
      return XlistPage.records[handle].box;
    },

    caretToEnd: function(box) {
      var end = box.end();
      if (end) {
        window.getSelection().collapse(end.node, end.offset);
      }
    },

    // Whether nothing of the box's text follows the range: at most the "\n" kept for drawing
    // the empty last line (memo_box.js).
    endsBox: function(box, range) {
      var rest = box.element.ownerDocument.createRange();
      rest.selectNodeContents(box.element);
      rest.setStart(range.endContainer, range.endOffset);
      var text = rest.toString();
      return text === '' || text === '\n';
    },

    // Text appended a block at a time, so that the box lays out and draws only the blocks in
    // view (memo_box.js): the first fills the last block, each other is a block of its own.
    // The box is out of the layout meanwhile: each append scrolls it to its end, which would
    // lay it out once a block.
    appendInBlocks: function(box, text) {
      box.element.style.display = 'none';
      try {
        XlistMemo.appendBlocks(box, text);
      } finally {
        box.element.style.display = '';
      }
      box.scrollToEnd();
    },

    appendBlocks: function(box, text) {
      var last = box.lastBlock();
      var room = last && last.lines < XlistMemoBox.linesPerBlock ?
          XlistMemoBox.linesPerBlock - last.lines : XlistMemoBox.linesPerBlock;
      for (var at = 0; at < text.length; room = XlistMemoBox.linesPerBlock) {
        var end = at;
        for (var line = 0; line < room && end < text.length; ++line) {
          var next = text.indexOf('\n', end);
          end = next < 0 ? text.length : next + 1;
        }
        box.append(text.slice(at, end), []);
        at = end;
      }
    },

    // A paste's text in place of the range: at the end it goes in as the core's appends do,
    // in blocks; elsewhere into the text it falls in, counted as lines of that block. The
    // caret goes after it.
    insert: function(box, range, text) {
      range.deleteContents();
      if (XlistMemo.endsBox(box, range)) {
        XlistMemo.appendInBlocks(box, text);
        XlistMemo.caretToEnd(box);
        return;
      }
      var node = range.startContainer;
      var offset = range.startOffset;
      if (node.nodeType === node.TEXT_NODE) {
        node.insertData(offset, text);
      } else {
        node = box.element.ownerDocument.createTextNode(text);
        range.insertNode(node);
        offset = 0;
      }
      var block = box.blockOf(node);
      if (block && block.lines !== undefined) {
        block.lines += text.split('\n').length - 1;
      }
      window.getSelection().collapse(node, offset + text.length);
    }
  },

  xlist_create_memo__deps: ['$XlistPage', '$XlistMemo', '$XlistMemoBox', '$XlistMemoClipboard'],
  xlist_create_memo: function(parent, name, pasteKind) {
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
    var box = new XlistMemoBox.Box(element);
    var record = {
      element: element, kind: 'memo', box: box, appended: false, pointing: false, edited: false,
      paste: null
    };
    var handle = 0;
    // The user's change, for the core to read the text again (memo.cpp).
    element.addEventListener('input', function() {
      record.edited = true;
    });
    // A paste is held back for the core to judge (memo.cpp) and then made by the box itself; a
    // second paste before that takes the place of the first.
    element.addEventListener('paste', function(event) {
      var selection = window.getSelection();
      if (!event.clipboardData || selection.rangeCount !== 1) {
        return;
      }
      event.preventDefault();
      var text = event.clipboardData.getData('text/plain').replace(/\r\n?/g, '\n');
      var waiting = record.paste !== null;
      record.paste = {text: text, range: selection.getRangeAt(0).cloneRange()};
      if (!waiting) {
        XlistPage.post(handle, pasteKind);
      }
    });
    element.addEventListener('copy', function(event) {
      XlistMemoClipboard.putSelection(box, event);
    });
    element.addEventListener('cut', function(event) {
      if (XlistMemoClipboard.putSelection(box, event)) {
        document.execCommand('delete');
      }
    });
    // Coming in by keyboard after a press, the caret is at the end, after the newest line, as
    // the native box's caret is after an append; a click puts it where it points.
    element.addEventListener('pointerdown', function() {
      record.pointing = true;
    });
    element.addEventListener('focus', function() {
      if (record.appended && !record.pointing) {
        XlistMemo.caretToEnd(box);
      }
      record.appended = false;
      record.pointing = false;
    });
    XlistPage.records[parent].client.append(element);
    handle = XlistPage.add(record);
    return handle;
  },

  xlist_memo_pasted_text__deps: ['$XlistPage'],
  xlist_memo_pasted_text: function(handle) {
    return XlistPage.heapString(XlistPage.records[handle].paste.text);
  },

  xlist_memo_end_paste__deps: ['$XlistPage', '$XlistMemo'],
  xlist_memo_end_paste: function(handle, take) {
    var record = XlistPage.records[handle];
    var paste = record.paste;
    record.paste = null;
    if (take && paste.text !== '') {
      XlistMemo.insert(record.box, paste.range, paste.text);
      record.edited = true;
    }
  },

  xlist_memo_text__deps: ['$XlistPage', '$XlistMemo'],
  xlist_memo_text: function(handle) {
    return XlistPage.heapString(XlistMemo.box(handle).text());
  },

  $XlistMemoPieces: function(pieces, count) {
    return Array.from(HEAPU32.subarray(pieces >> 2, (pieces >> 2) + count));
  },

  xlist_memo_set_text__deps: ['$XlistPage', '$XlistMemo', '$XlistMemoPieces'],
  xlist_memo_set_text: function(handle, text, pieces, count) {
    var record = XlistPage.records[handle];
    record.box.setText(XlistPage.text(text), XlistMemoPieces(pieces, count));
    record.edited = false;
  },

  xlist_memo_append__deps: ['$XlistPage', '$XlistMemo', '$XlistMemoPieces'],
  xlist_memo_append: function(handle, text, pieces, count) {
    var record = XlistPage.records[handle];
    record.box.append(XlistPage.text(text), XlistMemoPieces(pieces, count));
    record.appended = true;
    if (document.activeElement === record.element) {
      XlistMemo.caretToEnd(record.box);
    }
  },

  xlist_memo_take_user_edit__deps: ['$XlistPage'],
  xlist_memo_take_user_edit: function(handle) {
    var record = XlistPage.records[handle];
    var edited = record.edited;
    record.edited = false;
    return edited ? 1 : 0;
  },

  // Lines wrap at the box's width, or each stays on one row.
  xlist_memo_set_wrapping__deps: ['$XlistPage'],
  xlist_memo_set_wrapping: function(handle, wrap) {
    XlistPage.records[handle].element.style.whiteSpace = wrap ? '' : 'pre';
  }
});
