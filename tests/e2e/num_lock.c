/* num_lock on|off: sets the X server's NumLock state, as the lock key would,
 * so that a session starts with a known keypad. */
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv) {
    if (argc != 2 || (strcmp(argv[1], "on") != 0 && strcmp(argv[1], "off") != 0)) {
        fprintf(stderr, "usage: num_lock on|off\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "num_lock: cannot open the display\n");
        return 1;
    }
    unsigned int mask = XkbKeysymToModifiers(display, XK_Num_Lock);
    if (!mask) {
        fprintf(stderr, "num_lock: no modifier carries NumLock\n");
        return 1;
    }
    XkbLockModifiers(display, XkbUseCoreKbd, mask, strcmp(argv[1], "on") == 0 ? mask : 0);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
