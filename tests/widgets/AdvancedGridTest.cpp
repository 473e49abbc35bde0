/*
 * Checks AdvancedGrid, a table widget with merged cells, fixed rows and columns, its own colours
 * and a cellChosen signal, through its methods, simulated input and grabbed pixels. CalendarGrid
 * supplies a shown 7 x 7 grid for selection and colour tests; DayGrid supplies a shown list of
 * merged row pairs for the renewal test. Mouse tests turn a cell into a viewport point with
 * centreOf, so the cell must be in view. Signal spies keep counting through a test until cleared,
 * so the expected counts depend on the order of the steps.
 */
#include "widgets/AdvancedGrid.h"

#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The point is in viewport coordinates, as visualRect gives them, so the events built from it must
// be sent to grid.viewport().
QPoint centreOf(const AdvancedGrid& grid, int row, int column) {
    return grid.visualRect(grid.model()->index(row, column)).center();
}

// A 7 x 7 grid with a fixed header row, as a month calendar uses it.
struct CalendarGrid {
    AdvancedGrid grid{7, 7};
    CalendarGrid() {
        grid.setFixedRowCount(1);
        for (int column = 0; column < 7; ++column)
            grid.setColumnWidth(column, 30);
        // Seven columns of 30 take 210 of the 240 pixels, and seven rows of the default height of
        // 20 take 140 of the 160, which leaves room to click cells without scrolling.
        grid.resize(240, 160);
        grid.show();
    }
};

} // namespace

// Text set under a merge must stay on the covered cell and not reach the merge's top-left one. For
// pair 2, cells 4 and 5 of column 0 keep "3" and "1002".
TEST(AdvancedGrid, MergedCellsKeepTheTextsTheyCover) {
    AdvancedGrid grid(20, 2);
    grid.setFixedColumnCount(1);
    for (int pair = 0; pair < 10; ++pair) {
        grid.mergeCells(2 * pair, 0, 2 * pair + 1, 0);
        grid.setCellText(2 * pair, 0, QString::number(pair + 1));
        grid.setCellText(2 * pair + 1, 0, QString::number(1000 + pair)); // lies under the merge
    }
    EXPECT_EQ(grid.rowSpan(4, 0), 2);
    for (int pair = 0; pair < 10; ++pair) {
        EXPECT_EQ(grid.cellText(2 * pair, 0), QString::number(pair + 1));
        EXPECT_EQ(grid.cellText(2 * pair + 1, 0), QString::number(1000 + pair));
    }
    // QTableWidget deletes the items here but keeps the rows and columns, so the next setCellText
    // has to work on a covered cell that has no item.
    grid.clearContents(); // items dropped behind the grid's back
    grid.setCellText(5, 0, QStringLiteral("1002"));
    EXPECT_EQ(grid.cellText(5, 0), QStringLiteral("1002"));
    // Dissolving the merge uncovers row 5, which must still hold the text written while it was
    // hidden.
    grid.unmergeCell(4, 0);
    EXPECT_EQ(grid.rowSpan(4, 0), 1);
    EXPECT_EQ(grid.cellText(5, 0), QStringLiteral("1002"));
}

TEST(AdvancedGrid, EveryProgrammaticSelectionRaisesCellChosenUnlessRefused) {
    CalendarGrid calendar;
    AdvancedGrid& grid = calendar.grid;
    grid.setFixedColumnCount(0);
    QSignalSpy chosen(&grid, &AdvancedGrid::cellChosen);

    EXPECT_TRUE(grid.selectCell(3, 4));
    EXPECT_TRUE(grid.selectCell(3, 4)); // not moving is still a choice
    ASSERT_EQ(chosen.count(), 2);
    // The signal carries the row first, then the column.
    EXPECT_EQ(chosen.at(1).at(0).toInt(), 3);
    EXPECT_EQ(chosen.at(1).at(1).toInt(), 4);

    struct Refused {
        const char* what;
        int row;
        int column;
    };
    // With row 0 fixed, rows 1 to 6 and columns 0 to 6 can be chosen; each entry breaks one of
    // these limits. A refusal returns false, leaves the selection at (3, 4) and raises nothing, so
    // the count after the loop is still 2.
    const Refused refused[] = {{"fixed header row", 0, 2},
                               {"past the last row", 7, 0},
                               {"negative column", 2, -1},
                               {"past the last column", 1, 7}};
    for (const Refused& r : refused) {
        EXPECT_FALSE(grid.selectCell(r.row, r.column)) << r.what;
        EXPECT_EQ(grid.selectedRow(), 3) << r.what;
        EXPECT_EQ(grid.selectedColumn(), 4) << r.what;
    }
    EXPECT_EQ(chosen.count(), 2);
}

