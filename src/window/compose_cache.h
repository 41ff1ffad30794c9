// Xlib reads the compose table (the dead-key and Compose-key sequences that
// text input needs, thousands of lines) every time a window opens its input
// method: about 15 ms, half of the start-up. It keeps a compiled copy when
// it is given a cache folder, so the window gives it one in the user's cache
// folder unless the user has chosen one. Xlib never caches for root.
#pragma once

#include <string>

// What the choice of the cache folder depends on.
struct ComposeCacheSetting {
    bool root_or_set_id = false;      // effective user root, or set-uid/set-gid
    const char* chosen = nullptr;     // XCOMPOSECACHE
    const char* home = nullptr;       // HOME
    const char* xdg_cache = nullptr;  // XDG_CACHE_HOME
    bool home_cache_exists = false;   // Xlib's own default, ~/.compose-cache
};

// The folder to give Xlib, or empty when Xlib is best left as it is (no
// cache for root, or the user's own choice, or no home folder).
std::string compose_cache_folder(const ComposeCacheSetting& setting);

// Reads the setting from the process, makes the folder (private to the user)
// and sets XCOMPOSECACHE for Xlib. Call before SDL starts; does nothing when
// compose_cache_folder says so or the folder cannot be made safely.
void use_compose_cache();
