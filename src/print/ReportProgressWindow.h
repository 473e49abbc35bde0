// The small window a report build shows while it works: its label, a progress
// bar, the preview watch 时钟1, the script component 脚本组件1 and the data
// source 数据源1 the build writes into.
#pragma once

#include "print/ExpressionEvaluator.h"
#include "widgets/ReportTable.h"

#include <QTimer>
#include <QWidget>

class QLabel;
class QProgressBar;

class ReportProgressWindow : public QWidget {
    Q_OBJECT
public:
    explicit ReportProgressWindow(QWidget* parent = nullptr);

    ReportTable& dataSource() { return dataSource_; }
    ExpressionEvaluator& scriptComponent() { return scriptComponent_; }
    QTimer& clock() { return clock_; }

    // Restarts the bar for a build of total steps.
    void startProgress(int total);
    // Moves the bar; it repaints at once, without running the event loop.
    void setProgress(int done);

private:
    QLabel* label_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QTimer clock_;
    ExpressionEvaluator scriptComponent_;
    ReportTable dataSource_;
    int shownPercent_ = -1;
    int total_ = 1;
};