TEST(AdvancedGrid, NoSelectionAnswersMinusOneAndModelChangesRaiseNothing) {
    CalendarGrid calendar;
    AdvancedGrid& grid = calendar.grid;
    EXPECT_EQ(grid.selectedRow(), -1);
    EXPECT_EQ(grid.selectedColumn(), -1);
    grid.selectCell(6, 6);
    // Attached after selectCell, so that choice is not counted and the expected total is 0.
    QSignalSpy chosen(&grid, &AdvancedGrid::cellChosen);
    // Cutting the grid to 3 rows removes row 6 together with the selection; a change that comes
    // from the model must not look like a choice.
    grid.setRowCount(3); // the selected row goes away
    grid.clearCellSelection();
    EXPECT_EQ(grid.selectedRow(), -1);
    EXPECT_EQ(chosen.count(), 0);
}

TEST(AdvancedGrid, UserClicksAndKeysChooseCellsButNeverFixedOnes) {
    CalendarGrid calendar;
    AdvancedGrid& grid = calendar.grid;
    // Together with the fixed header row this leaves rows 1 to 6 and columns 1 to 6 open to
    // choice.
    grid.setFixedColumnCount(1);
    QSignalSpy chosen(&grid, &AdvancedGrid::cellChosen);

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centreOf(grid, 2, 3));
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(grid.selectedRow(), 2);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centreOf(grid, 2, 3)); // same cell again
    EXPECT_EQ(chosen.count(), 2);

    // Header row and fixed column: the selection stays, nothing is raised.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centreOf(grid, 0, 3));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centreOf(grid, 4, 0));
    EXPECT_EQ(chosen.count(), 2);
    EXPECT_EQ(grid.selectedRow(), 2);
    EXPECT_EQ(grid.selectedColumn(), 3);

    // Moves from (2, 3) to (3, 3). Keys go to the grid itself, while mouse events go to its
    // viewport.
    QTest::keyClick(&grid, Qt::Key_Down);
    ASSERT_EQ(chosen.count(), 3);
    EXPECT_EQ(chosen.last().at(0).toInt(), 3);

    // Pressing the chosen cell and dragging away moves nothing: the press chose.
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, centreOf(grid, 3, 3));
    // A move event names no changed button but lists the left one as held, which is what makes it
    // a drag and not a hover.
    QMouseEvent drag(QEvent::MouseMove, centreOf(grid, 5, 5),
                     grid.viewport()->mapToGlobal(centreOf(grid, 5, 5)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(grid.viewport(), &drag);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, centreOf(grid, 5, 5));
    // The press on (3, 3) is the fourth signal; the move to (5, 5) and the release there add none.
    EXPECT_EQ(chosen.count(), 4);
    EXPECT_EQ(grid.currentRow(), 3);
    EXPECT_EQ(grid.currentColumn(), 3);
    // Starts at the first cell that can be chosen, so that Up leads to row 0 and Left to column 0.
    // The spy is cleared afterwards because this selection raises the signal itself.
    grid.selectCell(1, 1);
    chosen.clear();
    QTest::keyClick(&grid, Qt::Key_Up);   // into the header row: refused
    QTest::keyClick(&grid, Qt::Key_Left); // into the fixed column: refused
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_EQ(grid.selectedRow(), 1);
    EXPECT_EQ(grid.selectedColumn(), 1);

    QSignalSpy doubled(&grid, &AdvancedGrid::cellDoubleClicked);
    // A real double-click: the first press and release, then the double-click.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centreOf(grid, 5, 2));
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, centreOf(grid, 5, 2));
    ASSERT_EQ(doubled.count(), 1);
    EXPECT_EQ(doubled.at(0).at(0).toInt(), 5);
    EXPECT_EQ(grid.cellText(5, 2), QString()); // a double-click does not start editing
}

