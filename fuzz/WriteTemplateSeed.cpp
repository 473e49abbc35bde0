// Writes the facility's template block as the first seed of the loader's corpus.
#include "report/ReportTable.h"

#include <QFile>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    QFile file(QString::fromLocal8Bit(argv[1]));
    return file.open(QIODevice::WriteOnly) && file.write(ReportTable::emptyTemplate()) > 0 ? 0 : 1;
}
