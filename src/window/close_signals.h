// SIGTERM, SIGINT and SIGHUP ask the program to close, as closing the window does.
#pragma once

// Installs handlers that only note the request; the window back end sees it
// within a quarter of a second and closes the session.
void install_close_signal_handlers();

bool close_requested_by_signal();
