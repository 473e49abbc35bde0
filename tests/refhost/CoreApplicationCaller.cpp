// A caller that is a Qt program without widgets: it calls the host functions
// that may show a window (not headless, nothing scripted) and prints each answer.
#include "HostFunctions.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    qunsetenv("REFHOST_ANSWERS");
    qunsetenv("REFHOST_HEADLESS");
    QCoreApplication app(argc, argv);
    // No connection: the version check is refused and wants to say so.
    std::printf("版本需求检查 %d\n", 外部接口_版本需求检查(0, nullptr));
    std::printf("信息框 %d\n", 外部接口_信息框(0, "001_1000_00026", nullptr));
    std::printf("筛选 [%s]\n", 外部接口_筛选(0, nullptr, nullptr, nullptr));
    std::fflush(stdout);
    return 0;
}
