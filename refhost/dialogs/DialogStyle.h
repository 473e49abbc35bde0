// The look shared by the host's own windows, kept off the application so the
// module's windows keep theirs.
#pragma once

class QWidget;

namespace refhost::dialogs {

class DialogStyle {
public:
    static void apply(QWidget* window);
};

} // namespace refhost::dialogs
