// The program's icon (application_icon.cpp): the page's own, and in every window's title bar.

mergeInto(LibraryManager.library, {
  xlist_set_icon__deps: ['$XlistPage'],
  xlist_set_icon: function(bytes, size) {
    var data = HEAPU8.slice(bytes, bytes + size);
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
});
