// The program's icon (application_icon.cpp): the page's own, and in every window's title bar.
// Its bytes are taken at once; they become an image once the first frame is drawn and the page
// is idle (at once after that frame where the engine has no idle callbacks): a blob and its
// address cost Chromium more than a millisecond of the start, and the title bar draws its icon
// only once the image is decoded, whenever that is made.

mergeInto(LibraryManager.library, {
  $XlistIcon__deps: ['$XlistPage'],
  $XlistIcon: {
    // The bytes last set, not yet shown.
    waiting: null,

    show: function() {
      var data = XlistIcon.waiting;
      XlistIcon.waiting = null;
      if (XlistPage.iconUrl) {
        URL.revokeObjectURL(XlistPage.iconUrl);
      }
      XlistPage.iconUrl = URL.createObjectURL(new Blob([data], {type: 'image/x-icon'}));
      var link = document.querySelector('link[rel="icon"]');
      if (!link) {
        link = document.createElement('link');
        link.rel = 'icon';
        document.head.append(link);
      }
      link.href = XlistPage.iconUrl;
      XlistPage.records.forEach(function(record) {
        if (record && record.icon) {
          record.icon.src = XlistPage.iconUrl;
        }
      });
    }
  },

  xlist_set_icon__deps: ['$XlistIcon'],
  xlist_set_icon: function(bytes, size) {
    var scheduled = XlistIcon.waiting !== null;
    XlistIcon.waiting = HEAPU8.slice(bytes, bytes + size);
    if (!scheduled) {
      requestAnimationFrame(function() {
        if (window.requestIdleCallback) {
          requestIdleCallback(XlistIcon.show);
        } else {
          setTimeout(XlistIcon.show, 0);
        }
      });
    }
  }
});
