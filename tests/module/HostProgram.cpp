/*
 * Runs the launcher as a child process and collects its exit code and both outputs.
 */
#include "HostProgram.h"

#include <QProcess>
#include <QProcessEnvironment>

HostRun HostProgram::run(const QStringList& arguments, const QMap<QString, QString>& environment) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("REFHOST_HEADLESS"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Inserted last, so a caller's REFHOST_HEADLESS of 0 replaces the 1 above.
    for (auto it = environment.begin(); it != environment.end(); ++it)
        env.insert(it.key(), it.value());
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(SCHEDULE_HOST_PROGRAM), arguments);
    HostRun run;
    // Also false when the program could not be started, not only after two minutes.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        run.err = "did not finish";
        return run;
    }
    // A crash has no exit code of its own and is reported as -1.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}
