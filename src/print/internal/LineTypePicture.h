// The pictures of the four line-type buttons: a small table drawn with the lines
// that line type gives the report.
#pragma once

#include <QPixmap>

// lineType 1 full grid, 2 frame with a rule under the first row, 3 frame with
// horizontal rules, 4 frame with vertical rules.
QPixmap lineTypePicture(int lineType, const QSize& size = QSize(56, 40));
