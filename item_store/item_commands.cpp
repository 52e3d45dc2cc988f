#include "item_store/item_commands.h"

#include <cstdio>

Xlist ListHead;
char MessageBuffer[MessageBufferSize];

// The longest line a signed 32-bit count can give fits with its terminator, so the bounded
// print never cuts a line short.
static_assert(sizeof "There are now -2147483648 items" <= sizeof MessageBuffer);

void AddCommand() {
  Xlist* node = new Xlist;
  ListHead.Insert(node);
  std::snprintf(MessageBuffer, sizeof MessageBuffer, "There are %d items", ListHead.Count());
}

void RemoveCommand() noexcept {
  delete ListHead.RemoveFirst();
  std::snprintf(MessageBuffer, sizeof MessageBuffer, "There are now %d items", ListHead.Count());
}
