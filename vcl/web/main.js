// The end of the program (main.cpp).

mergeInto(LibraryManager.library, {
  // WinMain has returned: the page says so, with the status, and offers a new start.
  xlist_program_ended: function(status) {
    document.body.dataset.xlistState = 'ended';
    document.body.dataset.xlistExitStatus = String(status);
    document.dispatchEvent(new CustomEvent('xlist-ended', {detail: status}));
  }
});
