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

    // The range ends at the very end of the box's text.
    reachesEnd: function(element, range) {
      var end = document.createRange();
      end.selectNodeContents(element);
      end.collapse(false);
      var probe = document.createRange();
      probe.setStart(range.endContainer, range.endOffset);
      probe.setEnd(end.endContainer, end.endOffset);
      return probe.toString() === '';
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
    // A copy that reaches the end of the box leaves out the "\n" kept only for drawing the empty
    // last line, which some engines' copy takes along as one more line.
    element.addEventListener('copy', function(event) {
      var selection = window.getSelection();
      var text = selection.toString();
      if (!event.clipboardData || !selection.rangeCount || !box.endsWithDrawnBreak() ||
          !text.endsWith('\n\n') || !XlistMemo.reachesEnd(element, selection.getRangeAt(0))) {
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
