/*
 * Lays out a fixed-size window with a label above a percentage bar, and creates the evaluator and
 * table that a report build reaches through it. startProgress fixes the step total, then
 * setProgress turns a step count into a percentage and touches the bar only when that number
 * changes.
 */
#include "print/ReportProgressWindow.h"

#include "print/ExpressionEvaluator.h"
#include "report/ReportTable.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

ReportProgressWindow::ReportProgressWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), scriptComponent_(std::make_unique<ExpressionEvaluator>()),
      dataSource_(std::make_unique<ReportTable>()) {
    setObjectName(QStringLiteral("进度窗口"));
    setWindowTitle(QStringLiteral("提示"));
    label_ = new QLabel(QStringLiteral("正在生成预览，请稍等... ..."), this);
    label_->setObjectName(QStringLiteral("标签1"));
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("进度条1"));
    bar_->setRange(0, 100);
    bar_->setTextVisible(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(10);
    layout->addWidget(label_);
    layout->addWidget(bar_);
    setFixedSize(340, 100);
    clock_.setObjectName(QStringLiteral("时钟1"));
    clock_.setInterval(0);
}

// Defined here, where both owned types are complete: the header only forward-declares them, and
// unique_ptr cannot delete an incomplete type.
ReportProgressWindow::~ReportProgressWindow() = default;

void ReportProgressWindow::startProgress(int total) {
    total_ = std::max(1, total);
    // Matches no percentage, so the setProgress(0) below cannot return early.
    shownPercent_ = -1;
    setProgress(0);
}

void ReportProgressWindow::setProgress(int done) {
    // Multiplied in 64 bits: as int, done * 100 would overflow beyond about 21 million steps.
    const int percent = int(qint64(std::clamp(done, 0, total_)) * 100 / total_);
    if (percent == shownPercent_)
        return;
    shownPercent_ = percent;
    bar_->setValue(percent);
    if (isVisible())
        bar_->repaint();
}
