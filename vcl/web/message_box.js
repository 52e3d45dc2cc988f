// The page's message box (message_box.cpp, suspend.cpp), or the console where there is no page.

mergeInto(LibraryManager.library, {
  // A modal message box: the page behind it takes no input until the user dismisses it, and
  // the program waits (Asyncify) as a native message box's caller does.
  xlist_show_message__deps: ['$XlistPage'],
  xlist_show_message: function(title, message) {
    var titleText = XlistPage.text(title);
    var messageText = XlistPage.text(message);
    return Asyncify.handleSleep(function(wakeUp) {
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
          wakeUp(0);
        });
        document.body.append(dialog);
        dialog.showModal();
        ok.focus();
      } catch (error) {
        console.error(titleText + ': ' + messageText);
        wakeUp(0);
      }
    });
  },

  xlist_print_error: function(title, message) {
    console.error(UTF8ToString(title) + ': ' + UTF8ToString(message));
  }
});
