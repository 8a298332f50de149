#pragma once
// A window with known text, started for a test: gtk_text_window.py or qt_text_window. Each shows
// a multi-line text widget ("view") and a one-line one ("line"), and prints the screen centre of
// every character: "view OFFSET X Y", "line OFFSET X Y", then "blank X Y" (a point in the window
// away from any text) and "ready PID".

#include <sys/types.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace quillon::test {

using ScreenPoint = std::pair<int, int>;

class TextWindow {
public:
    // Runs `command` with the two texts as its last arguments; ready() tells whether the window
    // came up.
    TextWindow(std::vector<std::string> command, const std::string& viewText,
               const std::string& lineText);
    ~TextWindow();
    TextWindow(const TextWindow&) = delete;
    TextWindow& operator=(const TextWindow&) = delete;

    bool ready() const { return m_ready; }

    // The centre of the `index`-th character of the first `needle` in the view's or the line's
    // text (index counted in characters); (-1, -1) when there is none.
    ScreenPoint inView(const std::string& needle, int index) const;
    ScreenPoint inLine(const std::string& needle, int index) const;
    ScreenPoint blank() const { return m_blank; }

    // The window stops answering for two seconds, like a busy application.
    void freeze() const;

private:
    pid_t m_pid = -1;
    bool m_ready = false;
    std::string m_viewText;
    std::string m_lineText;
    std::map<int, ScreenPoint> m_view;
    std::map<int, ScreenPoint> m_line;
    ScreenPoint m_blank{-1, -1};
};

} // namespace quillon::test
