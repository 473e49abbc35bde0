// Chinese for Qt's own parts of a window (the file dialog's type names and
// dates) where the platform's locale is C or POSIX: Qt formats the dates of a
// file list by the system locale, which it reads from the environment once, and
// its Chinese translation lacks the file type names.
#pragma once

class QCoreApplication;

class ChineseQtLocale {
public:
    // Before the application object exists: where the locale of dates in the
    // environment is C or POSIX, Qt's system locale takes zh_CN's dates. The
    // environment is as it was afterwards, so the C library (which the
    // application object sets up from it) and child processes never see a
    // locale the machine may not have.
    static void useChineseDatesWhereCOrPosix();

    // After Qt's own translation: the texts it lacks. False if they cannot load.
    static bool installMissingQtTexts(QCoreApplication& application);
};
