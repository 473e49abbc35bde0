// Composes the host skin: banner, tool-bar image group, button image group and
// two dialog icons, from the icon theme's legacy pictures and drawn shapes.
#pragma once

#include <QImage>
#include <QSize>
#include <QStringList>

namespace refhost::skin {

class SkinComposer {
public:
    static constexpr QSize ToolBarCell{32, 32};
    static constexpr int ToolBarColumns = 10;
    static constexpr int ToolBarCells = 100;
    static constexpr QSize ButtonCell{80, 20};
    static constexpr int ButtonColumns = 10;
    static constexpr int ButtonCells = 150;

    explicit SkinComposer(const QString& iconTheme);

    QImage banner();
    QImage toolBar();
    QImage buttons() const;
    QImage reminderIcon();
    QImage moduleIcon() const;

    // Writes a PNG; cell != empty adds the image-group cell size text key.
    static bool save(QImage image, const QString& path, QSize cell = QSize());
    // Theme pictures that were not found and were drawn as a plain placeholder.
    const QStringList& missing() const { return missing_; }

private:
    QImage themeIcon(const QString& name, int size);
    // A page of a wall calendar with one character on it ("今" for today).
    static QImage calendarGlyph(int size, const QString& mark);
    QString iconTheme_;
    QStringList missing_;
};

} // namespace refhost::skin
