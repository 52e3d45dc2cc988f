// The window suite's side of the page (window_driver.cpp): it reads the page's elements for the
// driver, and passes the driver's requests for real input to the runner outside the page
// (tests/web/run_suite.py), which performs them with the browser's own input and answers. The
// runner also reads and dismisses each message box the program shows, with the Enter key, as a
// user would; and collects each case's result.

mergeInto(LibraryManager.library, {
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

    // The box's lines as the browser draws its elements, from the box's text nodes alone:
    // a line feed in a text node or a <br> breaks a line; what a block element holds (a <div>)
    // starts on a line of its own, and what follows it too; a break that ends what a block holds
    // draws no empty line after it (as a browser lays out preserved line feeds). Each line is
    // its pieces: [node, start, end] of the text nodes it is drawn from (an empty one where an
    // empty line starts in a text node); an empty line with none knows the node it starts
    // before or after.
    lines: function() {
      var lines = [];
      var run = null;
      var drawn = function(pieces) {
        return pieces.some(function(piece) {
          return piece[2] > piece[1];
        });
      };
      var end = function() {
        if (run && (run.length > 1 || drawn(run[0]))) {
          // The last line of the run empty after a final break: that break draws nothing.
          if (run.length > 1 && !drawn(run[run.length - 1])) {
            run.pop();
          }
          lines.push.apply(lines, run);
        }
        run = null;
      };
      var inline = function(node) {
        if (!run) {
          run = [[]];
          run[0].before = node;
        }
        if (node.nodeType === Node.TEXT_NODE) {
          for (var start = 0;;) {
            var feed = node.data.indexOf('\n', start);
            var stop = feed < 0 ? node.length : feed;
            run[run.length - 1].push([node, start, stop]);
            if (feed < 0) {
              return;
            }
            run.push([]);
            start = feed + 1;
          }
        } else if (node.nodeName === 'BR') {
          var line = [];
          line.after = node;
          run.push(line);
        } else {
          node.childNodes.forEach(inline);
        }
      };
      var block = function(element) {
        element.childNodes.forEach(function(node) {
          if (node.nodeName === 'DIV') {
            end();
            block(node);
            end();
          } else {
            inline(node);
          }
        });
      };
      block(XlistSuite.memo());
      end();
      return lines;
    },

    lineText: function(pieces) {
      return pieces.map(function(piece) {
        return piece[0].data.slice(piece[1], piece[2]);
      }).join('');
    },

    line: function(index) {
      var line = XlistSuite.lines()[index];
      if (!line) {
        throw new Error('the box has no line ' + index);
      }
      return line;
    },

    // The range a line is drawn in: where the caret stands at its start when it is empty.
    lineRange: function(pieces) {
      var range = document.createRange();
      if (!pieces.length) {
        if (pieces.after) {
          range.setStartAfter(pieces.after);
        } else {
          range.setStartBefore(pieces.before);
        }
        return range;
      }
      range.setStart(pieces[0][0], pieces[0][1]);
      range.setEnd(pieces[pieces.length - 1][0], pieces[pieces.length - 1][2]);
      return range;
    },

    // Each row a line is drawn on, by the top of its characters' rectangles.
    rows: function(pieces) {
      var rows = [];
      var top = null;
      var character = document.createRange();
      pieces.forEach(function(piece) {
        for (var at = piece[1]; at < piece[2]; ++at) {
          character.setStart(piece[0], at);
          character.setEnd(piece[0], at + 1);
          var rects = character.getClientRects();
          var charTop = rects.length ? Math.round(rects[rects.length - 1].top) : top;
          if (top === null || charTop > top + 1) {
            rows.push('');
            top = charTop;
          }
          rows[rows.length - 1] += piece[0].data[at];
        }
      });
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
        return XlistSuite.lines().map(XlistSuite.lineText).join('\n');
      },
      selection: function() {
        var selection = window.getSelection();
        var memo = XlistSuite.memo();
        return selection.rangeCount && memo.contains(selection.anchorNode) ?
            selection.toString() : '';
      },
      rows: function(q) {
        return XlistSuite.rows(XlistSuite.line(q.line));
      },
      lineInView: function(q) {
        var box = XlistSuite.memo().getBoundingClientRect();
        var range = XlistSuite.lineRange(XlistSuite.line(q.line));
        var rects = range.getClientRects();
        if (!rects.length) {
          // An empty line: where the caret would stand at its start.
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
