// The look shared by the host's own windows, kept off the application so the
// module's windows keep theirs, and the screen rule every window follows.
#pragma once

class QWidget;

namespace refhost::dialogs {

class DialogStyle {
public:
    static void apply(QWidget* window);
};

} // namespace refhost::dialogs
