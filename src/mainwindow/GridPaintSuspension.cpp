/*
 * Suspends a grid's painting for a block; an inner suspension leaves resuming to the outer one.
 */
#include "mainwindow/internal/GridPaintSuspension.h"

#include "widgets/AdvancedGrid.h"

GridPaintSuspension::GridPaintSuspension(AdvancedGrid* grid)
    : grid_(grid), outer_(grid->isPaintingSuspended()) {
    grid_->setPaintingSuspended(true);
}

GridPaintSuspension::~GridPaintSuspension() {
    if (!outer_)
        grid_->setPaintingSuspended(false);
}
