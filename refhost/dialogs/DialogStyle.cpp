/*
 * Gives one window the shared style sheet, which Qt passes on to its child widgets, and then hands
 * it to the screen rule.
 */
#include "DialogStyle.h"

#include "widgets/ScreenFit.h"

#include <QWidget>

namespace refhost::dialogs {

void DialogStyle::apply(QWidget* window) {
    // Selectors with # match object names, so a label takes the small "hint" look only if it is
    // named so, as SchemeChooser does. Children created later are styled too, which lets
    // constructors call this before they build their widgets.
    window->setStyleSheet(QStringLiteral(
        "QDialog, QMessageBox { background: #f6f8fb; }"
        "QLabel { color: #1f2a37; font-size: 10.5pt; }"
        "QLabel#caption { font-size: 12pt; font-weight: bold; color: #1d4f91; }"
        "QLabel#hint { color: #5b6776; font-size: 9.5pt; }"
        "QPushButton { min-width: 72px; min-height: 24px; padding: 2px 12px; border: 1px solid #9fb3cc;"
        " border-radius: 4px; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 "
        "#e4ebf4); }"
        "QPushButton:hover { border-color: #4a86c8; background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 #ffffff, stop:1 #d6e6f8); }"
        "QPushButton:pressed { background: #c7daf1; }"
        "QPushButton:default { border: 1px solid #2f6db3; }"
        "QListWidget, QTextBrowser { background: #ffffff; border: 1px solid #c3cfdd; border-radius: 3px; }"
        "QListWidget::item { padding: 5px 4px; }"
        "QListWidget::item:selected { background: #d6e6f8; color: #10233d; }"));
    // The module's own rule for its windows: the whole window, frame included,
    // on the screen.
    ScreenFit::keep(window);
}

} // namespace refhost::dialogs
