// The memo's element box (vcl/web/memo_box.js) under node's own test runner: what each real
// append does to the box's blocks and groups and the pieces of its long lines, and the text read
// back from them. Node has no page, so the box is given a document of the few node kinds and
// calls it uses (below); the browsers' own elements are driven by the window suite.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');

const memoBox = require(path.join(__dirname, '..', '..', 'vcl', 'web', 'memo_box.js'));

// The part of a page's document the box uses: elements and text nodes in a tree.
class Node {
  constructor(document, nodeName) {
    this.ownerDocument = document;
    this.nodeName = nodeName;
    this.parentNode = null;
    this.childNodes = [];
  }
  get TEXT_NODE() {
    return 3;
  }
  get nodeType() {
    return this.nodeName === '#text' ? 3 : 1;
  }
  get lastChild() {
    return this.childNodes[this.childNodes.length - 1] || null;
  }
  get nextSibling() {
    const siblings = this.parentNode ? this.parentNode.childNodes : [];
    return siblings[siblings.indexOf(this) + 1] || null;
  }
  get lastElementChild() {
    return this.childNodes.filter((node) => node.nodeType === 1).pop() || null;
  }
  get childElementCount() {
    return this.childNodes.filter((node) => node.nodeType === 1).length;
  }
  appendChild(node) {
    node.remove();
    node.parentNode = this;
    this.childNodes.push(node);
    return node;
  }
  remove() {
    if (this.parentNode) {
      this.parentNode.childNodes.splice(this.parentNode.childNodes.indexOf(this), 1);
      this.parentNode = null;
    }
  }
  replaceChildren() {
    [...this.childNodes].forEach((node) => node.remove());
  }
  set textContent(text) {
    this.replaceChildren();
    this.appendChild(this.ownerDocument.createTextNode(text));
  }
}

// An element's classes, style properties and the height of its content, as the box sets and
// reads them; the height is the test's to give. Scrolled past its end, it stops there.
class Element extends Node {
  constructor(document, nodeName) {
    super(document, nodeName);
    this.classes = new Set();
    this.classList = {
      add: (name) => this.classes.add(name),
      remove: (name) => this.classes.delete(name)
    };
    this.properties = {};
    this.style = {setProperty: (name, value) => { this.properties[name] = value; }};
    this.scrollHeight = 0;
    this.top = 0;
  }
  get scrollTop() {
    return this.top;
  }
  set scrollTop(top) {
    this.top = Math.min(top, this.scrollHeight);
  }
}

class Text extends Node {
  constructor(document, data) {
    super(document, '#text');
    this.data = data;
  }
  get length() {
    return this.data.length;
  }
  appendData(data) {
    this.data += data;
  }
  deleteData(offset, count) {
    this.data = this.data.slice(0, offset) + this.data.slice(offset + count);
  }
}

class Document {
  constructor() {
    // The page's frames, each drawn by the test when it runs the callbacks waiting for it.
    const waiting = [];
    this.defaultView = {requestAnimationFrame: (callback) => waiting.push(callback)};
    this.drawFrame = () => waiting.splice(0).forEach((callback) => callback());
  }
  createElement(name) {
    return new Element(this, name.toUpperCase());
  }
  createTextNode(data) {
    return new Text(this, data);
  }
}

// A box after the appends, in turn, to an empty one; each append is [text, pieceEnds] or text.
function boxAfter(appends) {
  const box = new memoBox.Box(new Document().createElement('div'));
  for (const append of appends) {
    const [text, pieceEnds] = Array.isArray(append) ? append : [append, []];
    box.append(text, pieceEnds);
  }
  return box;
}

function groupsOf(box) {
  return box.element.childNodes;
}

function sectionsOf(group) {
  return group.childNodes;
}

function blocksOf(box) {
  return groupsOf(box).flatMap(sectionsOf).flatMap((section) => section.childNodes);
}

// The data of a block's text nodes, and of each piece as [data].
function contentOf(block) {
  return block.childNodes.map((node) => node.nodeName === '#text' ? node.data : [node.lastChild.data]);
}

