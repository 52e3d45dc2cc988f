// The presses of the plain page: a ring of nodes kept and counted by walking it, as the
// program's item store does, and one status line appended to the text area per press.
'use strict';

const head = {};
head.next = head;
head.prev = head;

function count() {
  let n = 0;
  for (let node = head.next; node !== head; node = node.next) {
    n++;
  }
  return n;
}

function insert() {
  const node = {prev: head.prev, next: head};
  head.prev.next = node;
  head.prev = node;
}

function removeFirst() {
  const node = head.next;
  if (node !== head) {
    head.next = node.next;
    node.next.prev = head;
  }
}

function appendLine(memo, line) {
  const end = memo.value.length;
  memo.setRangeText(line + '\n', end, end, 'end');
  memo.scrollTop = memo.scrollHeight;
}

const memo = document.getElementById('Memo1');
memo.value = '\n'; // the form's one empty line
document.getElementById('Add').addEventListener('click', () => {
  insert();
  appendLine(memo, `There are ${count()} items`);
});
document.getElementById('Remove').addEventListener('click', () => {
  removeFirst();
  appendLine(memo, `There are now ${count()} items`);
});
// For the benchmark: the state `presses` presses of Add leave, in one step. Pressing is too slow
// to fill this box: every press lays out the whole text again, 0.2 s at 10^4 lines and seconds
// at 10^5, so filling it by presses would take hours.
window.benchFill = presses => {
  const lines = [];
  const before = count();
  for (let i = 1; i <= presses; i++) {
    insert();
    lines.push(`There are ${before + i} items`);
  }
  appendLine(memo, lines.join('\n'));
};

document.getElementById('Add').focus();
document.body.dataset.xlistState = 'running';
