// The page's memo (memo.cpp): an editable block of plain text (Chromium keeps typing, Enter and
// paste plain), its lines kept in blocks contained for layout (memo_box.js), so that appending
// to a full box lays out and paints only its last block. A text area lays all of its text out
// again on every change. A copy or cut of a selection in it takes the box's own text
// (memo_clipboard.js).

mergeInto(LibraryManager.library, {
  $XlistMemo__deps: ['$XlistPage'],
  $XlistMemo: {
    box: function(handle) {
      return XlistPage.records[handle].box;
    },

    caretToEnd: function(box) {
      var end = box.end();
      if (end) {
        window.getSelection().collapse(end.node, end.offset);
      }
    }
  },

  xlist_create_memo__deps: ['$XlistPage', '$XlistMemo', '$XlistMemoBox', '$XlistMemoClipboard'],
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
    var box = new XlistMemoBox.Box(element);
    var record = {
      element: element, kind: 'memo', box: box, appended: false, pointing: false, edited: false
    };
    // The user's change, for the core to read the text again (memo.cpp).
    element.addEventListener('input', function() {
      record.edited = true;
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
    return XlistPage.add(record);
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
