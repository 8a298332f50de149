/*
 * libMHook_GetPos.so: pointer moves anywhere on the screen, reported to one window.
 *
 * installhook(window, flags) starts a thread with its own X connection that listens to XInput 2
 * raw motion on the root window and, after each burst of moves, sends message 7024 with the
 * pointer's screen position (wParam = x, lParam = y) to `window`, as laid out in
 * outside/window_message.h. `flags` is reserved: pass 0. A second call replaces the first.
 * Without an X server or XInput 2.2, or for window 0 or 1 (which X would take to mean "the window
 * under the pointer" and "the window with the focus"), nothing is started.
 *
 * uninstallhook() stops the thread; no message is sent after it returns.
 */
#ifndef QUILLON_OUTSIDE_MHOOK_H
#define QUILLON_OUTSIDE_MHOOK_H

#ifdef __cplusplus
extern "C" {
#endif

void installhook(unsigned long window, int flags);
void uninstallhook(void);

#ifdef __cplusplus
}
#endif

#endif /* QUILLON_OUTSIDE_MHOOK_H */
