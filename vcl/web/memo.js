// The page's memo (memo.cpp): an editable block of plain text, its lines kept in blocks.

mergeInto(LibraryManager.library, {
  $XlistMemo__deps: ['$XlistPage'],
  $XlistMemo: {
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
      var block = box.lastElementChild || XlistMemo.newBlock(box);
      var node = XlistMemo.lastText(block);
      if (node.data.endsWith('\n')) {
        node.deleteData(node.length - 1, 1);
      }
      if (block.lines >= XlistMemo.linesPerBlock && node.data.endsWith('\n')) {
        node.deleteData(node.length - 1, 1);
        block = XlistMemo.newBlock(box);
        node = XlistMemo.lastText(block);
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
        XlistMemo.countAppended(record, XlistMemo.memoText(record.element));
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
      var node = XlistMemo.lastText(block);
      // Before the "\n" kept for drawing, that is on the empty last line.
      var end = node.data.endsWith('\n\n') || node.data === '\n' ? node.length - 1 : node.length;
      window.getSelection().collapse(node, end);
    }
  },

  // The memo: an editable block of plain text (Chromium keeps typing, Enter and paste plain),
  // its lines kept in blocks of up to linesPerBlock lines, each block one text node with "\n"
  // between its lines and contained for layout, so that appending to a full box lays out and
  // paints only its last block. A text area lays all of its text out again on every change.
  xlist_create_memo__deps: ['$XlistPage', '$XlistMemo'],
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
      if (!event.clipboardData || !selection.rangeCount || !XlistMemo.endsWithDrawnBreak(element) ||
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
        XlistMemo.caretToEnd(element);
      }
      record.appended = false;
      record.pointing = false;
    });
    XlistPage.records[parent].client.append(element);
    return XlistPage.add(record);
  },

  xlist_memo_text__deps: ['$XlistPage', '$XlistMemo'],
  xlist_memo_text: function(handle) {
    return XlistPage.heapString(XlistMemo.memoText(XlistPage.element(handle)));
  },

  xlist_memo_set_text__deps: ['$XlistPage', '$XlistMemo'],
  xlist_memo_set_text: function(handle, text) {
    var record = XlistPage.records[handle];
    var value = XlistPage.text(text);
    record.element.replaceChildren();
    XlistMemo.memoAppend(record.element, value);
    record.breaks = 0;
    record.empty = true;
    record.edited = false;
    XlistMemo.countAppended(record, value);
  },

  // The count the box keeps: cheap at any size, unless the user has edited the box since it
  // was last read.
  xlist_memo_line_count__deps: ['$XlistPage', '$XlistMemo'],
  xlist_memo_line_count: function(handle) {
    return XlistMemo.lineCount(XlistPage.records[handle]);
  },

  // Reads the last block only, so it stays cheap at any size.
  xlist_memo_ends_with_line_break__deps: ['$XlistPage', '$XlistMemo'],
  xlist_memo_ends_with_line_break: function(handle) {
    var record = XlistPage.records[handle];
    XlistMemo.lineCount(record);
    return record.empty || record.endsWithBreak ? 1 : 0;
  },

  xlist_memo_append__deps: ['$XlistPage', '$XlistMemo'],
  xlist_memo_append: function(handle, text) {
    var element = XlistPage.element(handle);
    var value = XlistPage.text(text);
    XlistMemo.memoAppend(element, value);
    XlistMemo.countAppended(XlistPage.records[handle], value);
    XlistPage.records[handle].appended = true;
    if (document.activeElement === element) {
      XlistMemo.caretToEnd(element);
    }
  }
});
