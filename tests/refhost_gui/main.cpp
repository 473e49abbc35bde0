// Host windows need a widget application, offscreen, and no answers or
// headless mode left over from the calling environment.
#include "HostWindowEnvironment.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    prepareHostWindowEnvironment();
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
