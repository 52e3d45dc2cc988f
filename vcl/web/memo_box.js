// The memo's element box (memo.js): its lines in blocks of up to linesPerBlock lines, each
// block one element with one text node, "\n" between its lines, a very long line in the pieces
// the core cut it into (each but its last a span of its own within the block), the blocks in
// sections of up to blocksPerSection and the sections in groups of up to blocksPerGroup blocks,
// so that appending to a full box lays out and paints only its last block, section and group;
// and the box's text read back from its blocks.
//
// Plain JavaScript that knows of the page only the element it is given. One file, read two
// ways: node's test runner loads it as a module (tests/web/memo_box_test.js), and the page's
// build as an emscripten library, the entry $XlistMemoBox that memo.js depends on.
(function(box) {
  if (typeof mergeInto === 'function') {
    mergeInto(LibraryManager.library, {$XlistMemoBox__deps: ['$XlistFacts'],
                                       $XlistMemoBox: '=(' + box + ')(XlistFacts.memoBlocks)'});
  } else {
    module.exports = box(require('../../facts.json').memo_blocks);
  }
})(function(facts) {
  // The box steps over its groups alone, in its layout and in each hit test of the pointer:
  // with every block a child of the box, a press at 10^6 lines cost some 40 ms in Chromium and
  // 1.5 s in WebKit.
  // A group not yet drawn is taken to be as tall as its lines (page.css). Both from facts.json.
  var linesPerBlock = facts.lines_per_block;
  var blocksPerGroup = facts.blocks_per_group;
  // A change to a block lays out again the element that holds it, which steps over each block
  // beside it: Firefox took some 3 us a block, 0.3-0.5 ms a press once the last group held its
  // 100. In sections of ten, contained as the groups are (page.css), a press steps over at most
  // ten sections and ten blocks.
  var blocksPerSection = 10;
  var sectionsPerGroup = blocksPerGroup / blocksPerSection;
  // The engines lay an element out only so tall (Firefox 8,947,850 px, Chromium and WebKit
  // 33,554,430 px); the lines past that are drawn at its end, where scrolling cannot reach them.
  // Once the box is taller than scaleAbove, the groups before its last two count, while out of
  // view, as an equal share of farGroupsHeight between them (page.css), not as tall as they were
  // drawn: a group in view is drawn as tall as its lines, wherever it is. A box still taller
  // than scaleAbove (groups drawn while the user read them, or all of them at once) has them
  // forget their drawn heights again.
  var scaleAbove = 4000000;
  var farGroupsHeight = 2000000;

  function breaksIn(text) {
    var breaks = 0;
    for (var at = text.indexOf('\n'); at >= 0; at = text.indexOf('\n', at + 1)) {
      ++breaks;
    }
    return breaks;
  }

  // Text that ends with a line break carries one "\n" more at the very end, as the browser's own
  // Enter at the end leaves it: without it the empty last line is not drawn and the caret cannot
  // go there. The break between two blocks is a line break of the text.
  function drawnBreak(data) {
    return data === '\n' || data.endsWith('\n\n');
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
  // sections, a section's blocks, a block the user's edit made) and one for each run of text between them, each on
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

  // The last block (or section, or group) of parent, null if what ends parent is none.
  function lastBlockOf(parent) {
    var last = parent && parent.lastElementChild;
    return last && isBlock(last) ? last : null;
  }

  // The box on the page, an editable element it fills with its blocks.
  function Box(element) {
    this.element = element;
    this.scaled = false;
    this.groups = 0;
    this.forgetting = false;
  }

  // A new block (or section, or group) at the end of parent.
  Box.prototype.newBlock = function(parent) {
    var block = this.element.ownerDocument.createElement('div');
    block.lines = 0;
    return parent.appendChild(block);
  };

  // The block that ends the box, null if none does.
  Box.prototype.lastBlock = function() {
    return lastBlockOf(lastBlockOf(lastBlockOf(this.element)));
  };

  // The block that holds node, null if none does: the box's element holds groups, a group
  // sections, a section blocks.
  Box.prototype.blockOf = function(node) {
    for (; node && node !== this.element; node = node.parentNode) {
      var section = node.parentNode;
      var group = section && section.parentNode;
      if (group && group.parentNode === this.element) {
        return node;
      }
    }
    return null;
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

  // Data at the end of a block whose last text node is given: the pieces that end at pieceEnds
  // (offsets in data) in spans, each from the end of the one before or from the start of its
  // line, the rest in text nodes between them, a text node last.
  Box.prototype.put = function(block, node, data, pieceEnds) {
    var document = this.element.ownerDocument;
    var text = node;
    var at = 0;
    pieceEnds.forEach(function(end) {
      var start = Math.max(at, data.lastIndexOf('\n', end - 1) + 1);
      if (start > at) {
        (text || block.appendChild(document.createTextNode(''))).appendData(data.slice(at, start));
      }
      var span = block.appendChild(document.createElement('span'));
      span.className = 'xlist-piece';
      span.textContent = data.slice(start, end);
      text = null;
      at = end;
    });
    (text || block.appendChild(document.createTextNode(''))).appendData(data.slice(at));
  };

  // Appends text at the end, its long lines in the pieces that end at pieceEnds (offsets in
  // text, where the core cut them): into the last block, or into a new one after a full block
  // (whose last break then is the break between the two), in a new section after a full
  // section, in a new group after a group of full sections.
  Box.prototype.append = function(text, pieceEnds) {
    var group = lastBlockOf(this.element);
    var section = lastBlockOf(group);
    var block = lastBlockOf(section);
    var node = block && this.lastText(block);
    if (node && text !== '') {
      // The "\n" drawn for the empty last line goes: text that ends with a break brings its own.
      if (node.data.endsWith('\n')) {
        node.deleteData(node.length - 1, 1);
      }
      if (block.lines >= linesPerBlock && node.data.endsWith('\n')) {
        node.deleteData(node.length - 1, 1);
        block = null;
        if (section.childElementCount >= blocksPerSection) {
          section = null;
          group = group.childElementCount >= sectionsPerGroup ? null : group;
        }
      }
    }
    group = group || this.newBlock(this.element);
    section = section || this.newBlock(group);
    if (!block) {
      block = this.newBlock(section);
      node = this.lastText(block);
    }
    this.put(block, node, text.endsWith('\n') ? text + '\n' : text, pieceEnds);
    block.lines += breaksIn(text);
    this.scrollToEnd();
  };

  // Scrolled to the newest line; the far groups scaled first if the box is too tall for that,
  // and again as each new group makes one more of them. Once scaled, the box is scrolled past
  // its end (the engine stops it there) without reading its height: that read cost Firefox
  // about 1 ms a press at 10^6 lines.
  Box.prototype.scrollToEnd = function() {
    var element = this.element;
    if (this.scaled) {
      if (element.childElementCount !== this.groups) {
        this.scale();
      }
      element.scrollTop = scaleAbove * 10;
      return;
    }
    if (element.scrollHeight > scaleAbove) {
      this.scale();
    }
    element.scrollTop = element.scrollHeight;
  };

  // A group out of view counts as tall as it was last drawn, whatever its intrinsic height says
  // (content-visibility: auto); left out of layout altogether for two frames, it forgets that
  // height (page.css), and from then on counts as its share until drawn again.
  Box.prototype.scale = function() {
    var element = this.element;
    this.scaled = true;
    this.groups = element.childElementCount;
    element.classList.add('xlist-memo-scaled');
    var share = farGroupsHeight / Math.max(1, this.groups - 2);
    element.style.setProperty('--xlist-far-group', Math.floor(share) + 'px');
    if (this.forgetting) {
      return;
    }
    this.forgetting = true;
    element.classList.add('xlist-memo-forgetting');
    var box = this;
    var view = element.ownerDocument.defaultView;
    view.requestAnimationFrame(function() {
      view.requestAnimationFrame(function() {
        element.classList.remove('xlist-memo-forgetting');
        box.forgetting = false;
      });
    });
  };

  Box.prototype.setText = function(text, pieceEnds) {
    this.element.replaceChildren();
    this.element.classList.remove('xlist-memo-scaled');
    this.scaled = false;
    this.groups = 0;
    this.append(text, pieceEnds);
  };

  Box.prototype.text = function() {
    return joinBlocks(partsOf(this.element));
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
    blocksPerSection: blocksPerSection,
    scaleAbove: scaleAbove,
    farGroupsHeight: farGroupsHeight,
    joinBlocks: joinBlocks,
    partsOf: partsOf,
    Box: Box
  };
});
