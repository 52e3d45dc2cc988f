#pragma once

#include "item_store/xlist.h"

// The ring behind the main window's buttons, and the latest status line. Both live for the
// whole run; nodes still linked at exit are left to the end of the process.
extern Xlist ListHead;

// The latest status line: 8-bit, zero-terminated text.
inline constexpr int MessageBufferSize = 80;
extern char MessageBuffer[MessageBufferSize];

// Allocates one node, links it at the front of ListHead, counts the ring and leaves
// "There are <n> items" in MessageBuffer. Throws std::bad_alloc before touching the ring or
// the buffer when the node cannot be allocated.
void AddCommand();

// Unlinks and frees the front node of ListHead if there is one, counts the ring and leaves
// "There are now <n> items" in MessageBuffer. An empty ring is no error. Throws nothing.
void RemoveCommand() noexcept;
