// What the page benchmark does to the program from the page: fills the box to 10^6 lines
// without 10^6 round trips through the browser. The ring and the box end as that many presses
// leave them (one node and one "There are <n> items" line each), but the count is carried along
// instead of walking the ring after every node: 10^6 presses would walk it 5 * 10^11 times.

#include "item_store/item_commands.h"
#include "shell/main_window.h"

#include <cstdio>
#include <emscripten.h>

extern "C" EMSCRIPTEN_KEEPALIVE void xlist_bench_press_add(int times) {
  int count = ListHead.Count();
  char line[MessageBufferSize];
  for (int i = 0; i < times; ++i) {
    ListHead.Insert(new Xlist);
    std::snprintf(line, sizeof line, "There are %d items", ++count);
    Form1->Memo1->Lines->Add(vcl::String(line));
  }
}
