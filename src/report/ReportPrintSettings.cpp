#include "report/ReportPrintSettings.h"

QSize ReportPrintSettings::paperSizeMm(int paper) {
    // Without a printer to ask, the default paper is A4.
    static const QSize sizes[paperCount] = {{210, 297}, {297, 420}, {210, 297}, {148, 210}, {250, 354},
                                            {182, 257}, {215, 275}, {146, 215}, {97, 151}};
    return paper >= 0 && paper < paperCount ? sizes[paper] : sizes[0];
}