// A handler of cellChosen reads the selection (the calendar's day handler does):
// it must already name the chosen cell, however the choice was made.
TEST(AdvancedGrid, SelectionIsInPlaceWhenCellChosenArrives) {
    struct Case {
        const char* what;
        std::function<void(AdvancedGrid&)> choose;
        int row;
        int column;
    };
    const Case cases[] = {
        {"click on a new cell",
         [](AdvancedGrid& grid) {
             QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centreOf(grid, 4, 2));
         },
         4, 2},
        {"click on the current cell after the selection was cleared",
         [](AdvancedGrid& grid) {
             // NoUpdate makes (4, 2) current without selecting it. The click then changes no
             // current cell, so a grid that listened only to current-cell changes would miss this
             // choice.
             grid.setCurrentCell(4, 2, QItemSelectionModel::NoUpdate);
             QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centreOf(grid, 4, 2));
         },
         4, 2},
        {"key move", [](AdvancedGrid& grid) { QTest::keyClick(&grid, Qt::Key_Right); }, 2, 3},
        {"code", [](AdvancedGrid& grid) { grid.selectCell(5, 6); }, 5, 6},
    };
    for (const Case& c : cases) {
        CalendarGrid calendar;
        AdvancedGrid& grid = calendar.grid;
        grid.selectCell(2, 2);
        // Leaves nothing selected while (2, 2) is current, so no case can pass on an old selection
        // and the key case moves from there to (2, 3).
        grid.clearSelection();
        grid.setCurrentCell(2, 2, QItemSelectionModel::NoUpdate);
        QList<QPoint> seen;
        // Reads the grid, not the signal's arguments, because the point is what a handler sees
        // during the signal.
        QObject::connect(&grid, &AdvancedGrid::cellChosen, &grid,
                         [&](int, int) { seen.append(QPoint(grid.selectedColumn(), grid.selectedRow())); });
        c.choose(grid);
        // QPoint holds the column as x and the row as y. Comparing whole lists also demands that
        // the signal came exactly once.
        EXPECT_EQ(seen, QList<QPoint>{QPoint(c.column, c.row)}) << c.what;
    }
}

TEST(AdvancedGrid, FixedRowsAndColumnsStayInPlaceWhileTheRestScrolls) {
    AdvancedGrid grid(30, 8);
    grid.setFixedRowCount(1);
    grid.setFixedColumnCount(1);
    const QColor fixed(135, 138, 182), background(255, 255, 231);
    grid.setFixedBackground(fixed);
    grid.setGridBackground(background);
    // Eight columns of 60 need 480 pixels against a width of 220, and 30 rows exceed the height of
    // 160, so both scroll bars have a range.
    for (int column = 0; column < 8; ++column)
        grid.setColumnWidth(column, 60);
    grid.resize(220, 160);
    grid.show();
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    ASSERT_GT(grid.horizontalScrollBar()->value(), 0);
    ASSERT_GT(grid.verticalScrollBar()->value(), 0);

    // The grab covers the whole widget, while the sample points are viewport coordinates; adding
    // the viewport's position converts one to the other.
    const QPoint origin = grid.viewport()->pos();
    const QImage shot = grid.grab().toImage();
    // x 30 lies within the 60 pixels of the fixed column and y 5 within the fixed row; (120, 90)
    // lies outside both, in the part that scrolls.
    EXPECT_EQ(shot.pixelColor(origin + QPoint(30, 90)), fixed); // fixed column
    EXPECT_EQ(shot.pixelColor(origin + QPoint(120, 5)), fixed); // fixed row
    EXPECT_EQ(shot.pixelColor(origin + QPoint(120, 90)), background);

    QSignalSpy chosen(&grid, &AdvancedGrid::cellChosen);
    QSignalSpy doubled(&grid, &AdvancedGrid::cellDoubleClicked);
    // After scrolling, the row at this height is not known in advance, so the grid is asked for
    // it.
    const int rowUnderPoint = grid.indexAt(QPoint(30, 90)).row();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(30, 90)); // a fixed cell on screen
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(120, 5));
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_EQ(grid.selectedRow(), -1);
    // A fixed cell refuses to be chosen, yet a double-click on it is still reported, with the
    // scrolled row and column 0.
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, QPoint(30, 90));
    ASSERT_EQ(doubled.count(), 1);
    EXPECT_EQ(doubled.at(0).at(0).toInt(), rowUnderPoint);
    EXPECT_EQ(doubled.at(0).at(1).toInt(), 0);

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(120, 90));
    ASSERT_EQ(chosen.count(), 1);
    // The column at this point depends on the scroll position; what matters is that it is not the
    // fixed one.
    EXPECT_GT(chosen.at(0).at(1).toInt(), 0);
}

