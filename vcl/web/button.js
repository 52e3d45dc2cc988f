// The page's button (button.cpp): a native <button>, its press queued for the event loop.

mergeInto(LibraryManager.library, {
  xlist_create_button__deps: ['$XlistPage'],
  xlist_create_button: function(parent, name, clickKind) {
    var element = document.createElement('button');
    element.type = 'button';
    element.className = 'xlist-button';
    element.id = XlistPage.text(name);
    // A native button takes Space and Enter as a press and says so with a click. Enter held
    // down presses once, as on the other builds, not once per repeat of the key.
    element.addEventListener('keydown', function(event) {
      if (event.key === 'Enter' && event.repeat) {
        event.preventDefault();
      }
    });
    var handle = XlistPage.add({element: element, kind: 'button'});
    element.addEventListener('click', function() {
      XlistPage.post(handle, clickKind);
    });
    XlistPage.records[parent].client.append(element);
    return handle;
  }
});
