// The tests act as a Qt host: one QApplication (offscreen) for the whole run,
// which the module's windows use as a host's own.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Host questions answer from the script or their default, never a dialog.
    qputenv("REFHOST_HEADLESS", "1");
    if (qEnvironmentVariableIsEmpty("SCHEDULE_HOST_DIR"))
        qputenv("SCHEDULE_HOST_DIR", SCHEDULE_LIBRARY_DIR);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
