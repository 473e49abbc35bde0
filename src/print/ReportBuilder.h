// Builds the report of a report list view: fills the progress window's table
// with every text, merge, font, colour, border and size of the report, sets up
// the page and opens the print preview, which a 200 ms watch follows until it
// has gone. Messages and the scaling question are message boxes of their own.
//
// The settings dialog is not known here: the build asks it, through the three
// signals, to hide, to close, or to show itself again on its first page.
#pragma once

#include "print/ReportOptions.h"

#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

class ReportProgressWindow;
class ReportTable;
class QWidget;

class ReportBuilder : public QObject {
    Q_OBJECT
public:
    static constexpr const char* previewTitle = "打印预览";

    explicit ReportBuilder(QObject* parent = nullptr);
    ~ReportBuilder() override;

    // Takes a copy: the dialog that asked may go (a deferred delete, its
    // window closing) while the build lets events run.
    void buildReport(ReportOptions options);

    // previewWindow: the open preview, null when none.
    QWidget* previewWindow() const { return previewWindow_; }
    // Looks for the visible top-level window titled "打印预览".
    QWidget* findPreviewWindow();

    // Null until the first build.
    ReportProgressWindow* progressWindow() const;

    // Closes and destroys every window the builds made, the previews and the
    // progress window: none may outlive the export that opened them.
    void closeWindows();

signals:
    void settingsDialogHideRequested();
    void settingsDialogCloseRequested();
    void settingsDialogReturnRequested(); // shown again on its page 0
    void previewOpened(QWidget* preview);

private:
    // The page set-up after the table is filled (ReportFill); false when the
    // user cancelled the scaling question.
    bool setUpPage(const ReportOptions& options);
    void watchPreview();
    void closeProgressWindow();

    QPointer<ReportProgressWindow> progressWindow_;
    QPointer<QWidget> previewWindow_;
    // Every preview opened and not yet gone; each build opens one of its own.
    std::vector<QPointer<QWidget>> previews_;
    bool building_ = false;
};
