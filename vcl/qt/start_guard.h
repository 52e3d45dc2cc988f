#pragma once

// A start with too little memory must not hang, and nothing else about a start is ended. Under
// a memory limit a thread the toolkit needs may fail to be created, and the toolkit then waits
// for it forever (its display connection's reader, the accessibility bus). So a start under a
// limit is checked twice: the headroom against what a start is measured to need, before the
// toolkit starts; and the toolkit's own start (its application object and its accessibility
// bridge, the steps that wait on threads of their own) is watched for a thread it could not
// create. From that moment the start has a few seconds to end, else the process ends with a
// message saying what was waited for, and status 1. A slow start with every thread made is
// never ended, and the watch is over before any window or message box is shown.

namespace vcl::qt {

// Under a memory limit, before the toolkit starts: has every thread allocate from one heap,
// and throws EPlatformError, naming the limit and how much memory is missing, when the
// headroom is below what a start needs.
void PrepareLimitedStart();

// Watches the toolkit's start while it lives, from after the toolkit's message handler is
// installed (qt_messages.h) to before it passes on what it held back.
class TWatchedStart {
public:
  TWatchedStart() noexcept;
  TWatchedStart(const TWatchedStart&) = delete;
  TWatchedStart& operator=(const TWatchedStart&) = delete;
  ~TWatchedStart();
};

} // namespace vcl::qt
