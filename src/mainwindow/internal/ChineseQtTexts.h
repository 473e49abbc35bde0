// Qt's own texts in Chinese for an application the module made itself (a host
// that is not a Qt program has no say in Qt's language): the locale zh_CN and
// Qt's translation, so message-box buttons, file dialogs, context menus and
// date pickers read as the rest of the window does. A Qt host's application is
// left as the host set it up.
#pragma once

class QCoreApplication;

class ChineseQtTexts {
public:
    // False when Qt's translation is not installed (qt6-translations-l10n); the
    // locale is set all the same.
    static bool install(QCoreApplication& application);
};
