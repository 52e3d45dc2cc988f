// An element's font (font.cpp).

mergeInto(LibraryManager.library, {
  // height < 0: the character height in pixels, which is what CSS calls the font size;
  // height > 0: the whole cell, taken as the line height. colour < 0 keeps the page's own.
  xlist_set_font__deps: ['$XlistPage'],
  xlist_set_font: function(handle, family, height, colour, bold, italic, underline, strikeOut) {
    var style = XlistPage.element(handle).style;
    // The stored family first; where the browser has none of that name, its own sans serif.
    style.fontFamily = '"' + XlistPage.text(family).replace(/["\\]/g, '') + '", sans-serif';
    if (height < 0) {
      style.fontSize = -height + 'px';
      style.lineHeight = '';
    } else if (height > 0) {
      style.lineHeight = height + 'px';
      style.fontSize = Math.round(height * 0.8) + 'px';
    }
    style.fontWeight = bold ? 'bold' : 'normal';
    style.fontStyle = italic ? 'italic' : 'normal';
    style.textDecoration = [underline ? 'underline' : '', strikeOut ? 'line-through' : '']
        .join(' ').trim() || 'none';
    style.color = XlistPage.cssColour(colour);
  }
});