// Merges, rows and sizes changed while painting is suspended reach the fixed
// column as one batch when it resumes (a date view of thousands of merges).
TEST(AdvancedGrid, ChangesWhilePaintingIsSuspendedReachTheFixedColumnOnResume) {
    // Starts with 4 rows and grows to 400 under suspension, so the fixed column's view has to
    // catch up with new rows as well as with merges and heights.
    AdvancedGrid grid(4, 2);
    grid.setFixedColumnCount(1);
    grid.resize(200, 300);
    grid.show();
    grid.setPaintingSuspended(true);
    grid.setRowCount(400);
    for (int row = 0; row < 400; row += 2)
        grid.mergeCells(row, 0, row + 1, 0);
    grid.setRowHeight(399, 33);
    // Takes back one of the 200 merges, so the batch must also carry a removal: afterwards row 0
    // has a span of 1 and every later pair, from row 2 to row 398, a span of 2.
    grid.unmergeCell(0, 0);
    EXPECT_TRUE(grid.isPaintingSuspended());
    grid.setPaintingSuspended(false);
    EXPECT_FALSE(grid.isPaintingSuspended());

    int checked = 0;
    // The fixed areas are child table views, looked up here because the grid's own spans and
    // heights would not show whether they were updated. Hidden ones are not in use and are passed
    // over.
    for (const QTableView* fixed : grid.findChildren<QTableView*>()) {
        if (!fixed->isVisible())
            continue;
        ++checked;
        EXPECT_EQ(fixed->rowSpan(0, 0), 1);
        for (int row = 2; row < 400; row += 2)
            ASSERT_EQ(fixed->rowSpan(row, 0), 2) << row;
        EXPECT_EQ(fixed->rowHeight(399), 33);
        EXPECT_FALSE(fixed->isRowHidden(399));
    }
    // With a fixed column but no fixed row exactly one view is visible. The count also keeps the
    // test from passing when the loop examined none.
    EXPECT_EQ(checked, 1) << "the fixed column's own view";
}

