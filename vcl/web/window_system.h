#pragma once

// The page's side of the back end, as C functions, each defined in the JavaScript library file
// named for the C++ file that calls it (form_window.js for form_window.cpp, ...) around the table
// of elements and events they share (window_system.js). Elements are known by handle; strings go
// across as UTF-8. Nothing here throws: a JavaScript error inside one of these would end the
// program, and the functions are written not to raise one.

#include <cstddef>

extern "C" {

// application.js
int xlist_page_available();

// form_window.js, button.js, memo.js. closeKind and clickKind: the kind of event the page
// queues for the close box, for a press.
int xlist_create_window(const char* name, int closeKind);
void xlist_set_tab_order(int window, const int* handles, int count);
void xlist_show(int handle);
void xlist_hide(int handle);
int xlist_create_button(int window, const char* name, int clickKind);
// pasteKind: the kind of event the page queues for a paste it holds back until the core has
// judged it (memo.js).
int xlist_create_memo(int window, const char* name, int pasteKind);

// element.js, font.js, color.js
void xlist_destroy(int handle);
void xlist_set_bounds(int handle, int left, int top, int width, int height);
void xlist_set_caption(int handle, const char* text);
// colour: 0xRRGGBB, or -1 for the page's own.
void xlist_set_font(int handle, const char* family, int height, int colour, int bold, int italic,
                    int underline, int strikeOut);
void xlist_set_color(int handle, int colour);

// memo.js. The text: a new heap string (the caller frees it), or null when the heap is full.
// Pieces: the ends of the pieces of long lines, in UTF-16 units from the start of the text.
char* xlist_memo_text(int handle);
void xlist_memo_set_text(int handle, const char* text, const std::size_t* pieces, int count);
void xlist_memo_append(int handle, const char* text, const std::size_t* pieces, int count);
int xlist_memo_take_user_edit(int handle);
// The paste held back: its text as a heap string as above; then made (take != 0) or dropped.
char* xlist_memo_pasted_text(int handle);
void xlist_memo_end_paste(int handle, int take);
void xlist_memo_set_wrapping(int handle, int wrap);

// application_icon.js
void xlist_set_icon(const unsigned char* bytes, std::size_t size);

// message_loop.js. The next queued event: returns its element's handle and puts its kind (one
// of those below) in *kind; 0 when none is queued. Wake: the next event the page queues calls
// the loop's turn (xlist_loop_turn, message_loop.cpp).
int xlist_take_event(int* kind);
void xlist_wake_on_event();

// message_box.js. Shows a modal message box and returns; once the user has dismissed the last
// box shown, the page calls xlist_message_dismissed (message_box.cpp). Shown: 1 while a box is.
void xlist_show_message(const char* title, const char* message);
int xlist_message_shown();
void xlist_print_error(const char* title, const char* message);

// main.js
void xlist_program_ended(int status);

} // extern "C"

namespace vcl::web {

// The kinds of event the page queues, named here only: the page is given them as it makes the
// elements that raise them.
inline constexpr int ClickEvent = 1;
inline constexpr int CloseEvent = 2;
inline constexpr int PasteEvent = 3;

// One event the page queued: whose, and what.
struct PageEvent {
  int Handle;
  int Kind;
};

} // namespace vcl::web
