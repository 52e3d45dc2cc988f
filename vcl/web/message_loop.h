#pragma once

// For a program that drives its own page from inside, as the window tests do: the events its
// input queued are handled at once, without the event loop and without waiting for more.

namespace vcl::web {

void DeliverQueuedEvents() noexcept;

} // namespace vcl::web
