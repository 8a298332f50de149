/*
 * How the outside libraries (the capture library libnhw32.so and the mouse-hook library
 * libMHook_GetPos.so) deliver a window message to a window of the program.
 *
 * A window handle is the X11 window id. A message is an X11 ClientMessage event sent with
 * XSendEvent (xcb_send_event) to that window with an empty event mask, so it reaches the client
 * that created the window. Every message has format 32 and one of two forms:
 *
 *   Numbered message (e.g. 7024 from the mouse hook)
 *     message_type  the atom "QUILLON_WM_MESSAGE"
 *     data.l[0]     wParam
 *     data.l[1]     lParam
 *     data.l[2]     the message number
 *     data.l[3..4]  0
 *
 *   Registered message (a name the program registers, e.g. "BL_HASSTRING")
 *     message_type  the atom of the name itself (XInternAtom of "BL_HASSTRING")
 *     data.l[0]     wParam
 *     data.l[1]     lParam
 *     data.l[2..4]  0
 *
 * wParam and lParam keep the same slots in both forms, so a decoder takes the message number
 * from data.l[2] or from the atom, and the two parameters from data.l[0] and data.l[1].
 * The values travel as 32 bits: read them as signed 32-bit integers (int32_t). Xlib's data.l[]
 * already sign-extends them; XCB's data.data32[] is unsigned and needs the cast.
 *
 * Plain C, no dependencies, so the libraries and the program can both include it.
 */
#ifndef QUILLON_OUTSIDE_WINDOW_MESSAGE_H
#define QUILLON_OUTSIDE_WINDOW_MESSAGE_H

/* message_type of a numbered message. */
#define QUILLON_WM_MESSAGE_ATOM "QUILLON_WM_MESSAGE"

/* Slots of data.l[] (data.data32[] under XCB). */
#define QUILLON_WM_SLOT_WPARAM 0
#define QUILLON_WM_SLOT_LPARAM 1
#define QUILLON_WM_SLOT_NUMBER 2

/* Messages of the mouse hook, numbered from WM_USER (1024). 7024 carries the pointer's screen
 * position: wParam = x, lParam = y. 7025 and 7027 are reserved for the hook; it sends neither. */
#define QUILLON_WM_HOOKMOUSEMOVE 7024
#define QUILLON_WM_HOOKMOUSEHWND 7025
#define QUILLON_WM_HOOKMOUSELBUP 7027

/* Registered message of the capture library: the answer to a query is ready. wParam 0 means
 * "fetch it with BL_GetText32"; lParam is 0. */
#define QUILLON_WM_HASSTRING_NAME "BL_HASSTRING"

#endif /* QUILLON_OUTSIDE_WINDOW_MESSAGE_H */
