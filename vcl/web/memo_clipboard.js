// The clipboard text of a selection in the memo's element box (memo_box.js): the box's own
// text between the selection's ends, read from the blocks as the box reads its whole text.
// Firefox's own copy leaves out the lines of the groups it does not draw (page.css), and some
// engines take the "\n" kept only for drawing the empty last line along as one more line.
//
// Read two ways, as memo_box.js is: by node's test runner as a module, and by the page's build
// as the emscripten library entry $XlistMemoClipboard that memo.js depends on.
(function(clipboard) {
  if (typeof mergeInto === 'function') {
    mergeInto(LibraryManager.library, {
      $XlistMemoClipboard__deps: ['$XlistMemoBox'],
      $XlistMemoClipboard: '=(' + clipboard + ')(XlistMemoBox)'
    });
  } else {
    module.exports = clipboard(require('./memo_box.js'));
  }
})(function(memoBox) {
  // The range ends at the very end of the box's text.
  function reachesEnd(box, range) {
    var probe = box.element.ownerDocument.createRange();
    probe.selectNodeContents(box.element);
    probe.setStart(range.endContainer, range.endOffset);
    return probe.toString() === '';
  }

  // The box's text between the ends of a range inside it: the parts of the blocks the range
  // takes, joined by the breaks between blocks.
  function textIn(box, range) {
    var parts = memoBox.partsOf(range.cloneContents());
    return reachesEnd(box, range) ? memoBox.joinBlocks(parts) : parts.join('\n');
  }

  // Puts the text of the selection in the box on the event's clipboard, in place of the
  // engine's; false, leaving it to the engine, when the selection is not one range inside it.
  function putSelection(box, event) {
    var selection = box.element.ownerDocument.getSelection();
    if (!event.clipboardData || selection.rangeCount !== 1) {
      return false;
    }
    var range = selection.getRangeAt(0);
    if (range.collapsed || !box.element.contains(range.commonAncestorContainer)) {
      return false;
    }
    event.clipboardData.setData('text/plain', textIn(box, range));
    event.preventDefault();
    return true;
  }

  return {textIn: textIn, putSelection: putSelection};
});
