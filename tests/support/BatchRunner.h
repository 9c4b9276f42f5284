#pragma once

#include "program/RunCommand.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>

// Runs a command line that needs no window in the test's process and keeps what it wrote.
struct BatchRun {
    int status = -1;
    QByteArray standardOutput;
    QString standardError;

    QJsonObject json() const { return QJsonDocument::fromJson(standardOutput).object(); }
};

inline BatchRun RunBatchCapturing(const QStringList& arguments) {
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    BatchRun run;
    run.status = crosmel::runCommandLine(arguments, out, err);
    run.standardOutput = out.data();
    run.standardError = QString::fromLocal8Bit(err.data());
    return run;
}
