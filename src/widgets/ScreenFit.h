// Keeps a window on its screen: never larger than the screen's available area
// (a design size that does not fit, as on a small screen at 200 %, is cut down
// to it, minimum size included) and, where the window was placed by coordinates,
// moved inside that area. Dialogs left unplaced are centred over their parent by
// Qt, which keeps them inside the screen too.
#pragma once

#include <QObject>
#include <QRect>
#include <QSize>

class QWidget;

class ScreenFit : public QObject {
    Q_OBJECT
public:
    // The size a window of that size may take on that available area.
    static QSize fittedSize(const QSize& wanted, const QSize& available);
    // The frame moved (not resized) so it lies inside the area; a frame larger
    // than the area keeps its top-left corner in it.
    static QRect placedInside(const QRect& frame, const QRect& available);

    // Applies both on every showing of the window, from the screen it opens on.
    static void keep(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ScreenFit(QWidget* window);
};
