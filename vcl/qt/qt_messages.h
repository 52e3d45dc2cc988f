#pragma once

// The toolkit's own diagnostics. Qt ends the process with an abort (and a core dump) when it
// cannot start, for instance without a display; here that becomes one line on standard error
// and exit status 1. While the toolkit starts, its warnings are held back, so a failed start
// says one clear thing; after a good start they go out as usual.

namespace vcl::qt {

// Installs the handler and starts holding warnings back.
void BeginToolkitStart();
// The toolkit is up: passes on the warnings held back.
void EndToolkitStart();

} // namespace vcl::qt
