// The small window a report build shows while it works: its label, a progress
// bar, the preview watch 时钟1, the script component 脚本组件1 and the data
// source 数据源1 the build writes into.
#pragma once

#include <QTimer>
#include <QWidget>
#include <memory>

class ExpressionEvaluator;
class QLabel;
class QProgressBar;
class ReportTable;

class ReportProgressWindow : public QWidget {
    Q_OBJECT
public:
    explicit ReportProgressWindow(QWidget* parent = nullptr);
    ~ReportProgressWindow() override;

    ReportTable& dataSource() { return *dataSource_; }
    ExpressionEvaluator& scriptComponent() { return *scriptComponent_; }
    QTimer& clock() { return clock_; }

    // Restarts the bar for a build of total steps.
    void startProgress(int total);
    // Moves the bar; it repaints at once, without running the event loop.
    void setProgress(int done);

private:
    QLabel* label_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QTimer clock_;
    std::unique_ptr<ExpressionEvaluator> scriptComponent_;
    std::unique_ptr<ReportTable> dataSource_;
    int shownPercent_ = -1;
    int total_ = 1;
};
