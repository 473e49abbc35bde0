// The walkthroughs' pictures: one PNG per step in the folder named on the command
// line, numbered in the order taken so that a file listing reads as the walk.
#pragma once

#include <QApplication>
#include <QDir>
#include <QString>
#include <QWidget>
#include <cstdio>

class NumberedPictures {
public:
    NumberedPictures(int argc, char** argv, const QString& defaultFolder)
        : folder_(argc > 1 ? QString::fromLocal8Bit(argv[1]) : defaultFolder) {
        QDir().mkpath(folder_);
    }

    const QString& folder() const { return folder_; }

    void save(QWidget* widget, const QString& name) {
        QApplication::processEvents();
        const QString path =
            QStringLiteral("%1/%2-%3.png").arg(folder_).arg(++taken_, 2, 10, QLatin1Char('0')).arg(name);
        widget->grab().save(path);
        std::printf("  picture %s (%dx%d)\n", qPrintable(path), widget->width(), widget->height());
    }

private:
    QString folder_;
    int taken_ = 0;
};