TEST(AdvancedGrid, BackgroundsReadBackIncludingTheGridsOwn) {
    CalendarGrid calendar;
    AdvancedGrid& grid = calendar.grid;
    const QColor background(255, 251, 193), header(135, 138, 182), week(240, 200, 120), today(200, 157, 47);
    grid.setGridBackground(background);
    // Differs from the header colour set next, so the check of (0, 3) shows that a cell's own
    // colour wins over the fixed one.
    grid.setFixedBackground(QColor(10, 20, 30));
    grid.setRangeBackground(0, 0, 0, 6, header);
    grid.setRangeBackground(5, 0, 5, grid.columnCount(), week); // range past the edge is cut
    grid.setCellBackground(5, 4, today);

    EXPECT_EQ(grid.gridBackground(), background);
    EXPECT_EQ(grid.cellBackground(0, 3), header);
    EXPECT_EQ(grid.cellBackground(5, 0), week);
    EXPECT_EQ(grid.cellBackground(5, 4), today);
    // A cell without a colour of its own answers with the grid's background, not with an invalid
    // colour.
    EXPECT_EQ(grid.cellBackground(2, 2), background);
    // Taking a highlight off with the colour read from the grid.
    grid.setRangeBackground(5, 0, 5, 6, grid.gridBackground());
    // Colouring the range also replaces the single colour that (5, 4) was given after the week's.
    EXPECT_EQ(grid.cellBackground(5, 4), background);

    // Fixed cells without a colour of their own show the fixed colour.
    AdvancedGrid week7(7, 2);
    week7.setFixedColumnCount(1);
    week7.setFixedBackground(QColor(237, 237, 242));
    EXPECT_EQ(week7.cellBackground(3, 0), QColor(237, 237, 242));
    EXPECT_EQ(week7.cellBackground(3, 1), week7.gridBackground());
    week7.setRowCount(9); // new rows get the same treatment
    EXPECT_EQ(week7.cellBackground(8, 0), QColor(237, 237, 242));
}

// The chosen cell is framed, not filled: a painted colour and the grid's own
// background both stay visible inside the frame.
TEST(AdvancedGrid, ChosenCellKeepsItsColourInsideTheFrame) {
    CalendarGrid calendar;
    AdvancedGrid& grid = calendar.grid;
    const QColor background(255, 251, 193), week(237, 208, 10);
    grid.setGridBackground(background);
    grid.setRangeBackground(5, 0, 5, 6, week);
    struct Case {
        int row;
        int column;
        QColor inside;
    };
    // The first cell shows only the grid's background, the second a painted colour; the frame must
    // leave both alone.
    for (const Case& c : {Case{3, 3, background}, Case{5, 2, week}}) {
        grid.selectCell(c.row, c.column);
        const QRect cell = grid.visualRect(grid.model()->index(c.row, c.column));
        const QImage shot = grid.viewport()->grab().toImage();
        // The sample 5 pixels right and 4 down lies inside the frame, clear of the centre; the one
        // 1 pixel from the left edge, at half height, lies on the frame itself.
        EXPECT_EQ(shot.pixelColor(cell.left() + 5, cell.top() + 4), c.inside) << c.row << "," << c.column;
        EXPECT_NE(shot.pixelColor(cell.left() + 1, cell.center().y()), c.inside) << "frame";
    }
}

TEST(AdvancedGrid, RendersTextsColoursAndMergesAsShown) {
    AdvancedGrid grid(4, 3);
    for (int column = 0; column < 3; ++column)
        grid.setColumnWidth(column, 50);
    grid.setGridBackground(QColor(255, 255, 231));
    grid.setCellBackground(3, 2, QColor(200, 157, 47));
    grid.mergeCells(0, 0, 1, 0);
    grid.setCellBackground(0, 0, QColor(237, 237, 242));
    grid.setRangeAlignment(0, 0, 3, 0, Qt::AlignCenter);
    grid.setCellText(0, 0, QStringLiteral("1"));
    // Three columns of 50 give 150 and four rows of the default height of 20 give 80. The grid is
    // never shown, so the size comes from its contents and not from a window.
    EXPECT_EQ(grid.contentSize(), QSize(150, 80));

    QImage shot(grid.contentSize(), QImage::Format_ARGB32);
    // Black differs from each colour expected below, so a spot that renderGrid leaves unpainted
    // fails its check.
    shot.fill(Qt::black);
    {
        // The block destroys the painter, and so ends painting, before the image is read.
        QPainter painter(&shot);
        grid.renderGrid(painter);
    }
    // x 140 falls in column 2 (100 to 149) and y 70 in row 3 (60 to 79); the next point, (80, 30),
    // falls in column 1 and row 1, which has no colour of its own.
    EXPECT_EQ(shot.pixelColor(140, 70), QColor(200, 157, 47));
    EXPECT_EQ(shot.pixelColor(80, 30), QColor(255, 255, 231));
    // No line between the two merged rows; the merged cell takes the colour of its top-left cell.
    EXPECT_EQ(shot.pixelColor(5, 19), QColor(237, 237, 242));
    // Rows 0 and 1 meet between y 19 and y 20, where a grid line would show if the cells were not
    // merged.
    EXPECT_EQ(shot.pixelColor(5, 20), QColor(237, 237, 242));
    int inked = 0;
    // The merged cell is 50 wide and 40 high with its centre at (25, 20), so this window of 20 by
    // 20 pixels surrounds the centre. Pixels that differ from the cell's colour count as ink.
    for (int y = 10; y < 30; ++y)
        for (int x = 15; x < 35; ++x)
            inked += shot.pixelColor(x, y) != QColor(237, 237, 242);
    EXPECT_GT(inked, 3); // the "1" centred in the merged cell
}

