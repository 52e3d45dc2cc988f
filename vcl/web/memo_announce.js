// What screen readers are told of the box (memo_announce.cpp): its description, and each new
// line through a polite live region of its own. The region is a sibling of the box, drawn as
// nothing and out of the tab order, and holds only the newest line, so a reader speaks that line
// once without the focus moving, and nothing of what the user types in the box.

mergeInto(LibraryManager.library, {
  xlist_create_announcer__deps: ['$XlistPage'],
  xlist_create_announcer: function(memo, description) {
    var box = XlistPage.element(memo);
    var said = document.createElement('div');
    said.id = box.id + '-description';
    said.hidden = true;
    said.textContent = XlistPage.text(description);
    box.setAttribute('aria-describedby', said.id);
    var region = document.createElement('div');
    region.id = box.id + '-status';
    region.setAttribute('role', 'status');
    region.setAttribute('aria-live', 'polite');
    region.setAttribute('aria-atomic', 'true');
    // Out of sight but not out of the accessibility tree, as display: none would put it.
    var style = region.style;
    style.position = 'absolute';
    style.width = '1px';
    style.height = '1px';
    style.overflow = 'hidden';
    style.clipPath = 'inset(50%)';
    style.whiteSpace = 'nowrap';
    box.after(said, region);
    return XlistPage.add({element: region, kind: 'announcer', box: box, description: said});
  },

  xlist_destroy_announcer__deps: ['$XlistPage'],
  xlist_destroy_announcer: function(handle) {
    var record = XlistPage.records[handle];
    record.box.removeAttribute('aria-describedby');
    record.description.remove();
    record.element.remove();
    XlistPage.records[handle] = null;
  },

  xlist_announce__deps: ['$XlistPage'],
  xlist_announce: function(handle, line) {
    XlistPage.records[handle].element.textContent = XlistPage.text(line);
  }
});
