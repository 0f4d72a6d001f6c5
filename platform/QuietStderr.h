#pragma once
// While one lives, whatever writes to the process's standard error (file descriptor 2) goes nowhere.
// Libraries that probe for devices print a line for every one they do not find (ALSA, Wayland); the
// game says once what it could not open. Our own log lines are not lost: nothing of ours runs inside.

namespace fw {

class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;  // the real standard error, restored at the end; -1 when nothing was redirected
};

}  // namespace fw
