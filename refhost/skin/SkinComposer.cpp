/*
 * Composes the skin's pictures in memory: a banner, two sheets of numbered cells for tool bar and
 * buttons, and single icons. The parts come from theme files through themeIcon(), from
 * calendarGlyph(), which draws a calendar page itself, and from ButtonPainter. cellRect() turns a
 * picture's number into its place on a sheet, so changing a column count or cell size moves the
 * pictures. Names that themeIcon() cannot load collect in missing_, which is therefore complete
 * only after the pictures have been composed. save() writes a finished picture as PNG.
 */
#include "SkinComposer.h"

#include "ButtonPainter.h"

#include <QFile>
#include <QFont>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace refhost::skin {

namespace {

QImage transparentImage(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so without the fill, cells that nobody draws would
    // show garbage.
    image.fill(Qt::transparent);
    return image;
}

// Cells run left to right, then down: with 10 columns of 16x16 cells, number 23 is column 3 of row
// 2, at (48, 32). columns must not be 0.
QRect cellRect(int number, int columns, QSize cell) {
    return QRect(QPoint((number % columns) * cell.width(), (number / columns) * cell.height()), cell);
}

} // namespace

SkinComposer::SkinComposer(const QString& iconTheme) : iconTheme_(iconTheme) {}

// Falls through to the next folder when a file is absent or does not load. An icon found in
// neither is noted in missing_ and replaced by a drawn placeholder, so composing goes on and the
// other cells keep their places. The name is appended at each failed request: appointment-soon,
// used by banner() and reminderIcon(), is added by both.
QImage SkinComposer::themeIcon(const QString& name, int size) {
    // The 48-pixel legacy set is complete; smaller sizes are scaled from it.
    for (const char* folder : {"48x48", "24x24"}) {
        const QString path =
            QStringLiteral("%1/%2/legacy/%3.png").arg(iconTheme_, QLatin1String(folder), name);
        QImage image;
        // An icon that is not square keeps its proportions, so one side can come out shorter than
        // size.
        if (QFile::exists(path) && image.load(path))
            return image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    missing_.append(name);
    QImage placeholder = transparentImage(QSize(size, size));
    QPainter painter(&placeholder);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x6b, 0x7c, 0x93), 2));
    painter.setBrush(QColor(0xe8, 0xee, 0xf5));
    // The inset of 3 keeps the 2-pixel pen inside the picture; size has to be above 6 for a square
    // to remain.
    painter.drawRoundedRect(QRectF(3, 3, size - 6, size - 6), 4, 4);
    return placeholder;
}

