// SIGTERM (a logout, a shutdown) as the player's own end of the program:
// the event loop quits as when he closes the main window, so that the end
// keeps what it keeps (the running game in the history, the settings). The
// handler only writes a byte into a pipe; the event loop reads it. For the
// extras mode only: the default start keeps the system's behaviour.
#pragma once

// Installs the handler once (for the running application).
void BeendenBeiSigterm();
