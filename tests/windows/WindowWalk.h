// Drives the module's window as a user does, by the controls' object names,
// without Qt Test (the Windows build of Qt has none): timer steps find the
// open windows, type into the boxes and click the buttons. Each step prints
// one line "walk: ..." that tests/windows/run reads and checks against the
// server or the files written.
#pragma once

#include <QDateTime>
#include <QDir>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class WindowWalk : public QObject {
    Q_OBJECT
public:
    enum class Errand { Store, Print, Delete };

    // title: the entry stored, or searched for and printed or deleted;
    // pictures: where the pictures and the PDFs (grid.pdf, list.pdf) are saved.
    WindowWalk(Errand errand, const QString& title, const QString& pictures);

    bool finished() const { return finished_; }

private:
    enum class Step {
        WaitForWindow,
        WaitForEntryDialog,
        WaitForWindowAgain,
        WaitForGridPreview,
        WaitForPrintSettings,
        WaitForListPreview,
        WaitForFileDialog,
        WaitForSavedPdf,
        Closing,
    };
    // What is printed; the grid first, then the list.
    enum class Printed { Grid, List };

    void poll();
    void onWindow(QWidget* window);
    void onEntryDialog(QWidget* dialog);
    void onWindowAgain(QWidget* window);
    void search(QWidget* window, const char* when);
    bool deleteFromDatePage(QWidget* window);
    void printDatePage(QWidget* window);
    void printList(QWidget* window);
    void onPreview(QWidget* preview);
    void onPrintSettings(QWidget* dialog);
    void nextSave();
    void onFileDialog(QWidget* dialog);
    void watchSavedPdf(QWidget* active);
    void afterSaved();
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
    QPointer<QWidget> preview_;
    Printed printed_ = Printed::Grid;
    QStringList saves_;
    QString pdf_;
    QDateTime pdfBefore_;
    int pollsWithoutPdf_ = 0;
    bool finished_ = false;
};
