// The host configuration's heights of the main window, as read at its creation;
// a key without an answer has its default.
#pragma once

struct WindowConfiguration {
    int pictureShown = 1;
    int pictureHeight = 60;
    int listStyle = 1;
    int toolBarShown = 1;
    int toolBarHeight = 55;
    int searchShown = 1;
};
