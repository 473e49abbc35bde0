/*
 * Starts a program with an adjusted copy of the current environment, waits for its end and
 * collects the exit state and both output streams.
 */
#include "ProcessRunner.h"

#include <QProcess>
#include <QProcessEnvironment>

ProcessRun ProcessRunner::run(const QString& program, const QStringList& arguments,
                              const QMap<QString, QString>& environment, const QStringList& removed,
                              int timeoutMs) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = environment.begin(); it != environment.end(); ++it)
        env.insert(it.key(), it.value());
    // Removal follows insertion, so a name given in both places ends up unset.
    for (const QString& name : removed)
        env.remove(name);
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    ProcessRun run;
    // Also taken when the program cannot be started; normalExit and exitCode then keep their
    // defaults and only err is filled.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        run.err = "did not finish: " + process.readAllStandardError();
        return run;
    }
    run.normalExit = process.exitStatus() == QProcess::NormalExit;
    run.exitCode = run.normalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}
