// The window suite's side of the page (window_driver.cpp): it reads the page's elements for the
// driver, and passes the driver's requests for real input to the runner outside the page
// (tests/web/run_suite.py), which performs them with the browser's own input and answers. The
// runner also reads and dismisses each message box the program shows, with the Enter key, as a
// user would; and collects each case's result.

mergeInto(LibraryManager.library, {
  $XlistSuite__deps: ['$XlistMemoBox'],
  $XlistSuite: {
    // The request the runner has yet to perform, and its answer: {error} when it failed.
    request: null,
    answer: null,
    // Message boxes the runner read and dismissed since the driver last took them.
    messages: [],
    results: [],
    // The case that started last, and the suite's exit status once it has ended.
    current: '',
    status: null,

    element: function(name) {
      var element = document.getElementById(name);
      if (!element) {
        throw new Error('the page has no element ' + name);
      }
      return element;
    },

    rect: function(element) {
      var r = element.getBoundingClientRect();
      return {left: r.left, top: r.top, width: r.width, height: r.height};
    },

    colour: function(css) {
      var parts = css.match(/\d+(\.\d+)?/g) || [];
      return parts.slice(0, 3).map(Number);
    },

    memo: function() {
      return XlistSuite.element('Memo1');
    },

    // The range of the box's line of this index, counted as the box's text counts them
    // (memo_box.js): at each line feed, each <br> but one that ends a run of text, and
    // between a block inside a block (the box's groups, a group's blocks) and what is beside it.
    // A line split across text nodes (after an edit) gives its first node's part.
    lineRange: function(line) {
      var index = 0;
      var found = null;
      var visit = function(node) {
        for (var start = 0; !found;) {
          var end = node.data.indexOf('\n', start);
          if (index === line) {
            found = document.createRange();
            found.setStart(node, start);
            found.setEnd(node, end < 0 ? node.length : end);
          }
          if (end < 0) {
            return;
          }
          ++index;
          start = end + 1;
        }
      };
      var isBlock = function(node) {
        return !!node && node.nodeName === 'DIV';
      };
      var visitInline = function(node) {
        if (node.nodeType === Node.TEXT_NODE) {
          visit(node);
        } else if (node.nodeName === 'BR') {
          ++index;
        } else {
          node.childNodes.forEach(visitInline);
        }
      };
      var visitBlock = function(block) {
        var parts = 0;
        var inRun = false;
        block.childNodes.forEach(function(node) {
          if (found) {
            return;
          }
          if ((isBlock(node) || !inRun) && parts++ > 0) {
            ++index;
          }
          inRun = !isBlock(node);
          if (isBlock(node)) {
            visitBlock(node);
          } else if (node.nodeName !== 'BR' || (node.nextSibling && !isBlock(node.nextSibling))) {
            visitInline(node);
          }
        });
      };
      visitBlock(XlistSuite.memo());
      if (!found) {
        throw new Error('the box has no line ' + line);
      }
      return found;
    },

    // Each row the range is drawn on, by the top of its characters' rectangles.
    rows: function(range) {
      var node = range.startContainer;
      var rows = [];
      var top = null;
      var piece = document.createRange();
      for (var at = range.startOffset; at < range.endOffset; ++at) {
        piece.setStart(node, at);
        piece.setEnd(node, at + 1);
        var rects = piece.getClientRects();
        var charTop = rects.length ? Math.round(rects[rects.length - 1].top) : top;
        if (top === null || charTop > top + 1) {
          rows.push('');
          top = charTop;
        }
        rows[rows.length - 1] += node.data[at];
      }
      // A row ends where the next begins: the spaces it wrapped at stay with it.
      return rows.length ? rows : [''];
    },

    queries: {
      rect: function(q) {
        return XlistSuite.rect(XlistSuite.element(q.id));
      },
      font: function(q) {
        var style = getComputedStyle(XlistSuite.element(q.id));
        return {
          family: style.fontFamily.split(',')[0].trim().replace(/^["']|["']$/g, ''),
          height: parseFloat(style.fontSize),
          bold: parseInt(style.fontWeight, 10) >= 600,
          italic: style.fontStyle === 'italic',
          underline: style.textDecorationLine.indexOf('underline') >= 0
        };
      },
      textColour: function(q) {
        return XlistSuite.colour(getComputedStyle(XlistSuite.element(q.id)).color);
      },
      focused: function() {
        var active = document.activeElement;
        var form = document.getElementById('Form1');
        return active && form && form.contains(active) && active !== form ? active.id : '';
      },
      shown: function(q) {
        var element = document.getElementById(q.id);
        return !!element && !element.hidden && element.getClientRects().length > 0;
      },
      caption: function(q) {
        var caption = document.getElementById(q.id + '-caption');
        return (caption || XlistSuite.element(q.id)).textContent;
      },
      text: function() {
        return new XlistMemoBox.Box(XlistSuite.memo()).text();
      },
      selection: function() {
        var selection = window.getSelection();
        var memo = XlistSuite.memo();
        return selection.rangeCount && memo.contains(selection.anchorNode) ?
            selection.toString() : '';
      },
      rows: function(q) {
        return XlistSuite.rows(XlistSuite.lineRange(q.line));
      },
      lineInView: function(q) {
        var box = XlistSuite.memo().getBoundingClientRect();
        var rects = XlistSuite.lineRange(q.line).getClientRects();
        if (!rects.length) {
          // An empty line: where the caret would stand at its start.
          var range = XlistSuite.lineRange(q.line);
          rects = [range.getBoundingClientRect()];
        }
        for (var i = 0; i < rects.length; ++i) {
          if (rects[i].top < box.top || rects[i].bottom > box.bottom) {
            return false;
          }
        }
        return true;
      },
      scrollBars: function() {
        var memo = XlistSuite.memo();
        var style = getComputedStyle(memo);
        var border = parseFloat(style.borderLeftWidth) + parseFloat(style.borderRightWidth);
        var borderY = parseFloat(style.borderTopWidth) + parseFloat(style.borderBottomWidth);
        return memo.offsetWidth - border > memo.clientWidth ||
               memo.offsetHeight - borderY > memo.clientHeight;
      },
      // The pieces of long lines the box lays out on their own: the spans of its class.
      pieces: function() {
        return XlistSuite.memo().querySelectorAll('.xlist-piece').length;
      },
      // The element's own limit on its text (a text field's maxLength); null where it has none.
      textLimit: function() {
        var limit = XlistSuite.memo().maxLength;
        return typeof limit === 'number' && limit >= 0 ? limit : null;
      },
      // The control's own way of being pressed: its click() (for long runs).
      press: function(q) {
        XlistSuite.element(q.id).click();
        return true;
      },
      focus: function(q) {
        XlistSuite.element(q.id).focus();
        return true;
      },
      messages: function() {
        var messages = XlistSuite.messages;
        XlistSuite.messages = [];
        return messages;
      }
    }
  },

  // A query answered at once: {"what": ..., ...} in, {"value": ...} or {"error": ...} out, as a
  // new heap string the caller frees.
  xlist_suite_query__deps: ['$XlistSuite'],
  xlist_suite_query: function(json) {
    var answer;
    try {
      var query = JSON.parse(UTF8ToString(json));
      answer = {value: XlistSuite.queries[query.what](query)};
    } catch (error) {
      answer = {error: String(error)};
    }
    var text = JSON.stringify(answer);
    var size = lengthBytesUTF8(text) + 1;
    var pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
  },

  // A request for the runner; xlist_suite_answer is null until it has been performed.
  xlist_suite_request__deps: ['$XlistSuite'],
  xlist_suite_request: function(json) {
    window.xlistSuite = XlistSuite;
    XlistSuite.answer = null;
    XlistSuite.request = JSON.parse(UTF8ToString(json));
  },

  xlist_suite_answer__deps: ['$XlistSuite'],
  xlist_suite_answer: function() {
    if (XlistSuite.answer === null) {
      return 0;
    }
    var text = JSON.stringify(XlistSuite.answer);
    var size = lengthBytesUTF8(text) + 1;
    var pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
  },

  xlist_suite_started__deps: ['$XlistSuite'],
  xlist_suite_started: function() {
    window.xlistSuite = XlistSuite;
  },

  xlist_suite_case_started__deps: ['$XlistSuite'],
  xlist_suite_case_started: function(name) {
    XlistSuite.current = UTF8ToString(name);
  },

  xlist_suite_result__deps: ['$XlistSuite'],
  xlist_suite_result: function(name, passed, milliseconds, failures) {
    XlistSuite.results.push({name: UTF8ToString(name), passed: !!passed,
                             milliseconds: milliseconds, failures: UTF8ToString(failures)});
  },

  xlist_suite_finished__deps: ['$XlistSuite'],
  xlist_suite_finished: function(status) {
    XlistSuite.status = status;
  }
});
