// What the page benchmark does to the program from the page: presses Add many times in one call,
// so the box can be filled to 10^6 lines without 10^6 round trips through the browser. Each
// press is the one a click makes (the handler inside the exception guard), so the ring, the
// status lines and the box end as that many clicks leave them.

#include "shell/main_window.h"
#include "vcl/event_dispatch.h"

#include <emscripten.h>

extern "C" EMSCRIPTEN_KEEPALIVE void xlist_bench_press_add(int times) {
  for (int i = 0; i < times; ++i) {
    vcl::DispatchClick(*Form1->Add);
  }
}