TEST(AdvancedGrid, ReadOnlyAttributeStopsEditingOfEveryCell) {
    AdvancedGrid grid(3, 3);
    grid.setFixedRowCount(1);
    grid.resize(300, 100);
    grid.show();
    grid.setReadOnly(true);
    grid.selectCell(1, 1);
    QTest::keyClicks(&grid, QStringLiteral("x"));
    // An editor opened by mistake would hold the focus, and Return would commit its text to the
    // cell, where the next check finds it. Without a focus widget the key goes to the grid.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &grid, Qt::Key_Return);
    EXPECT_EQ(grid.cellText(1, 1), QString());
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_FALSE(grid.item(row, column)->flags() & Qt::ItemIsEditable) << row << column;

    grid.setReadOnly(false);
    EXPECT_TRUE(grid.item(1, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(grid.item(0, 1)->flags() & Qt::ItemIsEditable); // fixed cells never are
}

namespace {

// A grid as the date view uses it: a fixed number column, pairs of rows.
struct DayGrid {
    AdvancedGrid grid{0, 2};
    explicit DayGrid(int rows) {
        grid.setFixedColumnCount(1);
        grid.setFixedBackground(QColor(200, 210, 220));
        grid.setGridBackground(QColor(250, 250, 240));
        grid.setReadOnly(true);
        grid.setColumnWidth(0, 22);
        grid.setColumnWidth(1, 200);
        grid.resize(240, 200);
        grid.show();
        // The seed of 7 differs from the 3 used for later fills, so remains of this first fill can
        // be told apart.
        fill(rows, 7);
    }
    // Texts, merges, colours, alignments and heights that a renewal must take away.
    void fill(int rows, int seed) {
        grid.setRowCount(rows);
        // The bound leaves the last row of an odd count without a partner: with 21 rows the final
        // pair is 18 and 19, and row 20 gets neither merge nor text.
        for (int row = 0; row + 1 < rows; row += 2) {
            grid.mergeCells(row, 0, row + 1, 0);
            grid.setCellText(row, 0, QString::number(row / 2 + seed));
            grid.setCellText(row, 1, QStringLiteral("日程名称：%1").arg(row * seed));
            grid.setCellText(row + 1, 1, QStringLiteral("%1 covered").arg(row));
        }
        if (rows > 3) {
            // The seed is the blue part of the colour, so fills with different seeds differ in
            // colour as well as in text.
            grid.setCellBackground(3, 1, QColor(255, 0, seed));
            grid.setRangeAlignment(0, 1, 2, 1, Qt::AlignRight);
            grid.setRowHeight(2, 35);
            // Row 3 of column 1 now lies under a merge, and the selection made next is on that
            // covered cell.
            grid.mergeCells(2, 1, 3, 1);
            grid.selectCell(3, 1);
            // Leaves the grid scrolled down, so a scroll position wrongly kept by a renewal shows
            // up in the comparison.
            grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
        }
    }
};

void expectSameGrid(AdvancedGrid& expected, AdvancedGrid& actual) {
    // Lets pending events, such as delayed layouts, run before either grid is read.
    QCoreApplication::processEvents();
    // Ends the function on a mismatch, since the loop below reads the same rows from both grids.
    ASSERT_EQ(actual.rowCount(), expected.rowCount());
    for (int row = 0; row < expected.rowCount(); ++row) {
        EXPECT_EQ(actual.rowHeight(row), expected.rowHeight(row)) << row;
        for (int column = 0; column < expected.columnCount(); ++column) {
            SCOPED_TRACE(testing::Message() << "cell " << row << "," << column);
            const QTableWidgetItem* want = expected.item(row, column);
            const QTableWidgetItem* got = actual.item(row, column);
            // Both pointers are used below, so a missing item must stop the comparison here.
            ASSERT_TRUE(want && got);
            for (int role : {int(Qt::DisplayRole), int(Qt::TextAlignmentRole), int(Qt::BackgroundRole),
                             int(Qt::ForegroundRole), int(Qt::ToolTipRole)})
                EXPECT_EQ(got->data(role), want->data(role)) << "role " << role;
            EXPECT_EQ(got->flags(), want->flags());
            EXPECT_EQ(actual.cellBackground(row, column), expected.cellBackground(row, column));
            EXPECT_EQ(actual.rowSpan(row, column), expected.rowSpan(row, column));
            EXPECT_EQ(actual.columnSpan(row, column), expected.columnSpan(row, column));
        }
    }
    EXPECT_EQ(actual.selectedRow(), expected.selectedRow());
    EXPECT_EQ(actual.selectedColumn(), expected.selectedColumn());
    EXPECT_EQ(actual.currentIndex().isValid(), expected.currentIndex().isValid());
    // selectedRow() and selectedColumn() name one cell; the size also reveals further cells left
    // selected.
    EXPECT_EQ(actual.selectionModel()->selectedIndexes().size(),
              expected.selectionModel()->selectedIndexes().size());
    EXPECT_EQ(actual.verticalScrollBar()->value(), expected.verticalScrollBar()->value());
    EXPECT_EQ(actual.horizontalScrollBar()->value(), expected.horizontalScrollBar()->value());
    // Compares the widgets as drawn, which reaches what the item queries do not, such as the fixed
    // column's own view and the selection frame.
    EXPECT_EQ(actual.grab().toImage(), expected.grab().toImage());
}

} // namespace

// The date view renews its rows on every fill: reusing the items must leave exactly
// what deleting every row and adding them again leaves, before and after a new fill.
TEST(AdvancedGrid, RenewedRowsLookAsRowsRemovedAndAddedAgain) {
    // Covers an equal count, fewer rows, more rows, down to none, up from none, and an odd count
    // whose last row is unpaired.
    const struct {
        int before;
        int after;
    } cases[] = {{20, 20}, {40, 20}, {20, 60}, {20, 0}, {0, 20}, {21, 21}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " -> " << c.after << " rows");
        DayGrid removed(c.before);
        DayGrid renewed(c.before);
        // Both rounds use the same two grids. The second starts from what the first left, so it
        // renews c.after rows into c.after rows, this time with painting suspended.
        for (bool suspended : {false, true}) {
            removed.grid.setPaintingSuspended(suspended);
            renewed.grid.setPaintingSuspended(suspended);
            // The reference path: going down to 0 rows discards the old items, so the rows added
            // next start bare. renewRows must end in the same state in one call.
            removed.grid.setRowCount(0);
            removed.grid.setRowCount(c.after);
            renewed.grid.renewRows(c.after);
            // Painting resumes before the comparison, which looks at grabbed pixels.
            removed.grid.setPaintingSuspended(false);
            renewed.grid.setPaintingSuspended(false);
            expectSameGrid(removed.grid, renewed.grid);
            // A renewed grid can look right while bare and still hold stale state, so both are
            // filled again and compared once more. In the first round the seed changes from 7 to
            // 3, which makes old texts and colours stand out.
            removed.fill(c.after, 3);
            renewed.fill(c.after, 3);
            expectSameGrid(removed.grid, renewed.grid);
        }
    }
}
