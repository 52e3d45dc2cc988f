// The page's message box (message_box.cpp), or the console where there is no page.

mergeInto(LibraryManager.library, {
  // The boxes asked for and not yet dismissed, oldest first, each [title, message]: the first
  // is shown, the others wait for it, as the program's calls would have waited in turn.
  $XlistMessages: {
    waiting: [],

    // False when the page could not show it: then it went to the console.
    showFirst: function() {
      var titleText = XlistMessages.waiting[0][0];
      var messageText = XlistMessages.waiting[0][1];
      try {
        var dialog = document.createElement('dialog');
        dialog.className = 'xlist-message';
        dialog.id = 'xlist-message';
        // What it shows is an error: announced as an alert.
        dialog.setAttribute('role', 'alertdialog');
        dialog.setAttribute('aria-labelledby', 'xlist-message-title');
        dialog.setAttribute('aria-describedby', 'xlist-message-text');
        var titleBar = document.createElement('div');
        titleBar.className = 'xlist-title-bar';
        var caption = document.createElement('span');
        caption.className = 'xlist-caption';
        caption.id = 'xlist-message-title';
        caption.textContent = titleText;
        titleBar.append(caption);
        var text = document.createElement('p');
        text.id = 'xlist-message-text';
        text.textContent = messageText;
        var ok = document.createElement('button');
        ok.type = 'button';
        ok.className = 'xlist-button';
        ok.id = 'xlist-message-ok';
        ok.textContent = 'OK';
        ok.addEventListener('click', function() {
          dialog.close();
        });
        dialog.append(titleBar, text, ok);
        dialog.addEventListener('close', function() {
          dialog.remove();
          XlistMessages.dismissed();
        });
        document.body.append(dialog);
        dialog.showModal();
        ok.focus();
        return true;
      } catch (error) {
        console.error(titleText + ': ' + messageText);
        return false;
      }
    },

    // The program goes on once the last box is dismissed (xlist_message_dismissed).
    dismissed: function() {
      XlistMessages.waiting.shift();
      while (XlistMessages.waiting.length && !XlistMessages.showFirst()) {
        XlistMessages.waiting.shift();
      }
      if (!XlistMessages.waiting.length) {
        _xlist_message_dismissed();
      }
    }
  },

  // A modal message box: the page behind it takes no input until the user dismisses it.
  xlist_show_message__deps: ['$XlistPage', '$XlistMessages'],
  xlist_show_message: function(title, message) {
    XlistMessages.waiting.push([XlistPage.text(title), XlistPage.text(message)]);
    if (XlistMessages.waiting.length === 1 && !XlistMessages.showFirst()) {
      XlistMessages.waiting.shift();
    }
  },

  xlist_message_shown__deps: ['$XlistMessages'],
  xlist_message_shown: function() {
    return XlistMessages.waiting.length ? 1 : 0;
  },

  xlist_print_error: function(title, message) {
    console.error(UTF8ToString(title) + ': ' + UTF8ToString(message));
  }
});
