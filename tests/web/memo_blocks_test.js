// The box's bookkeeping (vcl/web/memo_blocks.js) under node's own test runner: what each append
// does to the blocks, the text read back from them, and the line count kept beside them. The
// page's elements themselves are the browsers' (page_test.py drives them).
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');

const model = require(path.join(__dirname, '..', '..', 'vcl', 'web', 'memo_blocks.js'));

// The box as the page keeps it in its elements: groups of blocks of text, each block with its
// lines, grown by the appends in turn; and the count kept beside them.
function boxAfter(appends) {
  const groups = [];
  const count = new model.LineCount();
  for (const text of appends) {
    let group = groups[groups.length - 1];
    let last = group && group[group.length - 1];
    const step = model.appendStep(last ? last.data : null, last ? last.lines : 0, text,
                                  group ? group.length : null);
    if (step.trim) {
      last.data = last.data.slice(0, -step.trim);
    }
    if (step.newGroup) {
      group = [];
      groups.push(group);
    }
    if (step.newBlock) {
      last = {data: '', lines: 0};
      group.push(last);
    }
    last.data += step.data;
    last.lines += step.breaks;
    count.add(text);
  }
  const blocks = groups.flat();
  return {groups, blocks, count, text: model.joinBlocks(blocks.map((block) => block.data))};
}

// The lines of a text as a person counts them: a last line without a break counts.
function linesOf(text) {
  return text === '' ? 0 : text.split('\n').length - (text.endsWith('\n') ? 1 : 0);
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

test('appends make the text and keep its count in step', async (t) => {
  for (const c of cases) {
    await t.test(c.name, () => {
      const box = boxAfter(c.appends);
      assert.equal(box.text, c.text);
      assert.equal(box.blocks[box.blocks.length - 1].data, c.last);
      assert.equal(box.count.lines(), linesOf(c.text));
      assert.equal(box.count.endsWithLineBreak(), c.text === '' || c.text.endsWith('\n'));
      // What the user's edit makes the box count again, from the whole text.
      const recounted = new model.LineCount();
      recounted.add(box.text);
      assert.equal(recounted.lines(), box.count.lines());
    });
  }
});

test('blocks hold linesPerBlock lines, the break between them the text\'s own', () => {
  const box = boxAfter(presses);
  const full = model.linesPerBlock;
  assert.deepEqual(box.blocks.map((block) => block.lines), [full, full, 250 - 2 * full]);
  assert.deepEqual(box.blocks.map((block) => block.data), [
    presses.slice(0, full).join('').slice(0, -1),
    presses.slice(full, 2 * full).join('').slice(0, -1),
    presses.slice(2 * full).join('') + '\n'
  ]);
});

test('groups hold blocksPerGroup blocks, a new one begun by the block after a full group', () => {
  const lines = model.linesPerBlock * model.blocksPerGroup;
  const appends = Array.from({length: lines + 1}, (_, i) => 'line ' + i + '\n');
  const box = boxAfter(appends);
  assert.deepEqual(box.groups.map((group) => group.length), [model.blocksPerGroup, 1]);
  assert.equal(box.groups[1][0].data, 'line ' + lines + '\n\n');
  assert.equal(box.text, appends.join(''));
  // The empty box begins its first group with its first block.
  assert.deepEqual(boxAfter(['']).groups, [[{data: '', lines: 0}]]);
});

test('a full block whose last line is open takes the next append', () => {
  const full = numbered(1, model.linesPerBlock) + 'open';
  const box = boxAfter([full, ' end\n', 'next\n']);
  assert.equal(box.blocks.length, 2);
  assert.equal(box.text, full + ' end\nnext\n');
  assert.equal(box.blocks[1].data, 'next\n\n');
});

// Setting the text is one append to an empty box: the whole text goes into one block, however
// long, and the count starts again.
test('set text', () => {
  const text = numbered(1, 3 * model.linesPerBlock);
  const box = boxAfter([text]);
  assert.equal(box.blocks.length, 1);
  assert.equal(box.blocks[0].lines, 3 * model.linesPerBlock);
  assert.equal(box.text, text);
  assert.equal(box.count.lines(), 3 * model.linesPerBlock);
  const next = boxAfter([text, 'after\n']);
  assert.equal(next.blocks.length, 2);
  assert.equal(next.text, text + 'after\n');
  assert.equal(next.count.lines(), 3 * model.linesPerBlock + 1);
});

test('the text leaves out only the break drawn for the empty last line', () => {
  assert.equal(model.joinBlocks([]), '');
  assert.equal(model.joinBlocks(['a', 'b']), 'a\nb');
  assert.equal(model.joinBlocks(['a', 'b\n\n']), 'a\nb\n');
  assert.equal(model.joinBlocks(['a\n\n\n']), 'a\n\n');
});

// A long line goes into pieces, all but its last pieceLength characters or fewer; a run with no
// space is cut every pieceLength characters, words after a space, so that they stay whole.
test('the pieces of long lines', () => {
  const size = model.pieceLength;
  const word = 'w'.repeat(3 * size + 5);
  assert.deepEqual(model.piecesOf('a\n' + 'b'.repeat(size) + '\n'), []);
  assert.deepEqual(model.piecesOf(word), [[0, size], [size, 2 * size], [2 * size, 3 * size]]);
  assert.deepEqual(model.piecesOf('a\n' + word + '\nb\n'),
                   [[2, 2 + size], [2 + size, 2 + 2 * size], [2 + 2 * size, 2 + 3 * size]]);
  const words = 'x' + 'word '.repeat(size) + '\n' + word;
  const pieces = model.piecesOf(words);
  let at = 0;
  for (const [start, end] of pieces.slice(0, -3)) {
    assert.equal(start, at);
    assert.ok(end - start <= size && words[end - 1] === ' ', words.slice(start, end));
    at = end;
  }
  assert.ok(words.indexOf('\n') - at <= size);
  assert.deepEqual(pieces.slice(-3)[0][0], words.indexOf('\n') + 1);
});