function dataOf(block) {
  return contentOf(block).flat().join('');
}

function numbered(from, to) {
  let text = '';
  for (let i = from; i <= to; ++i) {
    text += 'line ' + i + '\n';
  }
  return text;
}

const presses = Array.from({length: 250}, (_, i) => 'There are ' + (i + 1) + ' items\n');

// Each case: the appends, in turn, to an empty box; the text they make; what its last block holds.
const cases = [
  {name: 'one line', appends: ['a\n'], text: 'a\n', last: 'a\n\n'},
  {name: 'lines one after another', appends: ['a\n', 'b\n'], text: 'a\nb\n', last: 'a\nb\n\n'},
  {name: 'an open last line', appends: ['a\n', 'b'], text: 'a\nb', last: 'a\nb'},
  {name: 'an open line continued', appends: ['a', 'b\n'], text: 'ab\n', last: 'ab\n\n'},
  {name: 'empty lines', appends: ['\n', '\n'], text: '\n\n', last: '\n\n\n'},
  {name: 'breaks inside one append', appends: ['a\nb\n\nc'], text: 'a\nb\n\nc', last: 'a\nb\n\nc'},
  {name: 'appending nothing', appends: ['a\n', ''], text: 'a\n', last: 'a\n\n'},
  {name: 'the empty box', appends: [''], text: '', last: ''},
  {
    name: 'markup kept as text',
    appends: ['<b>bold</b> &amp; <br>\n', '<script>x()</script>'],
    text: '<b>bold</b> &amp; <br>\n<script>x()</script>',
    last: '<b>bold</b> &amp; <br>\n<script>x()</script>'
  },
  {name: 'presses past two full blocks', appends: presses, text: presses.join(''),
   last: presses.slice(200).join('') + '\n'}
];

test('appends make the text', async (t) => {
  for (const c of cases) {
    await t.test(c.name, () => {
      const box = boxAfter(c.appends);
      assert.equal(box.text(), c.text);
      const blocks = blocksOf(box);
      assert.equal(dataOf(blocks[blocks.length - 1]), c.last);
    });
  }
});

test('blocks hold linesPerBlock lines, the break between them the text\'s own', () => {
  const box = boxAfter(presses);
  const full = memoBox.linesPerBlock;
  assert.deepEqual(blocksOf(box).map((block) => block.lines), [full, full, 250 - 2 * full]);
  assert.deepEqual(blocksOf(box).map(dataOf), [
    presses.slice(0, full).join('').slice(0, -1),
    presses.slice(full, 2 * full).join('').slice(0, -1),
    presses.slice(2 * full).join('') + '\n'
  ]);
});

test('groups hold blocksPerGroup blocks in sections of blocksPerSection, a new one begun by the block after a full one', () => {
  const lines = memoBox.linesPerBlock * memoBox.blocksPerGroup;
  const appends = Array.from({length: lines + 1}, (_, i) => 'line ' + i + '\n');
  const box = boxAfter(appends);
  const shape = (group) => sectionsOf(group).map((section) => section.childElementCount);
  const sections = memoBox.blocksPerGroup / memoBox.blocksPerSection;
  assert.deepEqual(groupsOf(box).map(shape),
                   [Array(sections).fill(memoBox.blocksPerSection), [1]]);
  const newest = blocksOf(box).pop();
  assert.equal(dataOf(newest), 'line ' + lines + '\n\n');
  assert.equal(box.blockOf(newest.lastChild), newest);
  assert.equal(box.blockOf(newest.parentNode), null);
  assert.equal(box.text(), appends.join(''));
  // The empty box begins its first group with its first section and block.
  assert.deepEqual(groupsOf(boxAfter([''])).map(shape), [[1]]);
});

test('a full block whose last line is open takes the next append', () => {
  const full = numbered(1, memoBox.linesPerBlock) + 'open';
  const box = boxAfter([full, ' end\n', 'next\n']);
  assert.equal(blocksOf(box).length, 2);
  assert.equal(box.text(), full + ' end\nnext\n');
  assert.equal(dataOf(blocksOf(box)[1]), 'next\n\n');
});

