#pragma once

// The main window made the way the program makes it (Application->CreateForm from the embedded
// description) and shown, on an empty ring as at start; and gone again. The start and end of
// every test fixture that drives the real main window.

#include "item_store/item_commands.h"
#include "shell/main_window.h"
#include "vcl/application.h"

namespace xlist_test {

inline void ShowMainWindow() {
  while (ListHead.Count() > 0) {
    RemoveCommand();
  }
  vcl::Application->CreateForm(&Form1);
  Form1->Show();
}

inline void CloseMainWindow() {
  delete Form1;
  Form1 = nullptr;
}

} // namespace xlist_test
