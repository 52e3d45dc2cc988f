// What every element of the page has (element.h): it goes, it is placed, it has a caption.

mergeInto(LibraryManager.library, {
  xlist_destroy__deps: ['$XlistPage'],
  xlist_destroy: function(handle) {
    var element = XlistPage.element(handle);
    if (element) {
      element.remove();
    }
    XlistPage.records[handle] = null;
  },

  xlist_set_bounds__deps: ['$XlistPage'],
  xlist_set_bounds: function(handle, left, top, width, height) {
    XlistPage.place(XlistPage.element(handle), left, top, width, height);
  },

  xlist_set_caption__deps: ['$XlistPage'],
  xlist_set_caption: function(handle, text) {
    var record = XlistPage.records[handle];
    (record.caption || record.element).textContent = XlistPage.text(text);
  }
});