// Past the height an engine lays out, the groups before the last two share a height it can; the
// share follows the groups' count, and a new text is drawn as tall as it is again.
test('a box too tall for the engine scales its far groups', () => {
  const lines = memoBox.linesPerBlock * memoBox.blocksPerGroup;
  const box = boxAfter(Array.from({length: 2 * lines + 1}, (_, i) => 'line ' + i + '\n'));
  const element = box.element;
  assert.equal(element.classes.size, 0);
  element.scrollHeight = memoBox.scaleAbove + 1;
  box.append('more\n', []);
  // Left out of layout for two frames, the far groups forget the height they were drawn at.
  assert.deepEqual([...element.classes], ['xlist-memo-scaled', 'xlist-memo-forgetting']);
  assert.equal(element.properties['--xlist-far-group'], memoBox.farGroupsHeight + 'px');
  element.ownerDocument.drawFrame();
  assert.ok(element.classes.has('xlist-memo-forgetting'));
  element.ownerDocument.drawFrame();
  assert.deepEqual([...element.classes], ['xlist-memo-scaled']);
  element.scrollHeight = memoBox.scaleAbove;
  for (let i = 0; i < lines; ++i) {
    box.append('line\n', []);
  }
  assert.equal(element.childElementCount, 4);
  assert.equal(element.properties['--xlist-far-group'], memoBox.farGroupsHeight / 2 + 'px');
  assert.ok(element.classes.has('xlist-memo-forgetting'));
  assert.equal(element.scrollTop, element.scrollHeight);
  element.scrollHeight = 0;
  box.setText('a\n', []);
  assert.ok(!element.classes.has('xlist-memo-scaled'));
});

// Setting the text is one append to an empty box: the whole text goes into one block, however
// long.
test('set text', () => {
  const text = numbered(1, 3 * memoBox.linesPerBlock);
  const box = boxAfter(['before\n']);
  box.setText(text, []);
  assert.equal(blocksOf(box).length, 1);
  assert.equal(blocksOf(box)[0].lines, 3 * memoBox.linesPerBlock);
  assert.equal(box.text(), text);
  box.append('after\n', []);
  assert.equal(blocksOf(box).length, 2);
  assert.equal(box.text(), text + 'after\n');
});

test('the text leaves out only the break drawn for the empty last line', () => {
  assert.equal(memoBox.joinBlocks([]), '');
  assert.equal(memoBox.joinBlocks(['a', 'b']), 'a\nb');
  assert.equal(memoBox.joinBlocks(['a', 'b\n\n']), 'a\nb\n');
  assert.equal(memoBox.joinBlocks(['a\n\n\n']), 'a\n\n');
});

// The pieces the core cut a long line into, each a span of its own from the end of the one
// before or from the start of its line; the rest of the text in text nodes between them.
test('the pieces of long lines', () => {
  const text = 'a\n' + 'x'.repeat(10) + '\nb\n';
  const box = boxAfter([['a\n', []], [text, [6, 10, 12]]]);
  assert.deepEqual(contentOf(blocksOf(box)[0]), ['a\na\n', ['xxxx'], ['xxxx'], ['xx'], '\nb\n\n']);
  assert.equal(box.text(), 'a\n' + text);
  // The next append goes on in the text node after the pieces.
  box.append('c\n', []);
  assert.equal(box.text(), 'a\n' + text + 'c\n');
  assert.equal(contentOf(blocksOf(box)[0]).pop(), '\nb\nc\n\n');
});

test('the caret\'s end is before the break drawn for the empty last line', () => {
  assert.equal(boxAfter(['']).end().offset, 0);
  const box = boxAfter(['a\nb\n']);
  assert.deepEqual([box.end().node.data, box.end().offset], ['a\nb\n\n', 4]);
  assert.equal(boxAfter(['a\nb']).end().offset, 3);
});
