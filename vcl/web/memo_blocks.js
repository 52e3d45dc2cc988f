// The memo's text as the page keeps it (memo.js): its lines in blocks of up to linesPerBlock
// lines, each block one element with one text node, "\n" between its lines (a very long line in
// pieces of its own within the block), the blocks in groups of up to blocksPerGroup, so that
// appending to a full box lays out and paints only its last block and group; and the box's line
// count, kept as its text grows instead of read from it.
//
// Plain JavaScript that knows of the page only the box it is given. The bookkeeping (what an
// append does to the last block, the count, the text from the blocks' texts) needs no page at
// all; Box applies it to the box's elements. One file, read two ways: node's test runner loads it
// as a module (tests/web/memo_blocks_test.js), and the page's build as an emscripten library,
// where the model is the entry $XlistMemoBlocks that memo.js depends on.
(function(model) {
  if (typeof mergeInto === 'function') {
    mergeInto(LibraryManager.library, {$XlistMemoBlocks__deps: ['$XlistFacts'],
                                       $XlistMemoBlocks: '=(' + model + ')(XlistFacts.memoBlocks)'});
  } else {
    module.exports = model(require('../../facts.json').memo_blocks);
  }
})(function(facts) {
  // The box steps over its groups alone, in its layout and in each hit test of the pointer:
  // with every block a child of the box, a press at 10^6 lines cost some 40 ms in Chromium and
  // 1.5 s in WebKit.
  // A group not yet drawn is taken to be as tall as its lines (page.css). Both from facts.json.
  var linesPerBlock = facts.lines_per_block;
  var blocksPerGroup = facts.blocks_per_group;
  // A line longer than this goes into its block in pieces, each but its last a span of its own
  // that the page lays out only while it is in view (page.css): the rows of a line of a
  // megabyte laid out at once cost a second in WebKit.
  var pieceLength = 4096;

  function breaksIn(text) {
    var breaks = 0;
    for (var at = text.indexOf('\n'); at >= 0; at = text.indexOf('\n', at + 1)) {
      ++breaks;
    }
    return breaks;
  }

  // Where text goes into pieces: the [start, end) of each, inside its lines longer than
  // pieceLength, all but the last pieceLength characters or fewer of such a line. A piece ends
  // after its last space, so that words stay whole; a run with no space is cut anywhere.
  function piecesOf(text) {
    var pieces = [];
    for (var line = 0; line <= text.length;) {
      var lineEnd = text.indexOf('\n', line);
      lineEnd = lineEnd < 0 ? text.length : lineEnd;
      for (var at = line; lineEnd - at > pieceLength;) {
        var space = text.slice(at, at + pieceLength).lastIndexOf(' ');
        var end = space > 0 ? at + space + 1 : at + pieceLength;
        pieces.push([at, end]);
        at = end;
      }
      line = lineEnd + 1;
    }
    return pieces;
  }

  // The box's lines, counted as its text grows: a last line without a break counts, the empty
  // text has none.
  function LineCount() {
    this.breaks = 0;
    this.empty = true;
    this.endsWithBreak = false;
  }

  LineCount.prototype.add = function(text) {
    if (text === '') {
      return;
    }
    this.breaks += breaksIn(text);
    this.empty = false;
    this.endsWithBreak = text.endsWith('\n');
  };

  LineCount.prototype.lines = function() {
    return this.empty ? 0 : this.endsWithBreak ? this.breaks : this.breaks + 1;
  };

  // The next line needs no break before it: the text ends with one, or is empty.
  LineCount.prototype.endsWithLineBreak = function() {
    return this.empty || this.endsWithBreak;
  };

  // Text that ends with a line break carries one "\n" more at the very end, as the browser's own
  // Enter at the end leaves it: without it the empty last line is not drawn and the caret cannot
  // go there. The break between two blocks is a line break of the text.
  function drawnBreak(data) {
    return data === '\n' || data.endsWith('\n\n');
  }

  // What appending text does, given the data of the last block's last text node and that
  // block's lines (null and 0 when the box has no block) and the blocks of the last group (null
  // when the box has no group): the characters that go from the end of that node (the drawn
  // "\n"; at a full block also its last break, which the break between blocks takes over),
  // whether a new block starts and whether in a new group, and what goes at the end of the
  // block that then ends the box, with its line breaks.
  function appendStep(lastData, lastLines, text, groupBlocks) {
    var step = {
      trim: 0,
      newBlock: lastData === null,
      newGroup: groupBlocks === null,
      data: text.endsWith('\n') ? text + '\n' : text,
      breaks: breaksIn(text)
    };
    if (lastData === null || text === '') {
      return step;
    }
    var kept = lastData;
    if (kept.endsWith('\n')) {
      step.trim = 1;
      kept = kept.slice(0, -1);
    }
    if (lastLines >= linesPerBlock && kept.endsWith('\n')) {
      step.trim += 1;
      step.newBlock = true;
      step.newGroup = groupBlocks >= blocksPerGroup;
    }
    return step;
  }

  // The box's text from its blocks' texts: joined by the breaks between blocks; the "\n" kept for
  // drawing the empty last line is not part of it.
  function joinBlocks(parts) {
    var text = parts.join('\n');
    return text.endsWith('\n') ? text.slice(0, -1) : text;
  }

  function isBlock(node) {
    return node.nodeName === 'DIV';
  }

  // The text of what is inside a block but no block itself: its text nodes, and a break for each
  // <br> inside it (the user's edit).
  function inlineText(inline) {
    if (inline.nodeType === inline.TEXT_NODE) {
      return inline.data;
    }
    if (inline.nodeName === 'BR') {
      return '\n';
    }
    var text = '';
    inline.childNodes.forEach(function(node) {
      text += inlineText(node);
    });
    return text;
  }

  // The texts of what an element holds, one for each block in it (the box's groups, a group's
  // blocks, a block the user's edit made) and one for each run of text between them, each on
  // lines of its own; a <br> that ends a run breaks no line of its own.
  function partsOf(element) {
    var parts = [];
    var inRun = false;
    element.childNodes.forEach(function(node) {
      if (isBlock(node)) {
        parts.push(partsOf(node).join('\n'));
        inRun = false;
        return;
      }
      if (!inRun) {
        parts.push('');
        inRun = true;
      }
      var endsRun = !node.nextSibling || isBlock(node.nextSibling);
      if (node.nodeName !== 'BR' || !endsRun) {
        parts[parts.length - 1] += inlineText(node);
      }
    });
    return parts;
  }

  function textOf(element) {
    return joinBlocks(partsOf(element));
  }

  // The box on the page: its blocks, and its count, counted again from the text after the user
  // has edited it.
  function Box(element) {
    this.element = element;
    this.count = new LineCount();
    this.edited = false;
  }

  // A new block (or group) at the end of parent.
  Box.prototype.newBlock = function(parent) {
    var block = this.element.ownerDocument.createElement('div');
    block.lines = 0;
    return parent.appendChild(block);
  };

  // The last block (or group) of parent, null if what ends parent is none.
  function lastBlockOf(parent) {
    var last = parent && parent.lastElementChild;
    return last && isBlock(last) ? last : null;
  }

  // The block that ends the box, null if none does.
  Box.prototype.lastBlock = function() {
    return lastBlockOf(lastBlockOf(this.element));
  };

  // The last text node of a block, made if missing; a <br> the browser left in a block the user
  // emptied goes.
  Box.prototype.lastText = function(block) {
    var last = block.lastChild;
    if (last && last.nodeType === last.TEXT_NODE) {
      return last;
    }
    if (last && last.nodeName === 'BR') {
      last.remove();
    }
    return block.appendChild(this.element.ownerDocument.createTextNode(''));
  };

  // Data at the end of a block whose last text node is given: the pieces of its long lines in
  // spans, the rest in text nodes between them, a text node last.
  Box.prototype.put = function(block, node, data) {
    var document = this.element.ownerDocument;
    var text = node;
    var at = 0;
    piecesOf(data).forEach(function(piece) {
      if (piece[0] > at) {
        (text || block.appendChild(document.createTextNode(''))).appendData(
            data.slice(at, piece[0]));
      }
      var span = block.appendChild(document.createElement('span'));
      span.className = 'xlist-piece';
      span.textContent = data.slice(piece[0], piece[1]);
      text = null;
      at = piece[1];
    });
    (text || block.appendChild(document.createTextNode(''))).appendData(data.slice(at));
  };

  Box.prototype.append = function(text) {
    var group = lastBlockOf(this.element);
    var block = lastBlockOf(group);
    var node = block && this.lastText(block);
    var step = appendStep(node ? node.data : null, block ? block.lines : 0, text,
                          group ? group.childElementCount : null);
    if (step.trim) {
      node.deleteData(node.length - step.trim, step.trim);
    }
    if (step.newGroup) {
      group = this.newBlock(this.element);
    }
    if (step.newBlock) {
      block = this.newBlock(group);
      node = this.lastText(block);
    }
    this.put(block, node, step.data);
    block.lines += step.breaks;
    this.count.add(text);
    this.element.scrollTop = this.element.scrollHeight;
  };

  Box.prototype.setText = function(text) {
    this.element.replaceChildren();
    this.count = new LineCount();
    this.edited = false;
    this.append(text);
  };

  Box.prototype.text = function() {
    return textOf(this.element);
  };

  Box.prototype.lineCount = function() {
    if (this.edited) {
      this.count = new LineCount();
      this.count.add(this.text());
      this.edited = false;
    }
    return this.count.lines();
  };

  Box.prototype.endsWithLineBreak = function() {
    this.lineCount();
    return this.count.endsWithLineBreak();
  };

  // The range ends at the very end of the box's text.
  Box.prototype.reachesEnd = function(range) {
    var probe = this.element.ownerDocument.createRange();
    probe.selectNodeContents(this.element);
    probe.setStart(range.endContainer, range.endOffset);
    return probe.toString() === '';
  };

  // The box's text between the ends of a range inside it, read from the blocks as text() reads
  // the whole: the parts of the blocks the range takes, joined by the breaks between blocks.
  Box.prototype.textIn = function(range) {
    var parts = partsOf(range.cloneContents());
    return this.reachesEnd(range) ? joinBlocks(parts) : parts.join('\n');
  };

  // Where the caret goes to be at the end: before the "\n" kept for drawing, that is on the
  // empty last line. Null for the empty box.
  Box.prototype.end = function() {
    var block = this.lastBlock();
    if (!block) {
      return null;
    }
    var node = this.lastText(block);
    return {node: node, offset: drawnBreak(node.data) ? node.length - 1 : node.length};
  };

  return {
    linesPerBlock: linesPerBlock,
    blocksPerGroup: blocksPerGroup,
    pieceLength: pieceLength,
    piecesOf: piecesOf,
    LineCount: LineCount,
    appendStep: appendStep,
    joinBlocks: joinBlocks,
    textOf: textOf,
    Box: Box
  };
});
