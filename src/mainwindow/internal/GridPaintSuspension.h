// Keeps a grid from repainting while it is filled, and repaints it once at the end.
// Nested inside another fill of the same grid (the date view rebuilds itself while
// it is filled) it leaves the suspension to the outer one.
#pragma once

class AdvancedGrid;

class GridPaintSuspension {
public:
    explicit GridPaintSuspension(AdvancedGrid* grid);
    ~GridPaintSuspension();
    GridPaintSuspension(const GridPaintSuspension&) = delete;
    GridPaintSuspension& operator=(const GridPaintSuspension&) = delete;

private:
    AdvancedGrid* grid_;
    bool outer_;
};
