/* Asks an X11 window to close the way a window manager does (WM_DELETE_WINDOW), so the program
   goes through its ordinary close path. Usage: x11_close_window <window id | window title>; a
   title names the first top-level window (a child of the root, as without a window manager) that
   bears it. */
#include <X11/Xlib.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* The first child of the root window whose WM_NAME is the title, or 0. */
static Window window_titled(Display* display, const char* title) {
    Window root_return, parent_return, *children = NULL, found = 0;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root_return, &parent_return, &children,
                    &count))
        return 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        char* name = NULL;
        if (XFetchName(display, children[i], &name) && name != NULL) {
            if (strcmp(name, title) == 0) found = children[i];
            XFree(name);
        }
    }
    if (children != NULL) XFree(children);
    return found;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s <window id>\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    char* end = NULL;
    Window window = (Window)strtoul(argv[1], &end, 0);
    if (end == argv[1] || *end != '\0') window = window_titled(display, argv[1]);
    if (window == 0) {
        fprintf(stderr, "no window titled %s\n", argv[1]);
        XCloseDisplay(display);
        return 1;
    }
    XEvent event = {0};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
