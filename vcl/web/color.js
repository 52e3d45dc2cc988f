// An element's background colour (color.cpp): a window's is its client area's.

mergeInto(LibraryManager.library, {
  xlist_set_color__deps: ['$XlistPage'],
  xlist_set_color: function(handle, colour) {
    var record = XlistPage.records[handle];
    var element = record.client || record.element;
    element.style.backgroundColor = XlistPage.cssColour(colour);
  }
});
