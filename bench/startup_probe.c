/* Starts a program and reports how long it takes until a window of the given class is
 * mapped on the X display, and the program's resident memory at that moment.
 *
 * usage: startup_probe WM_CLASS PROGRAM [ARGS...]
 * prints: <milliseconds> <resident kB when shown> <resident kB a second later, drawn and idle>
 */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

/* Whether the window or one of its children carries the class. */
static int has_class(Display* d, Window w, const char* wanted, int depth) {
    XClassHint hint;
    if (XGetClassHint(d, w, &hint)) {
        int match = (hint.res_name && strcmp(hint.res_name, wanted) == 0) ||
                    (hint.res_class && strcmp(hint.res_class, wanted) == 0);
        XFree(hint.res_name);
        XFree(hint.res_class);
        if (match)
            return 1;
    }
    if (depth > 2)
        return 0;
    Window root, parent, *children = NULL;
    unsigned int count = 0;
    int found = 0;
    if (XQueryTree(d, w, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !found; ++i)
            found = has_class(d, children[i], wanted, depth + 1);
        if (children)
            XFree(children);
    }
    return found;
}

static long resident_kb(pid_t pid) {
    char path[64], line[256];
    long kb = -1;
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* f = fopen(path, "r");
    if (!f)
        return -1;
    while (fgets(line, sizeof line, f))
        if (sscanf(line, "VmRSS: %ld kB", &kb) == 1)
            break;
    fclose(f);
    return kb;
}

static int ignore_errors(Display* d, XErrorEvent* e) {
    (void)d;
    (void)e;
    return 0; /* windows vanish while we look at them */
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s WM_CLASS PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(ignore_errors);
    Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, False);

    const double start = now_ms();
    pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    double shown = -1;
    long rss = -1;
    while (shown < 0 && now_ms() - start < 10000) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == MapNotify && has_class(d, e.xmap.window, argv[1], 0)) {
            shown = now_ms() - start;
            rss = resident_kb(pid);
        }
    }
    long settled = -1;
    if (shown >= 0) {
        usleep(1000 * 1000);
        settled = resident_kb(pid);
    }
    kill(pid, SIGTERM);
    waitpid(pid, NULL, 0);
    XCloseDisplay(d);
    if (shown < 0) {
        fprintf(stderr, "no window of class %s appeared\n", argv[1]);
        return 1;
    }
    printf("%.1f %ld %ld\n", shown, rss, settled);
    return 0;
}
