// Whether there is a page to draw on (application.cpp): not when the program runs under node.

mergeInto(LibraryManager.library, {
  xlist_page_available: function() {
    return typeof document === 'object' && document.body ? 1 : 0;
  }
});
