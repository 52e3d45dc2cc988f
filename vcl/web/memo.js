// The page's memo (memo.cpp): an editable block of plain text (Chromium keeps typing, Enter and
// paste plain), its lines kept in blocks contained for layout (memo_blocks.js), so that
// appending to a full box lays out and paints only its last block. A text area lays all of its
// text out again on every change.

mergeInto(LibraryManager.library, {
  $XlistMemo__deps: ['$XlistPage', '$XlistMemoBlocks'],
  $XlistMemo: {
    box: function(handle) {
      return XlistPage.records[handle].box;
    },

    // Puts the text of the selection in the box on the event's clipboard, in place of the
    // engine's; false, leaving it to the engine, when the selection is not one range inside it.
    putSelection: function(box, event) {
      var selection = window.getSelection();
      if (!event.clipboardData || selection.rangeCount !== 1) {
        return false;
      }
      var range = selection.getRangeAt(0);
      if (range.collapsed || !box.element.contains(range.commonAncestorContainer)) {
        return false;
      }
      event.clipboardData.setData('text/plain', box.textIn(range));
      event.preventDefault();
      return true;
    },

    caretToEnd: function(box) {
      var end = box.end();
      if (end) {
        window.getSelection().collapse(end.node, end.offset);
      }
    }
  },

  xlist_create_memo__deps: ['$XlistPage', '$XlistMemo', '$XlistMemoBlocks'],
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
    var box = new XlistMemoBlocks.Box(element);
    var record = {element: element, kind: 'memo', box: box, appended: false, pointing: false};
    element.addEventListener('input', function() {
      box.edited = true;
    });
    // A copy or cut of a selection in the box takes the box's own text between its ends:
    // Firefox's leaves out the lines of the groups it does not draw (page.css), and some engines
    // take the "\n" kept only for drawing the empty last line along as one more line.
    element.addEventListener('copy', function(event) {
      XlistMemo.putSelection(box, event);
    });
    element.addEventListener('cut', function(event) {
      if (XlistMemo.putSelection(box, event)) {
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
    return XlistPage.add(record);
  },

  xlist_memo_text__deps: ['$XlistPage', '$XlistMemo'],
  xlist_memo_text: function(handle) {
    return XlistPage.heapString(XlistMemo.box(handle).text());
  },

  xlist_memo_set_text__deps: ['$XlistPage', '$XlistMemo'],
  xlist_memo_set_text: function(handle, text) {
    XlistMemo.box(handle).setText(XlistPage.text(text));
  },

  // The count the box keeps: cheap at any size, unless the user has edited the box since it
  // was last read.
  xlist_memo_line_count__deps: ['$XlistMemo'],
  xlist_memo_line_count: function(handle) {
    return XlistMemo.box(handle).lineCount();
  },

  // From the count, so it stays cheap at any size.
  xlist_memo_ends_with_line_break__deps: ['$XlistMemo'],
  xlist_memo_ends_with_line_break: function(handle) {
    return XlistMemo.box(handle).endsWithLineBreak() ? 1 : 0;
  },

  xlist_memo_append__deps: ['$XlistPage', '$XlistMemo'],
  xlist_memo_append: function(handle, text) {
    var record = XlistPage.records[handle];
    record.box.append(XlistPage.text(text));
    record.appended = true;
    if (document.activeElement === record.element) {
      XlistMemo.caretToEnd(record.box);
    }
  }
});