// Laid out on a 32-unit grid and scaled by unit, so one drawing serves several sizes. At size 48
// unit is 1.5: the page starts at (4.5, 7.5) and measures 39 by 36 pixels.
QImage SkinComposer::calendarGlyph(int size, const QString& mark) {
    QImage image = transparentImage(QSize(size, size));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const qreal unit = size / 32.0;
    const QRectF page(3 * unit, 5 * unit, 26 * unit, 24 * unit);
    const qreal radius = 3 * unit;

    // Soft shadow, white page, red header band, two rings.
    painter.setPen(Qt::NoPen);
    // Drawn first and one unit lower, so the page covers all of the shadow but a rim at the
    // bottom.
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawRoundedRect(page.translated(0, unit), radius, radius);
    QLinearGradient paper(page.topLeft(), page.bottomLeft());
    paper.setColorAt(0, QColor(0xff, 0xff, 0xff));
    paper.setColorAt(1, QColor(0xe9, 0xee, 0xf4));
    painter.setBrush(paper);
    // The lower limit keeps the outline visible in small pictures: at size 16 the scaled width
    // would be 0.4.
    painter.setPen(QPen(QColor(0x8a, 0x99, 0xab), qMax(1.0, unit * 0.8)));
    painter.drawRoundedRect(page, radius, radius);

    // Intersecting the rounded page with a strip 7 units high gives a band that is rounded at the
    // top corners and straight below.
    QPainterPath band;
    band.addRoundedRect(page, radius, radius);
    QPainterPath clip;
    clip.addRect(QRectF(page.left(), page.top(), page.width(), 7 * unit));
    QLinearGradient red(page.topLeft(), QPointF(page.left(), page.top() + 7 * unit));
    red.setColorAt(0, QColor(0xe8, 0x4a, 0x3f));
    red.setColorAt(1, QColor(0xc0, 0x2b, 0x22));
    painter.fillPath(band.intersected(clip), red);
    // The rings start 2 units above the page and end inside the band, so they must be drawn after
    // it.
    painter.setPen(QPen(QColor(0x5c, 0x66, 0x73), 1.6 * unit, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(10 * unit, 3 * unit), QPointF(10 * unit, 8 * unit));
    painter.drawLine(QPointF(22 * unit, 3 * unit), QPointF(22 * unit, 8 * unit));

    // Qt substitutes another font where this family is not installed, so the look of the mark
    // depends on the machine that composes the skin.
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(int(14 * unit));
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.setPen(QColor(0x2a, 0x3a, 0x4f));
    painter.drawText(QRectF(page.left(), page.top() + 7 * unit, page.width(), page.height() - 7 * unit),
                     Qt::AlignCenter, mark);
    return image;
}

QImage SkinComposer::banner() {
    const QSize size(800, 60);
    // Needs no clearing: the opaque gradient below covers the whole picture before anything is
    // blended onto it.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, size.width(), 0);
    sky.setColorAt(0, QColor(0x1b, 0x4a, 0x86));
    sky.setColorAt(0.45, QColor(0x2f, 0x6f, 0xb8));
    sky.setColorAt(1, QColor(0x86, 0xb6, 0xe6));
    painter.fillRect(image.rect(), sky);

    // Light sweeping arcs give the band depth without drawing attention.
    painter.setPen(Qt::NoPen);
    // The centres lie below the 60-pixel picture, at y = 90, 102 and 114, so just the upper part
    // of each circle shows. Gradient and ellipse share centre and radius, which lets the glow
    // reach zero exactly at the rim.
    for (int n = 0; n < 3; ++n) {
        QRadialGradient glow(QPointF(260 + 190 * n, 90 + 12 * n), 220 - 40 * n);
        glow.setColorAt(0, QColor(255, 255, 255, 34 - 8 * n));
        glow.setColorAt(1, QColor(255, 255, 255, 0));
        painter.setBrush(glow);
        painter.drawEllipse(QPointF(260 + 190 * n, 90 + 12 * n), 220 - 40 * n, 220 - 40 * n);
    }
    // A faint calendar grid fading out to the right.
    for (int column = 0; column < 14; ++column)
        for (int row = 0; row < 3; ++row) {
            // Alpha grows with the column, from 10 to 49, as the sky behind gets lighter. The last
            // column ends at 520 + 13 * 19 + 15 = 782, still inside the width of 800.
            const int alpha = 10 + column * 3;
            painter.setBrush(QColor(255, 255, 255, alpha));
            painter.drawRoundedRect(QRectF(520 + column * 19, 8 + row * 16, 15, 12), 2, 2);
        }
    painter.setPen(QPen(QColor(255, 255, 255, 70), 1));
    painter.drawLine(0, size.height() - 1, size.width(), size.height() - 1);

    // The glyph ends at x = 14 + 48 = 62, which leaves 8 pixels before the icon at 70; both are
    // centred on y = 30.
    painter.drawImage(QPoint(14, 6), calendarGlyph(48, QStringLiteral("日")));
    painter.drawImage(QPoint(70, 14), themeIcon(QStringLiteral("appointment-soon"), 32));
    return image;
}

QImage SkinComposer::toolBar() {
    // Picture numbers the host's modules rely on; the rest are common commands.
    const QList<QPair<int, QString>> pictures{
        {0, QStringLiteral("help-browser")},
        {1, QStringLiteral("system-search")},
        {2, QStringLiteral("view-refresh")},
        {3, QStringLiteral("document-print")},
        {4, QStringLiteral("help-about")},
        {5, QStringLiteral("document-save")},
        {6, QStringLiteral("document-open")},
        {7, QStringLiteral("edit-copy")},
        {8, QStringLiteral("edit-paste")},
        {9, QStringLiteral("application-exit")},
        {10, QStringLiteral("document-print-preview")},
        {11, QStringLiteral("edit-find")},
        {12, QStringLiteral("mail-send")},
        {13, QStringLiteral("go-first")},
        {14, QStringLiteral("go-last")},
        {15, QStringLiteral("document-new")},
        {16, QStringLiteral("edit-undo")},
        {17, QStringLiteral("edit-redo")},
        {18, QStringLiteral("document-page-setup")},
        {19, QStringLiteral("system-users")},
        {20, QStringLiteral("system-lock-screen")},
        {86, QStringLiteral("edit-delete")},
        {87, QStringLiteral("go-previous")},
        {88, QStringLiteral("go-next")},
        {89, QStringLiteral("appointment-new")},
        {90, QStringLiteral("accessories-text-editor")},
    };
    // Rounded up, so that a last, partly filled row gets its height too. The sheet must reach
    // number 90, because QPainter silently drops what falls outside the image.
    const int rows = (ToolBarCells + ToolBarColumns - 1) / ToolBarColumns;
    QImage image = transparentImage(QSize(ToolBarColumns * ToolBarCell.width(), rows * ToolBarCell.height()));
    QPainter painter(&image);
    // Numbers without an entry, such as 21 to 84, stay transparent but keep their cells, so the
    // numbers after them do not shift.
    for (const auto& [number, name] : pictures)
        painter.drawImage(cellRect(number, ToolBarColumns, ToolBarCell).topLeft(),
                          themeIcon(name, ToolBarCell.width()));
    // Cell 85 is drawn rather than taken from the theme, which is why the list above leaves it
    // out.
    painter.drawImage(cellRect(85, ToolBarColumns, ToolBarCell).topLeft(),
                      calendarGlyph(ToolBarCell.width(), QStringLiteral("今")));
    return image;
}

QImage SkinComposer::buttons() const {
    // Every three cells are one button: normal, hover, pressed. The families
    // the dialogs use most get their own colour; the rest cycle through a few.
    const QHash<int, ButtonPainter> families{
        {18 / 3, ButtonPainter(212, 150)},  // confirm
        {36 / 3, ButtonPainter(212, 150)},  // search
        {39 / 3, ButtonPainter(190, 130)},  // filter
        {87 / 3, ButtonPainter(215, 40)},   // reset
        {96 / 3, ButtonPainter(215, 40)},   // close
        {138 / 3, ButtonPainter(140, 120)}, // today
    };
    // For families without an entry of their own: cells 21 to 23 are family 7 and take cycle[7 %
    // 4], the last one.
    const QList<ButtonPainter> cycle{ButtonPainter(212, 150), ButtonPainter(215, 40), ButtonPainter(140, 120),
                                     ButtonPainter(30, 140)};
    // The order must match number % 3: cell 18 is Normal, 19 Hover and 20 Pressed.
    const ButtonPainter::State states[] = {ButtonPainter::State::Normal, ButtonPainter::State::Hover,
                                           ButtonPainter::State::Pressed};
    const int rows = (ButtonCells + ButtonColumns - 1) / ButtonColumns;
    QImage image = transparentImage(QSize(ButtonColumns * ButtonCell.width(), rows * ButtonCell.height()));
    QPainter painter(&image);
    for (int number = 0; number + 2 < ButtonCells; ++number) {
        const int family = number / 3;
        // ButtonPainter has no default constructor, so value(family) on the hash would not
        // compile; find() also lets look refer to the stored entry without a copy.
        const ButtonPainter& look =
            families.contains(family) ? families.find(family).value() : cycle[family % cycle.size()];
        look.paint(painter, cellRect(number, ButtonColumns, ButtonCell), states[number % 3]);
    }
    return image;
}

// Not const, unlike moduleIcon(), because themeIcon() may add to missing_.
QImage SkinComposer::reminderIcon() {
    return themeIcon(QStringLiteral("appointment-soon"), 48);
}

QImage SkinComposer::moduleIcon() const {
    return calendarGlyph(48, QStringLiteral("日"));
}

// Works on its own copy of the image, so the added text does not reach the caller's picture. A
// valid cell is stored in the file as text such as 16x16; a default QSize is invalid and adds
// none. The target folder must exist, as the writer does not create it, and a failed write answers
// false.
bool SkinComposer::save(QImage image, const QString& path, QSize cell) {
    if (cell.isValid())
        image.setText(QStringLiteral("ImageGroupCell"),
                      QStringLiteral("%1x%2").arg(cell.width()).arg(cell.height()));
    QImageWriter writer(path, "png");
    // PNG stores colours not multiplied by alpha, hence the change from the premultiplied format
    // used for painting.
    return writer.write(image.convertToFormat(QImage::Format_ARGB32));
}

} // namespace refhost::skin
