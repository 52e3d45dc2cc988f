#include "item_store/item_commands.h"

#include <cstdio>

Xlist ListHead;
char MessageBuffer[MessageBufferSize];

void AddCommand() {
  Xlist* node = new Xlist;
  ListHead.Insert(node);
  std::snprintf(MessageBuffer, sizeof MessageBuffer, "There are %d items", ListHead.Count());
}

void RemoveCommand() noexcept {
  delete ListHead.RemoveFirst();
  std::snprintf(MessageBuffer, sizeof MessageBuffer, "There are now %d items", ListHead.Count());
}
