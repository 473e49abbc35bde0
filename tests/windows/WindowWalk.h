// Drives the module's window as a user does, by the controls' object names,
// without Qt Test (the Windows build of Qt has none): timer steps find the
// open windows, type into the boxes and click the buttons. Each step prints
// one line "walk: ..." that tests/windows/run reads and checks against the
// server.
#pragma once

#include <QDir>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

class WindowWalk : public QObject {
    Q_OBJECT
public:
    enum class Errand { Store, Delete };

    // title: the entry stored, or searched for and deleted; pictures: where
    // the window and the entry dialog are saved.
    WindowWalk(Errand errand, const QString& title, const QString& pictures);

    bool finished() const { return finished_; }

private:
    enum class Step { WaitForWindow, WaitForEntryDialog, WaitForWindowAgain, Closing };

    void poll();
    void onWindow(QWidget* window);
    void onEntryDialog(QWidget* dialog);
    void onWindowAgain(QWidget* window);
    void search(QWidget* window, const char* when);
    bool deleteFromDatePage(QWidget* window);
    void closeWindow(QWidget* window);
    void save(QWidget* window, const QString& name);
    void saveOver(QWidget* dialog, const QString& name);
    static void clickLater(QObject* target);

    Errand errand_;
    QString title_;
    QDir pictures_;
    QTimer timer_;
    Step step_ = Step::WaitForWindow;
    QPointer<QWidget> window_;
    bool finished_ = false;
};
